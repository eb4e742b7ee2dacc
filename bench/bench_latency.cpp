// The time from an input event to the painted answer, for each kind of thing a student does,
// against a bare window answering a click with one repaint. Both programs run side by side on
// the real xcb platform (the program in the middle of a wide screen, the bare window at its top
// left), each with the latency hook (windows/LatencyHook.cpp). The benchmark sends the events
// with XTest and watches the whole screen with XDamage: a sample runs from just before the
// event is sent to the arrival of the last damage inside the program's part of the screen
// before the program reports that it has gone quiet again (after a round trip to the server,
// so that all it painted has been drawn). Clicks are a press and a release sent together and
// timed from the press; a drag step is one pointer move with the button held.
//
// Before each sample the pointer rests on its target long enough for hover answers (captions,
// balloon hints) to settle and for a second click not to be taken for a double click. The bare
// window is measured in a block of its own right after each action kind; with
// BENCH_LATENCY_PAIRED=1 it is also clicked once after each of the program's clicks, after the
// same rest, so that the two are sampled over the same minutes of a machine whose speed drifts
// (the bare window then takes no focus, and its clicks leave the program's window active). The
// report's saves answer the file dialog through the program's dialog service (a folder the
// benchmark makes), so a save is the click on its button to the painted message box that tells
// it is done.
//
// Run from the build folder with an audio server, on a screen at least 1920 px wide:
//   xvfb-run -a -s '-screen 0 1920x1080x24' bench/bench_latency [REPETITIONS]   (100)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <limits.h>
#include <map>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

long long nowNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
    bool meets(int rx, int ry, int rw, int rh) const
    {
        return rx < x + w && x < rx + rw && ry < y + h && y < ry + rh;
    }
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

std::string folderOfThisProgram()
{
    char path[PATH_MAX] = {};
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    std::string s(path, n > 0 ? std::size_t(n) : 0);
    return s.substr(0, s.rfind('/'));
}

// A program under the hook: its stdin takes commands, its stdout gives replies and "idle N".
class Child {
public:
    Child(const std::string &program, const std::vector<std::string> &arguments, const std::string &dataFolder)
    {
        int in[2], out[2];
        if (pipe(in) || pipe(out))
            std::abort();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> env;
        for (char **e = environ; *e; ++e)
            if (std::strncmp(*e, "SPECTRO_BENCH_HOOK=", 19) && std::strncmp(*e, "QT_QPA_PLATFORM=", 16) &&
                std::strncmp(*e, "SPECTROGRAPH_DATA=", 18))
                env.emplace_back(*e);
        env.emplace_back("SPECTRO_BENCH_HOOK=latency");
        env.emplace_back("QT_QPA_PLATFORM=xcb");
        env.emplace_back("SPECTROGRAPH_DATA=" + dataFolder);
        std::vector<char *> envp, argv;
        for (std::string &e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string path = program;
        argv.push_back(path.data());
        std::vector<std::string> args = arguments;
        for (std::string &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
            std::fprintf(stderr, "cannot start %s\n", path.c_str());
            std::exit(1);
        }
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        m_in = in[1];
        m_out = out[0];
        fcntl(m_out, F_SETFL, O_NONBLOCK);
    }
    ~Child()
    {
        send("quit");
        close(m_in);
        for (int i = 0; i < 100; ++i) {
            if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
                return;
            usleep(50000);
        }
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    int fd() const { return m_out; }
    void send(const std::string &line)
    {
        const std::string l = line + "\n";
        if (write(m_in, l.data(), l.size()) < 0)
            std::perror("write");
    }
    // Reads what is there; returns false at the end of the stream.
    bool readSome()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(m_out, buffer, sizeof buffer);
            if (n > 0) {
                m_buffer.append(buffer, std::size_t(n));
                continue;
            }
            if (n == 0)
                return false;
            break;
        }
        std::size_t end;
        while ((end = m_buffer.find('\n')) != std::string::npos) {
            const std::string line = m_buffer.substr(0, end);
            m_buffer.erase(0, end + 1);
            if (line.rfind("idle ", 0) == 0) {
                char *rest = nullptr;
                idle = std::strtoll(line.c_str() + 5, &rest, 10);
                cpuNs = std::strtoll(rest, nullptr, 10);
            }
            else
                replies.push_back(line);
        }
        return true;
    }
    long long idle = 0;
    long long cpuNs = 0; // the GUI thread's CPU for the answer that ended at the last idle
    std::vector<std::string> replies;
    Rect area; // where on the screen its damage counts

private:
    pid_t m_pid = 0;
    int m_in = -1, m_out = -1;
    std::string m_buffer;
};

