#pragma once
// The electrode panel on a main window with synthetic pictures, for the tests of its wheels.
#include "app/Content.h"
#include "apparatus/ElectrodePanel.h"
#include "apparatus/rules/Electrodes.h"
#include "platform/ImageControl.h"
#include "platform/Messages.h"
#include "platform/Timer.h"
#include "support/Fakes.h"

#include <QImage>
#include <QTest>
#include <algorithm>
#include <deque>
#include <map>
#include <ostream>
#include <stdexcept>

namespace electrode_test {

using apparatus::ElectrodePanel;
using platform::MessageKind;
using platform::MessageRecorder;
using testing_support::ContentFixture;

inline QImage solid(int w, int h, QRgb c)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(c);
    return image;
}

// Nine wheel cells, each with its own colour and a pattern, so no two cells look alike.
inline QImage wheelStrip()
{
    QImage strip(9 * 42, 42, QImage::Format_RGB32);
    for (int x = 0; x < strip.width(); ++x)
        for (int y = 0; y < 42; ++y)
            strip.setPixel(x, y, qRgb(25 * (x / 42) + 10, (x % 42) * 5, y * 5));
    return strip;
}

constexpr QRgb faceColour = qRgb(230, 220, 200), upperTipColour = qRgb(20, 20, 20),
               lowerTipColour = qRgb(240, 240, 240), standColour = qRgb(60, 70, 80),
               housingColour = qRgb(90, 160, 90), lowerHolderColour = qRgb(0, 100, 200);

struct Geometry {
    int upperX, upperY, lowerX, lowerY, lowerZ;
    bool operator==(const Geometry &) const = default;
};

inline void PrintTo(const Geometry &g, std::ostream *os)
{
    *os << "{" << g.upperX << ", " << g.upperY << ", " << g.lowerX << ", " << g.lowerY << ", "
        << g.lowerZ << "}";
}

// The wheels' cells a stand is built with, by wheel number; a wheel not named shows cell 0.
struct WheelCells {
    int b1 = 0, b2 = 0, b3 = 0, b4 = 0, b6 = 0;
    static WheelCells all(int cell) { return {cell, cell, cell, cell, cell}; }
    int &operator[](int wheel)
    {
        switch (wheel) {
        case 1: return b1;
        case 2: return b2;
        case 3: return b3;
        case 4: return b4;
        default: return b6;
        }
    }
};

// How a stand reaches its geometry: a start-up that draws the nearest geometry it can (the
// upper tip 15 to 20 high, both tips and the lower one's depth within ±4, the lower tip at 161)
// and wheel cells chosen so that the turns that follow leave each wheel at its cell.
class StandStartup : public lab::RandomSource {
public:
    StandStartup(const Geometry &target, WheelCells cells)
        : m_start{std::clamp(target.upperX, -4, 4), std::clamp(target.upperY, 15, 20),
                  std::clamp(target.lowerX, -4, 4), 161, std::clamp(target.lowerZ, -4, 4)}
    {
        // Right-button ticks each wheel must take; the left button's count negative.
        const int n3 = target.upperX - m_start.upperX;
        const int n2 = target.lowerY - m_start.lowerY;
        m_ticks = {{1, m_start.upperY + n2 - target.upperY},
                   {2, n2},
                   {3, n3},
                   {4, target.lowerX - m_start.lowerX - n3},
                   {6, target.lowerZ - m_start.lowerZ}};
        const auto startCell = [&](int wheel) {
            const int net = m_ticks[wheel];
            return ((cells[wheel] - net) % apparatus::wheelCells + apparatus::wheelCells) % apparatus::wheelCells;
        };
        // In the start-up's order: the step and Hartmann diaphragms and the grating angle, the
        // five wheels, the electrodes, then the cassette's first place.
        m_values = {1, 1, 0, startCell(1), startCell(2), startCell(3), startCell(4), startCell(6),
                    m_start.upperX, m_start.upperY - 15, m_start.lowerX, m_start.lowerZ, 0};
    }
    void seedFromClock() override {}
    int uniform(int a, int b) override
    {
        if (m_values.empty())
            return a;
        const int v = std::clamp(m_values.front(), a, b);
        m_values.pop_front();
        return v;
    }
    const Geometry &start() const { return m_start; }
    // Turns the wheels through the experiment, a tick at a time and only by ticks that stay in
    // range, until each has taken its ticks.
    void turn(lab::Experiment &e)
    {
        std::map<int, int> left = m_ticks;
        for (int guard = 0; guard < 1000; ++guard) {
            bool moved = false, remaining = false;
            for (auto &[wheel, ticks] : left) {
                if (ticks == 0)
                    continue;
                remaining = true;
                if (e.turnWheel(wheel, ticks > 0 ? 1 : 0) == lab::Experiment::WheelStep::Moved) {
                    ticks += ticks > 0 ? -1 : 1;
                    moved = true;
                }
            }
            if (!remaining)
                return;
            if (!moved)
                break;
        }
        ADD_FAILURE() << "the wheels cannot reach the stand's geometry";
    }

private:
    Geometry m_start;
    std::map<int, int> m_ticks;
    std::deque<int> m_values;
};

