#pragma once
// The experiment: the one model of the simulated laboratory. It keeps the state private and
// offers the experiment's rules as operations: the electrodes, the diaphragms, the filter and the
// grating angle, the spectrum to photograph, the cassette, the plan edits, the life of an
// exposure (the checks at Start, each drawing step, the natural end, an interruption), the plate
// it draws on, a new plate with the record, and the log of exposures. Views render what it holds
// and hear of each change through `changed`; it never touches a widget.
#include "photographing/rules/Checks.h"
#include "plan/rules/Plan.h"
#include "platform/Canvas.h"
#include "state/ExperimentState.h"
#include "state/Startup.h"

#include <QObject>
#include <optional>

namespace lab {

class Experiment : public QObject {
    Q_OBJECT
public:
    // What a change touched, so that a view redraws only what it shows.
    enum Aspect : unsigned {
        Electrodes = 1u << 0,
        StepDiaphragm = 1u << 1,
        Hartmann = 1u << 2,
        Filter = 1u << 3,
        Grating = 1u << 4,
        Spectrum = 1u << 5,
        Cassette = 1u << 6,
        Plan = 1u << 7,
        Exposure = 1u << 8, // an exposure started or ended, and what it locks
        Plate = 1u << 9,    // strokes drawn, or a fresh plate
        Record = 1u << 10,
        Quiz = 1u << 11,
        Measurement = 1u << 12, // the comparator's readings
    };
    Q_DECLARE_FLAGS(Aspects, Aspect)

    explicit Experiment(QObject *parent = nullptr);

    const ExperimentState &state() const { return m_s; }

    // ---- Start-up ----
    // A fresh experiment in the start-up's order; the window's steps are called in their places.
    void setUp(RandomSource &random, StartupWindow &window);
    // The cassette's first place, drawn when the main window is made.
    void placeCassetteAtStart(RandomSource &random);

    // ---- Electrodes ----
    enum class WheelStep { NoWheel, Still, Moved, OutOfRange };
    // One tick of hand wheel `wheel` held with `button` (0 left, 1 right; another button turns
    // nothing). A tick that would leave the range is taken back. Then the levelling is checked:
    // state().electrodesLevel tells whether the electrodes stand level.
    WheelStep turnWheel(int wheel, int button);
    void switchElectrodeView();

    // ---- Diaphragms, filter, grating ----
    void setStepDiaphragm(int cell);
    // False while an exposure runs: the Hartmann diaphragm is locked then.
    bool selectHartmann(int position);
    bool hartmannLocked() const { return exposing(); }
    void chooseFilter(int filterIndex);
    // The grating angle in tenths of a degree; the plate window on the strip follows it, or
    // (from a drag) it follows the plate window.
    void setGratingCount(int count);
    void setGratingFromWindow(int count, int windowX);

    // ---- Spectrum and cassette ----
    // -1 none, 0 "氢氘谱", 1 "铁谱". False while an exposure runs.
    bool chooseSpectrum(int selection);
    int spectrum() const { return m_s.spectrum; }
    bool tubeInPicture() const { return m_s.spectrum == 0; }
    // One place up (-1) or down (+1); false at an end or while an exposure runs.
    bool moveCassette(int step);
    bool cassetteLocked() const { return exposing(); }

    // ---- Plan ----
    plan::Refusal startAdd();
    void finishAdd(bool confirmed);
    plan::InsertStart startInsert(int selectedRow);
    void finishInsert(const PlanRow &kept);
    plan::Refusal startEdit(int selectedRow);
    bool writeStep(const plan::StepTexts &step, const QString &angle);
    plan::Refusal deleteStep(int selectedRow);
    void spaceKey(int column, int row);
    void setPlanHeadings();

    // ---- The exposure ----
    // Checks 1 to 10 of a Start, in order; the first failure, or Refusal::None.
    photographing::Refusal checkStart();
    // A Start that passed its checks and set the stopwatch running: the bands are booked, the
    // window is set from the angle and the exposure is logged as running.
    void beginExposure();
    enum class StepOutcome { Idle, Drawn, Ended };
    // One stopwatch step with `elapsed` hundredths of a second shown: draws the lines at the
    // ratio of the planned time, or ends the exposure once the time has run out.
    StepOutcome exposureStep(int elapsed);
    // Reset or the power stopped the stopwatch: the exposure ends without advancing the plan;
    // its strokes stay on the plate and its bands stay booked.
    void interruptExposure();
    bool exposing() const { return m_s.exposing != 0; }

    // ---- Plate and record ----
    const platform::Bitmap &plate() const { return m_plate; }
    const platform::Bitmap &record() const { return m_record; }
    bool newPlateAllowed() const { return m_s.plateToFile != 0 && !exposing(); }
    // Files the plate into the record and puts a fresh one into the camera; false when not
    // allowed (see newPlateAllowed).
    bool newPlate();

    // ---- Preview questions ----
    void recordQuizScore(int correct);

    // ---- Measuring the plates ----
    // Keeps a comparator reading in the log of this run, rounded to 0.001 mm.
    void recordReading(const PlateReading &reading);
    // Takes reading `index` (0-based) out of the log; false when there is none.
    bool removeReading(int index);

signals:
    void changed(lab::Experiment::Aspects what);

private:
    void endExposure(ExposureEnd how, int elapsed);
    void clearPlate();
    void notify(Aspects what) { emit changed(what); }

    ExperimentState m_s;
    platform::Bitmap m_plate;
    platform::Bitmap m_record;
    int m_elapsed = 0; // hundredths of a second at the running exposure's last drawing step
};

} // namespace lab

Q_DECLARE_OPERATORS_FOR_FLAGS(lab::Experiment::Aspects)