class ScreenWatch {
public:
    ScreenWatch()
    {
        m_d = XOpenDisplay(nullptr);
        if (!m_d) {
            std::fprintf(stderr, "no X display\n");
            std::exit(1);
        }
        int error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(m_d, &error, &error, &major, &minor) ||
            !XDamageQueryExtension(m_d, &m_damageEvent, &error)) {
            std::fprintf(stderr, "the X server lacks XTest or DAMAGE\n");
            std::exit(1);
        }
        m_root = DefaultRootWindow(m_d);
        // The root with its inferiors: every window's drawing, as a screen watcher sees it.
        m_damage = XDamageCreate(m_d, m_root, XDamageReportRawRectangles);
        // A window of our own whose property changes tell the server's time.
        XSetWindowAttributes attributes{};
        attributes.event_mask = PropertyChangeMask;
        m_clock = XCreateWindow(m_d, m_root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask, &attributes);
        m_clockAtom = XInternAtom(m_d, "BENCH_LATENCY_CLOCK", False);
        XSync(m_d, False);
    }
    // The server's time now (ms), from the notice of a property change.
    unsigned long serverTime(std::vector<Child *> &children)
    {
        const unsigned char byte = 0;
        XChangeProperty(m_d, m_clock, m_clockAtom, XA_INTEGER, 8, PropModeReplace, &byte, 1);
        XSync(m_d, False);
        m_serverTime = 0;
        while (!m_serverTime)
            readDamage(children, true);
        return m_serverTime;
    }
    ~ScreenWatch() { XCloseDisplay(m_d); }
    int width() const { return DisplayWidth(m_d, DefaultScreen(m_d)); }
    int height() const { return DisplayHeight(m_d, DefaultScreen(m_d)); }
    int fd() const { return ConnectionNumber(m_d); }
    Display *display() const { return m_d; }

    void moveTo(int x, int y)
    {
        XTestFakeMotionEvent(m_d, DefaultScreen(m_d), x, y, CurrentTime);
        XFlush(m_d);
    }
    void button(int b, bool down)
    {
        XTestFakeButtonEvent(m_d, unsigned(b), down, CurrentTime);
        XFlush(m_d);
    }
    void click(int b = 1)
    {
        XTestFakeButtonEvent(m_d, unsigned(b), True, CurrentTime);
        XTestFakeButtonEvent(m_d, unsigned(b), False, CurrentTime);
        XFlush(m_d);
    }
    // Takes the damage that has arrived, noting for each child the last that fell in its area.
    void readDamage(std::vector<Child *> &children, bool block = false)
    {
        while (block || XPending(m_d)) {
            block = false;
            XEvent e;
            XNextEvent(m_d, &e);
            if (e.type == PropertyNotify && e.xproperty.window == m_clock) {
                m_serverTime = e.xproperty.time;
                continue;
            }
            if (e.type != m_damageEvent + XDamageNotify)
                continue;
            const long long t = nowNs();
            const auto &d = reinterpret_cast<const XDamageNotifyEvent &>(e);
            for (Child *c : children)
                if (c->area.meets(d.area.x, d.area.y, d.area.width, d.area.height)) {
                    if (t - m_lastDamage[c] > 200000) // apart by more than 0.2 ms: another paint
                        ++m_paints[c];
                    m_lastDamage[c] = t;
                    m_lastServerDamage[c] = d.timestamp;
                }
        }
    }
    void sync() { XSync(m_d, False); }
    long long lastDamage(Child *c) { return m_lastDamage[c]; }
    int paints(Child *c) { return m_paints[c]; }
    unsigned long lastServerDamage(Child *c) { return m_lastServerDamage[c]; }
    void forget()
    {
        m_lastDamage.clear();
        m_lastServerDamage.clear();
        m_paints.clear();
    }

private:
    Display *m_d = nullptr;
    Window m_root = 0;
    Damage m_damage = 0;
    int m_damageEvent = 0;
    Window m_clock = 0;
    Atom m_clockAtom = 0;
    unsigned long m_serverTime = 0;
    std::map<Child *, long long> m_lastDamage;
    std::map<Child *, unsigned long> m_lastServerDamage;
    std::map<Child *, int> m_paints;
};

class Bench {
public:
    Bench(ScreenWatch &screen, Child &main, Child &bare) : m_screen(screen), m_main(main), m_bare(bare) {}

