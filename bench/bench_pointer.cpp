// The CPU time of a mouse move over the apparatus picture against a bare window that tracks the
// mouse, both on the real xcb platform with real pointer motion: the pointer is warped along a
// path, one pixel at a time, and each program (windows/FirstPaintHook.cpp) reports the moves it
// received and the CPU time its GUI thread and X event reader spent meanwhile (the audio
// threads, busy with the greeting, are left out). Two paths, in picture coordinates:
//   sweep     across the picture and back along rows through all seven hot spots;
//   hot spot  round a square inside the largest hot spot, never leaving it.
// Each round starts each program afresh, the order alternating; figures are medians.
//
// Run from the build folder with an audio server:
//   xvfb-run -a -s '-screen 0 1024x768x24' bench/bench_pointer [ROUNDS] [PACE_US]   (15, 1000)
#include "app/view/HotSpots.h"
#include "media/Res2bmp.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

namespace {

// The picture's place in the main window: the background panel's bevels.
constexpr QPoint pictureInWindow{4, 4};

struct Path {
    const char *name;
    std::vector<QPoint> points; // picture coordinates
};

std::vector<Path> paths()
{
    // The hot spots as the program computes them, from the highlight pictures of the library.
    media::TRes2Bmp loader;
    loader.UseLibrary(QStringLiteral("vlres.dll"));
    lab::Indexed<lab::Rect16, 1, 7> rects;
    for (int i = 1; i <= view::hotSpotCount; ++i) {
        platform::Bitmap mask;
        loader.LoadToBitmap(mask, QStringLiteral("mask0") + QString::number(i));
        rects[i] = view::hotRectFor(i, {100, 20}, mask.width(), mask.height());
    }
    Path sweep{"sweep", {}};
    for (int y : {230, 200, 260}) {
        for (int x = 0; x < 632; ++x)
            sweep.points.emplace_back(x, y);
        for (int x = 631; x >= 0; --x)
            sweep.points.emplace_back(x, y);
    }
    // The largest hot spot: a square of 40 px round its centre, 1 px a move.
    int largest = 1;
    for (int i = 1; i <= view::hotSpotCount; ++i) {
        const auto area = [&](int k) { return (rects[k].right - rects[k].left) * (rects[k].bottom - rects[k].top); };
        if (area(i) > area(largest))
            largest = i;
    }
    const lab::Rect16 &r = rects[largest];
    const int cx = (r.left + r.right) / 2 - 20, cy = (r.top + r.bottom) / 2 - 20;
    Path inside{"hot spot", {}};
    for (int loop = 0; loop < 24; ++loop) {
        for (int i = 0; i < 40; ++i)
            inside.points.emplace_back(cx + i, cy);
        for (int i = 0; i < 40; ++i)
            inside.points.emplace_back(cx + 40, cy + i);
        for (int i = 0; i < 40; ++i)
            inside.points.emplace_back(cx + 40 - i, cy + 40);
        for (int i = 0; i < 40; ++i)
            inside.points.emplace_back(cx, cy + 40 - i);
    }
    return {sweep, inside};
}

class Pointer {
public:
    Pointer()
    {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c))
            qFatal("no X display");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~Pointer() { xcb_disconnect(m_c); }
    // Moves the pointer and waits until the server has done it.
    void moveTo(QPoint p)
    {
        xcb_warp_pointer(m_c, XCB_NONE, m_root, 0, 0, 0, 0, std::int16_t(p.x()), std::int16_t(p.y()));
        std::free(xcb_get_input_focus_reply(m_c, xcb_get_input_focus(m_c), nullptr));
    }

private:
    xcb_connection_t *m_c;
    xcb_window_t m_root;
};

