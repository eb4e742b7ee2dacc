// The main window: its shape, its floating panels, its first show and its menu commands.
#include "app/Intro.h"
#include "photographing/Rec.h"
#include "platform/Messages.h"
#include "support/Fakes.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace app;
using namespace lab;
using testing_support::ContentFixture;
using testing_support::ModalScript;
using testing_support::named;

namespace {

TEST(MainWindow, IsABorderless640By480WindowCentredOnTheScreen)
{
    ContentFixture f;
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    EXPECT_EQ(f.window->size(), QSize(640, 480));
    EXPECT_TRUE(f.window->windowFlags() & Qt::FramelessWindowHint);
    const QRect screen = f.window->screen()->geometry();
    // The size is checked above, so equal centres are enough to fix the position.
    EXPECT_EQ(f.window->geometry().center(), QRect(screen.x() + (screen.width() - 640) / 2,
                                                   screen.y() + (screen.height() - 480) / 2, 640, 480)
                                                 .center());
    // A margin of 4 pixels is left on each side: 4 + 632 + 4 = 640 and 4 + 472 + 4 = 480.
    EXPECT_EQ(f.window->imgShow->geometry(), QRect(4, 4, 632, 472));
}

TEST(MainWindow, FloatingPanelsAreHiddenAtTheirDesignPlacesInStackingOrder)
{
    ContentFixture f;
    TfrmContent &w = *f.window;
    // Places are relative to the main window and may reach beyond it: the camera starts 30 pixels
    // above the top edge, and its right edge, 192 + 474 = 666, lies past the width of 640.
    const struct {
        QWidget *panel;
        QRect geometry;
    } rows[] = {{&w.stepDiaphragm(), {200, -40, 207, 235}},  {&w.grating(), {32, 30, 405, 258}},
                {&w.hartmann(), {200, 0, 183, 240}},   {&w.electrodes(), {74, 24, 365, 318}},
                {&w.notebook(), {10, 0, 530, 260}},   {&w.camera(), {192, -30, 474, 374}}};
    int lastIndex = -1;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.panel->objectName().toStdString());
        EXPECT_TRUE(row.panel->isHidden());
        EXPECT_EQ(row.panel->geometry(), row.geometry);
        // Qt keeps child widgets in stacking order, so a growing index means a higher panel. A
        // panel that is not a direct child gives -1 and fails as well, since lastIndex starts
        // there.
        const int index = int(w.children().indexOf(row.panel));
        EXPECT_GT(index, lastIndex) << "stacking order, bottom to top";
        lastIndex = index;
    }
}

TEST(MainWindow, PopupMenuHoldsTheSevenItemsInOrder)
{
    ContentFixture f;
    QStringList captions;
    // A separator is entered as "-", so its place among the items is checked too; it counts as one
    // of the seven.
    for (QAction *a : f.window->pmCon->actions())
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(captions, (QStringList{"实 验 简 介", "三透镜系统", "实 验 原 理", "摄 谱 计 划", "实验报告", "-",
                                     "退 出 实 验"}));
    EXPECT_EQ(f.window->imgShow->popupMenu(), f.window->pmCon);
}

// With the cassette at p the black plate lands at y 5 * (p - 4); rows above it stay white.
TEST(MainWindow, FirstShowCopiesTheBlackPlateAndSpeaksTheGreeting)
{
    for (std::uint32_t seed : {1u, 5u, 9u, 21u}) {
        ContentFixture f(seed);
        TfrmContent &w = *f.window;
        // The shift is read from the state and not assumed for a seed, so the expected rows follow
        // whatever start position the seed leads to.
        const int top = 5 * (w.state().plateShift - 4);
        SCOPED_TRACE(w.state().plateShift);
        f.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
        auto *shown = named<platform::ImageControl>(w.camera(), "imgMuShowd");
        ASSERT_NE(shown, nullptr);
        const QImage &window = shown->image();
        for (int y = 0; y < window.height(); ++y) {
            // The plate is 90 rows tall. A shift of 6 gives top 10, so rows 10 to 99 must be black
            // and the others white; column 200 stands for the whole row.
            const bool onPlate = y >= top && y < top + 90;
            EXPECT_EQ(platform::pixelColor(window, 200, y), onPlate ? platform::clBlack : platform::clWhite) << y;
        }
        EXPECT_EQ(f.audio->played, QStringList{QStringLiteral("sound/start.wav")});
        EXPECT_EQ(w.services().player().lastCue, 101);
        // Hiding and showing again brings a second show event. The opened list is counted here, so
        // even an attempt to play the greeting again would be seen.
        w.hide();
        w.show();
        EXPECT_EQ(f.audio->opened.size(), 1) << "only the first show greets";
    }
}

