/*
 * Compares what the lab's model holds with what its widgets show and returns a sentence for each
 * rule that does not hold; an empty list means the checks found nothing. An Observation is taken
 * from the main window first, then the rule functions run over it one after another, sharing one
 * Rules collector that gathers their messages. Rules on the state, the bookkeeping and the plate
 * need only the Observation, while the control and lock rules also read the live widgets. The
 * Observation must therefore belong to the same moment as the widgets, or a mere change in between
 * is reported as a mismatch.
 */
#include "Invariants.h"

#include "Model.h"
#include "Ui.h"

#include "app/Content.h"
#include "app/view/HotSpots.h"
#include "apparatus/ElectrodePanel.h"
#include "apparatus/GratingPanel.h"
#include "apparatus/HartmannPanel.h"
#include "apparatus/StepDiaphragmPanel.h"
#include "apparatus/rules/Diaphragms.h"
#include "kit/Dushbiao.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"
#include "photographing/CameraPanel.h"
#include "photographing/Rec.h"
#include "plan/NotebookPanel.h"
#include "plan/PlanGrid.h"
#include "plan/PlanPage.h"
#include "plan/rules/Plan.h"
#include "platform/ImageControl.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace soak {

namespace {

// Collects messages instead of stopping at the first failure, so one pass can report several
// broken rules. The checks carry on after a failure, which is why code that uses a checked value
// as an index has to guard it again.
class Rules {
public:
    QStringList broken;

