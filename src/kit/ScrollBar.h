#pragma once
// A scroll bar that keeps its pictures: the style's scroll bar is costly to draw (gradients,
// arrows, a rounded handle) and is drawn again whenever anything around it is, mostly with nothing
// of it changed. While the pointer is away and no press on it is held, the bar looks as its range,
// position, size, state and palette say, so a picture is kept for each of the few looks it takes
// (its window active or not, enabled or not) and drawn again only for a look not kept. Under the
// pointer or in a drag it is drawn as Qt draws it.
#include "kit/KeptFaces.h"

#include <QScrollBar>

#include <cstdint>
#include <vector>

namespace kit {

class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // How often the style has drawn a kept picture (for tests).
    int drawnPictures() const { return m_faces.drawn(); }
    // How often a paint put down a kept picture (for tests).
    int keptPaints() const { return m_keptPaints; }

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    struct Look {
        int state = 0, minimum = 0, maximum = 0, position = 0, singleStep = 0, pageStep = 0;
        int orientation = 0, direction = 0;
        bool upsideDown = false;
        qint64 palette = 0;
        const void *style = nullptr;
        bool operator==(const Look &) const = default;
    };

    KeptFaces<Look> m_faces{4};
    // A press on the bar is held (a button held elsewhere, as on a tab that shows the bar's
    // page, changes nothing of it).
    bool m_pressed = false;
    int m_keptPaints = 0;
    // Which of the kept pictures cover all their pixels, by the picture's key.
    std::vector<std::pair<qint64, bool>> m_opaque;
};

} // namespace kit
