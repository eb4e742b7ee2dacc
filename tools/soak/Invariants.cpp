#include "Invariants.h"

#include "Model.h"

#include "app/Content.h"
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

namespace soak {

namespace {

class Rules {
public:
    QStringList broken;

    void range(const char *field, long long value, long long low, long long high)
    {
        if (value < low || value > high)
            broken << QStringLiteral("%1 is %2, outside %3..%4").arg(QLatin1String(field)).arg(value).arg(low).arg(high);
    }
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
    r.range("muDragging", s.muDragging, 0, 1);
    r.that(s.muWindowTop == 3 && s.muStripX == 0 && s.muStripY == 0,
           QStringLiteral("the strip's fixed places moved (window top %1, strip at %2,%3)")
               .arg(s.muWindowTop).arg(s.muStripX).arg(s.muStripY));
    // The last writer decides which way the two are tied: the knob sets the window from the
    // count, the drag the count from the window.
    const int windowFromCount = ((s.gratingCount - 730) * 11) / 5;
    const int countFromWindow = 730 + (s.muWindowX * 5) / 11;
    r.that(s.muWindowX == windowFromCount || s.gratingCount == countFromWindow,
           QStringLiteral("the plate window (x %1) and the grating count (%2) do not follow each other")
               .arg(s.muWindowX).arg(s.gratingCount));
    r.range("plateShift", s.plateShift, 0, 11);
    r.range("planCount", s.planCount, 0, lab::maxPlanSteps);
    r.range("currentStep", s.currentStep, 1, s.planCount + 1);
    r.range("recordCount", s.recordCount, 0, 5);
    r.range("hotSpot", s.hotSpot, 0, 7);
    for (int band = 1; band <= lab::plateBands; ++band)
        r.range(qPrintable(QStringLiteral("plateExposed[%1]").arg(band)), s.plateExposed[band], 0, 1);
    if (s.filterIndex <= 5)
        r.that(s.filterLow == filterLimits[s.filterIndex][0] && s.filterHigh == filterLimits[s.filterIndex][1],
               QStringLiteral("filter %1 has the pass band %2..%3").arg(s.filterIndex).arg(s.filterLow).arg(s.filterHigh));
    if (s.hdmCell >= 1 && s.hdmCell <= 23)
        r.that(s.hdmBandTop == hartmannBands[s.hdmCell - 1][0] && s.hdmBandHeight == hartmannBands[s.hdmCell - 1][1],
               QStringLiteral("Hartmann position %1 has the band %2+%3").arg(s.hdmCell).arg(s.hdmBandTop).arg(s.hdmBandHeight));

    // The electrodes never leave the range the hand wheels keep them in.
    r.range("upperX", s.upperX, -20, 20);
    r.range("lowerX", s.lowerX, -20, 20);
    r.range("upperY", s.upperY, 12, 32767);
    r.range("lowerY", s.lowerY, -32768, 164);
    r.range("lowerY - upperY", s.lowerY - s.upperY, 135, 65535);
    r.range("lowerZ", s.lowerZ, -10, 15);
    r.range("upperZ", s.upperZ, 0, 0);
    for (const auto &[name, cell] : {std::pair{"b1Cell", s.b1Cell}, {"b2Cell", s.b2Cell}, {"b3Cell", s.b3Cell},
                                     {"b4Cell", s.b4Cell}, {"b6Cell", s.b6Cell}})
        r.range(name, cell, 0, 8);
    r.that(s.electrodeView == 1 || s.electrodeView == -1, QStringLiteral("electrodeView is %1").arg(s.electrodeView));
    r.that(s.electrodesLevel == (levelled(s) ? 1 : 0),
           QStringLiteral("electrodesLevel is %1 but the electrodes are %2")
               .arg(s.electrodesLevel).arg(levelled(s) ? QStringLiteral("level") : QStringLiteral("not level")));
    r.that(QList<int>{0, 1, 2, 3, 4, 6}.contains(s.activeWheel), QStringLiteral("activeWheel is %1").arg(s.activeWheel));
    r.range("wheelButton", s.wheelButton, 0, 2);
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
            const std::optional<int> tenths = angleTenths(row[lab::colAngle]);
            r.that(tenths && *tenths >= 735 && *tenths <= 875,
                   at + QStringLiteral("has the angle \"%1\"").arg(row[lab::colAngle]));
            r.that(planSeconds(row[lab::colTime]).has_value(),
                   at + QStringLiteral("has the time \"%1\"").arg(row[lab::colTime].left(40)));
        } else {
            r.that(row[lab::colNumber].isEmpty() && row[lab::colAngle].isEmpty() && row[lab::colTime].isEmpty(),
                   at + QStringLiteral("lies past the plan (%1 steps) but holds a step: \"%2\" \"%3\" \"%4\"")
                            .arg(s.planCount).arg(row[lab::colNumber], row[lab::colAngle], row[lab::colTime].left(40)));
            const QStringList *lists[3] = {&apparatus::spectrumNames(), &apparatus::hdmNames(), &apparatus::filterNames()};
            for (int c = lab::colSpectrum; c <= lab::colFilter; ++c) {
                const QString &text = row[std::size_t(c)];
                r.that(text.isEmpty() || (k <= 6 && lists[c - 1]->contains(text)),
                       at + QStringLiteral("lies past the plan but holds \"%1\" in column %2").arg(text.left(40)).arg(c));
            }
        }
    }
}

