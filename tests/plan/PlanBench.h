#pragma once
// A plan page and its step dialog on their own, on an experiment of their own, with the services
// they are handed: recording audio, scripted chance and recorded message boxes.
#include "experiment/Experiment.h"
#include "plan/Input.h"
#include "plan/PlanGrid.h"
#include "plan/PlanPage.h"
#include "plan/rules/Plan.h"
#include "platform/Messages.h"
#include "services/Services.h"
#include "support/Fakes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

namespace plan_testing {

// The five texts of one step as a student types them.
struct Typed {
    QString spectrum = QStringLiteral("氢氘谱");
    QString hartmann = QStringLiteral("B3");
    QString filter = QStringLiteral("无滤色镜");
    QString angle = QStringLiteral("80");
    QString time = QStringLiteral("60");
};

// Puts the texts into the dialog's fields as they would stand after typing.
void enter(plan::TfrmInput &dialog, const Typed &typed);
plan::StepTexts fieldsOf(const plan::TfrmInput &dialog);
// Types a text into a widget: ASCII as key presses, anything else as an input method commits it
// (which is how Chinese reaches a field).
void type(QWidget *widget, const QString &text);

// Writes the rows (their texts from the spectrum on) as steps through the experiment's own add.
void addSteps(lab::Experiment &e, const std::vector<lab::PlanRow> &rows);
// Sets the apparatus as the current step plans it, with the cassette at the first place whose
// bands are free, so that Start's checks pass.
void setUpForCurrentStep(lab::Experiment &e);
// Starts the current step's exposure, its checks passed.
void startExposure(lab::Experiment &e);
// The running exposure's time runs out.
void finishExposure(lab::Experiment &e);
// Photographs the next `steps` steps to their ends.
void photograph(lab::Experiment &e, int steps);

struct PlanBench {
    // `picks` are the step dialog's two random picks (Hartmann item, filter item).
    explicit PlanBench(std::deque<int> picks = {});

    // The cue numbers played, in order.
    QList<int> cues() const;
    const lab::ExperimentState &state() const { return experiment.state(); }
    // A plan of `steps` rows, photographed up to `currentStep`; with `exposing`, the current
    // step's exposure runs.
    void startPlan(const std::vector<lab::PlanRow> &rows, int currentStep, bool exposing = false);

    lab::Experiment experiment;
    testing_support::ScriptedRandom random;
    std::shared_ptr<testing_support::AudioLog> audio = std::make_shared<testing_support::AudioLog>();
    lab::Services services;
    plan::TfrmInput dialog;
    plan::PlanPage page;
    platform::MessageRecorder messages;
    // The page's grid and buttons, found by their names.
    plan::PlanGrid *grid = nullptr;
    QPushButton *bbAdd = nullptr, *bbInsert = nullptr, *bbEdit = nullptr, *bbDelete = nullptr;
};

} // namespace plan_testing
