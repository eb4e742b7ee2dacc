// The latency benchmark's hook, linked into the main program and the bare window beside the
// first-paint hook. It does nothing unless SPECTRO_BENCH_HOOK=latency. Then, once the window
// has painted and gone quiet, it prints "ready X Y" and from then on:
//   - counts the input events that reach the program from the X server (buttons, keys, motion,
//     seen before Qt dispatches them, so that one sent to a window a modal dialog blocks counts
//     too), and each time the program has gone quiet after one, makes sure with a round trip
//     that the server has all it painted and prints "idle N CPU" (N: input events so far; CPU:
//     the nanoseconds of CPU the GUI thread spent from the first of them to the round trip);
//   - answers commands on stdin, one a line, each with one line:
//       where NAME          the screen rectangle of the visible widget NAME ("at X Y W H")
//       tab NAME I          the screen rectangle of tab I of the tab bar NAME
//       menu NAME ACTION    the screen rectangle of the item ACTION of the shown menu NAME
//       show NAME, hide NAME, raise NAME, close NAME (as the title strip's double click does)
//       dismiss             closes the active modal window (a message box) as its OK would
//       prep WHAT …         the program's own preparations (spectroBenchPrepare), if it has any
//       quit
#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPaintEvent>
#include <QSocketNotifier>
#include <QTabBar>
#include <QTimer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <unistd.h>

// A program's own preparations; the main program defines it, the bare window does not.
QByteArray spectroBenchPrepare(const QList<QByteArray> &words) __attribute__((weak));

namespace {

QWidget *widgetNamed(const QByteArray &name)
{
    QWidget *found = nullptr;
    for (QWidget *w : QApplication::allWidgets()) {
        if (w->objectName().toLatin1() != name)
            continue;
        if (w->isVisible())
            return w;
        if (!found)
            found = w;
    }
    return found;
}

QByteArray rectLine(QWidget *w, QRect r)
{
    const QPoint at = w->mapToGlobal(r.topLeft());
    return QStringLiteral("at %1 %2 %3 %4").arg(at.x()).arg(at.y()).arg(r.width()).arg(r.height()).toLatin1();
}

class LatencyHook : public QObject, public QAbstractNativeEventFilter {
public:
    LatencyHook() { QCoreApplication::instance()->installEventFilter(this); }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *e = static_cast<const xcb_generic_event_t *>(message);
        const int kind = e->response_type & 0x7f;
        bool input = kind == XCB_KEY_PRESS || kind == XCB_KEY_RELEASE || kind == XCB_BUTTON_PRESS ||
                     kind == XCB_BUTTON_RELEASE || kind == XCB_MOTION_NOTIFY;
        if (kind == XCB_GE_GENERIC) {
            // XInput 2: key press 2, key release 3, button press 4, release 5, motion 6. Each
            // comes once from the slave device and once from its master; the master's, which Qt
            // acts on, is the one counted (its device differs from its source). In xcb's layout
            // of these events the device is at byte 10 and the source at byte 56.
            const auto *ge = reinterpret_cast<const xcb_ge_generic_event_t *>(e);
            const auto *bytes = reinterpret_cast<const char *>(e);
            std::uint16_t device = 0, source = 0;
            std::memcpy(&device, bytes + 10, 2);
            std::memcpy(&source, bytes + 56, 2);
            input = ge->event_type >= 2 && ge->event_type <= 6 && device != source;
        }
        if (input && m_ready) {
            if (!m_waiting)
                m_cpuAtInput = threadCpuNs();
            ++m_inputs;
            waitForQuiet();
        }
        return false;
    }

