/*
 * Owns the experiment's state, the plate picture and the record picture, and is where the panels'
 * actions change them. A typical method checks whether the action is allowed, lets the rule
 * functions work out the values, stores them and calls notify with the parts that changed. An
 * exposure runs through checkStart, beginExposure, repeated exposureStep calls and endExposure;
 * while it runs, the last entry of exposureLog is the one being written. newPlate then files the
 * picture and starts over with a black plate.
 */
#include "experiment/Experiment.h"

#include "apparatus/rules/Diaphragms.h"
#include "apparatus/rules/Electrodes.h"
#include "photographing/rules/Cassette.h"
#include "photographing/rules/Plate.h"
#include "state/GratingWindow.h"

#include <algorithm>
#include <cmath>

namespace lab {

using photographing::Refusal;

Experiment::Experiment(QObject *parent)
    : QObject(parent),
      m_plate(plateWidth, plateHeight),
      m_record(photographing::recordWidth, photographing::recordHeight)
{
    // Both pictures get a defined ground before anything is drawn on them: black for the plate,
    // white for the record.
    clearPlate();
    platform::Canvas r = m_record.canvas();
    r.setPenColor(platform::clWhite);
    r.setBrushColor(platform::clWhite);
    r.rectangle(0, 0, m_record.width(), m_record.height());
}

// ---- Start-up ----

void Experiment::setUp(RandomSource &random, StartupWindow &window)
{
    setUpExperiment(m_s, random, window);
    // What the start-up sets; the spectrum, the exposure and the plate stay as they were made,
    // so the views that show them (the tube in the picture among them) have nothing to redraw.
    notify(Electrodes | StepDiaphragm | Hartmann | Filter | Grating | Plan);
}

void Experiment::placeCassetteAtStart(RandomSource &random)
{
    m_s.plateShift = std::int16_t(random.uniform(0, 9));
    notify(Cassette);
}

// ---- Electrodes ----

Experiment::WheelStep Experiment::turnWheel(int wheel, int button)
{
    // A null cell is the test for a number that is no wheel; such a call changes nothing and sends
    // no notice.
    std::int16_t *cell = apparatus::wheelCell(m_s, wheel);
    if (!cell)
        return WheelStep::NoWheel;
    WheelStep step = WheelStep::Still;
    if (button == 0 || button == 1) {
        const int sign = button == 1 ? +1 : -1;
        const std::int16_t before = *cell;
        *cell = std::int16_t(sign > 0 ? apparatus::nextWheelCell(*cell)
                                      : apparatus::previousWheelCell(*cell));
        // The step is made first and judged afterwards, so the range check sees the complete new
        // position. From the levelled difference of 137, two left ticks of wheel 1 bring it to
        // 135; the third would give 134 and is taken back, cell included.
        apparatus::shiftElectrodes(m_s, wheel, sign);
        step = WheelStep::Moved;
        if (!apparatus::electrodesInRange(m_s)) {
            *cell = before;
            apparatus::shiftElectrodes(m_s, wheel, -sign);
            step = WheelStep::OutOfRange;
        }
    }
    // Worked out again after a refused or idle step too, so the flag matches the position
    // whichever way the step ended.
    m_s.electrodesLevel = apparatus::electrodesLevelled(m_s) ? 1 : 0;
    notify(Electrodes);
    return step;
}

void Experiment::switchElectrodeView()
{
    // The two views are told apart by sign: 1 is the front view, and its negative falls to the
    // side view.
    m_s.electrodeView = std::int16_t(-m_s.electrodeView);
    notify(Electrodes);
}

// ---- Diaphragms, filter, grating ----

void Experiment::setStepDiaphragm(int cell)
{
    m_s.glCell = std::uint8_t(std::clamp(cell, 1, apparatus::stepDiaphragmCells));
    notify(StepDiaphragm);
}

bool Experiment::selectHartmann(int position)
{
    if (hartmannLocked())
        return false;
    // The band is stored beside the position because beginExposure copies both into the log. The
    // position is not clamped here, so callers must pass 1..23.
    const apparatus::HartmannBand band = apparatus::hartmannBand(position, plateHeight / 18);
    m_s.hdmBandTop = band.top;
    m_s.hdmBandHeight = band.height;
    m_s.hdmCell = std::uint8_t(position);
    notify(Hartmann);
    return true;
}

void Experiment::chooseFilter(int filterIndex)
{
    // Clamping keeps the index usable for filterRatio as well: 9 becomes 5, no filter, and -1
    // becomes 0. The choice is not locked during an exposure; exposureStep picks up the new band
    // on its next call.
    filterIndex = std::clamp(filterIndex, 0, apparatus::noFilter);
    m_s.filterIndex = std::uint8_t(filterIndex);
    const apparatus::FilterBand band = apparatus::filterBand(filterIndex);
    m_s.filterLow = band.low;
    m_s.filterHigh = band.high;
    notify(Filter);
}

void Experiment::setGratingCount(int count)
{
    m_s.gratingCount = std::int16_t(count);
    // The window follows from the count here, while setGratingFromWindow stores both values as
    // given and relies on the caller to pass a matching pair.
    m_s.muWindowX = muWindowFromCount(count);
    notify(Grating);
}

void Experiment::setGratingFromWindow(int count, int windowX)
{
    m_s.gratingCount = std::int16_t(count);
    m_s.muWindowX = std::int16_t(windowX);
    notify(Grating);
}

// ---- Spectrum and cassette ----

bool Experiment::chooseSpectrum(int selection)
{
    if (exposing())
        return false;
    // Whatever is not 0 or 1 is stored as -1, no choice.
    m_s.spectrum = std::int8_t(selection >= 0 && selection <= 1 ? selection : -1);
    notify(Spectrum);
    return true;
}

bool Experiment::moveCassette(int step)
{
    // Added up as int before narrowing. A step past either end is refused and the cassette stays
    // put; it is not moved part of the way.
    const int next = m_s.plateShift + step;
    if (cassetteLocked() || next < 0 || next > photographing::plateShiftMax)
        return false;
    m_s.plateShift = std::int16_t(next);
    notify(Cassette);
    return true;
}

// ---- Plan ----

plan::Refusal Experiment::startAdd()
{
    return plan::startAdd(m_s);
}

void Experiment::finishAdd(bool confirmed)
{
    plan::finishAdd(m_s, confirmed);
    // Sent whether the addition was confirmed or dropped; startAdd sends no notice of its own.
    notify(Plan);
}

plan::InsertStart Experiment::startInsert(int selectedRow)
{
    return plan::startInsert(m_s, selectedRow);
}

void Experiment::finishInsert(const PlanRow &kept)
{
    plan::finishInsert(m_s, kept);
    notify(Plan);
}

plan::Refusal Experiment::startEdit(int selectedRow)
{
    return plan::startEdit(m_s, selectedRow);
}

bool Experiment::writeStep(const plan::StepTexts &step, const QString &angle)
{
    const bool written = plan::writeStep(m_s, step, angle);
    if (written)
        notify(Plan);
    return written;
}

plan::Refusal Experiment::deleteStep(int selectedRow)
{
    const plan::Refusal refusal = plan::deleteStep(m_s, selectedRow);
    if (refusal == plan::Refusal::None)
        notify(Plan);
    return refusal;
}

void Experiment::spaceKey(int column, int row)
{
    plan::spaceKey(m_s, column, row);
    notify(Plan);
}

void Experiment::setPlanHeadings()
{
    plan::setUpPlan(m_s);
    notify(Plan);
}

// ---- The exposure ----

Refusal Experiment::checkStart()
{
    // The order decides which refusal the student gets when several apply: the plan first, then
    // the apparatus, and last the bands already exposed.
    if (const Refusal plan = photographing::planCheck(m_s); plan != Refusal::None)
        return plan;
    // A second Start while one runs would book the same bands again; the stopwatch's own Start
    // is disabled then, so this is only a guard.
    if (exposing())
        return Refusal::BandsExposed;
    if (const Refusal apparatus = photographing::exposureCheck(m_s, m_s.spectrum);
        apparatus != Refusal::None)
        return apparatus;
    if (!photographing::bandsFree(m_s))
        return Refusal::BandsExposed;
    return Refusal::None;
}

void Experiment::beginExposure()
{
    if (exposing())
        return;
    // Books the bands at the start, and endExposure does not release them: an interrupted exposure
    // leaves them taken until newPlate clears them. Apart from the running test nothing is checked
    // again here, so checkStart has to come first.
    photographing::markBands(m_s);
    const photographing::PlateWindow window = photographing::plateWindow(m_s.gratingCount);
    m_s.plateLambdaLow = window.low;
    m_s.plateLambdaHigh = window.high;
    m_s.exposing = 1;
    m_s.plateToFile = 0;

    ExposureEntry e;
    e.plate = m_s.plateSerial;
    e.step = m_s.currentStep;
    // With no plan row for the current step, the entry keeps its default planned row.
    if (const PlanRow *row = photographing::planRow(m_s, m_s.currentStep))
        e.planned = *row;
    e.end = ExposureEnd::Running;
    // Logged as 1 or 0, matching exposureStep, which draws from the second table for anything but
    // 1.
    e.spectrum = m_s.spectrum == 1 ? 1 : 0;
    e.hdmCell = m_s.hdmCell;
    e.filterIndex = m_s.filterIndex;
    e.gratingCount = m_s.gratingCount;
    e.plateLambdaLow = m_s.plateLambdaLow;
    e.plateLambdaHigh = m_s.plateLambdaHigh;
    e.hdmBandTop = m_s.hdmBandTop;
    e.hdmBandHeight = m_s.hdmBandHeight;
    e.filterLow = m_s.filterLow;
    e.filterHigh = m_s.filterHigh;
    e.plateShift = m_s.plateShift;
    // Later steps reach this entry through back(), so nothing else may be appended until the
    // exposure has ended.
    m_s.exposureLog.push_back(e);
    m_elapsed = 0;
    notify(Exposure);
}

Experiment::StepOutcome Experiment::exposureStep(int elapsed)
{
    if (!exposing())
        return StepOutcome::Idle;
    // The plan stays editable during an exposure: the time is read afresh on every step, and a
    // step whose time is gone (deleted, or no positive number any more) ends as if it had run out.
    const PlanRow *row = photographing::planRow(m_s, m_s.currentStep);
    const std::optional<int> seconds =
        row ? photographing::plannedSeconds((*row)[colTime]) : std::nullopt;
    if (!seconds) {
        endExposure(ExposureEnd::Completed, elapsed);
        return StepOutcome::Ended;
    }
    // elapsed counts hundredths of a second: with 30 planned seconds, 1500 gives 0.5.
    const double ratio = double(elapsed) / (double(*seconds) * 100);
    // A ratio of exactly 1 is still drawn. The first call beyond it ends the exposure with the
    // planned time, so 3001 for 30 seconds is logged as 30.
    if (ratio > 1) {
        endExposure(ExposureEnd::Completed, *seconds * 100);
        return StepOutcome::Ended;
    }
    {
        platform::Canvas c = m_plate.canvas();
        if (m_s.spectrum == 1)
            photographing::drawLines(c, m_s, m_s.feLineTable, ratio);
        else
            photographing::drawLines(c, m_s, m_s.hdLineTable, ratio);
    }
    // Kept for interruptExposure, which is given no time and uses that of the last drawn step.
    m_elapsed = elapsed;
    ExposureEntry &e = m_s.exposureLog.back();
    e.ratio = ratio;
    e.filterIndex = m_s.filterIndex;
    e.filterLow = m_s.filterLow;
    e.filterHigh = m_s.filterHigh;
    // Holds the ratio last reached under this filter. If filter 5 is swapped for filter 1 at 0.4
    // and the exposure runs to 1, slot 5 keeps 0.4 and slot 1 ends at 1.
    e.filterRatio[m_s.filterIndex] = ratio;
    notify(Plate);
    return StepOutcome::Drawn;
}

void Experiment::interruptExposure()
{
    if (exposing())
        endExposure(ExposureEnd::Interrupted, m_elapsed);
}

void Experiment::endExposure(ExposureEnd how, int elapsed)
{
    // Needs a running exposure: both callers test exposing() first, so the log has a last entry.
    ExposureEntry &e = m_s.exposureLog.back();
    e.end = how;
    // The planned time when it ran out, else as far as it ran.
    e.seconds = std::int16_t(std::clamp(elapsed / 100, 0, 32767));
    m_s.exposing = 0;
    m_s.plateToFile = 1;
    m_elapsed = 0;
    if (how == ExposureEnd::Completed) {
        // Never past the step after the last one, even when the plan shrank meanwhile.
        m_s.currentStep = std::int16_t(std::min<int>(m_s.currentStep + 1, m_s.planCount + 1));
    }
    notify(Exposure | Plan);
}

// ---- Plate and record ----

void Experiment::clearPlate()
{
    platform::Canvas plate = m_plate.canvas();
    plate.setPenColor(platform::clBlack);
    plate.setBrushColor(platform::clBlack);
    plate.rectangle(0, 0, m_plate.width(), m_plate.height());
}

bool Experiment::newPlate()
{
    if (!newPlateAllowed())
        return false;
    m_s.plateExposed.fill(0);
    m_s.currentStep = 1;
    // The picture has to be filed before clearPlate blackens it.
    photographing::fileIntoRecord(m_record, m_plate.image(), m_s.recordCount);
    // The next plate has the next number; exposures of a plate pushed out of the record go.
    ++m_s.plateSerial;
    // Taken after the serial has gone up and the picture is filed. With serial 8 and six recorded
    // plates the result is 2, so the entries of plates 2 to 7 stay.
    const int oldestKept = m_s.plateSerial - m_s.recordCount;
    std::erase_if(m_s.exposureLog, [oldestKept](const ExposureEntry &e) { return e.plate < oldestKept; });
    clearPlate();
    m_s.plateToFile = 0;
    notify(Plate | Record | Plan | Exposure);
    return true;
}

void Experiment::recordQuizScore(int correct)
{
    m_s.quizScore = std::int8_t(correct);
    notify(Quiz);
}

void Experiment::recordReading(const PlateReading &reading)
{
    PlateReading kept = reading;
    // Rounds to three decimals, so 12.34567 is kept as 12.346; the caller's reading is left as it
    // was.
    kept.millimetres = std::round(reading.millimetres * 1000) / 1000;
    m_s.plateReadings.push_back(kept);
    notify(Measurement);
}

bool Experiment::removeReading(int index)
{
    // The index is a place in the current list, so after a removal the later readings move down by
    // one.
    if (index < 0 || index >= int(m_s.plateReadings.size()))
        return false;
    m_s.plateReadings.erase(m_s.plateReadings.begin() + index);
    notify(Measurement);
    return true;
}

} // namespace lab
