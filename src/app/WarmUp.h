#pragma once
// The first opening of a panel, a notebook page or a window is slower than every later one: its
// first paint shapes and rasterises the Chinese captions at each font and size, polishes the
// widgets, converts their pixmaps, lays them out, and a window needs its native window made.
// The warm-up pays those costs in the idle time after the start, before the student's first
// click: it paints each hidden tree once into a throwaway image of the window's own pixel format
// (so the same glyph caches fill) and makes the native windows of the windows opened later,
// without showing anything. One tree per turn of the event loop, so that a click waits for one
// tree at most. Nothing a student or a test sees changes: no state, pixels, focus or sound.
//
// The program starts it once its main window is shown; a window built without it (the tests')
// opens each thing cold, as before.
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <vector>

namespace app {

class TfrmContent;

class WarmUp : public QObject {
    Q_OBJECT
public:
    // How long the program must have been left alone: the start-up (the construction after the
    // first paint, the start cue) has gone quiet long before, and a pointer that is moving or a
    // student who is typing is not kept waiting by it.
    static constexpr std::chrono::milliseconds idleTime{200};

    explicit WarmUp(TfrmContent &window);

    // Begins once the main window has painted (at once, if it is complete already) and then no
    // input has come for `idle`, and goes on one tree per event-loop turn. Once.
    void start(std::chrono::milliseconds idle = idleTime);
    bool isFinished() const { return m_finished; }

signals:
    void finished();

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void begin();
    void next();
    // Paints `tree` into a throwaway image unless it is shown (a shown tree is warm already).
    void paint(QWidget *tree);
    void paintReportText();

    TfrmContent &m_window;
    QTimer m_idle;
    std::chrono::milliseconds m_interval{0};
    std::chrono::steady_clock::time_point m_lastInput;
    bool m_started = false, m_firstPaint = false, m_finished = false;
    std::vector<std::function<void()>> m_slices;
    std::size_t m_next = 0;
};

} // namespace app
