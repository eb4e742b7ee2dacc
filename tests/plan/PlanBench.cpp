/*
 * Brings a plan page and its step dialog into a known state for the tests, working on a real
 * experiment behind them. startPlan() goes through addSteps() and then photograph(), which sets
 * up, starts and ends one exposure per step, each moving the experiment's current step on by one.
 * They share the one experiment, so the order counts: the rows must be written before anything is
 * exposed. An ASSERT_ that fails ends just the helper it stands in; the caller runs on with the
 * failure recorded.
 */
#include "PlanBench.h"

#include "apparatus/rules/Diaphragms.h"
#include "media/Cues.h"
#include "photographing/rules/Cassette.h"
#include "photographing/rules/Checks.h"
#include "plan/rules/Plan.h"
#include "state/Startup.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

namespace plan_testing {

// Sets the texts whole, past the key and input method events that type() sends. setEditText()
// works only on an editable combo box.
void enter(plan::TfrmInput &dialog, const Typed &typed)
{
    dialog.cbPu->setEditText(typed.spectrum);
    dialog.cbHDM->setEditText(typed.hartmann);
    dialog.cbLv->setEditText(typed.filter);
    dialog.edJiao->setText(typed.angle);
    dialog.edTime->setText(typed.time);
}

plan::StepTexts fieldsOf(const plan::TfrmInput &dialog)
{
    return {dialog.cbPu->currentText(), dialog.cbHDM->currentText(), dialog.cbLv->currentText(),
            dialog.edJiao->text(), dialog.edTime->text()};
}

void type(QWidget *widget, const QString &text)
{
    for (QChar c : text) {
        // Printable ASCII, 0x20 to 0x7E, goes as key clicks, so the widget may refuse a character
        // as it would a student's. In "二2" the 二 is committed and the 2 is clicked.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(widget, &commit);
        }
    }
}

void addSteps(lab::Experiment &e, const std::vector<lab::PlanRow> &rows)
{
    for (const lab::PlanRow &row : rows) {
        ASSERT_EQ(e.startAdd(), plan::Refusal::None);
        // The angle is passed twice: as the fourth text of the step and again as writeStep()'s
        // second argument.
        ASSERT_TRUE(e.writeStep({row[lab::colSpectrum], row[lab::colHartmann], row[lab::colFilter],
                                 row[lab::colAngle], row[lab::colTime]},
                                row[lab::colAngle]));
        e.finishAdd(true);
    }
}

void setUpForCurrentStep(lab::Experiment &e)
{
    const lab::PlanRow *row = photographing::planRow(e.state(), e.state().currentStep);
    ASSERT_NE(row, nullptr);
    // Skipped when an earlier step has left the electrodes level.
    if (!e.state().electrodesLevel)
        testing_support::levelElectrodes(e);
    e.setStepDiaphragm(apparatus::correctStepDiaphragm);
    // selectHartmann() takes the list position plus one, so position 0 goes in as 1; the spectrum
    // and the filter take the position itself.
    ASSERT_TRUE(e.selectHartmann(photographing::listPosition(apparatus::hdmNames(), (*row)[lab::colHartmann]) + 1));
    ASSERT_TRUE(e.chooseSpectrum(photographing::listPosition(apparatus::spectrumNames(), (*row)[lab::colSpectrum])));
    const std::optional<int> angle = photographing::planAngleTenths((*row)[lab::colAngle]);
    ASSERT_TRUE(angle.has_value());
    e.setGratingCount(*angle);
    e.chooseFilter(photographing::listPosition(apparatus::filterNames(), (*row)[lab::colFilter]));
    // Tries the places from 0 up while the bands are the reason for refusing. Any other answer
    // ends the search, and the check below then passes it or names the refusal. With no free place
    // left, BandsExposed remains and fails there.
    for (int place = 0; place <= photographing::plateShiftMax; ++place) {
        testing_support::placeCassette(e, place);
        if (e.checkStart() != photographing::Refusal::BandsExposed)
            break;
    }
    ASSERT_EQ(e.checkStart(), photographing::Refusal::None) << "step " << e.state().currentStep;
}

void startExposure(lab::Experiment &e)
{
    setUpForCurrentStep(e);
    e.beginExposure();
    ASSERT_TRUE(e.exposing());
}

void finishExposure(lab::Experiment &e)
{
    ASSERT_TRUE(e.exposing());
    // The stopwatch past any time a step may plan.
    ASSERT_EQ(e.exposureStep(1000 * 100), lab::Experiment::StepOutcome::Ended);
    ASSERT_FALSE(e.exposing());
}

void photograph(lab::Experiment &e, int steps)
{
    for (int k = 0; k < steps; ++k) {
        // Kept from before the exposure, because its end moves currentStep on.
        const int step = e.state().currentStep;
        startExposure(e);
        finishExposure(e);
        ASSERT_EQ(e.state().currentStep, step + 1);
    }
}

namespace {

// The window steps of the start-up that a plan page alone has: its grid.
class PageStartup : public lab::StartupWindow {
public:
    explicit PageStartup(plan::PlanPage &page) : m_page(page) {}
    void setDiaphragmKnobs(std::uint8_t, std::uint8_t) override {}
    void selectHartmannFromKnob() override {}
    void registerCursors() override {}
    void paintWheels() override {}
    void placePicture() override {}
    int setGratingCounter(int count) override { return count; }
    void drawStrip() override {}
    void setUpPlanGrid() override { m_page.setUpPlanGrid(); }

private:
    plan::PlanPage &m_page;
};

} // namespace

// Members are built in the order the header declares them: the chance and the audio log must stand
// before the services that take them, and the services before the dialog and the page.
PlanBench::PlanBench(std::deque<int> picks)
    : random(std::move(picks)),
      services(std::make_unique<testing_support::RecordingAudio>(audio), random),
      dialog(experiment, services),
      page(nullptr, experiment, services)
{
    page.setStepDialog(&dialog);
    // The experiment as the start-up leaves it, from chance of its own: the dialog's picks stay
    // the only draws from `random`.
    testing_support::ScriptedRandom startup;
    PageStartup window(page);
    experiment.setUp(startup, window);
    page.resize(530, 230);
    grid = testing_support::named<plan::PlanGrid>(page, "sgPlan");
    bbAdd = testing_support::named<QPushButton>(page, "bbAdd");
    bbInsert = testing_support::named<QPushButton>(page, "bbInsert");
    bbEdit = testing_support::named<QPushButton>(page, "bbEdit");
    bbDelete = testing_support::named<QPushButton>(page, "bbDelete");
}

void PlanBench::startPlan(const std::vector<lab::PlanRow> &rows, int currentStep, bool exposing)
{
    addSteps(experiment, rows);
    // The plan begins at step 1, so a currentStep of 3 needs two steps photographed.
    photograph(experiment, currentStep - 1);
    if (exposing)
        startExposure(experiment);
    ASSERT_EQ(state().currentStep, currentStep);
    ASSERT_EQ(experiment.exposing(), exposing);
}

QList<int> PlanBench::cues() const
{
    QList<int> numbers;
    for (const QString &file : audio->played) {
        // Stays -1 for a file that belongs to no cue, so an unknown sound still takes its place in
        // the order.
        int number = -1;
        for (const media::Cue &cue : media::allCues())
            if (cue.file == file)
                number = cue.number;
        numbers << number;
    }
    return numbers;
}

} // namespace plan_testing