    // Both ends are allowed values. The long long parameters take the model's integers and
    // differences of them without narrowing.
    void range(const char *field, long long value, long long low, long long high)
    {
        if (value < low || value > high)
            broken << QStringLiteral("%1 is %2, outside %3..%4").arg(QLatin1String(field)).arg(value).arg(low).arg(high);
    }
    // The whole strings are compared and only the message is cut to 80 characters, so two texts
    // that differ further on are reported with identical quotes.
    void equal(const QString &what, const QString &shown, const QString &held)
    {
        if (shown != held)
            broken << QStringLiteral("%1 shows \"%2\" but the state holds \"%3\"").arg(what, shown.left(80), held.left(80));
    }
    void equal(const char *what, long long shown, long long held)
    {
        if (shown != held)
            broken << QStringLiteral("%1 shows %2 but the state holds %3").arg(QLatin1String(what)).arg(shown).arg(held);
    }
    // The caller builds the rule's text before the test is made, so every expression in it is
    // evaluated even when the rule holds and must be valid in both cases.
    void that(bool holds, const QString &rule)
    {
        if (!holds)
            broken << rule;
    }
};

// The filters' pass bands by filterIndex, as the filter list gives them.
constexpr int filterLimits[6][2] = {{3250, 10000}, {3000, 10000}, {4000, 10000}, {5200, 10000}, {3250, 3250}, {0, 20000}};

// Band top and height of each Hartmann position with u = 5 (C258: -1 and the hole height).
constexpr int hartmannBands[23][2] = {{-1, 5}, {0, 5},  {10, 5}, {15, 5}, {25, 5}, {30, 5}, {40, 5}, {0, 5},
                                      {5, 5},  {10, 5}, {15, 5}, {20, 5}, {25, 5}, {30, 5}, {35, 5}, {40, 5},
                                      {5, 35}, {7, 30}, {10, 25}, {12, 20}, {15, 15}, {17, 10}, {20, 5}};

// With lowerY at 160 and a gap of 137, upperY has to be 23. As stateRules keeps upperZ at 0,
// lowerZ has to be 2, and both X values 0. One unit off in any of them means not level.
bool levelled(const lab::ExperimentState &s)
{
    return s.lowerY - s.upperY == 137 && s.lowerZ - 2 == s.upperZ && s.lowerY == 160 && s.upperX == s.lowerX &&
           s.upperX == 0;
}

void stateRules(Rules &r, const lab::ExperimentState &s)
{
    r.range("glCell", s.glCell, 1, 8);
    r.range("hdmCell", s.hdmCell, 1, 23);
    r.range("filterIndex", s.filterIndex, 0, 5);
    r.range("gratingCount", s.gratingCount, 730, 875);
    r.range("muWindowX", s.muWindowX, 0, 320);
    // The last writer decides which way the two are tied: the knob sets the window from the
    // count, the drag the count from the window.
    const int windowFromCount = ((s.gratingCount - 730) * 11) / 5;
    // Integer division loses the remainder, so the two formulas are not inverses and either one
    // may hold alone. Count 731 gives window 11 / 5 = 2, but window 2 gives back 730 + 10 / 11 =
    // 730. Window 2 is therefore right with count 731 after the knob and with count 730 after the
    // drag; demanding both would reject valid states.
    const int countFromWindow = 730 + (s.muWindowX * 5) / 11;
    r.that(s.muWindowX == windowFromCount || s.gratingCount == countFromWindow,
           QStringLiteral("the plate window (x %1) and the grating count (%2) do not follow each other")
               .arg(s.muWindowX).arg(s.gratingCount));
    r.range("plateShift", s.plateShift, 0, 11);
    r.range("planCount", s.planCount, 0, lab::maxPlanSteps);
    // One past the last step is allowed, so a plan of 4 steps permits 1..5 and an empty plan only
    // 1.
    r.range("currentStep", s.currentStep, 1, s.planCount + 1);
    r.range("recordCount", s.recordCount, 0, 5);
    r.range("spectrum", s.spectrum, -1, 1);
    r.range("exposing", s.exposing, 0, 1);
    r.range("plateToFile", s.plateToFile, 0, 1);
    r.range("plateSerial", s.plateSerial, 1, 32767);
    r.range("quizScore", s.quizScore, -1, 7);
    for (int band = 1; band <= lab::plateBands; ++band)
        r.range(qPrintable(QStringLiteral("plateExposed[%1]").arg(band)), s.plateExposed[band], 0, 1);
    if (s.filterIndex <= 5)
        r.that(s.filterLow == filterLimits[s.filterIndex][0] && s.filterHigh == filterLimits[s.filterIndex][1],
               QStringLiteral("filter %1 has the pass band %2..%3").arg(s.filterIndex).arg(s.filterLow).arg(s.filterHigh));
    // Positions count from 1 and the table from 0: position 17 reads entry 16, top 5 and height
    // 35. The guard is needed because the range check above only records a bad hdmCell and does
    // not keep it from being used as an index.
    if (s.hdmCell >= 1 && s.hdmCell <= 23)
        r.that(s.hdmBandTop == hartmannBands[s.hdmCell - 1][0] && s.hdmBandHeight == hartmannBands[s.hdmCell - 1][1],
               QStringLiteral("Hartmann position %1 has the band %2+%3").arg(s.hdmCell).arg(s.hdmBandTop).arg(s.hdmBandHeight));

    // The electrodes never leave the range the hand wheels keep them in.
    r.range("upperX", s.upperX, -20, 20);
    r.range("lowerX", s.lowerX, -20, 20);
    // The ends 32767 and -32768 are the limits of a signed 16-bit number and leave that side open.
    // The real bounds come from the three lines together: upperY at least 12, lowerY at most 164
    // and a gap of at least 135 confine upperY to 12..29 and lowerY to 147..164.
    r.range("upperY", s.upperY, 12, 32767);
    r.range("lowerY", s.lowerY, -32768, 164);
    r.range("lowerY - upperY", s.lowerY - s.upperY, 135, 65535);
    r.range("lowerZ", s.lowerZ, -10, 15);
    r.range("upperZ", s.upperZ, 0, 0);
    // Only the first entry names std::pair; the element type is deduced from it and the bare
    // braces after it are converted to that type. A new first entry has to name it too.
    for (const auto &[name, cell] : {std::pair{"b1Cell", s.b1Cell}, {"b2Cell", s.b2Cell}, {"b3Cell", s.b3Cell},
                                     {"b4Cell", s.b4Cell}, {"b6Cell", s.b6Cell}})
        r.range(name, cell, 0, 8);
    r.that(s.electrodeView == 1 || s.electrodeView == -1, QStringLiteral("electrodeView is %1").arg(s.electrodeView));
    // The flag is compared with a fresh calculation from the positions, so it is caught both when
    // it stays set after a move and when it is not set on reaching the level position.
    r.that(s.electrodesLevel == (levelled(s) ? 1 : 0),
           QStringLiteral("electrodesLevel is %1 but the electrodes are %2")
               .arg(s.electrodesLevel).arg(levelled(s) ? QStringLiteral("level") : QStringLiteral("not level")));
    // These arrays are used from index 1. Note that rowFilter runs from 1 to 6, whereas
    // filterIndex runs from 0 to 5.
    for (int k = 1; k <= 6; ++k) {
        r.range("rowSpectrum", s.rowSpectrum[k], 1, 2);
        r.range("rowHdm", s.rowHdm[k], 1, 23);
        r.range("rowFilter", s.rowFilter[k], 1, 6);
    }

    // The plan: its headings, steps 1..planCount as the step dialog accepted them, and past
    // the plan no step (the Space key's names may stand in rows 1..6).
    r.that(s.plan[0] == plan::planHeadings(), QStringLiteral("the plan's heading row changed"));
    for (int k = 1; k <= lab::maxPlanSteps; ++k) {
        const lab::PlanRow &row = s.plan[k];
        const QString at = QStringLiteral("plan row %1 ").arg(k);
        if (k <= s.planCount) {
            r.that(row[lab::colNumber] == QString::number(k), at + QStringLiteral("is numbered \"%1\"").arg(row[lab::colNumber]));
            r.that(!row[lab::colSpectrum].isEmpty() && !row[lab::colHartmann].isEmpty() && !row[lab::colFilter].isEmpty(),
                   at + QStringLiteral("has an empty name"));
            // The optional is tested before it is dereferenced, so text that gives no number is
            // reported as a bad angle. The lowest angle accepted is 735, above the 730 that
            // gratingCount may reach.
            const std::optional<int> tenths = angleTenths(row[lab::colAngle]);
            r.that(tenths && *tenths >= 735 && *tenths <= 875,
                   at + QStringLiteral("has the angle \"%1\"").arg(row[lab::colAngle]));
            r.that(planSeconds(row[lab::colTime]).has_value(),
                   at + QStringLiteral("has the time \"%1\"").arg(row[lab::colTime].left(40)));
        } else {
            r.that(row[lab::colNumber].isEmpty() && row[lab::colAngle].isEmpty() && row[lab::colTime].isEmpty(),
                   at + QStringLiteral("lies past the plan (%1 steps) but holds a step: \"%2\" \"%3\" \"%4\"")
                            .arg(s.planCount).arg(row[lab::colNumber], row[lab::colAngle], row[lab::colTime].left(40)));
            // The order of the lists must match the columns from colSpectrum to colFilter, because
            // c - 1 picks the list. A name from another column's list is reported as well.
            const QStringList *lists[3] = {&apparatus::spectrumNames(), &apparatus::hdmNames(), &apparatus::filterNames()};
            for (int c = lab::colSpectrum; c <= lab::colFilter; ++c) {
                const QString &text = row[std::size_t(c)];
                // With a plan of 2 steps, row 5 may hold a known filter name in the filter column,
                // but from row 7 on these cells must be empty.
                r.that(text.isEmpty() || (k <= 6 && lists[c - 1]->contains(text)),
                       at + QStringLiteral("lies past the plan but holds \"%1\" in column %2").arg(text.left(40)).arg(c));
            }
        }
    }

    // The log: one entry per Start, on the plate in the camera or on one the record holds; only
    // the last one may still run, and it runs exactly while an exposure does.
    const int oldestKept = s.plateSerial - s.recordCount;
    // With plate 7 in the camera and 3 plates in the record, oldestKept is 4, so entries on plates
    // 4 to 7 pass and one left over from plate 3 is reported.
    for (std::size_t i = 0; i < s.exposureLog.size(); ++i) {
        const lab::ExposureEntry &e = s.exposureLog[i];
        const QString at = QStringLiteral("exposure %1 of the log ").arg(i + 1);
        r.that(e.plate >= oldestKept && e.plate <= s.plateSerial,
               at + QStringLiteral("lies on plate %1, the camera holds plate %2 and the record %3 before it")
                        .arg(e.plate).arg(s.plateSerial).arg(s.recordCount));
        // Equal serials are fine, since one plate can take several exposures; only a step back to
        // an earlier plate breaks the order.
        r.that(i == 0 || e.plate >= s.exposureLog[i - 1].plate, at + QStringLiteral("is out of the plates' order"));
        const bool last = i + 1 == s.exposureLog.size();
        // Every entry but the last must have ended, whatever the state. The last one must be
        // Running if an exposure runs and must not be otherwise.
        if (!last || !s.exposing)
            r.that(e.end != lab::ExposureEnd::Running, at + QStringLiteral("still runs, but no exposure does"));
        else
            r.that(e.end == lab::ExposureEnd::Running, at + QStringLiteral("has ended, but the exposure still runs"));
        r.range(qPrintable(at + QStringLiteral("hdmCell")), e.hdmCell, 1, 23);
        r.range(qPrintable(at + QStringLiteral("step")), e.step, 1, lab::maxPlanSteps);
    }
    // Covers what the loop cannot see: an empty log during an exposure, or a last entry that
    // belongs to an earlier plate.
    r.that(!s.exposing || (!s.exposureLog.empty() && s.exposureLog.back().plate == s.plateSerial),
           QStringLiteral("an exposure runs but the log holds none of the plate in the camera"));
}

// Plate row r lies in band r / 5 + 2 (bands 2..19 are the plate's rows). A stroke on a band no
// Start booked is light where the checks believe the plate unexposed: the next Start there
// would expose it twice. The bands are cleared only by a new plate, which clears the plate too.
void plateRules(Rules &r, const QImage &plate, const lab::ExperimentState &s)
{
    r.that(plate.width() == lab::plateWidth && plate.height() == lab::plateHeight,
           QStringLiteral("the experiment's plate is %1 × %2").arg(plate.width()).arg(plate.height()));
    // The scan below reads each line as 32-bit QRgb values, so an image in another format has to
    // be converted first.
    const QImage rgb = plate.format() == QImage::Format_RGB32 || plate.format() == QImage::Format_ARGB32
                           ? plate
                           : plate.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width(), height = rgb.height();
    for (int row = 0; row < height; ++row) {
        // Rows 0 to 4 give band 2 and rows 85 to 89 give band 19. The scan uses the image's own
        // height, so the test against plateBands keeps a picture that is too tall from indexing
        // past plateExposed.
        const int band = row / 5 + 2;
        if (band <= lab::plateBands && s.plateExposed[band] == 1)
            continue;
        const auto *line = reinterpret_cast<const QRgb *>(rgb.constScanLine(row));
        // The mask drops the alpha byte: any pixel that is not pure black counts as a stroke,
        // however faint.
        for (int x = 0; x < width; ++x)
            if ((line[x] & 0xffffff) != 0) {
                r.broken << QStringLiteral("a stroke on plate row %1 (x %2, colour %3) lies in band %4, which no Start booked")
                                .arg(row)
                                .arg(x)
                                .arg(QString::number(line[x] & 0xffffff, 16))
                                .arg(band);
                // One message is enough; a single stray stroke covers many pixels and would
                // otherwise flood the list.
                return;
            }
    }
}

// The controls an exposure locks are locked exactly while it runs, and the new plate is offered
// exactly when the model allows one.
void lockRules(Rules &r, const Controls &c, const Observation &o)
{
    // Enabled and exposing must be opposites, so equality is the broken case in both directions:
    // enabled during an exposure, or still disabled after it. A null control is skipped.
    const auto locked = [&](const char *name, const QWidget *control) {
        if (control && control->isEnabled() == o.exposing)
            r.broken << QStringLiteral("%1 is %2 while %3")
                            .arg(QLatin1String(name), control->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                                 o.exposing ? QStringLiteral("an exposure runs") : QStringLiteral("no exposure runs"));
    };
    locked("sbUpArrow", c.sbUpArrow);
    locked("sbDownArrow", c.sbDownArrow);
    locked("cbPu", c.cbPu);
    locked("HDM", c.HDM);
    if (c.bbNew && c.bbNew->isEnabled() != o.newPlateAllowed)
        r.broken << QStringLiteral("bbNew is %1 but a new plate is %2")
                        .arg(c.bbNew->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                             o.newPlateAllowed ? QStringLiteral("allowed") : QStringLiteral("not allowed"));
    if (c.clock && c.clock->running() != o.exposing)
        r.broken << QStringLiteral("the stopwatch %1 while %2")
                        .arg(c.clock->running() ? QStringLiteral("runs") : QStringLiteral("stands"),
                             o.exposing ? QStringLiteral("an exposure runs") : QStringLiteral("no exposure runs"));
    // QComboBox gives -1 when no item is selected, which matches a spectrum of -1, the lowest
    // value the state allows.
    if (c.cbPu && c.cbPu->currentIndex() != o.spectrum)
        r.broken << QStringLiteral("cbPu shows item %1 but the spectrum chosen is %2").arg(c.cbPu->currentIndex()).arg(o.spectrum);
}

void bookkeepingRules(Rules &r, const Observation &o)
{
    r.range("hotSpot", o.hotSpot, 0, 7);
    r.that(o.pictureOrigin == view::pictureOrigin,
           QStringLiteral("the picture origin moved to (%1, %2)").arg(o.pictureOrigin.x).arg(o.pictureOrigin.y));
    // A list instead of a range, because 5 lies between the allowed values but is not one of them.
    r.that(QList<int>{0, 1, 2, 3, 4, 6}.contains(o.activeWheel), QStringLiteral("activeWheel is %1").arg(o.activeWheel));
    r.range("wheelButton", o.wheelButton, 0, 2);
}

void controlRules(Rules &r, app::TfrmContent &w, const Controls &c, const lab::ExperimentState &s)
{
    // The rules below dereference the controls without testing them, so a missing one is reported
    // and the function ends here.
    r.that(c.missing.isEmpty(), QStringLiteral("the program has no control %1").arg(c.missing.join(QStringLiteral(", "))));
    if (!c.missing.isEmpty())
        return;
    r.equal("xuGL cell", c.xuGL->cell(), s.glCell);
    r.equal("HDM cell", c.HDM->cell(), s.hdmCell);
    r.range("xuan cell", c.xuan->cell(), 1, 11);
    r.equal("dCount", c.dCount->number(), s.gratingCount);
    if (s.hdmCell >= 1 && s.hdmCell <= 23)
        r.equal(QStringLiteral("palTitle02"), c.palTitle02->caption(),
                QStringLiteral("当前哈特曼光阑为") + apparatus::hdmNames().at(s.hdmCell - 1));
    // The loop alone would accept a menu with no tick at all. Counting closes that gap: exactly
    // one item is ticked, and it is the one filterIndex names.
    int checked = 0;
    for (int f = 0; f < 6; ++f)
        if (c.filterItems[std::size_t(f)]->isChecked()) {
            ++checked;
            r.that(f == s.filterIndex, QStringLiteral("the filter menu ticks %1 but filterIndex is %2").arg(f).arg(s.filterIndex));
        }
    r.that(checked == 1, QStringLiteral("the filter menu ticks %1 items").arg(checked));

    const kit::TClock &clock = *c.clock;
    r.range("stopwatch minute", clock.minute(), 0, 59);
    r.range("stopwatch second", clock.second(), 0, 59);
    r.range("stopwatch hundredths", clock.perSecond(), 0, 99);

    // The grid takes column then row, the plan row then column. Row 0 is included, so the headings
    // are compared too.
    const plan::PlanGrid &grid = *c.sgPlan;
    for (int k = 0; k <= lab::maxPlanSteps; ++k)
        for (int col = 0; col < 6; ++col)
            if (grid.cellText(col, k) != s.plan[k][std::size_t(col)]) {
                r.broken << QStringLiteral("the plan grid shows \"%1\" in row %2 column %3, the plan holds \"%4\"")
                                .arg(grid.cellText(col, k).left(40)).arg(k).arg(col).arg(s.plan[k][std::size_t(col)].left(40));
                // A grid that was not refreshed would differ in many cells, so the first one
                // stands for them. This leaves the function, and the size rules below are not
                // checked in that call.
                return;
            }

    // The pictures keep their sizes whatever is drawn on them.
    r.that(w.size() == QSize(640, 480), QStringLiteral("the main window is %1 × %2").arg(w.width()).arg(w.height()));
    r.that(c.imgMuShow->picture().width() == lab::plateWidth && c.imgMuShow->picture().height() == lab::plateHeight,
           QStringLiteral("the plate picture changed its size"));
    // This picture is tested for null although no control is listed as missing; its size is only
    // checked when it is there.
    if (c.imgRecord)
        r.that(c.imgRecord->picture().width() == 400 && c.imgRecord->picture().height() == 625,
               QStringLiteral("the record picture changed its size"));
}

} // namespace

