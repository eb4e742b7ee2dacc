#pragma once
// What the soak believes the plate camera is doing, kept from the student's own actions and the
// rules of the exposure (the exposure-state table, the checks at Start in their order, the end
// of an exposure), independently of the program's code. After every action the program must
// agree with it.
#include "platform/Messages.h"
#include "state/ExperimentState.h"

#include <QStringList>
#include <array>
#include <optional>

namespace soak {

struct ExpectedMessage {
    platform::MessageKind kind;
    QString text;
};

QString describe(const ExpectedMessage &message);

// What the soak reads off the camera panel.
struct CameraView {
    bool power, running, ticking, switchEnabled, clearEnabled, upEnabled, downEnabled, newEnabled,
        spectrumEnabled, hartmannEnabled;
    int minute, second, hundredths, spectrum;
};

class CameraModel {
public:
    // The camera as the program starts: switched off, nothing chosen, the plate unexposed.
    void reset(const lab::ExperimentState &s);

    // The student's actions, told before the program's handler runs.
    void power();
    // Start/Pause. Returns the refusal message Start must give, or nothing when it is accepted;
    // `spectrum` is the camera's selection (-1 none, 0, 1) as the student last chose it.
    std::optional<ExpectedMessage> start(const lab::ExperimentState &s);
    void clear();
    // One step of the stopwatch's own timer (only while it runs): its time advances, and the
    // exposure ends once it has passed the planned time.
    void tick(const lab::ExperimentState &s);
    void cassette(int step);
    void newPlate();
    void chooseSpectrum(int selection);
    // The step dialog rewrote plan row `row` by the Edit command (photographed steps may be edited).
    void edited(const lab::ExperimentState &s, int row);

    // What the controls and the state must show; empty when they agree.
    // `problems` are taken along and cleared.
    QStringList differences(const CameraView &view, const lab::ExperimentState &s);

    bool power_ = false, running = false, ticking = false;
    bool switchEnabled = false, clearEnabled = false, newEnabled = false, locked = false;
    int currentStep = 1, plateShift = 0, recordCount = 0, spectrum = -1;
    int minute = 0, second = 0, hundredths = 0;
    std::array<int, lab::plateBands + 1> exposed{}; // 1..20
    // Each photographed step as it was when its exposure ended, and the step being exposed as it
    // was when its exposure started: photographed steps stay where they are.
    std::array<std::optional<lab::PlanRow>, lab::maxPlanSteps + 1> photographed{};
    std::optional<lab::PlanRow> exposing;
    QStringList problems;
};

// The position of `text` in a list, Latin letters compared without regard to case; -1 if none.
int positionIn(const QStringList &list, const QString &text);
// A plan angle ("78.3", "80") in tenths of a degree; nothing for another text.
std::optional<int> angleTenths(const QString &text);
// A plan time as the step dialog accepts it: a sign and digits, 1..900 seconds.
std::optional<int> planSeconds(const QString &text);

} // namespace soak
