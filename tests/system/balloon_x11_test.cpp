// The balloon hint on a real X server (a private Xvfb), where the picture under the balloon is
// read back from the server's screen and the balloon is really mapped over the main window.
#include "kit/AnNiu.h"
#include "kit/Danhint.h"
#include "support/Fakes.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool balloonShown()
{
    kit::TNewHint *b = kit::hints::hintWindow();
    return b && b->isVisible();
}

// Runs inside the child process, on the Xvfb display.
void hoverOnOffOnX()
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    testing_support::ContentFixture f;
    f.window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
    photographing::CameraPanel &camera = f.window->camera();
    camera.move(100, 50);
    camera.show();
    QWidget *on = testing_support::named(camera, "anOn");
    ASSERT_NE(on, nullptr);
    QScreen *screen = f.window->screen();
    // The server's screen as it is before any balloon: the main window on the root's black.
    QTest::qWait(300);
    const QImage before = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);

    const QPoint pointer = on->mapToGlobal(on->rect().center());
    QCursor::setPos(f.window->mapToGlobal(QPoint(20, 20)));
    QTest::qWait(100);
    QCursor::setPos(pointer);
    ASSERT_TRUE(QTest::qWaitFor(balloonShown, 5000)) << "no balloon over On/Off";
    kit::TNewHint &b = *kit::hints::hintWindow();
    EXPECT_EQ(b.caption(), QStringLiteral("On/Off"));
    const QRect placed = b.geometry();
    EXPECT_EQ(placed.topLeft() + kit::balloon::tail(placed.size(), b.Direction).a3, pointer - QPoint(0, 5));

    // The window's picture keeps the screen where the balloon is not: its corner and the gaps
    // between the shadow dots are the pixels the server showed there before.
    const QImage shown = b.shownImage();
    const platform::Rect region = kit::balloon::shadowRect(placed.size(), b.Direction);
    // In the right band of the shadow, halfway down, where x + y is odd: no dot.
    QPoint gap(placed.width() - 3, (region.top + region.bottom) / 2);
    if ((gap.x() + gap.y()) % 2 == 0)
        gap.ry() += 1;
    for (QPoint p : {QPoint(0, 0), gap, QPoint(placed.width() - 1, placed.height() - 1)})
        EXPECT_EQ(shown.pixel(p), before.pixel(placed.topLeft() + p)) << "at " << p.x() << "," << p.y();

    // And the server now shows exactly that picture in the balloon's place.
    QTest::qWait(300);
    const QImage after = screen->grabWindow(0, placed.x(), placed.y(), placed.width(), placed.height())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(after.size(), shown.size());
    int differing = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            differing += (after.pixel(x, y) & 0xffffff) != (shown.pixel(x, y) & 0xffffff);
    EXPECT_EQ(differing, 0);

    QCursor::setPos(f.window->mapToGlobal(QPoint(20, 20)));
    EXPECT_TRUE(QTest::qWaitFor([] { return !balloonShown(); }, 3000));
}

TEST(BalloonOnX, HoveringOnOffShowsTheBalloonOverTheRealScreen)
{
    if (qEnvironmentVariableIsSet("SPECTRO_XVFB_CHILD")) {
        hoverOnOffOnX();
        return;
    }
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (package xvfb); the balloon on a real X server is not checked";

    // Xvfb picks a free display itself and writes its number once it takes clients.
    QProcess server;
    server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1024x768x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp"), QStringLiteral("-noreset")});
    ASSERT_TRUE(server.waitForStarted(5000));
    QByteArray display;
    QElapsedTimer waited;
    waited.start();
    while (!display.contains('\n') && waited.elapsed() < 15000) {
        server.waitForReadyRead(200);
        display += server.readAllStandardOutput();
    }
    ASSERT_TRUE(display.contains('\n')) << "Xvfb gave no display: " << server.readAllStandardError().toStdString();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SPECTRO_XVFB_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(display.trimmed()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=BalloonOnX.HoveringOnOffShowsTheBalloonOverTheRealScreen")});
    const bool finished = child.waitForFinished(90000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    server.terminate();
    server.waitForFinished(5000);
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
