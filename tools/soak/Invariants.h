#pragma once
// The rules the experiment state and the controls must keep after every action, whatever the
// student did: every field within its width and range, the knobs and the counter showing what
// the state holds, the plan rows past the plan holding no step, the grid showing the plan.
#include <QStringList>

namespace app {
class TfrmContent;
}

namespace soak {

// Every rule that is broken, one line each ("plateShift is 12, outside 0..11"); empty when all hold.
QStringList brokenRules(app::TfrmContent &w);

} // namespace soak
