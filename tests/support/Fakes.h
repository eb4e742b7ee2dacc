#pragma once
// Test stand-ins for the program's seams: audio output, random source, modal windows.
#include "support/QtPrint.h"
#include "app/Content.h"
#include "apparatus/ElectrodePanel.h"
#include "apparatus/GratingPanel.h"
#include "apparatus/HartmannPanel.h"
#include "apparatus/StepDiaphragmPanel.h"
#include "photographing/CameraPanel.h"
#include "plan/NotebookPanel.h"
#include "experiment/Experiment.h"
#include "state/Random.h"
#include "state/ExperimentState.h"
#include "platform/Windows.h"
#include "media/WavePlayer.h"

#include <QDialog>
#include <gtest/gtest.h>
#include <initializer_list>
#include <QList>
#include <QPair>
#include <QString>
#include <deque>
#include <memory>

namespace testing_support {

// Records what the player does with the device. The log is shared so that a test can keep
// reading it after the player has taken ownership of the output.
struct AudioLog {
    QStringList opened;  // files opened, in order
    QStringList played;  // files started
    int closes = 0;
    bool device = true;
    QStringList failingFiles;      // open() throws AudioError for these
    bool throwOnClose = false;     // close() throws something the player does not expect
};

class RecordingAudio : public media::AudioOutput {
public:
    explicit RecordingAudio(std::shared_ptr<AudioLog> log) : m_log(std::move(log)) {}
    bool hasDevice() const override { return m_log->device; }
    void open(const QString &file) override
    {
        m_log->opened << file;
        if (m_log->failingFiles.contains(file))
            throw media::AudioError("missing");
        m_current = file;
    }
    void play() override { m_log->played << m_current; }
    void close() override
    {
        ++m_log->closes;
        if (m_log->throwOnClose)
            throw std::logic_error("device gone");
        m_current.clear();
    }

private:
    std::shared_ptr<AudioLog> m_log;
    QString m_current;
};

// Hands out fixed values in order; after they run out, the lowest value of each range.
class ScriptedRandom : public lab::RandomSource {
public:
    explicit ScriptedRandom(std::deque<int> values = {}) : m_values(std::move(values)) {}
    void seedFromClock() override { ++seeds; }
    int uniform(int a, int b) override
    {
        ranges.append({a, b});
        if (m_values.empty())
            return a;
        const int v = m_values.front();
        m_values.pop_front();
        return v;
    }
    int seeds = 0;
    QList<QPair<int, int>> ranges;

private:
    std::deque<int> m_values;
};

// A main window with a recording audio device and a fixed seed, complete at once.
struct ContentFixture {
    explicit ContentFixture(std::uint32_t seed = 7, bool device = true,
                            const QString &library = QStringLiteral("vlres.dll"));
    // The start-up draws its random values from `script` instead.
    explicit ContentFixture(lab::RandomSource &script);
    std::shared_ptr<AudioLog> audio = std::make_shared<AudioLog>();
    lab::ClockRandom random;
    std::unique_ptr<app::TfrmContent> window;
};

// While alive, every modal window is shown, handed to `onShown`, and closed again.
class ModalScript {
public:
    explicit ModalScript(std::function<void(QDialog &)> onShown = {});
    ~ModalScript();
    int shown = 0;
    QStringList names;

private:
    platform::ModalRunner m_previous;
};

// A control of a window or a panel, found by its object name as a screen reader or the soak finds
// it; a missing one fails the test.
template <typename T = QWidget>
T *named(const QObject &parent, const char *name)
{
    T *found = parent.findChild<T *>(QLatin1String(name));
    if (!found)
        ADD_FAILURE() << "no " << name << " in " << parent.objectName().toStdString();
    return found;
}
template <typename T = QWidget>
T *named(const QObject *parent, const char *name)
{
    return named<T>(*parent, name);
}

// A plan step as the grid shows it: spectrum, Hartmann diaphragm, filter, angle, time.
struct PlanStepTexts {
    const char *spectrum, *hartmann, *filter, *angle, *time;
};
// Appends the steps to the plan through the experiment's own add, as the step dialog writes them.
void appendPlan(lab::Experiment &e, std::initializer_list<PlanStepTexts> steps);
// Turns the hand wheels through the experiment until the electrodes stand level.
void levelElectrodes(lab::Experiment &e);
// Moves the cassette to `place` (0..11) through the experiment, one place at a time.
void placeCassette(lab::Experiment &e, int place);

} // namespace testing_support
