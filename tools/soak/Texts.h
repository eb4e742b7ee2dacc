#pragma once
// What the soak types and what it accepts to see: the texts the step dialog is filled with,
// good ones and hostile ones, and every message box text the program itself has.
#include "platform/Messages.h"

#include <QString>
#include <QStringList>

namespace soak {

// Texts for the five fields of the step dialog: the lists' own names, near misses, and texts
// no field should choke on (long, empty, blanks, control and format characters, other scripts).
const QStringList &spectrumTexts();
const QStringList &hartmannTexts();
const QStringList &filterTexts();
const QStringList &angleTexts();
const QStringList &timeTexts();
// Texts that are typed into any field at random (the quiz answers, the dialog's fields).
const QStringList &hostileTexts();

// True when the message is one the program itself shows, with its kind: the warnings of the
// cue table, the step dialog's refusals, the quiz result, the sound error.
bool isProgramMessage(platform::MessageKind kind, const QString &text);

} // namespace soak