void controlRules(Rules &r, app::TfrmContent &w)
{
    const lab::ExperimentState &s = w.state;
    r.equal("xuGL cell", w.stepDiaphragm().xuGL->cell(), s.glCell);
    r.equal("HDM cell", w.hartmann().HDM->cell(), s.hdmCell);
    r.range("xuan cell", w.grating().xuan->cell(), 1, 11);
    r.equal("dCount", w.grating().dCount->number(), s.gratingCount);
    if (s.hdmCell >= 1 && s.hdmCell <= 23)
        r.equal(QStringLiteral("palTitle02"), w.hartmann().palTitle02->caption(),
                QStringLiteral("当前哈特曼光阑为") + apparatus::hdmNames().at(s.hdmCell - 1));
    int checked = 0;
    for (int f = 0; f < 6; ++f)
        if (w.hartmann().filterItems[std::size_t(f)]->isChecked()) {
            ++checked;
            r.that(f == s.filterIndex, QStringLiteral("the filter menu ticks %1 but filterIndex is %2").arg(f).arg(s.filterIndex));
        }
    r.that(checked == 1, QStringLiteral("the filter menu ticks %1 items").arg(checked));

    const kit::TClock &clock = *w.camera().clock;
    r.range("stopwatch minute", clock.minute(), 0, 59);
    r.range("stopwatch second", clock.second(), 0, 59);
    r.range("stopwatch hundredths", clock.perSecond(), 0, 99);

    const plan::PlanGrid &grid = *w.notebook().planPage().sgPlan;
    for (int k = 0; k <= lab::maxPlanSteps; ++k)
        for (int c = 0; c < 6; ++c)
            if (grid.cellText(c, k) != s.plan[k][std::size_t(c)]) {
                r.broken << QStringLiteral("the plan grid shows \"%1\" in row %2 column %3, the plan holds \"%4\"")
                                .arg(grid.cellText(c, k).left(40)).arg(k).arg(c).arg(s.plan[k][std::size_t(c)].left(40));
                return;
            }

    // The pictures keep their sizes whatever is drawn on them.
    r.that(w.size() == QSize(640, 480), QStringLiteral("the main window is %1 × %2").arg(w.width()).arg(w.height()));
    r.that(w.camera().imgMuShow->picture().width() == lab::plateWidth &&
               w.camera().imgMuShow->picture().height() == lab::plateHeight,
           QStringLiteral("the plate picture changed its size"));
    if (photographing::TfrmRecord *record = w.record())
        r.that(record->imgRecord->picture().width() == 400 && record->imgRecord->picture().height() == 625,
               QStringLiteral("the record picture changed its size"));
}

} // namespace

QStringList brokenRules(app::TfrmContent &w)
{
    Rules r;
    stateRules(r, w.state);
    controlRules(r, w);
    return r.broken;
}

} // namespace soak
