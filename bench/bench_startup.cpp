// Start-up cost of the main window against a bare frameless 640 × 480 Qt window.
// The parent starts both kinds of child in turn, times each from process start to the first
// paint of its window, and reads each child's peak memory. Run from the build folder.
#include "app/Content.h"
#include "photographing/Rec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Reports the first paint of a window and ends the run.
class FirstPaint : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (e->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, [] {
                std::printf("painted %ld\n", peakKiB());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, e);
    }

private:
    bool m_done = false;
};

class Bare : public QWidget {
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::gray); }
};

int child(int argc, char **argv, bool full)
{
    QApplication app(argc, argv);
    FirstPaint watch;
    if (full) {
        photographing::TfrmRecord record;
        app::ContentOptions options;
        options.record = &record;
        app::TfrmContent window(std::move(options));
        window.imgShow->installEventFilter(&watch);
        window.show();
        return app.exec();
    }
    Bare window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.setFixedSize(640, 480);
    window.installEventFilter(&watch);
    window.show();
    return app.exec();
}

struct Run {
    double ms;
    long kib;
};

Run runChild(const QString &self, const char *kind)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(self, {QStringLiteral("--child"), QLatin1String(kind)});
    p.waitForStarted();
    QByteArray out;
    while (!out.contains('\n') && p.waitForReadyRead(20000))
        out += p.readAllStandardOutput();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    p.waitForFinished(20000);
    const QList<QByteArray> parts = out.trimmed().split(' ');
    return {ms, parts.size() == 2 ? parts[1].toLong() : -1};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && QByteArray(argv[1]) == "--child")
        return child(argc, argv, QByteArray(argv[2]) == "main");

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const int rounds = argc >= 2 ? std::max(1, atoi(argv[1])) : 15;
    std::vector<double> mainMs, bareMs;
    long mainKiB = 0, bareKiB = 0;
    runChild(self, "bare"); // warm the caches once
    runChild(self, "main");
    for (int i = 0; i < rounds; ++i) {
        const Run b = runChild(self, "bare");
        const Run m = runChild(self, "main");
        bareMs.push_back(b.ms);
        mainMs.push_back(m.ms);
        bareKiB = std::max(bareKiB, b.kib);
        mainKiB = std::max(mainKiB, m.kib);
    }
    const double mMain = median(mainMs), mBare = median(bareMs);
    std::printf("platform: %s, rounds: %d\n", qgetenv("QT_QPA_PLATFORM").constData(), rounds);
    std::printf("start to first paint, median: main window %.1f ms, bare window %.1f ms, ratio %.2f\n", mMain,
                mBare, mMain / mBare);
    std::printf("peak memory: main window %.1f MiB, bare window %.1f MiB, difference %.1f MiB\n",
                mainKiB / 1024.0, bareKiB / 1024.0, (mainKiB - bareKiB) / 1024.0);
    return 0;
}
