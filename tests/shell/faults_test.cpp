// The program starts and works without its bitmap library, its sounds or an audio device.
#include "app/view/HotSpots.h"
#include "platform/Messages.h"
#include "support/Fakes.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace app;
using namespace lab;
using testing_support::ContentFixture;

namespace {

// A library path that leads nowhere has to leave the bitmaps empty while the window still comes
// up.
TEST(Faults, WithoutTheBitmapLibraryTheWindowStartsAndNoHotSpotCanBeHit)
{
    platform::MessageRecorder messages;
    ContentFixture f(7, true, QStringLiteral("missing/vlres.dll"));
    TfrmContent &w = *f.window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_TRUE(w.picture().apparatusBitmap.isEmpty());
    auto *camera = testing_support::named<platform::ImageControl>(w.camera(), "imgGP");
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->picture().isEmpty());
    // Samples the 632 x 472 picture every 7 pixels, 91 x 68 points; ASSERT stops at the first hit.
    for (int x = 0; x < 632; x += 7)
        for (int y = 0; y < 472; y += 7)
            ASSERT_EQ(view::hitTest(w.picture().hotRect, x, y), 0) << x << "," << y;
    // The click handler takes no position, so the move to 150, 250 comes first.
    w.imgShowMouseMove(150, 250);
    w.imgShowClick();
    EXPECT_EQ(platform::pixelColor(w.imgShow->image(), 150, 250), platform::clLightBlue);
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST(Faults, MissingSoundFilesAndNoDeviceAreSilentWithoutMessages)
{
    platform::MessageRecorder messages;
    {
        ContentFixture f(7, true);
        // Set before show(), since the first show asks for start.wav and N1Click for target.wav.
        f.audio->failingFiles = {QStringLiteral("sound/start.wav"), QStringLiteral("sound/target.wav")};
        f.window->show();
        f.window->N1Click();
        EXPECT_TRUE(f.audio->played.isEmpty());
        // The cue number is recorded even though its file could not be played.
        EXPECT_EQ(f.window->services().player().lastCue, 100);
    }
    {
        ContentFixture f(7, false);
        f.window->show();
        f.window->N1Click();
        // Without a device not even an attempt to open a file is logged.
        EXPECT_TRUE(f.audio->opened.isEmpty());
    }
    EXPECT_TRUE(messages.entries().isEmpty());
}

} // namespace