TEST(Commands, PlanCommandPlacesThePanelAndNarratesOnlyOnThePurposePage)
{
    ContentFixture f;
    TfrmContent &w = *f.window;
    w.show();
    // Moved away first, so that arriving at 50, 100 can only be the work of the command.
    w.notebook().move(300, 20);
    w.N1Click();
    EXPECT_TRUE(w.notebook().isVisible());
    EXPECT_EQ(w.notebook().pos(), QPoint(50, 100));
    EXPECT_EQ(f.audio->played.last(), QStringLiteral("sound/target.wav"));
    const int played = int(f.audio->played.size());

    w.notebook().move(10, 10);
    w.N1Click();
    EXPECT_EQ(w.notebook().pos(), QPoint(50, 100)) << "a visible panel jumps back";
    EXPECT_EQ(f.audio->played.size(), played) << "not again while it is the last cue";

    auto *tabs = named<QTabBar>(w.notebook(), "sbPlan");
    auto *pages = named<QStackedWidget>(w.notebook(), "nbPlan");
    ASSERT_TRUE(tabs && pages);
    tabs->setCurrentIndex(1);
    EXPECT_EQ(pages->currentIndex(), 1);
    // The closes are counted as well as the cues: on this page the command must leave the player
    // alone, not merely start nothing new.
    const int closes = f.audio->closes;
    w.N1Click();
    EXPECT_EQ(f.audio->played.size(), played) << "nothing on the plan page";
    EXPECT_EQ(f.audio->closes, closes);
}

TEST(Commands, IntroductionIsSilentAfterTheGreetingAndSpeaksAfterAnotherCue)
{
    ContentFixture f;
    TfrmContent &w = *f.window;
    w.show();
    // The greeting and intro.wav share cue number 101, and the last cue is not repeated. That is
    // why the first N6Click stays silent, and why it speaks once N1Click has made 100 the last
    // cue.
    ASSERT_EQ(w.services().player().lastCue, 101);
    int closesWhileOpen = -1;
    // The script must be in place before N6Click, which comes back only after the dialog has
    // closed. Reading the close count inside it separates closes made before or on opening from
    // the one made on closing.
    ModalScript modal([&](QDialog &d) {
        EXPECT_EQ(d.objectName(), QStringLiteral("frmIntro"));
        EXPECT_EQ(d.size(), QSize(336, 211));
        closesWhileOpen = f.audio->closes;
    });
    w.N6Click();
    EXPECT_EQ(modal.shown, 1);
    EXPECT_EQ(f.audio->played, QStringList{QStringLiteral("sound/start.wav")});
    EXPECT_EQ(f.audio->closes, closesWhileOpen + 1) << "closing the introduction closes the player";

    w.N1Click(); // the purpose narration, cue 100
    w.N6Click();
    EXPECT_EQ(f.audio->played.last(), QStringLiteral("sound/intro.wav"));
    EXPECT_EQ(w.services().player().lastCue, 101);
}

TEST(Commands, DemonstrationWindowsShowModallyAndAreFreshEachTime)
{
    ContentFixture f;
    QList<QDialog *> seen;
    ModalScript modal([&](QDialog &d) { seen << &d; });
    f.window->N3Click();
    f.window->N2Click();
    EXPECT_EQ(modal.names, (QStringList{"frmMirrowSystem", "frmTheory"}));
    // A dialog that was merely hidden on closing would still be found here among the window's
    // children.
    EXPECT_TRUE(f.window->findChildren<QDialog *>().isEmpty()) << "destroyed when closed";
}

// The report program is started without waiting for it; without one the program's own report
// window opens instead, and no message is shown.
TEST(Commands, ReportCommandStartsTheReportProgramOnlyWhenItIsThere)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString program = dir.filePath(QStringLiteral("REPORT.EXE"));
    const QString marker = dir.filePath(QStringLiteral("started"));
    {
        // The inner block closes the file before it is run; a script still open for writing may be
        // refused by the system.
        QFile script(program);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The script finds its folder from its own path, so the mark lands beside it whatever
        // working folder it is started in.
        script.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/started\"\n");
    }
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    platform::MessageRecorder messages;
    // The absent case comes first because the marker is never removed; after a successful start it
    // would be there for the other case too.
    for (const bool present : {false, true}) {
        SCOPED_TRACE(present);
        // Made afresh for each window, since the options own the audio output and are moved into
        // the window.
        app::ContentOptions options;
        options.audio = std::make_unique<testing_support::RecordingAudio>(
            std::make_shared<testing_support::AudioLog>());
        options.reportProgram = present ? program : dir.filePath(QStringLiteral("missing/REPORT.EXE"));
        TfrmContent w(std::move(options));
        w.N8Click();
        // The started script runs on its own, so its mark is polled for up to 5 seconds.
        if (present)
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(marker); }, 5000));
        else
            EXPECT_FALSE(QFile::exists(marker));
        EXPECT_EQ(w.report() != nullptr, !present);
    }
    EXPECT_TRUE(messages.entries().isEmpty());
}

TEST(Commands, RecordButtonShowsTheRecordWindowModeless)
{
    ContentFixture f;
    f.window->show();
    // The button sits on the camera panel, which starts hidden, so the panel is shown before the
    // click.
    f.window->camera().show();
    auto *recordButton = named<QPushButton>(f.window->camera(), "bbRecord");
    ASSERT_NE(recordButton, nullptr);
    QTest::mouseClick(recordButton, Qt::LeftButton);
    EXPECT_TRUE(f.window->record()->isVisible());
    EXPECT_EQ(f.window->record()->size(), QSize(427, 199));
    EXPECT_FALSE(f.window->record()->isModal());
    f.window->record()->hide();
}

TEST(Commands, ExitClosesTheMainWindow)
{
    ContentFixture f;
    f.window->show();
    // The fixture holds the window, so closing has to hide it without deleting it; its visibility
    // is read afterwards.
    f.window->N4Click();
    EXPECT_FALSE(f.window->isVisible());
}

} // namespace