class Child {
public:
    Child(const char *program, const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("SPECTRO_BENCH_HOOK"), QStringLiteral("track"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // The program's data lies in the build folder, one above the benchmarks.
        env.insert(QStringLiteral("SPECTROGRAPH_DATA"), QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")));
        m_p.setProcessEnvironment(env);
        m_p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_p.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(program), arguments);
        const QList<QByteArray> ready = line().split(' ');
        if (ready.size() == 3 && ready[0] == "ready")
            m_at = QPoint(ready[1].toInt(), ready[2].toInt());
        else
            qFatal("%s did not start", program);
    }
    ~Child()
    {
        m_p.write("quit\n");
        if (!m_p.waitForFinished(10000))
            m_p.kill();
    }
    QPoint at() const { return m_at; }
    // The moves received and the CPU time spent since the last report.
    std::pair<long long, long long> report()
    {
        m_p.write("report\n");
        const QList<QByteArray> f = line().split(' ');
        if (f.size() != 4 || f[0] != "moves")
            qFatal("no report");
        return {f[1].toLongLong(), f[3].toLongLong()};
    }

private:
    QByteArray line()
    {
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(60000))
                return {};
        return m_p.readLine().trimmed();
    }
    QProcess m_p;
    QPoint m_at;
};

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Figure {
    double usPerMove = 0;
    double received = 0; // moves that reached the window; X may merge moves that queue up
};

// Microseconds of CPU per received move, one figure per path.
std::vector<Figure> measure(Pointer &pointer, const std::vector<Path> &all, const char *program,
                            const QStringList &arguments, std::chrono::microseconds pace)
{
    Child child(program, arguments);
    std::vector<Figure> out;
    for (const Path &path : all) {
        const QPoint offset = child.at() + pictureInWindow;
        pointer.moveTo(path.points.front() + offset);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        child.report();
        for (const QPoint &p : path.points) {
            pointer.moveTo(p + offset);
            std::this_thread::sleep_for(pace);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        const auto [moves, ns] = child.report();
        out.push_back({moves > 0 ? double(ns) / 1e3 / double(moves) : 0, double(moves)});
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc >= 2 ? std::max(1, atoi(argv[1])) : 15;
    const auto pace = std::chrono::microseconds(argc >= 3 ? atoi(argv[2]) : 1000);
    const std::vector<Path> all = paths();
    Pointer pointer;
    const QStringList track{QStringLiteral("--track")};
    std::vector<std::vector<double>> bare(all.size()), main(all.size()), ratio(all.size()),
        bareMoves(all.size()), mainMoves(all.size());
    for (int round = 0; round < rounds; ++round) {
        std::vector<Figure> b, m;
        if (round % 2) {
            m = measure(pointer, all, "bench_window_main", {}, pace);
            b = measure(pointer, all, "bench_window_bare", track, pace);
        } else {
            b = measure(pointer, all, "bench_window_bare", track, pace);
            m = measure(pointer, all, "bench_window_main", {}, pace);
        }
        for (std::size_t i = 0; i < all.size(); ++i) {
            bare[i].push_back(b[i].usPerMove);
            main[i].push_back(m[i].usPerMove);
            bareMoves[i].push_back(b[i].received);
            mainMoves[i].push_back(m[i].received);
            ratio[i].push_back(b[i].usPerMove > 0 ? m[i].usPerMove / b[i].usPerMove : 0);
        }
    }
    std::printf("CPU per mouse move, %d interleaved rounds, pace %lld us, medians\n", rounds,
                (long long)pace.count());
    std::printf("%-9s %6s %22s %22s %7s\n", "path", "moves", "tracking window", "main window", "ratio");
    std::printf("%-9s %6s %22s %22s\n", "", "sent", "us/move (received)", "us/move (received)");
    for (std::size_t i = 0; i < all.size(); ++i)
        std::printf("%-9s %6zu %13.1f (%6.0f) %13.1f (%6.0f) %7.2f\n", all[i].name, all[i].points.size(),
                    median(bare[i]), median(bareMoves[i]), median(main[i]), median(mainMoves[i]),
                    median(ratio[i]));
    return 0;
}
