#pragma once
// The rules the experiment state and the controls must keep after every action, whatever the
// student did: every field within its width and range, the knobs and the counter showing what
// the state holds, the plan rows past the plan holding no step, the grid showing the plan, the
// strokes of the plate only on the bands the checks booked, and the controls an exposure locks
// locked exactly while it runs.
#include "state/ExperimentState.h"

#include <QImage>
#include <QStringList>

namespace app {
class TfrmContent;
}

namespace soak {

struct Controls;

// What the rules read of the experiment and of the window's own bookkeeping, taken at one
// moment (tests change a copy to see that a rule catches it).
struct Observation {
    lab::ExperimentState state;
    QImage plate;
    bool exposing = false;
    bool newPlateAllowed = false;
    int spectrum = -1;
    // The apparatus picture and the electrode stand
    int hotSpot = 0;
    lab::Point16 pictureOrigin;
    int activeWheel = 0, wheelButton = 0;
};

Observation observe(app::TfrmContent &w);

// Every rule that is broken, one line each ("plateShift is 12, outside 0..11"); empty when all hold.
QStringList brokenRules(app::TfrmContent &w, const Controls &controls, const Observation &o);
// The same, for the window as it stands (its controls found afresh).
QStringList brokenRules(app::TfrmContent &w);

} // namespace soak
