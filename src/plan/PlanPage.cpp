/*
 * Shows the experiment's plan in a grid and turns button clicks and the Space key into changes of
 * that plan. Add, insert and edit take one path: the experiment is asked to start, a refusal is
 * reported and ends it, otherwise the step dialog is asked and the grid is filled again from the
 * state. The page holds no copy of the plan, only the dialog or a source that makes it when first
 * needed.
 */
#include "plan/PlanPage.h"

#include "kit/Layout.h"
#include "plan/Input.h"
#include "plan/PlanGrid.h"
#include "experiment/Experiment.h"
#include "plan/rules/Plan.h"
#include "services/Services.h"

#include <QPushButton>

namespace plan {

using media::Warning;
using platform::Bevel;
using namespace kit::layout;

PlanPage::PlanPage(QWidget *parent, lab::Experiment &experiment, lab::Services &services)
    : QWidget(parent), m_experiment(experiment), m_services(services)
{
    setObjectName(QStringLiteral("plan"));
    Panel2 = panel(this, "Panel2", 0, 0, 530, 230, Bevel::Raised, Bevel::Lowered, 0);
    // Row 0 holds the headings, so the grid has one row more than the plan has steps.
    sgPlan = new PlanGrid(Panel2, lab::maxPlanSteps + 1, 6);
    sgPlan->setObjectName(QStringLiteral("sgPlan"));
    sgPlan->setGeometry(4, 4, 522, 175);
    sgPlan->setAccessibleName(QStringLiteral("摄谱计划表"));
    sgPlan->OnKeyPress = [this](QChar key) { sgPlanKeyPress(key); };
    bbAdd = bitmapButton(Panel2, "bbAdd", 36, 186, 100, 33, QStringLiteral("添加步骤"));
    bbInsert = bitmapButton(Panel2, "bbInsert", 156, 186, 100, 33, QStringLiteral("插入步骤"));
    bbEdit = bitmapButton(Panel2, "bbEdit", 276, 186, 100, 33, QStringLiteral("编辑步骤"));
    bbDelete = bitmapButton(Panel2, "bbDelete", 396, 186, 100, 33, QStringLiteral("删除步骤"));
    connect(bbAdd, &QPushButton::clicked, this, &PlanPage::bbAddClick);
    connect(bbInsert, &QPushButton::clicked, this, &PlanPage::bbInsertClick);
    connect(bbEdit, &QPushButton::clicked, this, &PlanPage::bbEditClick);
    connect(bbDelete, &QPushButton::clicked, this, &PlanPage::bbDeleteClick);
    // A hidden page skips the refresh, because showEvent fills the grid when the page comes back.
    connect(&m_experiment, &lab::Experiment::changed, this, [this](lab::Experiment::Aspects what) {
        if ((what & lab::Experiment::Plan) && isVisible())
            showPlan();
    });
}

// Drops the source as well, so a later dialog() cannot replace what is set here. The old dialog is
// disconnected first; otherwise its rowWritten would go on refreshing the page, and setting the
// same dialog twice would refresh it twice.
void PlanPage::setStepDialog(TfrmInput *dialog)
{
    m_dialogSource = nullptr;
    if (m_dialog)
        disconnect(m_dialog, nullptr, this, nullptr);
    m_dialog = dialog;
    if (m_dialog)
        connect(m_dialog, &TfrmInput::rowWritten, this, &PlanPage::showPlan);
}

void PlanPage::setStepDialogSource(std::function<TfrmInput *()> source)
{
    // This must come before the new source is stored, since setStepDialog clears the source.
    setStepDialog(nullptr);
    m_dialogSource = std::move(source);
}

TfrmInput *PlanPage::dialog()
{
    // The source is cleared by setStepDialog after its first call, even if it gave null; askStep
    // then answers false until another dialog or source is set.
    if (!m_dialog && m_dialogSource)
        setStepDialog(m_dialogSource());
    return m_dialog;
}

void PlanPage::setUpPlanGrid()
{
    static constexpr int widths[6] = {35, 50, 90, 130, 95, 95};
    for (int c = 0; c < 6; ++c)
        sgPlan->setColumnWidth(c, widths[c]);
    m_experiment.setPlanHeadings();
    showPlan();
}

// Copies unused rows too, so the texts of a deleted step vanish. setCellText skips equal texts, so
// a refresh that changes nothing leaves the grid's kept pictures valid.
void PlanPage::showPlan()
{
    for (int r = 0; r <= lab::maxPlanSteps; ++r)
        for (int c = 0; c < 6; ++c)
            sgPlan->setCellText(c, r, m_experiment.state().plan[r][std::size_t(c)]);
}

void PlanPage::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    showPlan();
}

bool PlanPage::askStep()
{
    TfrmInput *d = dialog();
    return d && d->ask();
}

void PlanPage::refuse(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        break;
    case Refusal::NineStepsOnAdd:
        m_services.play(media::warning(9));
        m_services.warn(Warning::NineSteps);
        break;
    case Refusal::NineStepsOnInsert:
        m_services.error(media::warning(Warning::NineSteps).message);
        break;
    case Refusal::InsertPhotographed:
        m_services.warn(Warning::PhotographedNoInsert);
        break;
    case Refusal::NoRowChosen:
        m_services.warn(Warning::ChooseRow);
        break;
    case Refusal::DeletePhotographed:
        m_services.warn(Warning::PhotographedNoDelete);
        break;
    case Refusal::NoPlan:
        m_services.warn(Warning::NoPlan);
        break;
    }
}

void PlanPage::bbAddClick()
{
    if (const Refusal refusal = m_experiment.startAdd(); refusal != Refusal::None) {
        refuse(refusal);
        return;
    }
    // Runs after a cancel too, with the answer as its argument; bbInsertClick calls its finish
    // only after a yes.
    m_experiment.finishAdd(askStep());
    showPlan();
}

void PlanPage::bbInsertClick()
{
    // Row() is at least 1, so the heading row is not passed on.
    const InsertStart start = m_experiment.startInsert(sgPlan->Row());
    if (start.refusal != Refusal::None) {
        refuse(start.refusal);
        return;
    }
    // The dialog shows what it last showed; it is not filled from the row.
    if (askStep())
        m_experiment.finishInsert(start.kept);
    showPlan();
}

void PlanPage::bbEditClick()
{
    if (const Refusal refusal = m_experiment.startEdit(sgPlan->Row()); refusal != Refusal::None) {
        refuse(refusal);
        return;
    }
    if (TfrmInput *d = dialog())
        d->fill(m_experiment.state().plan[m_experiment.state().editRow]);
    // The answer is not used: an edit adds no row, so nothing is left to finish.
    askStep();
    showPlan();
}

void PlanPage::bbDeleteClick()
{
    if (const Refusal refusal = m_experiment.deleteStep(sgPlan->Row()); refusal != Refusal::None) {
        refuse(refusal);
        return;
    }
    showPlan();
}

void PlanPage::sgPlanKeyPress(QChar key)
{
    if (key != QLatin1Char(' '))
        return;
    m_experiment.spaceKey(sgPlan->Col(), sgPlan->Row());
    showPlan();
}

} // namespace plan