    // Handles both programs and the screen until `done` holds or the time is up.
    bool runUntil(const std::function<bool()> &done, int timeoutMs)
    {
        std::vector<Child *> children{&m_main, &m_bare};
        const long long end = nowNs() + (long long)timeoutMs * 1000000LL;
        for (;;) {
            m_screen.readDamage(children);
            if (done && done())
                return true;
            const long long left = end - nowNs();
            if (left <= 0)
                return false;
            pollfd fds[3] = {{m_screen.fd(), POLLIN, 0}, {m_main.fd(), POLLIN, 0}, {m_bare.fd(), POLLIN, 0}};
            poll(fds, 3, int(std::max(1LL, left / 1000000LL)));
            if (fds[0].revents)
                m_screen.readDamage(children);
            for (Child *c : children)
                if (!c->readSome()) {
                    std::fprintf(stderr, "a program under test ended\n");
                    std::exit(1);
                }
        }
    }
    void rest(int ms) { runUntil(nullptr, ms); }

    std::string ask(Child &c, const std::string &command)
    {
        c.replies.clear();
        c.send(command);
        if (!runUntil([&] { return !c.replies.empty(); }, 60000)) {
            std::fprintf(stderr, "no answer to %s\n", command.c_str());
            std::exit(1);
        }
        return c.replies.front();
    }
    std::optional<Rect> where(Child &c, const std::string &command)
    {
        std::istringstream in(ask(c, command));
        std::string word;
        Rect r;
        if (in >> word >> r.x >> r.y >> r.w >> r.h && word == "at")
            return r;
        return std::nullopt;
    }
    Rect need(Child &c, const std::string &command)
    {
        const std::optional<Rect> r = where(c, command);
        if (!r) {
            std::fprintf(stderr, "the program has no %s\n", command.c_str());
            std::exit(1);
        }
        return *r;
    }

    // Rests, sends, and waits until the program has gone quiet after the `inputs` events sent;
    // the time to the last damage in its area, in ms, or nothing when it painted nothing.
    struct Sample {
        double ms;       // by the benchmark's clock
        double serverMs; // by the server's (whole ms)
        double cpuMs;    // the program's GUI thread on the CPU meanwhile
    };
    std::optional<Sample> sample(Child &c, int inputs, const std::function<void()> &send, int restMs)
    {
        rest(restMs);
        m_screen.sync();
        rest(0);
        const long long before = c.idle;
        std::vector<Child *> children{&m_main, &m_bare};
        const unsigned long server0 = m_screen.serverTime(children);
        m_screen.forget();
        const long long t0 = nowNs();
        send();
        if (!runUntil([&] { return c.idle >= before + inputs; }, 10000)) {
            ++m_lost;
            return std::nullopt;
        }
        m_screen.sync();
        rest(0);
        const long long t1 = m_screen.lastDamage(&c);
        if (m_verbose)
            std::fprintf(stderr, "sample: %s, inputs %lld..%lld, %.2f ms, %d paints, cpu %.2f ms, from %lld to %lld\n",
                         t1 > t0 ? "painted" : "nothing", before, c.idle, t1 > t0 ? double(t1 - t0) / 1e6 : 0.0,
                         m_screen.paints(&c), double(c.cpuNs) / 1e6, t0, nowNs());
        if (t1 <= t0) {
            ++m_unpainted;
            return std::nullopt;
        }
        return Sample{double(t1 - t0) / 1e6, double(long(m_screen.lastServerDamage(&c) - server0)),
                      double(c.cpuNs) / 1e6};
    }
    long long lost() const { return m_lost; }
    long long unpainted() const { return m_unpainted; }

private:
    ScreenWatch &m_screen;
    Child &m_main;
    Child &m_bare;
    long long m_lost = 0, m_unpainted = 0;
    bool m_verbose = std::getenv("BENCH_LATENCY_VERBOSE") != nullptr;
};

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return NAN;
    std::sort(v.begin(), v.end());
    // Nearest rank.
    const std::size_t rank = std::size_t(std::ceil(p / 100.0 * double(v.size())));
    return v[std::min(v.size(), std::max<std::size_t>(rank, 1)) - 1];
}

} // namespace

