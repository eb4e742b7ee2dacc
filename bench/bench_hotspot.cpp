// The cost of one mouse move over the apparatus picture: a move within a hot spot (its highlight
// stands already), and a move from one hot spot onto another (restoring the previous highlight,
// drawing the new one, the discharge tube and the caption).
#include "app/Content.h"
#include "app/view/HotSpots.h"
#include "photographing/CameraPanel.h"
#include "photographing/Rec.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct Window {
    Window()
    {
        app::ContentOptions options;
        options.record = &record;
        window = std::make_unique<app::TfrmContent>(std::move(options));
        window->finishConstruction(); // the hot spots are known from here on
        window->experiment().chooseSpectrum(0); // the tube is drawn too
    }
    // A point the hit test gives to hot spot i.
    QPoint on(int i) const
    {
        const std::optional<QPoint> p = view::pointOn(window->picture().hotRect, i);
        return p ? *p : QPoint(-1, -1);
    }
    photographing::TfrmRecord record;
    std::unique_ptr<app::TfrmContent> window;
};

// Moves to and fro by a pixel inside hot spot i: its highlight stands, nothing is drawn again.
void MoveOverHotSpot(benchmark::State &state)
{
    Window w;
    const lab::Rect16 r = w.window->picture().hotRect[int(state.range(0))];
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    int dx = 0;
    for (auto _ : state) {
        w.window->imgShowMouseMove(x + (dx ^= 1), y);
        benchmark::DoNotOptimize(w.window->picture().hotSpot);
    }
    if (w.window->picture().hotSpot != state.range(0))
        state.SkipWithError("the move did not reach the hot spot");
}
BENCHMARK(MoveOverHotSpot)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

// Moves onto hot spot i and onto the one before it in turn; each move replaces a highlight.
void MoveBetweenHotSpots(benchmark::State &state)
{
    Window w;
    const int i = int(state.range(0)), other = i == 1 ? view::hotSpotCount : i - 1;
    const QPoint a = w.on(i), b = w.on(other);
    bool atA = false;
    for (auto _ : state) {
        atA = !atA;
        const QPoint p = atA ? a : b;
        w.window->imgShowMouseMove(p.x(), p.y());
        benchmark::DoNotOptimize(w.window->picture().hotSpot);
    }
    if (w.window->picture().hotSpot != (atA ? i : other))
        state.SkipWithError("the move did not reach the hot spot");
}
BENCHMARK(MoveBetweenHotSpots)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

void MoveOverNothing(benchmark::State &state)
{
    Window w;
    for (auto _ : state)
        w.window->imgShowMouseMove(5, 5);
}
BENCHMARK(MoveOverNothing)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
