/*
 * Builders create a control under the given parent, place it and set its object name; the floating
 * panel and the hidden picture reuse a plain builder and then hide the result. Pictures are
 * fetched by name through platform::layoutPicture. The tab helper works on an existing bar instead
 * and gives it a style of its own, whose padding depends on the bar's height.
 */
#include "kit/Layout.h"

#include "kit/AnNiu.h"
#include "kit/BitmapButton.h"
#include "kit/Cuss.h"
#include "kit/LXuanNiu.h"
#include "platform/HighDpi.h"
#include "platform/Pictures.h"

#include <QApplication>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QTabBar>
#include <algorithm>
#include <QToolButton>

namespace kit::layout {

using platform::Bevel;
using platform::ImageControl;
using platform::Panel;

Panel *panel(QWidget *parent, const char *name, int x, int y, int w, int h, Bevel outer, Bevel inner,
             int border, platform::Color color)
{
    auto *p = new Panel(parent, x, y, w, h);
    p->setObjectName(QLatin1String(name));
    p->setBevelOuter(outer);
    p->setBevelInner(inner);
    p->setBorderWidth(border);
    p->setColor(color);
    return p;
}

Panel *floating(QWidget *parent, const char *name, int x, int y, int w, int h, int border,
                platform::Color color)
{
    Panel *p = panel(parent, name, x, y, w, h, Bevel::None, Bevel::None, border, color);
    // An explicit hide keeps the panel down when its parent is shown later; Qt would otherwise
    // show it along with the parent.
    p->hide();
    return p;
}

ImageControl *image(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *i = new ImageControl(parent, x, y, w, h);
    i->setObjectName(QLatin1String(name));
    return i;
}

ImageControl *hiddenPicture(QWidget *parent, const char *name, int w, int h)
{
    ImageControl *i = image(parent, name, 0, 0, w, h);
    i->hide();
    return i;
}

void setPicture(ImageControl *target, const char *name)
{
    const QImage picture = platform::layoutPicture(QLatin1String(name));
    if (!picture.isNull())
        target->picture().assign(picture);
    else
        target->ensurePicture();
}

QPushButton *bitmapButton(QWidget *parent, const char *name, int x, int y, int w, int h,
                          const QString &caption)
{
    auto *b = new kit::BitmapButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, h);
    // Tab reaches the button, but a click does not take the focus away from the control that has
    // it.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QToolButton *speedButton(QWidget *parent, const char *name, int x, int y, int w, int h,
                         const char *glyph)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, h);
    b->setAutoRaise(false);
    const QImage picture = platform::layoutPicture(QLatin1String(glyph));
    if (!picture.isNull()) {
        b->setIcon(platform::pixelIcon(picture));
        // Without this the style's default icon size would apply and scale a larger glyph down.
        b->setIconSize(picture.size());
    }
    return b;
}

TMPanel *panelStrip(QWidget *parent, int x, int y, int w, const char *name, bool captioned)
{
    auto *strip = new TMPanel(parent, x, y, w);
    strip->setObjectName(QLatin1String(name));
    if (captioned)
        strip->setCaption(QLatin1String(name));
    return strip;
}

TLXuanNiu *knob(QWidget *parent, const char *name, int x, int y, int cells, bool autoSize)
{
    // The size is only a start: any later change of the strip refits the knob to one cell.
    auto *k = new TLXuanNiu(parent, x, y, 150, 150);
    k->setObjectName(QLatin1String(name));
    // A count outside 1 to 255 is refused with an error message and leaves the default of 10.
    k->setCellCount(cells);
    k->setAutoSize(autoSize);
    return k;
}

TAnNiu *pushButton(QWidget *parent, const char *name, int x, int y, int w, int h, const char *hint)
{
    auto *b = new TAnNiu(parent, x, y, w, h);
    b->setObjectName(QLatin1String(name));
    // The object name is also the picture's name, so renaming the button changes which picture it
    // gets.
    b->setBitMap(platform::layoutPicture(QLatin1String(name)));
    b->setHint(QLatin1String(hint));
    b->setShowHint(true);
    return b;
}

QFont chineseFont(int pixelSize, bool bold)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    // Where the family is not installed, the hint steers Qt's font matching to another sans serif
    // face.
    f.setStyleHint(QFont::SansSerif);
    // A size in pixels does not vary with the screen's logical DPI, as one in points would.
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

namespace {

// Tabs as tall as their bar: the style's own padding would make them taller than the bar,
// which then cuts the captions off at the bottom. What is left of the bar's height beside the
// text is the padding, and the tab that is not current keeps its caption in its place.
class FittedTabs : public QProxyStyle {
public:
    // QProxyStyle takes ownership of its base style, so it gets a fresh one of the same kind
    // rather than the application's own.
    FittedTabs() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (const auto *bar = qobject_cast<const QTabBar *>(widget)) {
            // A bar 24 high with a font 17 high gets 7 pixels of padding; a font taller than the
            // bar gets 0, not a negative value.
            if (metric == PM_TabBarTabVSpace)
                return std::max(0, bar->height() - bar->fontMetrics().height());
            if (metric == PM_TabBarTabShiftVertical)
                return 0;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

void fitTabsToBar(QTabBar *bar)
{
    auto *style = new FittedTabs;
    // QWidget::setStyle does not take ownership, so the bar is made the parent and the style is
    // deleted with it.
    style->setParent(bar);
    bar->setStyle(style);
}

} // namespace kit::layout
