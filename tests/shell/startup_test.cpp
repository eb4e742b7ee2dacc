// The main window as the program starts it: the apparatus picture first, the rest of the window
// and the start of the experiment right after the first paint. The rest must start exactly as a
// window built in one go does, and nothing a student does before it is there may be lost.
#include "support/Fakes.h"
#include "support/NamedRows.h"

#include "app/view/HotSpots.h"
#include "media/Res2bmp.h"
#include "plan/Input.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

using app::TfrmContent;
using testing_support::AudioLog;
using testing_support::ContentFixture;
using testing_support::RecordingAudio;

namespace {

// Draws scripted values and notes, at every draw, how many sounds had been played.
class WatchedRandom : public testing_support::ScriptedRandom {
public:
    WatchedRandom(std::deque<int> values, std::shared_ptr<AudioLog> audio)
        : ScriptedRandom(std::move(values)), m_audio(std::move(audio))
    {
    }
    int uniform(int a, int b) override
    {
        soundsAtDraws << int(m_audio->played.size());
        return ScriptedRandom::uniform(a, b);
    }
    QList<int> soundsAtDraws;

private:
    std::shared_ptr<AudioLog> m_audio;
};

const std::deque<int> draws = {8, 12, 50, 1, 2, 3, 4, 5, -2, 3, 1, -1, 6, 17, 4};

// A window made the way the program makes it: nothing completes it but what happens to it.
struct StartingWindow {
    StartingWindow() : random(draws, audio)
    {
        app::ContentOptions options;
        options.random = &random;
        options.audio = std::make_unique<RecordingAudio>(audio);
        options.reportProgram = QStringLiteral("no-such-folder/REPORT.EXE");
        window = std::make_unique<TfrmContent>(std::move(options));
    }
    std::shared_ptr<AudioLog> audio = std::make_shared<AudioLog>();
    WatchedRandom random;
    std::unique_ptr<TfrmContent> window;
};

QStringList imagePlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList out;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains("/imageformats/"))
            out << QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1));
    out.removeDuplicates();
    return out;
}

} // namespace

TEST(DeferredStart, TheFirstPaintShowsTheFinishedPictureAndTheRestFollowsInTheStartOrder)
{
    StartingWindow s;
    TfrmContent &w = *s.window;
    EXPECT_FALSE(w.isComplete());
    EXPECT_EQ(w.pmCon, nullptr) << "the menu is not built yet";
    EXPECT_TRUE(s.random.ranges.isEmpty()) << "nothing drawn before the first paint";

    // The same experiment built in one go, shown too.
    testing_support::ScriptedRandom script(draws);
    ContentFixture f(script);
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    EXPECT_EQ(w.imgShow->image(), f.window->imgShow->image()) << "the first paint shows the finished picture";

    w.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isComplete(); }, 5000)) << "completed after the first paint";
    EXPECT_EQ(s.random.ranges, script.ranges) << "the same draws in the same order";
    EXPECT_EQ(s.random.soundsAtDraws, QList<int>(int(draws.size()), 0)) << "the greeting comes after every draw";
    EXPECT_EQ(s.audio->played, QStringList{QStringLiteral("sound/start.wav")});
    const lab::ExperimentState &a = w.state(), &b = f.window->state();
    EXPECT_EQ(a.glCell, b.glCell);
    EXPECT_EQ(a.hdmCell, b.hdmCell);
    EXPECT_EQ(a.hdmBandTop, b.hdmBandTop);
    EXPECT_EQ(a.gratingCount, b.gratingCount);
    EXPECT_EQ(a.muWindowX, b.muWindowX);
    EXPECT_EQ(a.plateShift, b.plateShift);
    EXPECT_EQ(a.upperY, b.upperY);
    EXPECT_EQ(a.lowerZ, b.lowerZ);
    EXPECT_EQ(a.plan[0], b.plan[0]);
    EXPECT_EQ(w.picture().hotRect[7], f.window->picture().hotRect[7]);
    EXPECT_EQ(w.picture().pictureOrigin, f.window->picture().pictureOrigin);
    const auto plateShown = [](TfrmContent &window) {
        auto *shown = testing_support::named<platform::ImageControl>(window.camera(), "imgMuShowd");
        return shown ? shown->image() : QImage();
    };
    EXPECT_FALSE(plateShown(w).isNull());
    EXPECT_EQ(plateShown(w), plateShown(*f.window)) << "the plate is shown";
    EXPECT_EQ(w.electrodes().wheelImage(6)->image(), f.window->electrodes().wheelImage(6)->image());

    // The step dialog is made when it is first needed, with the choices drawn at the start.
    const auto dialogs = [] {
        int n = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            n += top->objectName() == QLatin1String("frmInput");
        return n;
    };
    EXPECT_EQ(dialogs(), 0);
    ASSERT_NE(w.input(), nullptr);
    EXPECT_EQ(w.input()->cbHDM->currentIndex(), f.window->input()->cbHDM->currentIndex());
    EXPECT_EQ(w.input()->cbLv->currentIndex(), f.window->input()->cbLv->currentIndex());
    EXPECT_EQ(s.random.ranges, script.ranges) << "and draws nothing more";
}

