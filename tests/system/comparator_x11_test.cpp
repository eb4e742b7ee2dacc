// Measuring a plate on a real X server (a private Xvfb), by the keyboard only once the plate is
// photographed: the classic layout at 78.3°, the comparator opened from the report window, Hβ's
// iron neighbours and its hydrogen and deuterium lines set under the cross-hair and recorded,
// and the report's measurement table with the wavelengths they give.
// With SPECTRO_SHOTS set to a folder, the screen is saved there at ×1, ×20 and ×100 and with
// the report's measurement part.
#include "XServer.h"
#include "photographing/CameraSupport.h"

#include "kit/Accessible.h"
#include "report/Comparator.h"
#include "report/Report.h"
#include "report/rules/Measurement.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using testing_support::named;

// A key as the window system delivers it: to the widget with the keyboard focus.
void press(Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "nothing has the keyboard focus";
    QTest::keyClick(focus, key, mods);
}

// Tabs until `target` has the focus; fails when it is not in the window's tab chain.
void tabTo(QWidget *target)
{
    for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Tab));
    ASSERT_EQ(QApplication::focusWidget(), target) << target->objectName().toStdString() << " not reached by Tab";
}

void saveShot(const QString &name, QWidget *window)
{
    const QString folder = qEnvironmentVariable("SPECTRO_SHOTS");
    if (folder.isEmpty())
        return;
    QTest::qWait(200);
    QDir().mkpath(folder);
    window->screen()->grabWindow(0).save(QDir(folder).filePath(name));
}

// Sets the cross-hair on the line of `kind` that begins near `from`, by the keyboard: fine steps
// until the window names such a line under the hair, then the finest steps across it, and back
// to the middle of where it was named.
void setOnLine(report::TfrmComparator &comparator, QWidget *field, double from, const QString &kind)
{
    ASSERT_NO_FATAL_FAILURE(tabTo(field));
    // Coarse, then fine, to just short of the line (as the atlas shows where it is).
    while (comparator.reading() + 1 <= from)
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_PageDown));
    while (comparator.reading() >= from + 1)
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_PageUp));
    while (comparator.reading() < from - 1e-9)
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Right));
    while (comparator.reading() > from + 1e-9)
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Left));
    const auto named = [&] { return kit::accessible::reading(field).contains(QStringLiteral("十字线下：") + kind); };
    for (int i = 0; i < 60 && !named(); ++i)
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Right));
    ASSERT_TRUE(named()) << kind.toStdString() << " not found from " << from << ": "
                         << kit::accessible::reading(field).toStdString();
    const double enter = comparator.reading();
    int across = 0;
    while (named() && across < 200) {
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Right, Qt::ShiftModifier));
        ++across;
    }
    ASSERT_FALSE(named());
    for (int back = 0; back < (across + 1) / 2; ++back)
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Left, Qt::ShiftModifier));
    EXPECT_TRUE(named()) << "back in the middle, at " << comparator.reading() << " (entered at " << enter << ")";
}

// Chooses `line` in the list of lines by the arrow keys and records the reading with 记录读数.
void recordAs(report::TfrmComparator &comparator, const QString &line)
{
    auto *lines = named<QComboBox>(comparator, "cbLine");
    ASSERT_NO_FATAL_FAILURE(tabTo(lines));
    ASSERT_GE(lines->findText(line), 0);
    while (lines->currentIndex() > lines->findText(line))
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Up));
    while (lines->currentIndex() < lines->findText(line))
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Down));
    ASSERT_EQ(lines->currentText(), line);
    ASSERT_NO_FATAL_FAILURE(tabTo(named<QPushButton>(comparator, "bbRecord")));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Space));
}

