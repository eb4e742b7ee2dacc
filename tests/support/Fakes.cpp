/*
 * Builds complete main windows over recording audio and a chosen random source, takes over modal
 * windows for the life of an object, and brings an experiment to a wanted state through its own
 * operations. The helpers that drive an experiment check their result with gtest assertions, which
 * leave only the helper: the calling test runs on after a failure.
 */
#include "support/Fakes.h"

#include <QTest>

namespace testing_support {

static std::shared_ptr<AudioLog> withDevice(std::shared_ptr<AudioLog> log, bool device)
{
    // Set in the shared log before the output is built from it, so hasDevice() answers correctly
    // from the window's first question.
    log->device = device;
    return log;
}

ContentFixture::ContentFixture(std::uint32_t seed, bool device, const QString &library)
    : random(seed)
{
    app::ContentOptions options;
    // The window gets only the address; `window` is declared after `random`, so it is destroyed
    // first.
    options.random = &random;
    options.audio = std::make_unique<RecordingAudio>(withDevice(audio, device));
    options.reportProgram = QStringLiteral("no-such-folder/REPORT.EXE");
    options.libraryFile = library;
    window = std::make_unique<app::TfrmContent>(std::move(options));
    // The tests use the whole window at once, state included.
    window->finishConstruction();
}

ContentFixture::ContentFixture(lab::RandomSource &script)
    : random(1)
{
    app::ContentOptions options;
    // `script` is borrowed and must outlive the fixture; the member `random` is not handed to this
    // window.
    options.random = &script;
    options.audio = std::make_unique<RecordingAudio>(audio);
    options.reportProgram = QStringLiteral("no-such-folder/REPORT.EXE");
    window = std::make_unique<app::TfrmContent>(std::move(options));
    window->finishConstruction();
}

ModalScript::ModalScript(std::function<void(QDialog &)> onShown)
{
    // The runner captures `this`, and the destructor puts the previous one back, so nested scripts
    // must end in reverse order.
    m_previous = platform::setModalRunner([this, onShown](QDialog &dialog) {
        ++shown;
        names << dialog.objectName();
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qWarning("modal window was not exposed");
        if (onShown)
            onShown(dialog);
        // `onShown` may already have closed the dialog itself.
        if (dialog.isVisible())
            dialog.close();
    });
}

ModalScript::~ModalScript()
{
    platform::setModalRunner(std::move(m_previous));
}

void appendPlan(lab::Experiment &e, std::initializer_list<PlanStepTexts> steps)
{
    for (const PlanStepTexts &step : steps) {
        ASSERT_EQ(e.startAdd(), plan::Refusal::None);
        ASSERT_TRUE(e.writeStep({QString::fromUtf8(step.spectrum), QString::fromUtf8(step.hartmann),
                                 QString::fromUtf8(step.filter), QString::fromUtf8(step.angle),
                                 QString::fromUtf8(step.time)},
                                QString::fromUtf8(step.angle)));
        // Reached only once the step is written; a failed write returns with the add still open.
        e.finishAdd(true);
    }
}

void levelElectrodes(lab::Experiment &e)
{
    // Wheel by wheel towards the level position: the lower tip 2 behind the upper one, both
    // centred, the lower at height 160 and the gap 137. Button 1 adds a wheel's change, 0 takes it.
    const auto towards = [&](int wheel, auto distance) {
        for (int guard = 0; guard < 400 && distance() != 0 && !e.state().electrodesLevel; ++guard)
            e.turnWheel(wheel, distance() > 0 ? 1 : 0);
    };
    // A reference, so each distance is read afresh after every turn.
    const lab::ExperimentState &s = e.state();
    towards(6, [&] { return 2 + s.upperZ - s.lowerZ; });
    towards(4, [&] { return s.upperX - s.lowerX; });
    towards(3, [&] { return 0 - s.upperX; });
    towards(2, [&] { return 160 - s.lowerY; });
    // Comes after wheel 2 because the target follows lowerY: at 160, upperY must reach 23.
    towards(1, [&] { return s.upperY - (s.lowerY - 137); });
    ASSERT_EQ(e.state().electrodesLevel, 1) << "the electrodes did not come level";
}

void placeCassette(lab::Experiment &e, int place)
{
    // From 3 to 7 takes four moves of +1; the guard ends the loop if the place is never reached.
    for (int guard = 0; guard < 24 && e.state().plateShift != place; ++guard)
        e.moveCassette(e.state().plateShift < place ? +1 : -1);
    ASSERT_EQ(e.state().plateShift, place);
}

} // namespace testing_support
