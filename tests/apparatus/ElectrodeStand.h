#pragma once
// The electrode panel on a main window with synthetic pictures, for the tests of its wheels.
#include "app/Content.h"
#include "apparatus/ElectrodePanel.h"
#include "apparatus/rules/Electrodes.h"
#include "platform/Messages.h"
#include "support/Fakes.h"

#include <QImage>
#include <QTest>
#include <ostream>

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

// A main window with the panel wired, synthetic pictures and recorded messages.
struct Stand {
    Stand() : w(*f.window), panel(w.electrodes()), strip(wheelStrip())
    {
        w.electrodes().imgButtonArr->picture().assign(strip);
        w.electrodes().imgH->picture().assign(solid(125, 142, faceColour));
        w.electrodes().imgUp->picture().assign(solid(10, 15, upperTipColour));
        w.electrodes().imgDown->picture().assign(solid(10, 15, lowerTipColour));
        w.electrodes().imgBJB01->picture().assign(solid(180, 290, standColour));
        w.electrodes().imgBJF21->picture().assign(solid(180, 270, housingColour));
        for (platform::ImageControl *mask : {w.electrodes().imgBJF01, w.electrodes().imgBJF02, w.electrodes().imgBJFF01, w.electrodes().imgBJFF21})
            mask->picture().assign(solid(mask->image().width(), mask->image().height(), qRgb(0, 0, 0)));
        w.electrodes().imgBJF11->picture().assign(solid(26, 107, qRgb(250, 0, 0)));
        w.electrodes().imgBJF22->picture().assign(solid(26, 107, qRgb(0, 250, 0)));
        w.electrodes().imgBJFF11->picture().assign(solid(92, 80, qRgb(200, 100, 0)));
        w.electrodes().imgBJFF22->picture().assign(solid(120, 80, lowerHolderColour));
    }
    void place(const Geometry &g)
    {
        w.state.upperX = std::int16_t(g.upperX);
        w.state.upperY = std::int16_t(g.upperY);
        w.state.lowerX = std::int16_t(g.lowerX);
        w.state.lowerY = std::int16_t(g.lowerY);
        w.state.lowerZ = std::int16_t(g.lowerZ);
    }
    Geometry geometry() const
    {
        const auto &s = w.state;
        return {s.upperX, s.upperY, s.lowerX, s.lowerY, s.lowerZ};
    }
    std::int16_t &cell(int wheel) { return *apparatus::wheelCell(w.state, wheel); }
    void showCell(int wheel, int c)
    {
        cell(wheel) = std::int16_t(c);
        w.electrodes().updateButton(panel.wheelImage(wheel), c);
    }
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
    void tick() { w.electrodes().tmrButton->fire(); }
    bool turning() const { return w.electrodes().tmrButton->enabled(); }
    QRgb projectionAt(int x, int y) const { return w.electrodes().imgHShow->image().pixel(x, y); }

    MessageRecorder messages;
    ContentFixture f;
    app::TfrmContent &w;
    ElectrodePanel &panel;
    QImage strip;
};

using Entry = MessageRecorder::Entry;
inline const Entry outOfRange{MessageKind::Plain, QStringLiteral("超过调节范围！")};
inline const Entry levelledBox{MessageKind::Plain, QStringLiteral("调节成功！")};

} // namespace electrode_test
