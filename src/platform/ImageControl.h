#pragma once
// A picture carrier: an image widget that shows its own bitmap at (0, 0) (or centred) and reports
// the mouse in its own coordinates. A hidden one only carries a picture drawn elsewhere.
#include "platform/Canvas.h"
#include "platform/ClickTracker.h"

#include <QPixmap>
#include <QWidget>
#include <functional>

class QMenu;
class QPainter;
class QRegion;

namespace platform {

class ImageControl : public QWidget {
    Q_OBJECT
public:
    ImageControl(QWidget *parent, int x, int y, int w, int h);

    Bitmap &picture() { return m_picture; }
    const Bitmap &picture() const { return m_picture; }
    const QImage &image() const { return m_picture.image(); }
    // Drawing through this canvas repaints the control.
    Canvas canvas() { return m_picture.canvas(); }
    // An empty picture gets a white bitmap of the control's size when first drawn on.
    void ensurePicture();

    void setCentered(bool on);
    void setPopupMenu(QMenu *menu) { m_popup = menu; }
    QMenu *popupMenu() const { return m_popup; }
    // A control the keyboard reaches marks its focus on its edge, as the kit's controls do.
    void setFocusMarked(bool on);
    bool focusMarked() const { return m_focusMarked; }

signals:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    void mouseMoved(Qt::KeyboardModifiers mods, int x, int y);
    void mouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers mods, int x, int y);
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    QPoint origin() const;
    void coverChanged();
    Bitmap m_picture;
    QSize m_shownSize;
    bool m_centered = false;
    bool m_focusMarked = false;
    ClickTracker m_clicks;
    QMenu *m_popup = nullptr;
};

// Runs `draw` once for the whole region, or once per rectangle of it with the painter's clip
// narrowed to that rectangle; the painter's state is as before afterwards.
void drawByRectangles(QPainter &p, const QRegion &region, const std::function<void()> &draw);

// The dotted focus mark of the program's controls, on the edge of `r`.
void drawFocusMark(QPainter &p, const QRect &r);

enum class Bevel { None, Lowered, Raised };

// A panel with the classic bevels: outer bevel, a border in the panel's colour, inner bevel.
class Panel : public QWidget {
    Q_OBJECT
public:
    Panel(QWidget *parent, int x, int y, int w, int h);

    void setBevelOuter(Bevel b);
    void setBevelInner(Bevel b);
    void setBorderWidth(int w);
    void setBevelWidth(int w);
    void setColor(Color c);
    Color color() const { return m_color; }
    void setCaption(const QString &text);
    QString caption() const { return m_caption; }
    void setCaptionColor(Color c);
    // How far the bevels reach into the panel.
    int frameWidth() const;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *e) override;

private:
    void faceChanged();
    void paintFace(QPainter &p) const;
    const QPixmap *keptFace(qreal ratio);
    QPixmap m_face;
    int m_unkeptPaints = 0;
    Bevel m_outer = Bevel::Raised;
    Bevel m_inner = Bevel::None;
    int m_border = 0;
    int m_bevelWidth = 1;
    Color m_color = clSilver;
    Color m_captionColor = clBlack;
    QString m_caption;
};

} // namespace platform
