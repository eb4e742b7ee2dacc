#pragma once
// What the program's controls tell an assistive technology (a screen reader through Qt's
// AT-SPI bridge): a role, a Chinese name, and for controls that show a reading (the knobs, the
// counter, the stopwatch, some pictures) that reading. The reading is part of the name as well,
// "哈特曼光阑：B3", because the bridge carries no value text; a changed reading is announced as
// a change of name. Pictures with named parts (the apparatus picture and its hot spots) list
// the parts as their children.
//
// The kit's own controls get their interfaces from the factory here; the owner names them with
// QWidget::setAccessibleName/Description where it builds them and may give them a reading.
// Plain widgets (pictures, hand wheels) are described with describe().
#include <QAccessible>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>

class QWidget;

namespace kit::accessible {

// Makes the interfaces of this unit known to Qt. Every kit control and every describe() call
// does it; calling it again does nothing.
void install();

// The reading in the owner's words; without one a knob reads its cell number, a counter its
// number with the point, the stopwatch its time.
using Reading = std::function<QString()>;
void setReading(QWidget *w, Reading reading);
// The reading as an assistive technology gets it (the interface's Value text).
QString reading(QWidget *w);

// A plain widget shown with this role, the given name and description, and a reading if given.
void describe(QWidget *w, QAccessible::Role role, const QString &name,
              const QString &description = {}, Reading reading = {});

// A control that turns by steps: an assistive technology's increase and decrease actions take
// one step each, as the owner takes it, with the owner's words for them.
struct Steps {
    QString increaseText, decreaseText;
    std::function<void()> increase, decrease;
};
void setSteps(QWidget *w, Steps steps);

// The name an interface reports for a control called `name` that reads `reading`.
QString nameWithReading(const QString &name, const QString &reading);

// The reading of `w` has changed.
void readingChanged(QWidget *w);

// The named parts of a picture, in widget coordinates.
struct Region {
    QString name;
    QString description;
    QRect rect;
};
struct Regions {
    std::function<QList<Region>()> list;
    // The part with the keyboard focus (an index into list()), or -1.
    std::function<int()> focused;
    // What the press action on a part does.
    std::function<void(int index)> activate;
};
// `role` is the picture's own role (a list of parts: QAccessible::List).
void setRegions(QWidget *w, QAccessible::Role role, Regions regions);
// Part `index` of `w` has taken the keyboard focus.
void regionFocused(QWidget *w, int index);

// Every announcement made through this unit, also when no assistive technology listens (Qt
// then sends nothing): the object, the event, and the child (-1: the object itself).
using Observer = std::function<void(QObject *object, QAccessible::Event event, int child)>;
// Returns the observer it replaces.
Observer setObserver(Observer observer);

} // namespace kit::accessible
