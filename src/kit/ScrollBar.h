#pragma once
// A scroll bar that keeps its last picture: the style's scroll bar is costly to draw (gradients,
// arrows, a rounded handle) and is drawn again whenever anything around it is, mostly with nothing
// of it changed. While the pointer is away and no button is held, the bar looks as its range,
// position, size, state and palette say, so the picture is kept for those and drawn again only
// when one of them changes. Under the pointer or in a drag it is drawn as Qt draws it.
#include <QImage>
#include <QScrollBar>

#include <cstdint>

namespace kit {

class ScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit ScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

    // How often the style has drawn the kept picture (for tests).
    int drawnPictures() const { return m_drawn; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    struct Look {
        QSize size;
        qreal ratio = 1;
        int state = 0, minimum = 0, maximum = 0, position = 0, singleStep = 0, pageStep = 0;
        int orientation = 0, direction = 0;
        bool upsideDown = false;
        qint64 palette = 0;
        const void *style = nullptr;
        bool operator==(const Look &) const = default;
    };

    QImage m_picture;
    Look m_look;
    bool m_opaque = false;
    int m_drawn = 0;
};

} // namespace kit
