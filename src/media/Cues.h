#pragma once
// The one table of spoken cues: number, wave file below the current directory, and the message
// box that follows the cue (if any).
#include "platform/Messages.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace media {

struct Cue {
    std::int16_t number;
    QString file;
    std::optional<platform::MessageKind> kind; // no box for the narrations
    QString message;
};

// Warnings and announcements 1..18.
const Cue &warning(int number);
// The purpose of the experiment (100), the greeting at start and the introduction (both 101).
const Cue &targetCue();
const Cue &startCue();
const Cue &introCue();
// Every row of the table, for checks over all of it.
const QList<Cue> &allCues();

} // namespace media
