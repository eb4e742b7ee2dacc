/*
 * Plays actions on the program's real windows and checks its rules as it goes, stopping at the
 * first one broken. run() puts the program's timers on a manual clock, starts the watchdog and
 * lets a Session pull actions from a generator or a recorded list. Hooks keep a model in step with
 * the program for the checks to compare. Modal windows and menus draw on the same source from
 * inside the action that opened them, so execute() can be nested. After a failure, shrink()
 * replays ever shorter lists in new sessions as long as the same rule breaks.
 */
#include "Driver.h"

#include "Generator.h"
#include "Invariants.h"
#include "Model.h"
#include "Texts.h"
#include "Ui.h"

#include "app/Content.h"
#include "app/Program.h"
#include "apparatus/ElectrodePanel.h"
#include "apparatus/HartmannPanel.h"
#include "kit/AnNiu.h"
#include "kit/Borderless.h"
#include "kit/Danhint.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"
#include "media/Cues.h"
#include "media/WavePlayer.h"
#include "photographing/CameraPanel.h"
#include "photographing/Rec.h"
#include "plan/Input.h"
#include "plan/NotebookPanel.h"
#include "plan/PlanPage.h"
#include "platform/DataFolder.h"
#include "platform/FileDialogs.h"
#include "platform/Messages.h"
#include "platform/Timer.h"
#include "platform/Windows.h"
#include "state/Random.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QPointer>
#include <QToolButton>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <map>
#include <thread>
#include <unistd.h>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

QT_BEGIN_NAMESPACE
// The window system's entry points for input, as the platform plugins call them (Qt Gui exports
// them for input simulation). The events arrive as from the window system: grabs, popups,
// double-click timing and modality all apply.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow *window, const QPointF &local, const QPointF &global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow *w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString &text, bool autorep, ushort count);
QT_END_NAMESPACE

