// The one measuring hook of the start-up and pointer benchmarks, linked unchanged into each
// program they start (the main program and the two baseline windows). It does nothing unless
// SPECTRO_BENCH_HOOK is set:
//   exit   after the first paint has reached the X server, note the time; note it again once
//          the program has gone quiet (a whole event-loop turn with no event but the hook's
//          own), print "paint NS built NS rss KIB cpu NS" and quit. NS are CLOCK_MONOTONIC.
//   track  as exit, but print "ready X Y" (the window's place on the screen) instead of
//          quitting, then answer "report" on stdin with "moves N cpu NS" (the mouse moves the
//          window received and the CPU time of the GUI thread and of Qt's X event reader since
//          the last report; audio threads are left out) and end on "quit".
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>
#include <xcb/xcb.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

long long clockNs(clockid_t clock)
{
    timespec t{};
    clock_gettime(clock, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The CPU time of the threads that handle the pointer: the GUI thread and Qt's X event reader.
long long pointerThreadsCpuNs()
{
    long long total = 0;
    const pid_t pid = getpid();
    if (DIR *tasks = opendir("/proc/self/task")) {
        while (dirent *entry = readdir(tasks)) {
            const int tid = atoi(entry->d_name);
            if (tid <= 0)
                continue;
            char path[64], name[32] = {};
            std::snprintf(path, sizeof path, "/proc/self/task/%d/comm", tid);
            if (FILE *comm = std::fopen(path, "r")) {
                if (!std::fgets(name, sizeof name, comm))
                    name[0] = 0;
                std::fclose(comm);
            }
            if (tid != pid && std::strncmp(name, "QXcbEventQueue", 14) != 0)
                continue;
            // The kernel's CPU clock of one thread of this process.
            const clockid_t clock = clockid_t((~clockid_t(tid) << 3) | 2 | 4);
            total += clockNs(clock);
        }
        closedir(tasks);
    }
    return total;
}

class Hook : public QObject {
public:
    explicit Hook(bool track) : m_track(track) {}

    bool eventFilter(QObject *receiver, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            m_window = static_cast<QWidget *>(receiver)->window();
            QTimer::singleShot(0, this, [this] { flushed(); });
        }
        if (e->type() == QEvent::MouseMove && receiver->isWindowType())
            ++m_moves;
        ++m_events;
        return false;
    }

private:
    // The paint has been flushed by the time a zero timer runs; one round trip makes sure the
    // server has it too. (QGuiApplication::sync() would run the program's pending events.)
    void flushed()
    {
        if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t *c = x11->connection();
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        }
        m_paintNs = clockNs(CLOCK_MONOTONIC);
        nextTurn();
    }

    void nextTurn()
    {
        m_events = 0;
        QTimer::singleShot(0, this, [this] {
            // Our own timer's event is counted as it arrives; anything more is the program's.
            if (m_events > 1) {
                nextTurn();
                return;
            }
            quiet();
        });
    }

    void quiet()
    {
        const long long builtNs = clockNs(CLOCK_MONOTONIC);
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        if (!m_track) {
            std::printf("paint %lld built %lld rss %ld cpu %lld\n", m_paintNs, builtNs, usage.ru_maxrss,
                        clockNs(CLOCK_PROCESS_CPUTIME_ID));
            std::fflush(stdout);
            QCoreApplication::exit(0);
            return;
        }
        const QPoint at = m_window ? m_window->mapToGlobal(QPoint(0, 0)) : QPoint();
        m_cpu = pointerThreadsCpuNs();
        m_moves = 0;
        std::printf("ready %d %d\n", at.x(), at.y());
        std::fflush(stdout);
        m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(m_input, &QSocketNotifier::activated, this, [this] { command(); });
    }

    void command()
    {
        char line[64] = {};
        const ssize_t n = ::read(STDIN_FILENO, line, sizeof line - 1);
        if (n <= 0 || std::strncmp(line, "quit", 4) == 0) {
            m_input->setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        const long long cpu = pointerThreadsCpuNs();
        std::printf("moves %lld cpu %lld\n", m_moves, cpu - m_cpu);
        std::fflush(stdout);
        m_moves = 0;
        m_cpu = pointerThreadsCpuNs();
    }

    bool m_track;
    bool m_painted = false;
    QWidget *m_window = nullptr;
    long long m_paintNs = 0;
    long long m_events = 0;
    long long m_moves = 0;
    long long m_cpu = 0;
    QSocketNotifier *m_input = nullptr;
};

void installHook()
{
    const QByteArray mode = qgetenv("SPECTRO_BENCH_HOOK");
    // The latency benchmark has a hook of its own (LatencyHook.cpp).
    if (mode.isEmpty() || mode == "latency")
        return;
    auto *hook = new Hook(mode == "track");
    hook->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(hook);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installHook)
