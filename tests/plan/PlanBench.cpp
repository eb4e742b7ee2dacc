#include "PlanBench.h"

#include "media/Cues.h"
#include "plan/rules/Plan.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>

namespace plan_testing {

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
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(widget, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(widget, &commit);
        }
    }
}

PlanBench::PlanBench(std::deque<int> picks)
    : random(std::move(picks)),
      services(std::make_unique<testing_support::RecordingAudio>(audio), random),
      dialog(state, services),
      page(nullptr, state, services)
{
    // As the start-up leaves them.
    state.rowSpectrum.fill(1);
    state.rowHdm.fill(1);
    state.rowFilter.fill(1);
    page.setStepDialog(&dialog);
    page.setUpPlanGrid();
    page.resize(530, 230);
}

QList<int> PlanBench::cues() const
{
    QList<int> numbers;
    for (const QString &file : audio->played) {
        int number = -1;
        for (const media::Cue &cue : media::allCues())
            if (cue.file == file)
                number = cue.number;
        numbers << number;
    }
    return numbers;
}

} // namespace plan_testing