namespace soak {

namespace {

// ---- What a crash or a hang leaves behind ----

struct Progress {
    // The session writes these while the watchdog's thread reads them, so they are atomic. The
    // seed and the hang limit are plain, because run() sets them before that thread starts. The
    // journal's path is a char array, so a report from a signal handler needs no Qt string.
    std::atomic<int> action{0};
    std::atomic<long long> beat{0};
    std::atomic<bool> running{false};
    std::uint32_t seed = 0;
    int hangSeconds = 60;
    char journal[1024] = {};
};
Progress g_progress;
// The event time the last session ended at.
long long g_lastTimestamp = 0;

long long nowMs()
{
    // The steady clock does not follow changes to the system's date, so setting the date cannot
    // look like a hang.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void beat()
{
    g_progress.beat.store(nowMs(), std::memory_order_relaxed);
}

void sayWhere(const char *what)
{
    char line[1400];
    const int n = std::snprintf(line, sizeof line,
                                "\nsoak: %s during action %d of seed %u; every action up to it is in %s "
                                "(replay: soak --replay %s)\n",
                                what, g_progress.action.load(), g_progress.seed,
                                g_progress.journal[0] ? g_progress.journal : "(no journal)",
                                g_progress.journal[0] ? g_progress.journal : "FILE");
    // snprintf returns the length the whole text would have had, which can exceed the buffer, so
    // the count is cut to the 1399 characters that are there. The odd cast silences the warning
    // about the unused result of write().
    if (n > 0)
        (void)!::write(2, line, std::size_t(std::min<int>(n, int(sizeof line) - 1)));
}

void onFatalSignal(int sig)
{
    sayWhere(sig == SIGABRT ? "abort" : "crash");
    // With the default action back in place, raising the signal again ends the process by that
    // same signal, so whoever started the soak still sees a crash and not an ordinary exit.
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

#if defined(__SANITIZE_ADDRESS__)
void onSanitizerDeath()
{
    sayWhere("sanitizer report");
}
#endif

void installCrashReport()
{
    // The handlers stay for the life of the process, so later calls of run() install nothing
    // again.
    static bool done = false;
    if (done)
        return;
    done = true;
    for (int sig : {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL})
        std::signal(sig, onFatalSignal);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(onSanitizerDeath);
#endif
}

class Watchdog {
public:
    Watchdog()
    {
        g_progress.running = true;
        // The first beat comes before the thread starts. Otherwise the thread could compare the
        // present time with the 0 of a new process, or with the last beat of an earlier run, and
        // report a hang at once.
        beat();
        m_thread = std::thread([] {
            while (g_progress.running.load()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                if (nowMs() - g_progress.beat.load() > g_progress.hangSeconds * 1000LL) {
                    sayWhere("hang (no progress for the hang limit)");
                    // The thread being watched is stuck, so nothing can be unwound: _Exit() ends
                    // the process with code 3, without destructors or exit handlers.
                    std::_Exit(3);
                }
            }
        });
    }
    ~Watchdog()
    {
        // The flag has to fall before the join, or the thread would never leave its loop. It looks
        // at the flag about every 200 ms, so the join takes about that long at most.
        g_progress.running = false;
        m_thread.join();
    }

private:
    std::thread m_thread;
};

// ---- Sound ----

struct SoundLog {
    QStringList opened;
    QStringList problems;
    // Means that nothing has been opened yet. It differs from the -1 that cueOfFile() gives for an
    // unknown file.
    int lastCue = -1000;
};

int cueOfFile(const QString &file)
{
    for (const media::Cue &cue : media::allCues())
        if (cue.file == file)
            return cue.number;
    return -1;
}

// Records what the player opens and checks it against the cue table; plays through the
// system's output when there is one.
class SoakAudio : public media::AudioOutput {
public:
    SoakAudio(std::shared_ptr<SoundLog> log, std::unique_ptr<media::AudioOutput> inner)
        : m_log(std::move(log)), m_inner(std::move(inner))
    {
    }
    // Without an inner output a device is still reported, and open() then only logs, so a silent
    // run records sounds as well.
    bool hasDevice() const override { return m_inner ? m_inner->hasDevice() : true; }
    void open(const QString &file) override
    {
        m_log->opened << file;
        const int cue = cueOfFile(file);
        if (cue < 0)
            m_log->problems << QStringLiteral("the player opened \"%1\", which is no cue of the cue table").arg(file);
        else if (cue == m_log->lastCue)
            m_log->problems << QStringLiteral("cue %1 was started twice in a row (%2)").arg(cue).arg(file);
        // Remembered for unknown files too, as -1, so a cue that plays again after such a file
        // does not count as a repeat.
        m_log->lastCue = cue;
        if (m_inner)
            m_inner->open(file);
    }
    void play() override
    {
        if (m_inner)
            m_inner->play();
    }
    void close() override
    {
        if (m_inner)
            m_inner->close();
    }

private:
    std::shared_ptr<SoundLog> m_log;
    std::unique_ptr<media::AudioOutput> m_inner;
};

// ---- Files ----

// Answers the program's file dialogs as the action that opened one says: a name in the soak's
// own folder (its suffix made the chosen type's, as the dialog does), or cancelled. One answer per action.
class SoakFileDialogs : public platform::FileDialogService {
public:
    // The service registers its own address and puts the previous service back at the end, which
    // is why it cannot be copied.
    SoakFileDialogs() : m_previous(platform::setFileDialogService(this)) {}
    ~SoakFileDialogs() override { platform::setFileDialogService(m_previous); }
    SoakFileDialogs(const SoakFileDialogs &) = delete;
    SoakFileDialogs &operator=(const SoakFileDialogs &) = delete;

    std::optional<QString> saveFileName(QWidget *, const platform::SaveRequest &request) override
    {
        ++requests;
        // Taking the name also empties it, so a second dialog opened by the same action finds
        // nothing and is cancelled.
        const QString name = std::exchange(answer, QString());
        if (name.isEmpty() || !m_folder.isValid())
            return std::nullopt;
        // The dialog gives the name the suffix of the chosen type.
        const QString path = platform::pathWithSuffix(QDir(m_folder.path()).filePath(name), request.suffix);
        // savedFiles() goes through this list at the next check and looks for a file at each path.
        answered << Answer{path, request.suffix};
        return path;
    }

    bool valid() const { return m_folder.isValid(); }
    QString folder() const { return m_folder.path(); }

    struct Answer {
        QString path, suffix;
    };
    QString answer;          // for the action being performed
    QList<Answer> answered;  // since the last check
    int requests = 0;

private:
    QTemporaryDir m_folder;
    platform::FileDialogService *m_previous = nullptr;
};

// These words begin the entries of the message log. They also take part in the comparison with
// describe() after a click on anSwitch, so both must spell a message alike.
QString kindText(platform::MessageKind k)
{
    switch (k) {
    case platform::MessageKind::Error: return QStringLiteral("error");
    case platform::MessageKind::Information: return QStringLiteral("information");
    case platform::MessageKind::Plain: return QStringLiteral("plain");
    }
    return {};
}

// Upper and lower case give the same key, as 'c' and 'C' both become Qt::Key_C; the case travels
// in the event's text. A character without a key here, such as a Chinese one, gets 0 and is
// carried by its text alone.
int keyFor(uint code)
{
    if (code >= 'a' && code <= 'z')
        return Qt::Key_A + int(code - 'a');
    if (code >= 'A' && code <= 'Z')
        return Qt::Key_A + int(code - 'A');
    if (code >= '0' && code <= '9')
        return Qt::Key_0 + int(code - '0');
    if (code == ' ')
        return Qt::Key_Space;
    if (code == '.')
        return Qt::Key_Period;
    if (code == '-')
        return Qt::Key_Minus;
    if (code == '+')
        return Qt::Key_Plus;
    return 0;
}

using Source = std::function<std::optional<Action>(const World &)>;

// ---- One life of the program, with its restarts ----

class Session {
public:
    Session(const Options &options, Source source)
        : m_options(options), m_source(std::move(source)), m_random(options.seed)
    {
        // From here on, dialogs the program runs through the platform come to runModal(). The
        // runner that was set before is kept for the destructor to put back.
        m_previousRunner = platform::setModalRunner([this](QDialog &d) { runModal(d); });
        m_recorder.onShow = [this](const platform::MessageRecorder::Entry &e) {
            // The soak's folder is another one on every run; the messages name it alike.
            QString text = e.text;
            if (m_files.valid())
                text.replace(QDir::toNativeSeparators(m_files.folder()), QStringLiteral("<soak folder>"));
            m_outcome.messages << kindText(e.kind) + QStringLiteral(": ") + text;
        };
        // Something that waits for a person in an event loop of its own (a menu of Qt's own
        // opened with exec, a dialog that bypasses the seams) is answered from inside that loop.
        m_watch.setInterval(5);
        QObject::connect(&m_watch, &QTimer::timeout, &m_context, [this] { answerNestedLoop(); });
        m_watch.start();
        if (!options.journal.isEmpty()) {
            m_journal.setFileName(options.journal);
            if (m_journal.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
                // seedOf() finds the seed in this line, and readActions() skips it as a comment.
                m_journal.write(QStringLiteral("# soak journal: seed %1\n").arg(options.seed).toUtf8());
                m_journal.flush();
            }
        }
    }

    ~Session()
    {
        // The windows go first, while the modal runner and the hooks they may still call are in
        // place. Only then is the time taken, because releasing held buttons moves it on.
        teardown();
        g_lastTimestamp = m_timestamp;
        platform::setModalRunner(std::move(m_previousRunner));
        if (m_journal.isOpen())
            m_journal.close();
    }

    Outcome run()
    {
        QElapsedTimer elapsed;
        elapsed.start();
        build();
        while (!m_failed) {
            std::optional<Action> a = m_source(world());
            if (!a)
                break;
            // This may run many more actions than one: if it opens a modal window, runModal()
            // draws from the same source until that window closes.
            execute(*a);
            // A hidden main window with no modal window open means that the program has ended, so
            // a new one is started and the run goes on with the next action.
            if (!m_failed && m_modals.isEmpty() && m_main && !m_main->isVisible())
                restart();
        }
        m_outcome.clean = !m_failed;
        m_outcome.actionsRun = m_count;
        m_outcome.actions = m_actions;
        m_outcome.sounds = m_sounds->opened;
        m_outcome.exposuresEnded = m_endedBefore + m_model.completed;
        m_outcome.exposuresInterrupted = m_interruptedBefore + m_model.interrupted;
        m_outcome.seconds = elapsed.elapsed() / 1000.0;
        return m_outcome;
    }

private:
    // ---- The program's windows, as the program makes them ----

    void build()
    {
        // A new program: its player has not spoken yet.
        m_sounds->lastCue = -1000;
        // The main window gets a bare pointer to this one through the options below, so it is made
        // first, and teardown() destroys it last.
        m_record = std::make_unique<photographing::TfrmRecord>();
        app::ContentOptions options;
        options.random = &m_random;
        std::unique_ptr<media::AudioOutput> inner = m_options.realAudio ? media::makeSystemAudioOutput() : nullptr;
        options.audio = std::make_unique<SoakAudio>(m_sounds, std::move(inner));
        options.reportProgram = m_options.reportProgram;
        options.record = m_record.get();
        m_main = std::make_unique<app::TfrmContent>(std::move(options));
        kit::TBorderlessWindow::setMainWindow(m_main.get());
        m_main->show();
        settle();
        settle();
        // Balloons only when the student rests the pointer on purpose (the Rest action).
        m_main->DanHint1->setHintPauseTime(32767);
        // The hooks and the checks use these pointers without testing them, so a missing control
        // ends the run here, before any hook is set. world() leaves its controls empty in that
        // case.
        m_controls = findControls(*m_main);
        if (!m_controls.missing.isEmpty()) {
            fail(QStringLiteral("the program has no control %1").arg(m_controls.missing.join(QStringLiteral(", "))),
                 QStringLiteral("the start"));
            return;
        }
        installHooks();
        // The counts of the program before are saved ahead of the reset, because run() adds them
        // to those of the last program.
        m_endedBefore += m_model.completed;
        m_interruptedBefore += m_model.interrupted;
        m_model.reset(m_main->state());
        // Due times are kept by the timer's address. A timer of the new program could get the
        // address of an old one and would then inherit its due time.
        m_due.clear();
        check(QStringLiteral("the start"));
    }

    void teardown()
    {
        if (!m_main)
            return;
        // Nothing stays pressed for the next program.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
            if (m_buttons & b)
                mouse(m_main.get(), m_pointerAt, QEvent::MouseButtonRelease, b);
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        // Destroyed before m_record, to which it holds a bare pointer.
        m_main.reset();
        m_record.reset();
        settle();
        // processEvents() called outside an event loop does not carry out deleteLater(), so the
        // deletions are sent here. Otherwise objects of the old program would live on beside the
        // new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_buttons = {};
        // With no window remembered, the first moveTo() in the next program sends a real move even
        // if the place is the same.
        m_pointerWindow = nullptr;
    }

    // The windows that would keep the program running once the main window has closed, by Qt's
    // rule for the last window: visible top-level windows that are no tooltip, have no owner
    // (transient parent) and are meant to end the application when they close.
    QStringList windowsKeepingTheProgram() const
    {
        QStringList out;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            QWindow *handle = w->windowHandle();
            if (!w->isVisible() || !handle || handle->type() == Qt::ToolTip || handle->transientParent() ||
                !w->testAttribute(Qt::WA_QuitOnClose))
                continue;
            out << QLatin1String(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        }
        return out;
    }

    // The look for windows still open has to come before teardown(), which would destroy them and
    // hide the failure.
    void restart()
    {
        // The program ends when its main window closes.
        if (const QStringList open = windowsKeepingTheProgram(); !open.isEmpty())
            fail(QStringLiteral("the exit command closed the main window but the program goes on: %1 stays open")
                     .arg(open.join(QStringLiteral(", "))));
        if (m_failed)
            return;
        teardown();
        ++m_outcome.restarts;
        build();
    }

    void installHooks()
    {
        const Controls &c = m_controls;
        // Puts the handler the button already has between two calls, so the model sees the state
        // the handler starts from and the check sees what it did. The original is copied into the
        // new handler, because OnClick itself is overwritten.
        const auto around = [](kit::TAnNiu *button, std::function<void()> before, std::function<void()> after) {
            kit::TNotifyEvent original = button->OnClick;
            button->OnClick = [original, before, after](QObject *sender) {
                before();
                if (original)
                    original(sender);
                after();
            };
        };
        around(c.anOn, [this] { m_model.power(); }, [] {});
        around(
            c.anSwitch,
            [this] {
                m_messagesBefore = m_recorder.entries().size();
                // The model decides from the state before the click which message is due, if any.
                // Asked after the handler, it would judge a state the click may already have
                // changed.
                m_expected = m_model.start(m_main->state());
            },
            [this] {
                const QList<platform::MessageRecorder::Entry> &all = m_recorder.entries();
                QStringList shown;
                for (qsizetype i = m_messagesBefore; i < all.size(); ++i)
                    shown << kindText(all[i].kind) + QStringLiteral(": ") + all[i].text;
                // No expectation means that no message at all may appear. The lists are compared
                // whole, so an extra message is as wrong as a missing or different one. The
                // finding waits in m_problems until the next check().
                const QStringList wanted = m_expected ? QStringList{describe(*m_expected)} : QStringList{};
                if (shown != wanted)
                    m_problems << QStringLiteral("Start answered [%1] where the checks in their order say [%2]")
                                      .arg(shown.join(QStringLiteral("; ")), wanted.join(QStringLiteral("; ")));
            });
        around(c.anClear, [this] { m_model.clear(); }, [] {});
        kit::TTurnEvent tick = c.clock->OnTimer;
        c.clock->OnTimer = [this, tick](QObject *sender) {
            // The model counts the tick before the program handles it, so it too works from the
            // state the tick found.
            m_model.tick(m_main->state());
            if (tick)
                tick(sender);
        };
        // These controls report through Qt signals, so the model is told by a further connection
        // and nothing is wrapped. With m_context as receiver, Qt drops the connections when the
        // session ends.
        QObject::connect(c.sbUpArrow, &QToolButton::clicked, &m_context, [this] { m_model.cassette(-1); });
        QObject::connect(c.sbDownArrow, &QToolButton::clicked, &m_context, [this] { m_model.cassette(+1); });
        QObject::connect(c.bbNew, &QPushButton::clicked, &m_context, [this] { m_model.newPlate(); });
        QObject::connect(c.cbPu, &QComboBox::activated, &m_context, [this](int i) { m_model.chooseSpectrum(i); });
        // rowWritten does not say which command wrote the row, so the button pressed last is
        // remembered by its object name. Only bbEdit makes the handler below tell the model of an
        // edited row.
        for (QPushButton *b : {c.bbAdd, c.bbInsert, c.bbEdit, c.bbDelete})
            QObject::connect(b, &QPushButton::pressed, &m_context, [this, b] { m_planCommand = b->objectName(); });
        QObject::connect(m_main->input(), &plan::TfrmInput::rowWritten, &m_context, [this](int row) {
            ++m_outcome.dialogsConfirmed;
            if (m_planCommand == QLatin1String("bbEdit"))
                m_model.edited(m_main->state(), row);
        });
    }

    // ---- Actions ----

    World world() const
    {
        World w;
        w.main = m_main.get();
        w.record = m_record.get();
        w.modal = m_modals.isEmpty() ? nullptr : m_modals.last().data();
        w.popup = QApplication::activePopupWidget();
        w.held = int(m_buttons);
        w.heldOn = m_heldOn;
        w.heldAt = m_heldAt;
        // The source sees controls only if all of them were found.
        if (m_main && m_controls.missing.isEmpty()) {
            w.controls = &m_controls;
            w.ticking = m_controls.clock->tickTimer().enabled();
            w.report = m_main->report();
        }
        return w;
    }

    void execute(const Action &a)
    {
        ++m_count;
        g_progress.action = m_count;
        beat();
        m_actions << a;
        // Written and flushed before the action is performed, so that a crash or hang leaves the
        // action that caused it as the journal's last line.
        if (m_journal.isOpen()) {
            m_journal.write(toLine(a).toUtf8() + '\n');
            m_journal.flush();
        }
        if (m_options.verbose)
            std::fprintf(stderr, "%6d %s\n", m_count, qPrintable(toLine(a)));
        if (a.kind == Kind::EndModal) {
            // Nothing is closed here. The flag ends the loop in runModal(), which closes the
            // window itself. Without a modal window the action does nothing, as can happen when a
            // shortened list is replayed.
            m_endModal = !m_modals.isEmpty();
        } else {
            // A file dialog this action opens is answered as the action says; the actions of a
            // modal window it opens answer their own.
            const QString outer = std::exchange(m_files.answer, a.file);
            // Can nest: a click with the file "a.pdf" may open a modal window whose actions each
            // set an answer of their own. Putting the outer answer back lets the rest of the click
            // still find "a.pdf", if no dialog had taken it by then.
            perform(a);
            m_files.answer = outer;
        }
        if (m_options.afterAction && m_main)
            m_options.afterAction(*m_main, m_count);
        // An action that closed a modal window is not over yet: the command that opened the
        // window goes on with its result (a step is counted, rows move), and only then does the
        // student see the state again. The command's own action checks it.
        if (!m_modals.isEmpty() && (!m_modals.last() || !m_modals.last()->isVisible() || m_endModal))
            return;
        check(QStringLiteral("action %1").arg(m_count));
    }

    void perform(const Action &a)
    {
        switch (a.kind) {
        case Kind::Wait:
            advance(a.ms);
            return;
        case Kind::Ticks: {
            kit::TClock *clock = m_controls.clock;
            // Fires the timer directly without moving m_now, so thousands of ticks cost no
            // simulated time and other timers stay still. The loop ends early if a tick stops the
            // clock. A beat every 256 ticks keeps the watchdog quiet.
            for (int i = 0; i < a.count && clock->tickTimer().enabled(); ++i) {
                clock->tickTimer().fire();
                if ((i & 255) == 0)
                    beat();
            }
            settle();
            return;
        }
        case Kind::Key:
            if (QWidget *w = windowOf(a.target))
                key(w, a.key, Qt::KeyboardModifiers(a.modifiers), a.text);
            return;
        case Kind::KeyHold:
            if (QWidget *w = windowOf(a.target))
                holdKey(w, a.key, Qt::KeyboardModifiers(a.modifiers), a.ms);
            return;
        case Kind::Type:
            // toUcs4() gives one code for each character even where QString needs two units, so
            // such a character is typed whole and not in halves.
            if (QWidget *w = windowOf(a.target))
                for (uint code : a.text.toUcs4()) {
                    if (!m_main)
                        return;
                    key(w, keyFor(code), {}, QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1));
                }
            return;
        case Kind::Paste:
            if (QWidget *w = windowOf(a.target)) {
                // The text goes by way of the real clipboard, so the paste takes the path a user's
                // Ctrl+V would.
                QGuiApplication::clipboard()->setText(a.text);
                key(w, Qt::Key_V, Qt::ControlModifier, QString());
            }
            return;
        case Kind::EndModal:
            return;
        default:
            break;
        }
        // Held in a QPointer because the action may destroy the widget while it is being played.
        // An action whose target is not found does nothing but is still counted and checked, so a
        // list with actions removed can be played on.
        QPointer<QWidget> target = resolve(a.target);
        if (!target)
            return; // what it was done on is gone from the screen
        QWidget *top = target->window();
        // Actions keep places relative to their target, while events go to the window, so the
        // place is converted: (5, 5) in a widget that sits at (100, 40) becomes (105, 45).
        const QPoint at = target->mapTo(top, a.at);
        const auto button = Qt::MouseButton(a.button);
        switch (a.kind) {
        case Kind::Move:
            moveTo(top, at);
            break;
        case Kind::Press:
            moveTo(top, at);
            // Noted only if the window survived the press. world() passes the place on, so the
            // source can choose what to do while the button is down.
            if (mouse(top, at, QEvent::MouseButtonPress, button)) {
                m_heldOn = a.target;
                m_heldAt = a.at;
            }
            break;
        case Kind::Release:
            moveTo(top, at);
            mouse(top, at, QEvent::MouseButtonRelease, button);
            // A second is more than the usual double-click time, so the next press counts as a new
            // click. Click, Drag and Hold end the same way.
            m_timestamp += 1000;
            break;
        case Kind::Click:
            moveTo(top, at);
            // The release is sent only if the window is still there after the press.
            mouse(top, at, QEvent::MouseButtonPress, button) && mouse(top, at, QEvent::MouseButtonRelease, button);
            m_timestamp += 1000;
            break;
        case Kind::DoubleClick:
            moveTo(top, at);
            // One timestamp for all four: the window system makes the second press a double-click.
            m_sameTime = true;
            mouse(top, at, QEvent::MouseButtonPress, button) && mouse(top, at, QEvent::MouseButtonRelease, button) &&
                mouse(top, at, QEvent::MouseButtonPress, button) && mouse(top, at, QEvent::MouseButtonRelease, button);
            m_sameTime = false;
            m_timestamp += 1000;
            break;
        case Kind::Drag: {
            moveTo(top, at);
            if (!mouse(top, at, QEvent::MouseButtonPress, button))
                break;
            QPoint last = at;
            // The path is in the target's own coordinates and each point is converted when its
            // turn comes, so the drag still fits if the target moves with the pointer. If the
            // target or the window goes away, the rest of the path is dropped.
            for (const QPoint &p : a.path) {
                if (!target)
                    break;
                last = target->mapTo(top, p);
                if (!moveTo(top, last))
                    break;
            }
            mouse(top, last, QEvent::MouseButtonRelease, button);
            m_timestamp += 1000;
            break;
        }
        case Kind::Hold:
            moveTo(top, at);
            if (!mouse(top, at, QEvent::MouseButtonPress, button))
                break;
            // The button stays down while timers run, so whatever repeats during a press does so
            // here, and a dialog opened by such a timer is played before the release.
            advance(a.ms);
            mouse(top, at, QEvent::MouseButtonRelease, button);
            m_timestamp += 1000;
            break;
        case Kind::Wheel: {
            moveTo(top, at);
            QWidget *under = top->childAt(at);
            if (!under)
                under = top;
            // Sent straight to the child under the pointer, not through the window system. One
            // notch is 120 units, so a count of 2 gives 240 and -1 gives -120.
            QWheelEvent wheel(QPointF(under->mapFrom(top, at)), QPointF(top->mapToGlobal(at)), QPoint(),
                              QPoint(0, 120 * a.count), m_buttons, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(under, &wheel);
            settle();
            break;
        }
        case Kind::Rest:
            if (kit::TDanHint *hints = m_main->DanHint1) {
                // The balloon's delay drops to nothing for this one action. The step aside and
                // back makes sure that a real move arrives, because moveTo() sends nothing when
                // the pointer is already there. Afterwards the long delay returns, so later moves
                // show no balloon by chance.
                hints->setHintPauseTime(0);
                moveTo(top, at + QPoint(1, 0));
                moveTo(top, at);
                settle();
                settle();
                if (m_main)
                    m_main->DanHint1->setHintPauseTime(32767);
            }
            break;
        default:
            break;
        }
    }

    // Sends one mouse event as the window system would; false when the window is gone.
    bool mouse(QWidget *top, QPoint at, QEvent::Type type, Qt::MouseButton button)
    {
        if (!top || !top->windowHandle())
            return false;
        // Qt expects the buttons as they are after the event, so the state is changed before
        // sending: a press already includes its button and a release no longer does.
        if (type == QEvent::MouseButtonPress)
            m_buttons |= button;
        else if (type == QEvent::MouseButtonRelease)
            m_buttons &= ~button;
        if (!m_buttons)
            m_heldOn.clear();
        // Double-click detection looks at these times, so they move on by at least 1 for each
        // event, except while DoubleClick holds them still.
        if (!m_sameTime)
            ++m_timestamp;
        QPointer<QWidget> window(top);
        qt_handleMouseEvent(top->windowHandle(), QPointF(at), QPointF(top->mapToGlobal(at)), m_buttons, button, type,
                            Qt::NoModifier, int(m_timestamp));
        settle();
        // The event may have closed and deleted the window. Callers use the result to stop sending
        // to it.
        return !window.isNull() && m_main;
    }

    bool moveTo(QWidget *top, QPoint at)
    {
        // No event is sent if the pointer is already there, so a click on the same spot does not
        // begin with an empty move.
        if (m_pointerWindow == top && m_pointerAt == at)
            return true;
        m_pointerWindow = top;
        m_pointerAt = at;
        return mouse(top, at, QEvent::MouseMove, Qt::NoButton);
    }

    // Keys reach the window the student works in: it is made the active one first, as the
    // student's click on it would (a popup keeps the keys without being active).
    void activate(QWidget *top)
    {
        if (!top || top == QApplication::activePopupWidget() || QApplication::activeWindow() == top)
            return;
        // While another modal window is up, this one cannot take input, so it is not activated.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != top)
            return;
        top->activateWindow();
        settle();
    }

    void key(QWidget *top, int code, Qt::KeyboardModifiers modifiers, const QString &text)
    {
        QPointer<QWidget> window(top);
        if (!top->windowHandle())
            return;
        activate(top);
        // Activating runs events, and they can close the window, so it is looked at again. The
        // same holds between press and release: a key that closes its window gets no release.
        if (!window || !window->windowHandle())
            return;
        qt_handleKeyEvent(top->windowHandle(), QEvent::KeyPress, code, modifiers, text, false, 1);
        settle();
        if (window && window->windowHandle())
            qt_handleKeyEvent(window->windowHandle(), QEvent::KeyRelease, code, modifiers, text, false, 1);
        settle();
    }

    // A key held down for `ms`: after the keyboard's delay it repeats as the window system
    // repeats it (a release and a press, both marked as repeats), then it is let go.
    void holdKey(QWidget *top, int code, Qt::KeyboardModifiers modifiers, int ms)
    {
        constexpr int repeatDelay = 500, repeatInterval = 40;
        QPointer<QWidget> window(top);
        const auto send = [&](QEvent::Type type, bool repeat) {
            if (!window || !window->windowHandle() || !m_main)
                return false;
            qt_handleKeyEvent(window->windowHandle(), type, code, modifiers, QString(), repeat, 1);
            settle();
            return true;
        };
        activate(top);
        if (!send(QEvent::KeyPress, false))
            return;
        // Time is cut at each repeat. For 600 ms the steps end at 500, 540 and 580, each with a
        // repeat, and a last step of 20 ms leads to the release. A hold of 500 ms or less ends
        // before its first repeat, and one of 0 is a plain press and release.
        for (int held = 0, next = repeatDelay; held < ms && !m_failed;) {
            const int step = std::min(ms, next) - held;
            advance(step);
            held += step;
            if (held >= ms)
                break;
            if (!send(QEvent::KeyRelease, true) || !send(QEvent::KeyPress, true))
                return;
            next += repeatInterval;
        }
        send(QEvent::KeyRelease, false);
    }

    // Delivers what is waiting without blocking. The beat in front means that the watchdog
    // measures a single round of events and not a whole action.
    void settle()
    {
        beat();
        QCoreApplication::processEvents();
    }

    // Time passes: every running timer of the program's windows ticks at its interval, in the
    // order they fall due.
    void advance(int ms)
    {
        // The timers are collected once, so one created during this call joins at the next.
        // QPointers are used because a tick may destroy any of them.
        QList<QPointer<platform::Timer>> timers;
        QList<QWidget *> windows{m_main.get(), m_record.get()};
        for (const QPointer<QDialog> &d : m_modals)
            windows << d.data();
        for (QWidget *w : windows)
            if (w)
                for (platform::Timer *t : w->findChildren<platform::Timer *>())
                    timers << t;
        // A negative time counts as 0, so the clock is not turned back.
        const long long end = m_now + std::max(0, ms);
        // Each round fires the timer that is due soonest. With fresh timers of 100 and 250 ms, a
        // wait of 300 fires at 100, 200, 250 and 300; a tick that falls exactly on the end still
        // counts.
        for (int fired = 0;; ++fired) {
            platform::Timer *next = nullptr;
            long long due = 0;
            for (const QPointer<platform::Timer> &t : timers) {
                if (!t)
                    continue;
                if (!t->enabled()) {
                    // A stopped timer loses its due time, so when it is started again it waits a
                    // full interval.
                    m_due.erase(t.data());
                    continue;
                }
                // Due times outlive the call. A timer of 100 ms is not reached by a wait of 60,
                // but a second wait of 60 fires it after 40.
                auto it = m_due.find(t.data());
                if (it == m_due.end())
                    it = m_due.emplace(t.data(), m_now + std::max(1, t->interval())).first;
                // Of two timers due at the same moment, the one collected first goes first. This
                // keeps the order fixed while the list is the same.
                if (!next || it->second < due) {
                    next = t.data();
                    due = it->second;
                }
            }
            if (!next || due > end || m_failed || !m_main)
                break;
            m_timestamp += due - m_now;
            m_now = due;
            // The next tick is set before firing, because the handler may destroy the timer or
            // play further waits inside a dialog, and those must find it already moved on. An
            // interval of 0 counts as 1, or the loop would stay at one moment.
            m_due[next] = due + std::max(1, next->interval());
            next->fire();
            if ((fired & 63) == 0)
                beat();
        }
        m_timestamp += end - m_now;
        m_now = end;
        settle();
    }

    // ---- Modal windows: the student acts in them until they close ----

    void runModal(QDialog &dialog)
    {
        QPointer<QDialog> d(&dialog);
        // After a failure no action is played any more, so the dialog is not even shown and the
        // command that wanted it returns.
        if (m_failed || !m_main)
            return;
        dialog.show();
        settle();
        m_modals << d;
        // Cleared on the way in and on the way out, so that ending an inner window does not end
        // the one around it.
        m_endModal = false;
        // The dialog may hide, be deleted, or be ended by an EndModal action, and a failure ends
        // the loop too. A source that has run dry leaves through the break, and the window is then
        // closed below so that its caller can return.
        while (!m_failed && d && d->isVisible() && !m_endModal) {
            std::optional<Action> a = m_source(world());
            if (!a)
                break;
            execute(*a);
        }
        m_endModal = false;
        m_modals.removeAll(d);
        if (d && d->isVisible()) {
            d->close();
            settle();
        }
    }

    void answerNestedLoop()
    {
        // Loop level 0 means that the timer fired from settle(), with nothing waiting in an event
        // loop of its own. Above 0, some code has entered exec() and would wait for good unless it
        // is answered here.
        if (m_inNestedLoop || QThread::currentThread()->loopLevel() == 0 || !m_main)
            return;
        // Actions played here call settle(), which can fire the same timer again; the flag turns
        // that second call away.
        m_inNestedLoop = true;
        for (int guard = 0; guard < 1000; ++guard) {
            if (QWidget *popup = QApplication::activePopupWidget()) {
                // After a failure there is no next action, so the menu is closed and its loop can
                // return.
                std::optional<Action> a = m_failed ? std::nullopt : m_source(world());
                if (!a) {
                    popup->close();
                    break;
                }
                execute(*a);
                continue;
            }
            QWidget *modal = QApplication::activeModalWidget();
            bool ours = false;
            for (const QPointer<QDialog> &d : m_modals)
                ours = ours || d == modal;
            // A modal window that runModal() did not open is a failure in itself. It is closed all
            // the same, because its event loop would otherwise never hand control back.
            if (modal && !ours) {
                fail(QStringLiteral("a window waits for a person outside the program's seams: %1 \"%2\" \"%3\"")
                         .arg(QLatin1String(modal->metaObject()->className()), modal->objectName(), modal->windowTitle()));
                modal->close();
            }
            break;
        }
        m_inNestedLoop = false;
    }

    // ---- The rules ----

    void check(const QString &when)
    {
        if (m_failed || !m_main)
            return;
        // What the hooks found since the last check comes first in the list, and so is what fail()
        // reports first.
        QStringList broken = m_problems;
        m_problems.clear();
        QStringList saved; // what the report window says after writing a file the soak named
        for (const SoakFileDialogs::Answer &answer : m_files.answered)
            saved << QStringLiteral("报告已保存为：") + QDir::toNativeSeparators(answer.path);
        const QList<platform::MessageRecorder::Entry> &all = m_recorder.entries();
        QStringList said;
        // Starts where the last check ended, so each message is judged once.
        for (qsizetype i = m_messagesChecked; i < all.size(); ++i) {
            said << all[i].text;
            if (!isProgramMessage(all[i].kind, all[i].text) &&
                !(all[i].kind == platform::MessageKind::Information && saved.contains(all[i].text)))
                broken << QStringLiteral("a message box that is none of the program's own: %1: \"%2\"")
                              .arg(kindText(all[i].kind), all[i].text.left(200));
        }
        m_messagesChecked = all.size();
        broken << savedFiles(said);
        broken << m_sounds->problems;
        // Emptied like m_problems, so a finding is not reported by two checks.
        m_sounds->problems.clear();
        const Observation observed = observe(*m_main);
        broken << brokenRules(*m_main, m_controls, observed);
        const Controls &c = m_controls;
        const CameraView view{c.clock->enabled(),        c.clock->running(),     c.clock->tickTimer().enabled(),
                              c.anSwitch->isEnabled(),   c.anClear->isEnabled(), c.sbUpArrow->isEnabled(),
                              c.sbDownArrow->isEnabled(), c.bbNew->isEnabled(),  c.cbPu->isEnabled(),
                              c.HDM->isEnabled(),        c.clock->minute(),      c.clock->second(),
                              c.clock->perSecond(),      c.cbPu->currentIndex()};
        broken << m_model.differences(view, observed.state);
        // A hand wheel turns only while its button or its key is held.
        if (!m_buttons && m_main->electrodes().wheelTurning())
            broken << QStringLiteral("hand wheel %1 still turns, but nothing holds it").arg(m_main->electrodes().activeWheel());
        // The first broken rule leads and up to three more follow in brackets: with five broken,
        // the text ends in "(and 4 more: ...)". ruleOf() stops at the bracket, so these extras do
        // not change which rule a failure belongs to.
        if (!broken.isEmpty())
            fail(broken.first() + (broken.size() > 1 ? QStringLiteral(" (and %1 more: %2)").arg(broken.size() - 1).arg(broken.mid(1, 3).join(QStringLiteral("; "))) : QString()),
                 when);
    }

    // Every file the soak named in a save dialog: written whole where it was named and said so,
    // or (refused) said why; it is read back and removed, and nothing else stays in the folder.
    QStringList savedFiles(const QStringList &said)
    {
        QStringList broken;
        // The list is emptied while it is read, so each file is checked once.
        for (const SoakFileDialogs::Answer &answer : std::exchange(m_files.answered, {})) {
            const QString message = QStringLiteral("报告已保存为：") + QDir::toNativeSeparators(answer.path);
            const QString name = QFileInfo(answer.path).fileName();
            const QString fault = [&]() -> QString {
                if (!said.contains(message))
                    return QStringLiteral("the report was to be saved as \"%1\", but the program did not say it was saved").arg(name);
                QFile file(answer.path);
                if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
                    return QStringLiteral("the report was said to be saved as \"%1\", but no such file is there").arg(name);
                if (answer.suffix == QLatin1String("pdf")) {
                    // A PDF is known by its first five bytes alone; for other types the picture is
                    // decoded in full.
                    if (!file.read(5).startsWith("%PDF-"))
                        return QStringLiteral("the report saved as \"%1\" is no PDF file").arg(name);
                    return {};
                }
                QImageReader reader(&file);
                // The format is told from the content. A picture written in another format than
                // its suffix says is therefore still read as a picture.
                reader.setDecideFormatFromContent(true);
                if (reader.read().isNull())
                    return QStringLiteral("the report saved as \"%1\" is no picture (%2)").arg(name, reader.errorString());
                return {};
            }();
            if (fault.isEmpty())
                ++m_outcome.reportsSaved;
            else
                broken << fault;
            // By now the function above has returned and its QFile has closed the file, so it can
            // be removed.
            QFile::remove(answer.path);
        }
        if (m_files.valid()) {
            // The named files are gone, so whatever remains was left behind by the program, hidden
            // files included. It is removed as well, or each later check would report it again.
            const QStringList left = QDir(m_files.folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            if (!left.isEmpty()) {
                broken << QStringLiteral("writing the report left %1 in its folder").arg(left.join(QStringLiteral(", ")));
                for (const QString &f : left)
                    QDir(m_files.folder()).remove(f);
            }
        }
        return broken;
    }

    void fail(const QString &why, const QString &when = {})
    {
        // Only the first failure is kept, since later ones may merely follow from it. The flag
        // also stops the loops that play actions or let time pass, at every depth of nesting.
        if (m_failed)
            return;
        m_failed = true;
        m_outcome.violation = why;
        m_outcome.failedAt = m_count;
        if (m_options.verbose)
            std::fprintf(stderr, "soak: broken after %s: %s\n", qPrintable(when), qPrintable(why));
    }

    // A reference, so the options must outlive the session. runOnce() and the trials of shrink()
    // keep them alive for that long.
    const Options &m_options;
    Source m_source;
    lab::ClockRandom m_random;
    platform::MessageRecorder m_recorder;
    std::shared_ptr<SoundLog> m_sounds = std::make_shared<SoundLog>();
    platform::ModalRunner m_previousRunner;
    QObject m_context;
    std::unique_ptr<photographing::TfrmRecord> m_record;
    std::unique_ptr<app::TfrmContent> m_main;
    Controls m_controls;
    CameraModel m_model;
    int m_endedBefore = 0, m_interruptedBefore = 0; // by the programs before a restart
    SoakFileDialogs m_files;
    std::optional<ExpectedMessage> m_expected;
    QString m_planCommand;
    // Two separate places in the same message list: the first marks where a click on anSwitch
    // began, the second how far check() has read.
    qsizetype m_messagesBefore = 0, m_messagesChecked = 0;
    QStringList m_problems;
    QList<QPointer<QDialog>> m_modals;
    bool m_endModal = false;
    bool m_failed = false;
    int m_count = 0;
    QList<Action> m_actions;
    Outcome m_outcome;
    QFile m_journal;
    QTimer m_watch;
    bool m_inNestedLoop = false;
    // The pointer and the clock
    Qt::MouseButtons m_buttons;
    QString m_heldOn;
    QPoint m_heldAt;
    QPointer<QWidget> m_pointerWindow;
    QPoint m_pointerAt;
    // Qt remembers the time and place of the last press to tell double-clicks; a session in the
    // same process starts well after the one before, so that it plays as in a fresh process.
    long long m_timestamp = std::max(100000LL, g_lastTimestamp + 10000000LL);
    bool m_sameTime = false;
    long long m_now = 0;
    // When each running timer is next due, in the time of m_now.
    std::map<const platform::Timer *, long long> m_due;
};

Outcome runOnce(const Options &options)
{
    if (options.replay) {
        // A std::function has to be copyable and may be copied on its way into the session. The
        // list and the position are shared, so that all copies go on from the same place.
        auto list = std::make_shared<QList<Action>>(*options.replay);
        auto at = std::make_shared<qsizetype>(0);
        return Session(options, [list, at](const World &) -> std::optional<Action> {
                   if (*at >= list->size())
                       return std::nullopt;
                   return list->at((*at)++);
               }).run();
    }
    auto generator = std::make_shared<Generator>(options.seed, options.actions);
    return Session(options, [generator](const World &w) { return generator->next(w); }).run();
}

// What kind of thing an action is, for removing all of a kind at once: its verb and what it
// was meant to do ("click bbOK", "wait time passes").
QString categoryOf(const Action &a)
{
    QString note = a.note;
    // Numbers tell rows, steps and hot spots apart; they stay in the category.
    return kindName(a.kind) + QLatin1Char(' ') + note;
}

// Expects a list that breaks the given rule and keeps a shorter one only after a new session has
// broken the same rule with it. When the time is up, it returns the shortest list found so far.
QList<Action> shrink(const Options &options, QList<Action> list, const QString &rule)
{
    QElapsedTimer clock;
    clock.start();
    const auto timeLeft = [&] { return clock.elapsed() < options.shrinkSeconds * 1000LL; };
    Options trial = options;
    // Without this, each trial would overwrite the journal of the run that failed.
    trial.journal.clear();
    trial.shrinkSeconds = 0;
    trial.verbose = false;
    const auto stillBreaks = [&](const QList<Action> &candidate, QList<Action> *kept) {
        trial.replay = candidate;
        const Outcome o = runOnce(trial);
        // A candidate that breaks another rule is refused, or the search could drift to a
        // different failure.
        if (o.clean || ruleOf(o.violation) != rule)
            return false;
        *kept = o.actions; // up to the failure, which may now come sooner
        return true;
    };
    // First whole kinds of actions, the most frequent first: most of a long run is noise.
    for (bool removedAny = true; removedAny && timeLeft();) {
        removedAny = false;
        QMap<QString, int> counts;
        for (const Action &a : list)
            ++counts[categoryOf(a)];
        QList<QPair<int, QString>> byCount;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            byCount.append({it.value(), it.key()});
        // Equal counts are ordered by name, so the order of the trials does not depend on chance.
        std::sort(byCount.begin(), byCount.end(), [](const auto &x, const auto &y) {
            return x.first != y.first ? x.first > y.first : x.second < y.second;
        });
        for (const auto &[count, category] : byCount) {
            // The list is sorted by count, so once one category occurs a single time the rest do
            // too, and single actions are left to the next stage.
            if (!timeLeft() || count < 2)
                break;
            QList<Action> candidate;
            for (const Action &a : list)
                if (categoryOf(a) != category)
                    candidate << a;
            QList<Action> kept;
            if (stillBreaks(candidate, &kept)) {
                list = kept;
                removedAny = true;
            }
        }
    }
    // Then ever smaller runs of consecutive actions.
    qsizetype chunk = std::max<qsizetype>(1, list.size() / 2);
    while (chunk >= 1 && timeLeft()) {
        bool removed = false;
        // Goes from the end to the start, where later actions are often the easier ones to drop.
        // With 10 actions and runs of 5 it tries 5 to 9 and then 0 to 4. If the length does not
        // divide evenly, the first few actions wait for a smaller run.
        for (qsizetype start = list.size() - chunk; start >= 0 && timeLeft(); start -= chunk) {
            QList<Action> candidate = list.mid(0, start) + list.mid(start + chunk);
            QList<Action> kept;
            if (stillBreaks(candidate, &kept)) {
                list = kept;
                removed = true;
                // The kept list ends at the failure and can be far shorter than the one tried. If
                // a success at 60 leaves only 30 actions, the search goes on from 30, so runs of
                // 10 next try 20 to 29.
                start = std::min(start, list.size());
            }
        }
        if (!removed) {
            // Not one action could be left out on its own, so the search is finished.
            if (chunk == 1)
                break;
            chunk = std::max<qsizetype>(1, chunk / 2);
        } else {
            // After a success the same size is tried again, but never more than half of what is
            // left.
            chunk = std::min(chunk, std::max<qsizetype>(1, list.size() / 2));
        }
    }
    return list;
}

} // namespace

QString ruleOf(const QString &violation)
{
    // The words before the first number or quotation: "plateShift is", "Start answered".
    QString head;
    // "cue 7 was started twice in a row" gives "cue", so the same failure with another number or
    // file name counts as the same rule.
    for (QChar c : violation) {
        if (c.isDigit() || c == QLatin1Char('"') || c == QLatin1Char('[') || c == QLatin1Char('('))
            break;
        head += c;
    }
    return head.trimmed();
}

Outcome run(const Options &options)
{
    // The manual clock is set before any window is made, so the program's timers tick only when a
    // session fires them. The old setting returns at the end.
    const bool manualBefore = platform::Timer::manualClock();
    platform::Timer::setManualClock(true);
    installCrashReport();
    g_progress.seed = options.seed;
    g_progress.hangSeconds = options.hangSeconds;
    const QByteArray journal = options.journal.toLocal8Bit();
    // The array is cleared and at most 1023 bytes are copied, so it ends in a zero even if a
    // longer path is cut.
    std::memset(g_progress.journal, 0, sizeof g_progress.journal);
    std::strncpy(g_progress.journal, journal.constData(), sizeof g_progress.journal - 1);
    // The data folder is found as the program finds it at start; the box it shows when there
    // is none is answered and kept with the run's messages.
    QStringList startMessages;
    {
        // Lives only in this block, so it is gone before the session makes a recorder of its own.
        platform::MessageRecorder recorder;
        app::locateData(platform::dataFolderCandidates());
        for (const platform::MessageRecorder::Entry &e : recorder.entries())
            startMessages << kindText(e.kind) + QStringLiteral(": ") + e.text;
    }
    Watchdog watchdog;
    Outcome outcome = runOnce(options);
    outcome.messages = startMessages + outcome.messages;
    if (!outcome.clean && options.shrinkSeconds > 0) {
        // The journal on disk belongs to the run that failed, not to the trials, so a crash while
        // shrinking must not point to it.
        g_progress.journal[0] = 0;
        outcome.minimal = shrink(options, outcome.actions, ruleOf(outcome.violation));
    }
    platform::Timer::setManualClock(manualBefore);
    return outcome;
}

std::optional<QList<Action>> readActions(const QString &text, QString *error)
{
    QList<Action> out;
    int number = 0;
    for (const QString &raw : text.split(QLatin1Char('\n'))) {
        // Blank and comment lines are counted too, so the number in an error matches the line in
        // an editor.
        ++number;
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QString why;
        std::optional<Action> a = fromLine(line, &why);
        // One bad line rejects the whole text, because a replay with an action missing would take
        // another course.
        if (!a) {
            if (error)
                *error = QStringLiteral("line %1: %2").arg(number).arg(why);
            return std::nullopt;
        }
        out << *a;
    }
    return out;
}

QString writeActions(const QList<Action> &actions, std::uint32_t seed, const QString &comment)
{
    QString out = QStringLiteral("# seed %1\n").arg(seed);
    // Each line of the comment gets its own "#", so readActions() skips them all.
    for (const QString &line : comment.split(QLatin1Char('\n')))
        if (!line.isEmpty())
            out += QStringLiteral("# ") + line + QLatin1Char('\n');
    for (const Action &a : actions)
        out += toLine(a) + QLatin1Char('\n');
    return out;
}

std::optional<std::uint32_t> seedOf(const QString &text)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        const QString t = line.trimmed();
        if (t.startsWith(QLatin1String("# seed ")) || t.startsWith(QLatin1String("# soak journal: seed "))) {
            bool ok = false;
            // The seed is the last word, so "# seed 42" gives 42. If that word is no number, the
            // search goes on with the following lines.
            const uint seed = t.section(QLatin1Char(' '), -1).toUInt(&ok);
            if (ok)
                return seed;
        }
    }
    return std::nullopt;
}

} // namespace soak
