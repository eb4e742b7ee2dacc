// The program under a real window manager (openbox on a private Xvfb): a message box stands
// centred over the main window and the manager knows it belongs to it (WM_TRANSIENT_FOR), where
// a manager left to itself puts it in a corner.
#include "XServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using system_support::tool;
using system_support::XServer;

namespace {

// Ends a started program with the test.
struct Started {
    QProcess process;

    // Starts the program from the build folder on `x`; its main window once shown, or empty.
    QString program(const XServer &x, const QProcessEnvironment &env)
    {
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QDir::currentPath());
        process.start(QDir::current().absoluteFilePath(QStringLiteral("spectrograph")), {});
        if (!process.waitForStarted(5000))
            return {};
        const QStringList first = x.waitForWindows([](const QStringList &w) { return w.size() == 1; });
        return first.size() == 1 ? first[0] : QString();
    }
    ~Started()
    {
        if (process.state() == QProcess::NotRunning)
            return;
        process.terminate();
        if (!process.waitForFinished(5000))
            process.kill();
        process.waitForFinished(3000);
    }
};

// The window that `child` is transient for, as the X server holds it; 0 when none.
qulonglong transientFor(const XServer &x, const QString &child)
{
    const QString out = x.x(tool("xprop"), {QStringLiteral("-id"), child, QStringLiteral("WM_TRANSIENT_FOR")});
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("window id # (0x[0-9a-fA-F]+)")).match(out);
    return m.hasMatch() ? m.captured(1).toULongLong(nullptr, 16) : 0;
}

// Where a window's own area stands on the screen, frame left out (xdotool counts the frame in).
QRect clientArea(const XServer &x, const QString &window)
{
    const QString out = x.x(tool("xwininfo"), {QStringLiteral("-id"), window});
    const auto value = [&](const char *label) {
        const QRegularExpressionMatch m =
            QRegularExpression(QLatin1String(label) + QStringLiteral(":\\s*(-?\\d+)")).match(out);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    };
    return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")};
}

TEST(UnderAWindowManager, AMessageBoxStandsCentredOverTheMainWindowAndBelongsToIt)
{
    if (tool("Xvfb").isEmpty() || tool("openbox").isEmpty() || tool("xdotool").isEmpty() || tool("xprop").isEmpty() ||
        tool("xwininfo").isEmpty())
        GTEST_SKIP() << "needs xvfb, openbox, xdotool and x11-utils";
    XServer x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
    QProcessEnvironment env = x.environment();
    env.remove(QStringLiteral("SPECTROGRAPH_MESSAGES"));
    Started manager;
    manager.process.setProcessEnvironment(env);
    manager.process.start(tool("openbox"), {});
    ASSERT_TRUE(manager.process.waitForStarted(5000));
    // The manager is up once it has set its check window on the root.
    QElapsedTimer waited;
    waited.start();
    while (!x.x(tool("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")}).contains(QLatin1String("window id")) &&
           waited.elapsed() < 15000)
        QTest::qWait(100);

    Started program;
    const QString main = program.program(x, env);
    ASSERT_FALSE(main.isEmpty()) << "the program showed no window";
    QRect window;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (window = x.geometry(main)).width() == 640; }, 10000));
    QTest::qWait(500); // the first paint and the greeting's start

    // 摄 谱 计 划 from the popup menu, its 摄谱计划 tab, and 删除步骤 with no plan: the box
    // "并没有制定摄谱计划。".
    const auto click = [&](int button, QPoint at) {
        const QPoint p = window.topLeft() + at;
        x.x(tool("xdotool"), {QStringLiteral("mousemove"), QString::number(p.x()), QString::number(p.y()),
                              QStringLiteral("click"), QString::number(button)});
        QTest::qWait(400);
    };
    click(3, {400, 100});
    click(1, {455, 193});
    click(1, {150, 350});
    click(1, {496, 312});
    const QStringList shown = x.waitForWindows([](const QStringList &w) { return w.size() >= 2; });
    ASSERT_GE(shown.size(), 2) << "no box";
    QString box;
    for (const QString &w : shown)
        if (w != main && x.geometry(w).width() < 600)
            box = w;
    ASSERT_FALSE(box.isEmpty());
    const QRect placed = clientArea(x, box);
    window = clientArea(x, main);
    EXPECT_LE(std::abs(placed.center().x() - window.center().x()), 2)
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    EXPECT_LE(std::abs(placed.center().y() - window.center().y()), 2)
        << placed.x() << "," << placed.y() << " " << placed.width() << "x" << placed.height();
    EXPECT_EQ(transientFor(x, box), main.toULongLong());
}

// With no window manager nobody hands the keyboard to a new window: the program takes it itself,
// so that keys reach it before any click.
TEST(WithoutAWindowManager, TheStartedProgramHasTheKeyboard)
{
    if (tool("Xvfb").isEmpty() || tool("xdotool").isEmpty())
        GTEST_SKIP() << "needs xvfb and xdotool";
    XServer x;
    ASSERT_FALSE(x.display().isEmpty()) << "Xvfb did not start";
    QProcessEnvironment env = x.environment();
    env.remove(QStringLiteral("SPECTROGRAPH_MESSAGES"));
    Started program;
    const QString main = program.program(x, env);
    ASSERT_FALSE(main.isEmpty()) << "the program showed no window";
    QString focus;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return (focus = x.x(tool("xdotool"), {QStringLiteral("getwindowfocus")}).trimmed()) == main; }, 10000))
        << "the keyboard is with " << focus.toStdString() << ", the main window is " << main.toStdString();
}

} // namespace
