// The camera's exposure lamp: lit exactly while an exposure runs, dark before it starts, after
// it ends by itself, and after Reset or the power interrupts it; a refused Start leaves it dark.
// The lamp shows the lit picture with its glow, and a screen reader reads 曝光指示：亮 or 灭.
#include "CameraSupport.h"
#include "kit/Accessible.h"
#include "platform/Pictures.h"

#include <QAccessible>
#include <gtest/gtest.h>

using namespace phototest;

namespace {

struct Lamp : Camera {
    Lamp()
    {
        lamp = testing_support::named<platform::ImageControl>(cam, "imgLamp");
        const QImage strip = platform::layoutPicture(QStringLiteral("imgLamp"));
        dark = strip.copy(0, 0, 32, 32);
        lit = strip.copy(32, 0, 32, 32);
    }
    QString name() const { return QAccessible::queryAccessibleInterface(lamp)->text(QAccessible::Name); }
    // What the lamp shows: "lit", "dark", or "other" for a picture that is neither.
    std::string shown() const
    {
        const QImage now = lamp->image().convertToFormat(QImage::Format_RGB32);
        if (now == lit)
            return "lit";
        if (now == dark)
            return "dark";
        return "other";
    }
    // The lamp agrees with the exposure, in its picture, its flag and its name.
    void expectLit(bool on, const char *when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(e.exposing(), on);
        EXPECT_EQ(cam.lampLit(), on);
        EXPECT_EQ(shown(), on ? "lit" : "dark");
        EXPECT_EQ(name(), on ? QStringLiteral("曝光指示：亮") : QStringLiteral("曝光指示：灭"));
    }
    platform::ImageControl *lamp = nullptr;
    QImage dark, lit;
};

const Step step{"铁谱", "B3", "BB6(4000至10000)", "80", "60"};

TEST(ExposureLamp, TheLitPictureGlowsAndTheDarkOneDoesNot)
{
    Lamp t;
    ASSERT_FALSE(t.lit.isNull());
    // The middle of the glass: near white when lit, a dark red when not; and the glow reddens
    // the camera back around the bezel.
    const QColor litCentre = t.lit.pixelColor(15, 15), darkCentre = t.dark.pixelColor(15, 15);
    EXPECT_GT(litCentre.lightness(), 180);
    EXPECT_LT(darkCentre.lightness(), 90);
    const QColor litEdge = t.lit.pixelColor(28, 16), darkEdge = t.dark.pixelColor(28, 16);
    EXPECT_GT(litEdge.red() - litEdge.blue(), darkEdge.red() - darkEdge.blue() + 40);
    // Where the lamp sits, the camera's own picture shows the dark lamp, so that nothing jumps
    // when the panel first draws it.
    EXPECT_EQ(t.imgGP->image().copy(404, 17, 32, 32).convertToFormat(QImage::Format_RGB32), t.dark);
    EXPECT_EQ(t.lamp->geometry(), QRect(t.imgGP->geometry().topLeft() + QPoint(404, 17), QSize(32, 32)));
}

TEST(ExposureLamp, LitExactlyWhileTheExposureRunsToItsEnd)
{
    Lamp t;
    t.expectLit(false, "at start");
    t.readyToExpose(step);
    t.expectLit(false, "switched on");
    t.press(t.anSwitch);
    t.expectLit(true, "started");
    t.tick();
    t.tick();
    t.expectLit(true, "running");
    t.tickToEnd(60 * 12 + 2);
    t.expectLit(false, "ended by itself");
}

struct Interruption : Case {
    void (*stop)(Lamp &);
};

class LampInterrupted : public ::testing::TestWithParam<Interruption> {};

TEST_P(LampInterrupted, GoesDarkWhenTheExposureIsStopped)
{
    Lamp t;
    t.readyToExpose(step);
    t.press(t.anSwitch);
    t.tick();
    t.expectLit(true, "running");
    QList<QObject *> told;
    const kit::accessible::Observer previous =
        kit::accessible::setObserver([&](QObject *o, QAccessible::Event e, int) {
            if (e == QAccessible::NameChanged)
                told << o;
        });
    GetParam().stop(t);
    kit::accessible::setObserver(previous);
    t.expectLit(false, "stopped");
    EXPECT_TRUE(told.contains(t.lamp));
}

INSTANTIATE_TEST_SUITE_P(
    Camera, LampInterrupted,
    ::testing::Values(Interruption{{"Reset"}, [](Lamp &t) { t.press(t.anClear); }},
                      Interruption{{"PowerOff"}, [](Lamp &t) { t.press(t.anOn); }}),
    CaseName());

TEST(ExposureLamp, ARefusedStartLeavesItDark)
{
    Lamp t;
    t.readyToExpose(step);
    t.e.turnWheel(6, 1); // the electrodes no longer level
    t.press(t.anSwitch);
    EXPECT_FALSE(t.messages.entries().isEmpty());
    t.expectLit(false, "refused");
}

} // namespace