int main(int argc, char **argv)
{
    const int reps = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 100;
    // The pointer rests this long before each click of the program (hover answers settle, and
    // two clicks are never a double click); the bare window's clicks need no rest.
    constexpr int restMs = 450, bareRestMs = 40, dragRestMs = 40;
    const char *pairedEnv = std::getenv("BENCH_LATENCY_PAIRED");
    const bool paired = pairedEnv && std::strcmp(pairedEnv, "0") != 0;
    ScreenWatch screen;
    // The program stands in the middle, so the bare window keeps clear of it from 1920 px on.
    if (screen.width() < 1920) {
        std::fprintf(stderr, "the screen is %d px wide; the two windows need 1920 (-screen 0 1920x1080x24)\n",
                     screen.width());
        return 1;
    }
    const std::string here = folderOfThisProgram();
    const std::string data = here.substr(0, here.rfind('/'));
    char saveFolder[] = "/tmp/bench-latency-XXXXXX";
    if (!mkdtemp(saveFolder))
        return 1;

    std::vector<std::string> bareArgs{"--track", "--corner"};
    if (paired)
        bareArgs.push_back("--unfocused");
    Child bare(here + "/bench_window_bare", bareArgs, data);
    Child main(here + "/bench_window_main", {}, data);
    bare.area = {0, 0, 640, 480};
    main.area = {640, 0, screen.width() - 640, screen.height()};
    Bench bench(screen, main, bare);
    for (Child *c : {&bare, &main})
        if (!bench.runUntil([c] { return !c->replies.empty() && c->replies.front().rfind("ready", 0) == 0; }, 60000)) {
            std::fprintf(stderr, "a program did not start\n");
            return 1;
        }
    bare.replies.clear();
    main.replies.clear();
    const Rect bareWindow = bare.area;

    struct Row {
        std::string name;
        std::vector<double> ms, bare, server, cpu;
        void add(const std::optional<Bench::Sample> &s)
        {
            if (s) {
                ms.push_back(s->ms);
                server.push_back(s->serverMs);
                cpu.push_back(s->cpuMs);
            }
        }
    };
    std::vector<Row> rows;

    const auto measureBare = [&](Row &row) {
        for (int i = 0; i < reps; ++i) {
            const int x = bareWindow.cx() + (i % 2 ? 8 : -8);
            screen.moveTo(x, bareWindow.cy());
            if (auto t = bench.sample(bare, 2, [&] { screen.click(); }, i == 0 ? restMs : bareRestMs))
                row.bare.push_back(t->ms);
        }
    };
    // The bare window's clicks paired with the program's, by action kind.
    std::map<std::string, std::vector<double>> pairedBare;
    int pairedClicks = 0;
    const auto pairBare = [&](const Row &row) {
        if (!paired)
            return;
        screen.moveTo(bareWindow.cx() + (pairedClicks++ % 2 ? 8 : -8), bareWindow.cy());
        if (auto t = bench.sample(bare, 2, [&] { screen.click(); }, restMs))
            pairedBare[row.name].push_back(t->ms);
    };
    const auto clickAt = [&](Row &row, const Rect &r, int dx = 0) {
        screen.moveTo(r.cx() + dx, r.cy());
        row.add(bench.sample(main, 2, [&] { screen.click(); }, restMs));
        pairBare(row);
    };
    const auto clickUnmeasured = [&](const Rect &r) {
        screen.moveTo(r.cx(), r.cy());
        bench.sample(main, 2, [&] { screen.click(); }, restMs);
    };
    const auto hidePanels = [&] {
        for (const char *p : {"palGL", "palHDM", "palGSJ", "palGP", "palAShow", "palPlan"})
            bench.ask(main, std::string("hide ") + p);
    };
    // Opens a floating panel by its hot spot, unmeasured.
    const auto openPanel = [&](int hotSpot) {
        hidePanels();
        clickUnmeasured(bench.need(main, "prep hotspot " + std::to_string(hotSpot)));
    };
    const auto finish = [&](Row &row) {
        measureBare(row);
        rows.push_back(std::move(row));
        const Row &r = rows.back();
        const double p99 = percentile(r.ms, 99), bare99 = percentile(r.bare, 99);
        std::printf("latency %-17s p50=%.2f ms p99=%.2f ms bare_p99=%.2f ms  ratio=%.2f n=%zu/%d bare_p50=%.2f "
                    "server_p99=%.0f ms cpu_p50=%.2f ms",
                    r.name.c_str(), percentile(r.ms, 50), p99, bare99, p99 / bare99, r.ms.size(), reps,
                    percentile(r.bare, 50), percentile(r.server, 99), percentile(r.cpu, 50));
        if (const auto it = pairedBare.find(r.name); it != pairedBare.end() && !it->second.empty())
            std::printf(" paired_bare_p50=%.2f ms paired_bare_p99=%.2f ms paired_ratio=%.2f",
                        percentile(it->second, 50), percentile(it->second, 99), p99 / percentile(it->second, 99));
        std::printf("\n");
        std::fflush(stdout);
    };
    const auto wanted = [&](const char *name) {
        if (argc < 3)
            return true;
        for (int i = 2; i < argc; ++i)
            if (std::strcmp(argv[i], name) == 0)
                return true;
        return false;
    };

    // Opening a panel: each of the four that a hot spot opens at once, in turn.
    if (wanted("panel")) {
        Row row{"panel", {}, {}, {}, {}};
        const int spots[] = {4, 5, 6, 7};
        for (int i = 0; i < reps; ++i) {
            hidePanels();
            const Rect p = bench.need(main, "prep hotspot " + std::to_string(spots[i % 4]));
            clickAt(row, p);
        }
        finish(row);
    }
    // A knob step: the step diaphragm's knob, one cell back (left button), and forward (right).
    if (wanted("knob")) {
        Row row{"knob", {}, {}, {}, {}};
        openPanel(4);
        const Rect k = bench.need(main, "where xuGL");
        for (int i = 0; i < reps; ++i) {
            screen.moveTo(k.cx() + (i % 2 ? 4 : -4), k.cy());
            row.add(bench.sample(main, 2, [&, i] { screen.click(i % 2 ? 3 : 1); }, restMs));
            pairBare(row);
        }
        finish(row);
    }
    // A counter step: the grating's fine knob, a tenth of a degree down and up; the counter and
    // the strip follow.
    if (wanted("counter")) {
        Row row{"counter", {}, {}, {}, {}};
        openPanel(6);
        const Rect k = bench.need(main, "where xuan");
        for (int i = 0; i < reps; ++i) {
            screen.moveTo(k.cx() + (i % 2 ? 4 : -4), k.cy());
            row.add(bench.sample(main, 2, [&, i] { screen.click(i % 2 ? 3 : 1); }, restMs));
            pairBare(row);
        }
        finish(row);
    }
    // A strip drag: the frequency strip held and moved 4 px a step, ten steps one way, ten back.
    if (wanted("strip")) {
        Row row{"strip-drag", {}, {}, {}, {}};
        openPanel(6);
        const Rect s = bench.need(main, "prep strip");
        int x = s.x;
        screen.moveTo(x, s.y);
        bench.sample(main, 1, [&] { screen.button(1, true); }, restMs);
        for (int i = 0; i < reps; ++i) {
            x += (i / 10) % 2 ? -4 : 4;
            row.add(bench.sample(main, 1, [&] { screen.moveTo(x, s.y); }, dragRestMs));
        }
        bench.sample(main, 1, [&] { screen.button(1, false); }, dragRestMs);
        finish(row);
    }
    // The report of five plates: the window opened from the picture's menu, saved as PDF and PNG.
    if (wanted("report") || wanted("pdf") || wanted("png")) {
        hidePanels();
        if (bench.ask(main, "prep plates 5").rfind("ok", 0) != 0) {
            std::fprintf(stderr, "the five plates could not be made\n");
            return 1;
        }
        bench.ask(main, std::string("prep savedir ") + saveFolder);
        const Rect picture = bench.need(main, "where imgShow");
        const auto openMenu = [&] {
            screen.moveTo(picture.x + 20, picture.y + 20);
            bench.sample(main, 2, [&] { screen.click(3); }, restMs);
            return bench.need(main, "menu pmCon N8");
        };
        if (wanted("report")) {
            Row row{"report-window", {}, {}, {}, {}};
            for (int i = 0; i < reps; ++i) {
                bench.ask(main, "close frmReport");
                clickAt(row, openMenu());
            }
            finish(row);
        }
        for (const char *kind : {"pdf", "png"}) {
            if (!wanted(kind))
                continue;
            Row row{std::string("save-") + kind, {}, {}, {}, {}};
            bench.ask(main, "close frmReport");
            clickUnmeasured(openMenu());
            const Rect b = bench.need(main, std::strcmp(kind, "pdf") == 0 ? "where bbPdf" : "where bbPicture");
            for (int i = 0; i < reps; ++i) {
                clickAt(row, b, i % 2 ? 4 : -4);
                bench.ask(main, "dismiss");
            }
            finish(row);
        }
        bench.ask(main, "close frmReport");
    }
    // The notebook's tabs, in turn.
    if (wanted("tabs")) {
        Row row{"notebook-tab", {}, {}, {}, {}};
        hidePanels();
        bench.ask(main, "prep notebook 0");
        for (int i = 0; i < reps; ++i)
            clickAt(row, bench.need(main, "tab sbPlan " + std::to_string((i + 1) % 3)));
        finish(row);
    }
    // The plan's step dialog opened by 添加步骤 and closed by 取消.
    if (wanted("plan")) {
        Row open{"plan-dialog-open", {}, {}, {}, {}}, shut{"plan-dialog-close", {}, {}, {}, {}};
        hidePanels();
        bench.ask(main, "prep notebook 1");
        const Rect add = bench.need(main, "where bbAdd");
        for (int i = 0; i < reps; ++i) {
            clickAt(open, add, i % 2 ? 4 : -4);
            clickAt(shut, bench.need(main, "where bbCancel"), i % 2 ? 4 : -4);
        }
        finish(open);
        finish(shut);
        // What any dialog costs: the bare window opening a bare modal dialog by its right button
        // and closing it by a press on it, with the same rests as the program's clicks. The
        // first round, which makes the dialog and its native window, is not counted (the
        // program makes its own in its warm-up).
        std::vector<double> floorOpen, floorShut;
        for (int i = -1; i < reps; ++i) {
            screen.moveTo(bareWindow.cx() + (i % 2 ? 4 : -4), bareWindow.cy());
            const auto opened = bench.sample(bare, 2, [&] { screen.click(3); }, restMs);
            const auto shut = bench.sample(bare, 2, [&] { screen.click(1); }, restMs);
            if (i >= 0 && opened)
                floorOpen.push_back(opened->ms);
            if (i >= 0 && shut)
                floorShut.push_back(shut->ms);
        }
        for (const auto &[name, v] : {std::pair{"plan-dialog-open", &floorOpen}, std::pair{"plan-dialog-close", &floorShut}})
            std::printf("floor   %-17s p50=%.2f ms p99=%.2f ms n=%zu/%d  (a bare modal dialog of the bare window)\n",
                        name, percentile(*v, 50), percentile(*v, 99), v->size(), reps);
        std::fflush(stdout);
    }
    // The camera: the record window, the cassette and the stopwatch.
    if (wanted("record") || wanted("cassette") || wanted("stopwatch")) {
        openPanel(7);
        if (wanted("record")) {
            Row row{"record-window", {}, {}, {}, {}};
            const Rect b = bench.need(main, "where bbRecord");
            for (int i = 0; i < reps; ++i) {
                bench.ask(main, "close frmRecord");
                clickAt(row, b, i % 2 ? 4 : -4);
            }
            bench.ask(main, "close frmRecord");
            finish(row);
        }
        if (wanted("cassette")) {
            Row row{"cassette", {}, {}, {}, {}};
            const Rect down = bench.need(main, "where sbDownArrow"), up = bench.need(main, "where sbUpArrow");
            for (int i = 0; i < reps; ++i)
                clickAt(row, i % 2 ? up : down);
            finish(row);
        }
        if (wanted("stopwatch")) {
            // On, Start, Reset, Off, over and over, with a plan step the apparatus agrees with.
            Row row{"stopwatch", {}, {}, {}, {}}, box{"stopwatch-box", {}, {}, {}, {}};
            bench.ask(main, "prep agree");
            const char *buttons[] = {"where anOn", "where anSwitch", "where anClear", "where anOn"};
            // Once the plan's one step is photographed, or its place on the plate is taken, a
            // Start is answered by a message box (the program says why it does not start). That
            // answer opens a window, so it is kept apart from the buttons' own answers; the box
            // is closed, unmeasured, so that the next clicks reach the stopwatch.
            for (int i = 0; i < reps; ++i) {
                const Rect b = bench.need(main, buttons[i % 4]);
                screen.moveTo(b.cx() + ((i / 4) % 2 ? 3 : -3), b.cy());
                const auto s = bench.sample(main, 2, [&] { screen.click(); }, restMs);
                Row &into = bench.ask(main, "dismiss") == "ok" ? box : row;
                into.add(s);
                pairBare(into);
            }
            finish(row);
            if (!box.ms.empty())
                finish(box);
        }
    }

    if (bench.lost() || bench.unpainted())
        std::printf("samples left out: %lld never went quiet, %lld painted nothing\n", bench.lost(),
                    bench.unpainted());
    const std::string cleanup = std::string("rm -rf ") + saveFolder;
    if (std::system(cleanup.c_str()) != 0)
        std::fprintf(stderr, "could not remove %s\n", saveFolder);
    return 0;
}
