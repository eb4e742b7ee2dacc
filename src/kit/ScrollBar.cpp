#include "kit/ScrollBar.h"

#include "kit/FaceTarget.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

#include <algorithm>

namespace kit {

namespace {

bool coversAllPixels(const QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

} // namespace

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent) {}

void ScrollBar::paintEvent(QPaintEvent *e)
{
    // Hovered and pressed parts are known only to Qt's own painting.
    if (underMouse() || isSliderDown() || m_pressed) {
        QScrollBar::paintEvent(e);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const Look look{lookState(this, option.state),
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
    const int drawnBefore = m_faces.drawn();
    const QImage &picture = m_faces.face(look, size(), devicePixelRatioF(), [&](QPainter &p) {
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &p, this);
    });
    // Only a bar that covers all its pixels can be put down as a picture: anything the style
    // leaves see-through would blend with what lies under it.
    const qint64 key = picture.cacheKey();
    auto known = std::find_if(m_opaque.begin(), m_opaque.end(), [key](const auto &k) { return k.first == key; });
    if (m_faces.drawn() != drawnBefore || known == m_opaque.end()) {
        // The keys of pictures no longer kept are forgotten with them.
        if (m_opaque.size() >= 2 * m_faces.kept())
            m_opaque.erase(m_opaque.begin());
        m_opaque.emplace_back(key, coversAllPixels(picture));
        known = m_opaque.end() - 1;
    }
    if (!known->second) {
        QScrollBar::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(0, 0, picture);
    ++m_keptPaints;
}

void ScrollBar::mousePressEvent(QMouseEvent *e)
{
    m_pressed = true;
    QScrollBar::mousePressEvent(e);
}

void ScrollBar::mouseReleaseEvent(QMouseEvent *e)
{
    QScrollBar::mouseReleaseEvent(e);
    m_pressed = e->buttons() != Qt::NoButton;
}

} // namespace kit
