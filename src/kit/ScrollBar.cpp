#include "kit/ScrollBar.h"

#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace kit {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}

void ScrollBar::paintEvent(QPaintEvent *e)
{
    // Hovered and pressed parts are known only to Qt's own painting.
    if (underMouse() || isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton) {
        QScrollBar::paintEvent(e);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const qreal ratio = devicePixelRatioF();
    const Look look{size(),
                    ratio,
                    int(option.state),
                    option.minimum,
                    option.maximum,
                    option.sliderPosition,
                    option.singleStep,
                    option.pageStep,
                    int(option.orientation),
                    int(option.direction),
                    option.upsideDown,
                    option.palette.cacheKey(),
                    style()};
    if (m_picture.isNull() || !(look == m_look)) {
        m_look = look;
        m_picture = QImage((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        m_picture.setDevicePixelRatio(ratio);
        m_picture.fill(Qt::transparent);
        {
            QPainter p(&m_picture);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &p, this);
        }
        ++m_drawn;
        // Only a bar that covers all its pixels can be put down as a picture: anything the
        // style leaves see-through would blend with what lies under it.
        m_opaque = true;
        for (int y = 0; y < m_picture.height() && m_opaque; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(m_picture.constScanLine(y));
            for (int x = 0; x < m_picture.width(); ++x)
                if (qAlpha(line[x]) != 255) {
                    m_opaque = false;
                    break;
                }
        }
    }
    if (!m_opaque) {
        QScrollBar::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, m_picture);
}

} // namespace kit
