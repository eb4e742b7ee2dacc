// The cost of one mouse move over a hot spot of the apparatus picture: restoring the previous
// highlight, drawing the new one, the discharge tube and the caption.
#include "app/Content.h"
#include "photographing/CameraPanel.h"
#include "photographing/Rec.h"

#include <QApplication>
#include <QComboBox>
#include <benchmark/benchmark.h>

namespace {

struct Window {
    Window()
    {
        app::ContentOptions options;
        options.record = &record;
        window = std::make_unique<app::TfrmContent>(std::move(options));
        window->camera().cbPu->setCurrentIndex(0); // the tube is drawn too
    }
    photographing::TfrmRecord record;
    std::unique_ptr<app::TfrmContent> window;
};

void MoveOverHotSpot(benchmark::State &state)
{
    Window w;
    const lab::Rect16 r = w.window->state.hotRect[int(state.range(0))];
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    int dx = 0;
    for (auto _ : state) {
        w.window->imgShowMouseMove(x + (dx ^= 1), y);
        benchmark::DoNotOptimize(w.window->state.hotSpot);
    }
}
BENCHMARK(MoveOverHotSpot)->DenseRange(1, 7)->Unit(benchmark::kMicrosecond);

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
