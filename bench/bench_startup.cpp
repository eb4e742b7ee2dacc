// Start-up of the program against two baseline windows, side by side in one run:
//   bare   a frameless 640 × 480 window painted grey;
//   floor  the same window drawing one line of Chinese in the program's font and playing one
//          wave file through one QSoundEffect (what the program cannot avoid);
//   main   the program itself, built from its own main.
// Each is started as a process of its own, in turn (rounds interleaved, the order rotating),
// with the same hook (windows/FirstPaintHook.cpp), and timed from just before the process is
// started to its first paint having reached the X server ("paint"), and to the first event-loop
// turn in which it is quiet again ("built": for the program, one turn after its deferred
// construction). Peak memory is the process's maximum resident size at that moment.
//
// Run from the build folder on the real xcb platform, with an audio server:
//   xvfb-run -a -s '-screen 0 1024x768x24' bench/bench_startup [ROUNDS]     (default 15)
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

struct Kind {
    const char *name;
    const char *program;
    QStringList arguments;
};

struct Run {
    bool ok = false;
    double paintMs = 0, builtMs = 0, cpuMs = 0, mib = 0;
};

Run runOnce(const Kind &kind)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SPECTRO_BENCH_HOOK"), QStringLiteral("exit"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The program's data lies in the build folder, one above the benchmarks.
    env.insert(QStringLiteral("SPECTROGRAPH_DATA"), QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString program = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kind.program);
    const long long start = monotonicNs();
    p.start(program, kind.arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    const QList<QByteArray> f = p.readAllStandardOutput().trimmed().split(' ');
    if (f.size() != 8 || f[0] != "paint" || f[2] != "built")
        return {};
    Run r;
    r.ok = true;
    r.paintMs = double(f[1].toLongLong() - start) / 1e6;
    r.builtMs = double(f[3].toLongLong() - start) / 1e6;
    r.mib = f[5].toDouble() / 1024.0;
    r.cpuMs = double(f[7].toLongLong()) / 1e6;
    return r;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc >= 2 ? std::max(1, atoi(argv[1])) : 15;
    const Kind kinds[3] = {{"bare", "bench_window_bare", {}},
                           {"floor", "bench_window_bare", {QStringLiteral("--floor")}},
                           {"main", "bench_window_main", {}}};
    // Every figure of every round, by kind; ratios are taken within a round.
    std::vector<double> paint[3], built[3], cpu[3], mib[3];
    std::vector<double> paintToFloor, paintToBare, builtToFloor, builtToBare;
    for (const Kind &k : kinds) // warm the caches once
        runOnce(k);
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        Run r[3];
        for (int j = 0; j < 3; ++j) {
            const int k = (round + j) % 3;
            r[k] = runOnce(kinds[k]);
        }
        if (!r[0].ok || !r[1].ok || !r[2].ok) {
            ++failed;
            continue;
        }
        for (int k = 0; k < 3; ++k) {
            paint[k].push_back(r[k].paintMs);
            built[k].push_back(r[k].builtMs);
            cpu[k].push_back(r[k].cpuMs);
            mib[k].push_back(r[k].mib);
        }
        paintToFloor.push_back(r[2].paintMs / r[1].paintMs);
        paintToBare.push_back(r[2].paintMs / r[0].paintMs);
        builtToFloor.push_back(r[2].builtMs / r[1].builtMs);
        builtToBare.push_back(r[2].builtMs / r[0].builtMs);
    }
    std::printf("start-up, %d interleaved rounds (%d failed), medians\n", int(paint[0].size()), failed);
    std::printf("%-7s %12s %12s %12s %14s\n", "", "paint ms", "built ms", "CPU ms", "peak MiB");
    for (int k = 0; k < 3; ++k)
        std::printf("%-7s %12.1f %12.1f %12.1f %14.1f\n", kinds[k].name, median(paint[k]), median(built[k]),
                    median(cpu[k]), median(mib[k]));
    std::printf("main / floor: first paint %.2f, fully built %.2f\n", median(paintToFloor), median(builtToFloor));
    std::printf("main / bare:  first paint %.2f, fully built %.2f\n", median(paintToBare), median(builtToBare));
    std::printf("peak memory: main - floor %+.1f MiB, main - bare %+.1f MiB\n", median(mib[2]) - median(mib[1]),
                median(mib[2]) - median(mib[0]));
    return failed == rounds ? 1 : 0;
}