// The apparatus picture the first paint drew is the finished one: completing the window neither
// loads it again nor draws it again.
TEST(DeferredStart, CompletingKeepsThePictureOfTheFirstPaint)
{
    StartingWindow s;
    TfrmContent &w = *s.window;
    ASSERT_FALSE(w.isComplete());
    const std::uint64_t apparatus = w.picture().apparatusBitmap.changes();
    const std::uint64_t picture = w.imgShow->picture().changes();
    ASSERT_FALSE(w.picture().apparatusBitmap.isEmpty());
    w.finishConstruction();
    EXPECT_EQ(w.picture().apparatusBitmap.changes(), apparatus) << "the apparatus was loaded again";
    EXPECT_EQ(w.imgShow->picture().changes(), picture) << "the picture was drawn again";
}

struct EarlyInput : testing_support::NamedRow {
    std::function<void(TfrmContent &)> act;
    std::function<bool(TfrmContent &)> handled;
};

class InputBeforeTheRest : public ::testing::TestWithParam<EarlyInput> {};

// Input that reaches the window before the rest of it is built completes it first, and is then
// handled as it would have been.
TEST_P(InputBeforeTheRest, IsHandledOnceTheWindowIsComplete)
{
    StartingWindow s;
    TfrmContent &w = *s.window;
    w.show();
    ASSERT_FALSE(w.isComplete());
    GetParam().act(w);
    EXPECT_TRUE(w.isComplete());
    EXPECT_TRUE(GetParam().handled(w));
    if (w.pmCon)
        w.pmCon->close();
}

// A point over the camera's hot spot, as the window will set the hot spots up from the library.
QPoint overTheCamera()
{
    media::TRes2Bmp loader;
    loader.UseLibrary(QStringLiteral("vlres.dll"));
    lab::Indexed<lab::Rect16, 1, 7> rects{};
    for (int i = 1; i <= view::hotSpotCount; ++i) {
        platform::Bitmap mask;
        loader.LoadToBitmap(mask, QStringLiteral("mask0%1").arg(i));
        rects[i] = view::hotRectFor(i, view::pictureOrigin, mask.width(), mask.height());
    }
    return view::pointOn(rects, view::plateCamera).value_or(QPoint(-1, -1));
}

void send(QWidget *to, QEvent::Type type, QPoint at, Qt::MouseButton button)
{
    QMouseEvent e(type, at, to->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button,
                  type == QEvent::MouseButtonPress ? button : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(to, &e);
}

INSTANTIATE_TEST_SUITE_P(
    DeferredStart, InputBeforeTheRest,
    ::testing::Values(
        EarlyInput{{"AMoveHighlightsTheHotSpot"},
                   [](TfrmContent &w) { send(w.imgShow, QEvent::MouseMove, overTheCamera(), Qt::NoButton); },
                   [](TfrmContent &w) { return w.picture().hotSpot == view::plateCamera; }},
        EarlyInput{{"AClickOpensThePanel"},
                   [](TfrmContent &w) {
                       send(w.imgShow, QEvent::MouseMove, overTheCamera(), Qt::NoButton);
                       send(w.imgShow, QEvent::MouseButtonPress, overTheCamera(), Qt::LeftButton);
                       send(w.imgShow, QEvent::MouseButtonRelease, overTheCamera(), Qt::LeftButton);
                   },
                   [](TfrmContent &w) { return w.camera().isVisible(); }},
        EarlyInput{{"TheRightButtonOpensTheMenu"},
                   [](TfrmContent &w) { send(w.imgShow, QEvent::MouseButtonPress, {20, 20}, Qt::RightButton); },
                   [](TfrmContent &w) { return w.pmCon && w.pmCon->isVisible(); }},
        EarlyInput{{"AKeyReachesTheCompleteWindow"},
                   [](TfrmContent &w) { QTest::keyClick(&w, Qt::Key_Space); },
                   [](TfrmContent &w) { return w.DanHint1 != nullptr; }}),
    testing_support::RowName{});

// Every picture of the program is read in its own format: no image reader is probed for one.
TEST(DeferredStart, NoImageReaderIsAskedForAPicture)
{
    const QStringList before = imagePlugins();
    StartingWindow s;
    s.window->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.window->isComplete(); }, 5000));
    ASSERT_TRUE(platform::hasScreenCursor(int(platform::ScreenCursor::Hand)));
    EXPECT_EQ(imagePlugins(), before);
}

// A screen reader asks for the window and its picture as soon as they are shown, before the
// window is complete; what it is told after completion must be the finished window's.
TEST(DeferredStart, WhatAScreenReaderAskedEarlyIsToldAgainOnceComplete)
{
    StartingWindow s;
    TfrmContent &w = *s.window;
    QAccessibleInterface *early = QAccessible::queryAccessibleInterface(w.imgShow);
    ASSERT_NE(early, nullptr);
    ASSERT_EQ(early->childCount(), 0) << "no parts before the hot spots are known";
    ASSERT_NE(QAccessible::queryAccessibleInterface(&w), nullptr);
    ASSERT_FALSE(w.isComplete());

    w.finishConstruction();
    QAccessibleInterface *picture = QAccessible::queryAccessibleInterface(w.imgShow);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::List);
    ASSERT_EQ(picture->childCount(), view::hotSpotCount);
    for (int n = 0; n < view::hotSpotCount; ++n)
        EXPECT_NE(picture->child(n), nullptr) << n;
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("摄谱仪装置图"));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&w)->role(), QAccessible::Window);
}
