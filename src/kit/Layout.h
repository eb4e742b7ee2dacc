#pragma once
// The building blocks of the window layouts: bevelled panels, pictures, buttons, knobs and
// strips placed at their design coordinates with their object names.
#include "platform/Canvas.h"
#include "platform/ImageControl.h"

#include <QFont>

class QPushButton;
class QTabBar;
class QToolButton;

namespace kit {

class TAnNiu;
class TLXuanNiu;
class TMPanel;

namespace layout {

platform::Panel *panel(QWidget *parent, const char *name, int x, int y, int w, int h,
                       platform::Bevel outer, platform::Bevel inner, int border,
                       platform::Color color = platform::clSilver);
// A floating panel: no bevels, hidden at start.
platform::Panel *floating(QWidget *parent, const char *name, int x, int y, int w, int h, int border,
                          platform::Color color);
platform::ImageControl *image(QWidget *parent, const char *name, int x, int y, int w, int h);
// A picture that is never shown: it only carries a picture drawn elsewhere.
platform::ImageControl *hiddenPicture(QWidget *parent, const char *name, int w, int h);
// Gives a picture its layout picture of the same name, or a blank one of its size.
void setPicture(platform::ImageControl *target, const char *name);
QPushButton *bitmapButton(QWidget *parent, const char *name, int x, int y, int w, int h,
                          const QString &caption);
QToolButton *speedButton(QWidget *parent, const char *name, int x, int y, int w, int h,
                         const char *glyph);
// The strip of a floating panel; it hides the panel on a double-click. Most show their name.
TMPanel *panelStrip(QWidget *parent, int x, int y, int w, const char *name, bool captioned);
TLXuanNiu *knob(QWidget *parent, const char *name, int x, int y, int cells, bool autoSize);
TAnNiu *pushButton(QWidget *parent, const char *name, int x, int y, int w, int h, const char *hint);
// Makes the tabs of `bar` as tall as the bar, their captions whole inside it; called once its
// geometry and font are set.
void fitTabsToBar(QTabBar *bar);
// The program's one font description: its text is chineseFont(13), set on the application once;
// only the few controls with another size or bold derive their font from it here.
QFont chineseFont(int pixelSize, bool bold = false);

} // namespace layout
} // namespace kit
