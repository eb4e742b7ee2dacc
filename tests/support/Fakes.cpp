#include "support/Fakes.h"

#include <QTest>

namespace testing_support {

static std::shared_ptr<AudioLog> withDevice(std::shared_ptr<AudioLog> log, bool device)
{
    log->device = device;
    return log;
}

ContentFixture::ContentFixture(std::uint32_t seed, bool device, const QString &library)
    : random(seed)
{
    app::ContentOptions options;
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
    options.random = &script;
    options.audio = std::make_unique<RecordingAudio>(audio);
    options.reportProgram = QStringLiteral("no-such-folder/REPORT.EXE");
    window = std::make_unique<app::TfrmContent>(std::move(options));
    window->finishConstruction();
}

ModalScript::ModalScript(std::function<void(QDialog &)> onShown)
{
    m_previous = platform::setModalRunner([this, onShown](QDialog &dialog) {
        ++shown;
        names << dialog.objectName();
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            qWarning("modal window was not exposed");
        if (onShown)
            onShown(dialog);
        if (dialog.isVisible())
            dialog.close();
    });
}

ModalScript::~ModalScript()
{
    platform::setModalRunner(std::move(m_previous));
}

} // namespace testing_support