// A main window with the panel wired, synthetic pictures and recorded messages; the electrodes
// stand at `at` and the wheels show `cells`, reached by turning the wheels after the start-up.
struct Stand {
    explicit Stand(Geometry at = {0, 18, 0, 161, 0}, WheelCells cells = {})
        : startup(at, cells), f(startup), w(*f.window), panel(w.electrodes()), strip(wheelStrip())
    {
        picture("imgButtonArr").assign(strip);
        picture("imgH").assign(solid(125, 142, faceColour));
        picture("imgUp").assign(solid(10, 15, upperTipColour));
        picture("imgDown").assign(solid(10, 15, lowerTipColour));
        picture("imgBJB01").assign(solid(180, 290, standColour));
        picture("imgBJF21").assign(solid(180, 270, housingColour));
        for (const char *mask : {"imgBJF01", "imgBJF02", "imgBJFF01", "imgBJFF21"}) {
            platform::Bitmap &m = picture(mask);
            m.assign(solid(m.width(), m.height(), qRgb(0, 0, 0)));
        }
        picture("imgBJF11").assign(solid(26, 107, qRgb(250, 0, 0)));
        picture("imgBJF22").assign(solid(26, 107, qRgb(0, 250, 0)));
        picture("imgBJFF11").assign(solid(92, 80, qRgb(200, 100, 0)));
        picture("imgBJFF22").assign(solid(120, 80, lowerHolderColour));
        EXPECT_EQ(geometry(), startup.start()) << "the start-up drew the stand's first geometry";
        startup.turn(w.experiment());
        EXPECT_EQ(geometry(), at) << "the wheels did not bring the electrodes to the stand's geometry";
        for (int wheel : apparatus::wheelNumbers)
            EXPECT_EQ(cell(wheel), cells[wheel]) << "wheel " << wheel;
        panel.paintWheels();
    }
    // A picture of the panel, found by its name.
    platform::Bitmap &picture(const char *name)
    {
        platform::ImageControl *image = testing_support::named<platform::ImageControl>(panel, name);
        if (!image)
            throw std::logic_error(name);
        return image->picture();
    }
    template <typename T = platform::ImageControl>
    T *control(const char *name) const
    {
        return testing_support::named<T>(panel, name);
    }
    Geometry geometry() const
    {
        const auto &s = w.state();
        return {s.upperX, s.upperY, s.lowerX, s.lowerY, s.lowerZ};
    }
    int cell(int wheel) const { return *apparatus::wheelCell(w.state(), wheel); }
    QImage shownCell(int wheel) const { return panel.wheelImage(wheel)->image().copy(0, 0, 42, 42); }
    QImage cellPicture(int c) const { return strip.copy(c * 42, 0, 42, 42); }
    void press(int wheel, Qt::MouseButton b)
    {
        QTest::mousePress(panel.wheelImage(wheel), b, {}, QPoint(20, 20));
    }
    void release(int wheel, Qt::MouseButton b)
    {
        QTest::mouseRelease(panel.wheelImage(wheel), b, {}, QPoint(20, 20));
    }
    void tick() { timer()->fire(); }
    bool turning() const { return panel.wheelTurning(); }
    platform::Timer *timer() const { return control<platform::Timer>("tmrButton"); }
    QImage projection() const { return control("imgHShow")->image(); }
    QImage view() const { return control("imgAdjust")->image(); }
    QRgb projectionAt(int x, int y) const { return projection().pixel(x, y); }
    QRgb viewAt(int x, int y) const { return view().pixel(x, y); }
    // The hint line under the wheels.
    platform::Panel *hintLine() const { return control<platform::Panel>("palTitle04"); }

    MessageRecorder messages;
    StandStartup startup;
    ContentFixture f;
    app::TfrmContent &w;
    ElectrodePanel &panel;
    QImage strip;
};

using Entry = MessageRecorder::Entry;
inline const Entry outOfRange{MessageKind::Plain, QStringLiteral("超过调节范围！")};
inline const Entry levelledBox{MessageKind::Plain, QStringLiteral("调节成功！")};

} // namespace electrode_test
