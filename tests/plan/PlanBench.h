#pragma once
// A plan page and its step dialog on their own, with the services they are handed: recording
// audio, scripted chance and recorded message boxes.
#include "plan/Input.h"
#include "plan/PlanGrid.h"
#include "plan/PlanPage.h"
#include "plan/rules/Plan.h"
#include "platform/Messages.h"
#include "services/Services.h"
#include "support/Fakes.h"

#include <QComboBox>
#include <QLineEdit>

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

struct PlanBench {
    // `picks` are the step dialog's two random picks (Hartmann item, filter item).
    explicit PlanBench(std::deque<int> picks = {});

    // The cue numbers played, in order.
    QList<int> cues() const;

    lab::ExperimentState state;
    testing_support::ScriptedRandom random;
    std::shared_ptr<testing_support::AudioLog> audio = std::make_shared<testing_support::AudioLog>();
    lab::Services services;
    plan::TfrmInput dialog;
    plan::PlanPage page;
    platform::MessageRecorder messages;
};

} // namespace plan_testing
