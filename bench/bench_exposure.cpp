// The cost of an exposure: one stopwatch step (the strokes of a whole line table and the copy of
// the plate into the observation window), one tick of the stopwatch with everything it does,
// and the wall time of a whole 60 s planned exposure on the real timer against its nominal
// 721 steps of 20 ms (the last picture at step 720, 14.40 s; the end at step 721, 14.42 s).
//
//   bench_exposure [--exposures=N] [benchmark flags]     N whole exposures (default 1, 0: none)
#include "Levelling.h"
#include "app/Content.h"
#include "apparatus/GratingPanel.h"
#include "apparatus/HartmannPanel.h"
#include "apparatus/StepDiaphragmPanel.h"
#include "apparatus/rules/Diaphragms.h"
#include "experiment/Experiment.h"
#include "kit/Eleclock.h"
#include "photographing/CameraPanel.h"
#include "photographing/Rec.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// A main window with the camera shown and the apparatus agreeing with a one-step plan: the iron
// spectrum through A10 at 80.0°, every line of the table drawn, the longest strokes.
struct Window {
    explicit Window(const char *seconds)
    {
        app::ContentOptions options;
        options.record = &record;
        window = std::make_unique<app::TfrmContent>(std::move(options));
        window->show();
        photographing::CameraPanel &cam = window->camera();
        cam.move(100, 50);
        cam.show();
        lab::Experiment &e = window->experiment();
        e.startAdd();
        e.writeStep({QStringLiteral("铁谱"), QStringLiteral("A10"), QStringLiteral("无滤色镜"), QStringLiteral("80"),
                     QString::fromLatin1(seconds)},
                    QStringLiteral("80"));
        e.finishAdd(true);
        if (!bench_support::levelElectrodes(e))
            std::printf("the electrodes did not come level\n");
        window->stepDiaphragm().setCell(apparatus::correctStepDiaphragm);
        e.setStepDiaphragm(apparatus::correctStepDiaphragm);
        window->hartmann().setCell(17);
        window->hartmann().selectHartmann(17);
        window->grating().setGratingAngle(800, true);
        e.chooseSpectrum(1);
        if (e.checkStart() != photographing::Refusal::None)
            std::printf("Start is refused: cue %d\n", int(e.checkStart()));
        QApplication::processEvents();
    }
    photographing::CameraPanel &camera() { return window->camera(); }
    lab::Experiment &experiment() { return window->experiment(); }
    kit::TClock &clock() { return *camera().findChild<kit::TClock *>(QStringLiteral("clock")); }
    photographing::TfrmRecord record;
    std::unique_ptr<app::TfrmContent> window;
};

// Drawing step: 22 strokes of 35 px and the copy of the plate, as a stopwatch step of a running
// exposure draws them (at ratios 0 to 1 of the planned 900 s, over and over).
void StopwatchStep(benchmark::State &state)
{
    Window w("900");
    photographing::CameraPanel &cam = w.camera();
    lab::Experiment &e = w.experiment();
    e.beginExposure();
    int elapsed = 0;
    for (auto _ : state) {
        elapsed = elapsed >= 900 * 100 ? 0 : elapsed + 90;
        if (e.exposureStep(elapsed) != lab::Experiment::StepOutcome::Drawn) {
            state.SkipWithError("the exposure drew nothing");
            break;
        }
        cam.showPlate();
    }
    QApplication::processEvents();
}
BENCHMARK(StopwatchStep)->Unit(benchmark::kMicrosecond);

// One tick as the timer runs it: counting, the display's repaint request, the step handler.
void ClockTick(benchmark::State &state)
{
    Window w("900");
    photographing::CameraPanel &cam = w.camera();
    cam.anOnClick();
    cam.anSwitchClick();
    int n = 0;
    for (auto _ : state) {
        w.clock().tickTimer().fire();
        if (++n == 6000) { // 500 s: start the count again before the planned time runs out
            n = 0;
            w.clock().reset();
        }
    }
    QApplication::processEvents();
}
BENCHMARK(ClockTick)->Unit(benchmark::kMicrosecond);

// A whole 60 s exposure on the real timer, the event loop painting the panel as it goes.
void wholeExposure(int run)
{
    Window w("60");
    photographing::CameraPanel &cam = w.camera();
    QElapsedTimer clock;
    std::vector<qint64> steps; // ns since Start
    steps.reserve(800);
    kit::TClock &stopwatch = w.clock();
    const kit::TTurnEvent handler = stopwatch.OnTimer;
    stopwatch.OnTimer = [&](QObject *sender) {
        steps.push_back(clock.nsecsElapsed());
        handler(sender);
    };
    QEventLoop loop;
    lab::Experiment &e = w.experiment();
    QObject::connect(&e, &lab::Experiment::changed, &loop, [&](lab::Experiment::Aspects what) {
        if ((what & lab::Experiment::Exposure) && !e.exposing() && !e.state().exposureLog.empty())
            loop.quit();
    });
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    cam.anOnClick();
    clock.start();
    cam.anSwitchClick();
    loop.exec();
    const double end = clock.nsecsElapsed() / 1e9;
    if (steps.size() < 721) {
        std::printf("exposure %d: only %zu steps before the guard stopped it\n", run, steps.size());
        return;
    }
    const double lastPicture = steps[719] / 1e9;
    qint64 worst = 0, previous = 0;
    int late = 0;
    for (qint64 t : steps) {
        worst = std::max(worst, t - previous);
        late += t - previous > 25'000'000;
        previous = t;
    }
    std::printf("exposure %d: last picture (step 720) at %.3f s (nominal 14.400, %+.2f %%), "
                "end (step %zu) at %.3f s (nominal 14.420, %+.2f %%); widest step %.1f ms, "
                "%d steps over 25 ms\n",
                run, lastPicture, (lastPicture / 14.4 - 1) * 100, steps.size(), end,
                (end / 14.42 - 1) * 100, worst / 1e6, late);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int exposures = 1;
    std::vector<char *> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--exposures=", 12) == 0)
            exposures = std::atoi(argv[i] + 12);
        else
            rest.push_back(argv[i]);
    }
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    int restCount = int(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    for (int run = 1; run <= exposures; ++run)
        wholeExposure(run);
    return 0;
}