// Gathers the model's values and the panels' bookkeeping together, so that the rules judge one
// moment. It changes nothing in the window itself.
Observation observe(app::TfrmContent &w)
{
    lab::Experiment &e = w.experiment();
    Observation o;
    o.state = e.state();
    o.plate = e.plate().image();
    o.exposing = e.exposing();
    o.newPlateAllowed = e.newPlateAllowed();
    o.spectrum = e.spectrum();
    o.hotSpot = w.picture().hotSpot;
    o.pictureOrigin = w.picture().pictureOrigin;
    o.activeWheel = w.electrodes().activeWheel();
    o.wheelButton = w.electrodes().wheelButton();
    return o;
}

// The order of the calls sets the order of the messages. The lock rules run only when no control
// is missing, while the state, bookkeeping and plate rules are checked in any case.
QStringList brokenRules(app::TfrmContent &w, const Controls &controls, const Observation &o)
{
    Rules r;
    stateRules(r, o.state);
    bookkeepingRules(r, o);
    plateRules(r, o.plate, o.state);
    controlRules(r, w, controls, o.state);
    if (controls.missing.isEmpty())
        lockRules(r, controls, o);
    return r.broken;
}

// Looks up the controls and takes a new Observation on each call. A caller that already holds both
// can use the other overload, provided the window has not changed since they were taken.
QStringList brokenRules(app::TfrmContent &w)
{
    return brokenRules(w, findControls(w), observe(w));
}

} // namespace soak