void measureOnX()
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    phototest::Camera c(false);
    ASSERT_NO_FATAL_FAILURE(phototest::photographClassicLayout(c));
    c.cam.hide();
    c.w.N8Click();
    report::TfrmReport *rep = c.w.report();
    ASSERT_NE(rep, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(rep));
    rep->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(rep));
    auto *measure = named<QPushButton>(*rep, "bbMeasure");
    ASSERT_NO_FATAL_FAILURE(tabTo(measure));
    ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Space));
    report::TfrmComparator *comparator = rep->comparator();
    ASSERT_NE(comparator, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(comparator));
    comparator->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(comparator));
    QWidget *field = named<QWidget>(*comparator, "imgField");
    ASSERT_EQ(QApplication::focusWidget(), field) << "the field takes the keys first";
    saveShot(QStringLiteral("comparator-x1.png"), comparator);

    // ×100 by the keys: 1 2 5 10 20 30 50 100.
    for (int i = 0; i < 4; ++i)
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Plus));
    ASSERT_EQ(comparator->magnification(), 20);
    ASSERT_NO_FATAL_FAILURE(setOnLine(*comparator, field, 84.0, QStringLiteral("氢氘谱线")));
    saveShot(QStringLiteral("comparator-x20.png"), comparator);
    for (int i = 0; i < 3; ++i)
        ASSERT_NO_FATAL_FAILURE(press(Qt::Key_Plus));
    ASSERT_EQ(comparator->magnification(), 100);

    // Hβ's iron neighbours, then its H and D lines: each line is first met from a little below.
    struct Target {
        double from;
        const char *kind, *name;
    };
    for (const Target &t : {Target{82.9, "铁谱线 4871 Å", "Fe 4871 Å"}, Target{84.4, "铁谱线 4859 Å", "Fe 4859 Å"},
                            Target{84.05, "氢氘谱线", "Hβ"}, Target{84.19, "氢氘谱线", "Dβ"}}) {
        SCOPED_TRACE(t.name);
        ASSERT_NO_FATAL_FAILURE(setOnLine(*comparator, field, t.from, QString::fromUtf8(t.kind)));
        if (QString::fromUtf8(t.name) == QStringLiteral("Hβ"))
            saveShot(QStringLiteral("comparator-x100.png"), comparator);
        ASSERT_NO_FATAL_FAILURE(recordAs(*comparator, QString::fromUtf8(t.name)));
    }
    ASSERT_EQ(c.s.plateReadings.size(), 4u);
    EXPECT_TRUE(c.messages.entries().empty()) << phototest::messageLog(c.messages).join(" | ").toStdString();
    saveShot(QStringLiteral("comparator-readings.png"), comparator);

    // The report's table: Hβ's wavelengths within 0.1 Å of the line table's 4862 and 4861.
    const report::Analysis &a = rep->model().measurement;
    ASSERT_EQ(a.balmer.size(), 1u);
    ASSERT_TRUE(a.balmer[0].lambdaH && a.balmer[0].lambdaD);
    EXPECT_NEAR(*a.balmer[0].lambdaH, 4862, 0.1);
    EXPECT_NEAR(*a.balmer[0].lambdaD, 4861, 0.1);
    auto *text = named<QTextBrowser>(*rep, "tbReport");
    const QString plain = text->toPlainText();
    const int part = plain.indexOf(QStringLiteral("五、底片测量"));
    ASSERT_GE(part, 0);
    const QString row = plain.mid(plain.indexOf(QStringLiteral("Hβ（n=4）"), part), 40);
    EXPECT_TRUE(row.contains(report::formatAngstrom(*a.balmer[0].lambdaH))) << row.toStdString();
    EXPECT_TRUE(row.contains(report::formatAngstrom(*a.balmer[0].lambdaD))) << row.toStdString();

    if (!qEnvironmentVariable("SPECTRO_SHOTS").isEmpty()) {
        comparator->hide();
        rep->raise();
        rep->activateWindow();
        QTextCursor at = text->document()->find(QStringLiteral("五、底片测量"));
        at.clearSelection();
        text->setTextCursor(at);
        text->verticalScrollBar()->setValue(int(text->cursorRect().top()) + text->verticalScrollBar()->value() - 8);
        saveShot(QStringLiteral("report-measurement.png"), rep);
    }
}

TEST(ComparatorOnX, MeasuresHydrogenAndDeuteriumBetaByTheKeyboard)
{
    if (qEnvironmentVariableIsSet("SPECTRO_XVFB_CHILD")) {
        measureOnX();
        return;
    }
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        GTEST_SKIP() << "Xvfb is not installed (package xvfb); the comparator on a real X server is not checked";

    system_support::XServer server;
    ASSERT_FALSE(server.display().isEmpty()) << "Xvfb gave no display";

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SPECTRO_XVFB_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("DISPLAY"), server.display());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ComparatorOnX.MeasuresHydrogenAndDeuteriumBetaByTheKeyboard")});
    const bool finished = child.waitForFinished(110000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
