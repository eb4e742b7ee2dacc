#pragma once
// What the soak believes the plate camera is doing, kept from the student's own actions and the
// rules of the exposure (the exposure-state table, the checks at Start in their order, the
// plate bands a Start books, the natural end of an exposure and its interruption by Reset or
// the power, the log of exposures), independently of the program's code. After every action
// the program must agree with it.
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

// The plate band 1..20 that Hartmann hole `hole` (1..9) lights with the cassette at `place`
// (0..11): a higher place is a lower plate, so the band moves up the plate. Bands 2..19 are the
// plate's rows, five each from the top; 1 and 20 are where a hole falls off the plate.
constexpr int plateBandOf(int hole, int place)
{
    return hole - place + 11;
}

// One exposure as the log must hold it.
struct LoggedExposure {
    int plate = 0;
    int step = 0;
    lab::PlanRow planned;
    lab::ExposureEnd end = lab::ExposureEnd::Running;
};

class CameraModel {
public:
    // The camera as the program starts: switched off, nothing chosen, the plate unexposed.
    void reset(const lab::ExperimentState &s);

    // The student's actions, told before the program's handler runs.
    // On/Off: switched off during an exposure, the exposure ends as interrupted.
    void power();
    // Start/Pause. Returns the refusal message Start must give, or nothing when it passes its
    // checks; with the power off a Start that passes changes nothing. The spectrum checked is
    // the camera's selection as the student last chose it.
    std::optional<ExpectedMessage> start(const lab::ExperimentState &s);
    // Reset: the stopwatch stops and reads zero; an exposure that runs ends as interrupted.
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

    // How many exposures ended each way, for the run's summary.
    int completed = 0, interrupted = 0;

    bool power_ = false, running = false, ticking = false;
    bool switchEnabled = false, clearEnabled = false, newEnabled = false, locked = false;
    int currentStep = 1, plateShift = 0, recordCount = 0, spectrum = -1;
    int minute = 0, second = 0, hundredths = 0;
    std::array<int, lab::plateBands + 1> exposed{}; // 1..20
    // Each photographed step as it was when its exposure ended, and the step being exposed as it
    // was when its exposure started: photographed steps stay where they are.
    std::array<std::optional<lab::PlanRow>, lab::maxPlanSteps + 1> photographed{};
    std::optional<lab::PlanRow> exposing;
    // The plate in the camera is number `plateSerial`; the log of its exposures and of those on
    // the plates the record holds.
    int plateSerial = 1;
    QList<LoggedExposure> log;
    QStringList problems;

private:
    // Reset or the power ends the running exposure before its time: the plan stays at its step,
    // the booked bands stay booked and the plate is to be filed.
    void interrupt();
};

// The position of `text` in a list, Latin letters compared without regard to case; -1 if none.
int positionIn(const QStringList &list, const QString &text);
// A plan angle ("78.3", "80") in tenths of a degree; nothing for another text.
std::optional<int> angleTenths(const QString &text);
// A plan time as the step dialog accepts it: a sign and digits, 1..900 seconds.
std::optional<int> planSeconds(const QString &text);

} // namespace soak
