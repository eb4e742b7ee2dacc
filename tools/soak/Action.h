#pragma once
// One thing the student does, as the soak plays it and writes it down: a line of JSON that a
// replay reads back and performs exactly again. Widgets are named by the object names of their
// window and their named ancestors ("frmContent/palGP/anOn"); "@popup" is the open popup.
#include <QList>
#include <QPoint>
#include <QString>
#include <optional>

namespace soak {

enum class Kind {
    Move,        // the pointer moves to `at` (no button changes)
    Press,       // `button` goes down at `at`
    Release,     // `button` comes up at `at`
    Click,       // move, press, release
    DoubleClick, // move, press, release, press (double-click), release
    Drag,        // move, press, the moves of `path`, release at the last point
    Hold,        // move, press, `ms` of time pass, release
    Wheel,       // the mouse wheel turns by `count` notches at `at`
    Wait,        // `ms` of time pass: every running timer of the program ticks as it would
    Ticks,       // `count` ticks of the stopwatch, delivered directly while it runs
    Key,         // `key` with `modifiers` is pressed and released, with `text`
    KeyHold,     // `key` is pressed, held for `ms` (repeating as a held key does), then released
    Type,        // `text` typed character by character into the focused field
    Paste,       // `text` put on the clipboard and pasted with Ctrl+V
    Rest,        // the pointer rests at `at` until the balloon hint shows
    EndModal,    // the student leaves the modal window open no longer: it is closed
};

struct Action {
    Kind kind = Kind::Move;
    QString target;
    QPoint at;
    int button = 1; // Qt::MouseButton
    QList<QPoint> path;
    int ms = 0;
    int count = 0;
    int key = 0;
    int modifiers = 0; // Qt::KeyboardModifiers
    QString text;
    // The answer to a file dialog this action opens: a file name in the soak's own folder; empty:
    // the student cancels it.
    QString file;
    QString note; // what it is meant to do, for people reading a replay

    bool operator==(const Action &) const = default;
};

QString kindName(Kind kind);
std::optional<Kind> kindFromName(const QString &name);

// One line, without a line break; any text survives the round trip.
QString toLine(const Action &action);
std::optional<Action> fromLine(const QString &line, QString *error = nullptr);

} // namespace soak
