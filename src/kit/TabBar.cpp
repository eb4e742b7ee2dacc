#include "kit/TabBar.h"

#include "kit/FaceTarget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QToolButton>

namespace kit {

TabBar::TabBar(QWidget *parent) : QTabBar(parent)
{
    setAutoFillBackground(true);
}

bool TabBar::drawnFromPictures() const
{
    const QBrush background = palette().brush(backgroundRole());
    if (background.style() != Qt::SolidPattern || !background.isOpaque())
        return false;
    if (drawBase() || isMovable() || documentMode())
        return false;
    // A font sized in points is sized for the device it is drawn on: the picture's resolution
    // must be the bar's.
    if (font().pixelSize() <= 0) {
        const QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        if (probe.logicalDpiX() != logicalDpiX() || probe.logicalDpiY() != logicalDpiY())
            return false;
    }
    // The scroll arrows show when the tabs do not fit; the tabs are then cut at the arrows.
    for (const QToolButton *arrow : findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly))
        if (arrow->isVisible())
            return false;
    for (int i = 0; i < count(); ++i) {
        if (!tabIcon(i).isNull() || !isTabVisible(i) || tabButton(i, LeftSide) || tabButton(i, RightSide))
            return false;
    }
    return true;
}

// As QTabBar draws its tabs: each in turn (a disabled one in the disabled colours, one wholly
// outside the bar not at all), then the current one over the others.
void TabBar::drawTabs(QPainter &p, const std::vector<QStyleOptionTab> &options) const
{
    const int current = currentIndex();
    for (int i = 0; i < int(options.size()); ++i) {
        if (i == current)
            continue;
        QStyleOptionTab option = options[std::size_t(i)];
        if (!(option.state & QStyle::State_Enabled))
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        if (option.rect.right() < 0 || option.rect.left() > width())
            continue;
        style()->drawControl(QStyle::CE_TabBarTab, &option, &p, this);
    }
    if (current >= 0 && current < int(options.size()))
        style()->drawControl(QStyle::CE_TabBarTab, &options[std::size_t(current)], &p, this);
}

void TabBar::paintEvent(QPaintEvent *e)
{
    if (!drawnFromPictures()) {
        QTabBar::paintEvent(e);
        return;
    }
    std::vector<QStyleOptionTab> options(static_cast<std::size_t>(count()));
    Look look;
    look.tabs.reserve(options.size());
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab &o = options[std::size_t(i)];
        initStyleOption(&o, i);
        look.tabs.push_back({QStyle::State(lookState(this, o.state)), o.rect, o.text, o.position, o.selectedPosition, o.shape,
                             o.palette.cacheKey(), o.direction});
    }
    look.current = currentIndex();
    look.palette = palette().cacheKey();
    look.font = font();
    look.style = style();
    look.focus = hasFocus();

    QPainter p(this);
    const qreal ratio = faceRatio(p);
    if (ratio <= 0) {
        drawTabs(p, options);
        return;
    }
    const QImage &face = m_faces.face(look, size(), ratio, [&](QPainter &onFace) {
        // As a painter on the bar starts: in its direction, colours and font.
        onFace.setLayoutDirection(layoutDirection());
        onFace.setPen(QPen(palette().brush(foregroundRole()), 1));
        onFace.setBackground(palette().brush(backgroundRole()));
        onFace.setFont(font());
        onFace.fillRect(rect(), palette().brush(backgroundRole()));
        drawTabs(onFace, options);
    });
    p.drawImage(QPoint(0, 0), face);
}

} // namespace kit