    bool eventFilter(QObject *receiver, QEvent *e) override
    {
        // BENCH_LATENCY_PAINTS=1: every paint, with its widget and rectangle, on the standard error.
        static const bool tellPaints = qEnvironmentVariableIsSet("BENCH_LATENCY_PAINTS");
        if (tellPaints && e->type() == QEvent::Paint) {
            auto *w = static_cast<QWidget *>(receiver);
            const QRect r = static_cast<QPaintEvent *>(e)->rect();
            fprintf(stderr, "paint %s %s %dx%d+%d+%d\n", w->metaObject()->className(), qPrintable(w->objectName()),
                    r.width(), r.height(), r.x(), r.y());
        }
        if (e->type() == QEvent::Paint && !m_painted) {
            m_painted = true;
            m_window = static_cast<QWidget *>(receiver)->window();
            waitForQuiet();
        }
        ++m_events;
        return false;
    }

private:
    void waitForQuiet()
    {
        if (m_waiting)
            return;
        m_waiting = true;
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
            m_waiting = false;
            quiet();
        });
    }

    // What the program painted has been flushed by now; one round trip makes sure the server
    // has it too.
    static void roundTrip()
    {
        if (auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
            xcb_connection_t *c = x11->connection();
            std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        }
    }

    void quiet()
    {
        roundTrip();
        if (!m_ready) {
            m_ready = true;
            const QPoint at = m_window ? m_window->mapToGlobal(QPoint(0, 0)) : QPoint();
            say(QStringLiteral("ready %1 %2").arg(at.x()).arg(at.y()).toLatin1());
            m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
            connect(m_input, &QSocketNotifier::activated, this, [this] { readCommands(); });
            return;
        }
        say("idle " + QByteArray::number(m_inputs) + ' ' + QByteArray::number(threadCpuNs() - m_cpuAtInput));
    }

    static long long threadCpuNs()
    {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
    }

    static void say(const QByteArray &line)
    {
        std::fwrite(line.constData(), 1, std::size_t(line.size()), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

    void readCommands()
    {
        char buffer[512];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            m_input->setEnabled(false);
            QCoreApplication::exit(0);
            return;
        }
        m_pending.append(buffer, n);
        qsizetype end;
        while ((end = m_pending.indexOf('\n')) >= 0) {
            const QByteArray line = m_pending.left(end).trimmed();
            m_pending.remove(0, end + 1);
            command(line.split(' '));
        }
    }

    void command(const QList<QByteArray> &w)
    {
        const QByteArray &verb = w.value(0);
        if (verb == "quit") {
            m_input->setEnabled(false);
            // Out of any modal loop first, so that the program ends as it would.
            for (QWidget *top : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<QDialog *>(top); d && d->isVisible())
                    d->reject();
            QCoreApplication::exit(0);
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
            return;
        }
        if (verb == "dismiss") {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->accept();
            else if (modal)
                modal->close();
            say(modal ? "ok" : "none");
            return;
        }
        if (verb == "prep") {
            say(spectroBenchPrepare ? spectroBenchPrepare(w.mid(1)) : QByteArray("none"));
            return;
        }
        QWidget *widget = widgetNamed(w.value(1));
        if (!widget) {
            say("none");
            return;
        }
        if (verb == "where") {
            say(rectLine(widget, widget->rect()));
        } else if (verb == "tab") {
            auto *bar = qobject_cast<QTabBar *>(widget);
            say(bar ? rectLine(bar, bar->tabRect(w.value(2).toInt())) : QByteArray("none"));
        } else if (verb == "menu") {
            auto *menu = qobject_cast<QMenu *>(widget);
            QAction *item = nullptr;
            if (menu)
                for (QAction *a : menu->actions())
                    if (a->objectName().toLatin1() == w.value(2))
                        item = a;
            say(item ? rectLine(menu, menu->actionGeometry(item)) : QByteArray("none"));
        } else if (verb == "show" || verb == "raise") {
            widget->show();
            widget->raise();
            say("ok");
        } else if (verb == "hide") {
            widget->hide();
            say("ok");
        } else if (verb == "close") {
            widget->close();
            say("ok");
        } else {
            say("none");
        }
    }

    bool m_painted = false;
    bool m_ready = false;
    bool m_waiting = false;
    QWidget *m_window = nullptr;
    long long m_events = 0;
    long long m_inputs = 0;
    long long m_cpuAtInput = 0;
    QSocketNotifier *m_input = nullptr;
    QByteArray m_pending;
};

void installLatencyHook()
{
    if (qgetenv("SPECTRO_BENCH_HOOK") != "latency")
        return;
    auto *hook = new LatencyHook;
    hook->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installNativeEventFilter(hook);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installLatencyHook)
