// The comparator as a screen reader gets it through AT-SPI: the reading and the line under the
// cross-hair, the hand wheel turned by the reader's action, and the tables cell by cell.
#include "AtSpiReader.h"
#include "photographing/CameraSupport.h"

#include "report/Comparator.h"
#include "report/Report.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using system_support::AtSpiNode;
using system_support::AtSpiReading;

// Checks what a screen reader gets from the comparator by running one test in two processes. The
// parent opens a private X session and has the reader run the same test with this variable set.
// That child photographs a plate, records four readings, prints READY and stays open until its
// input ends. The parent then looks for names, descriptions, states and table cells in the tree
// read back, and for the result of the one action it asked for.
const char *const kChildFlag = "SPECTRO_ATSPI_COMPARATOR_CHILD";

// Sets the reading and the line before the click, because the click records whatever both hold at
// that moment. The line must match an item's text exactly: findText gives -1 for an unknown one,
// which leaves the list with no choice.
void record(report::TfrmComparator &comparator, double reading, const QString &line)
{
    comparator.setReading(reading);
    auto *lines = testing_support::named<QComboBox>(comparator, "cbLine");
    lines->setCurrentIndex(lines->findText(line));
    comparator.bbRecordClick();
}

// Runs inside the child: the classic plate measured at Hβ, the cross-hair on Dβ at ×100.
void showTheComparatorForTheReader()
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    phototest::Camera c(false);
    ASSERT_NO_FATAL_FAILURE(phototest::photographClassicLayout(c));
    c.w.N8Click();
    ASSERT_NE(c.w.report(), nullptr);
    c.w.report()->bbMeasureClick();
    report::TfrmComparator &comparator = *c.w.report()->comparator();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&comparator));
    // The iron lines at 83.0 and 84.5 span 12 Å over 1.5 mm and bracket both later readings.
    // Interpolated, 84.125 gives 4871 - 12 × 1.125 / 1.5 = 4862.00 and 84.25 gives 4861.00, the
    // values the parent expects in the tables. Dβ comes last so that the cross-hair and the list
    // of lines stay on it.
    record(comparator, 83.0, QStringLiteral("Fe 4871 Å"));
    record(comparator, 84.5, QStringLiteral("Fe 4859 Å"));
    record(comparator, 84.125, QStringLiteral("Hβ"));
    record(comparator, 84.25, QStringLiteral("Dβ"));
    comparator.setMagnification(100);
    std::printf("READY\n");
    // A piped stdout is buffered in blocks, so without the flush READY would stay in the buffer
    // while the loop runs.
    std::fflush(stdout);
    QEventLoop loop;
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &loop, [&] {
        char ch;
        // A byte that arrives is dropped; only end of input or a read error ends the loop.
        if (std::fread(&ch, 1, 1, stdin) != 1)
            loop.quit();
    });
    // Ends the child after 90 seconds even if its input is never closed.
    QTimer::singleShot(90000, &loop, &QEventLoop::quit);
    loop.exec();
}

QStringList namesBelow(const AtSpiReading &r, const AtSpiNode &parent)
{
    QStringList names;
    for (const AtSpiNode *n : r.below(parent))
        names << n->name;
    return names;
}

TEST(ComparatorAtSpi, ReadingLineUnderTheHairAndTablesAreRead)
{
    // Must come before the session is made, or the child would open one of its own.
    if (qEnvironmentVariableIsSet(kChildFlag)) {
        showTheComparatorForTheReader();
        return;
    }
    const QString missing = system_support::atSpiMissing();
    if (!missing.isEmpty())
        GTEST_SKIP() << "the accessibility tree is not read through AT-SPI: missing " << missing.toStdString();
    system_support::AtSpiSession session;
    ASSERT_TRUE(session.started()) << "Xvfb gave no display";
    // The tree holds the state before the action: the wheel is looked up at 84.250 below, while
    // the action's own result gives 84.260.
    const AtSpiReading r = session.read(kChildFlag, QStringLiteral("ComparatorAtSpi.ReadingLineUnderTheHairAndTablesAreRead"),
                                        {QStringLiteral("--act"), QStringLiteral("比长仪手轮："), QStringLiteral("Increase")});
    ASSERT_FALSE(r.tree.isEmpty()) << r.output.toStdString();

    const AtSpiNode *field = r.startingWith(QStringLiteral("比长仪视场：读数 84.250 毫米，放大 100 倍，十字线下：氢氘谱线"));
    ASSERT_NE(field, nullptr) << r.output.toStdString();
    EXPECT_TRUE(field->states.contains(QStringLiteral("focusable")));
    EXPECT_NE(r.named(QStringLiteral("比长仪读数：84.250 毫米")), nullptr);
    EXPECT_NE(r.named(QStringLiteral("十字线下：氢氘谱线（第2次曝光，B3）"), QStringLiteral("label")), nullptr);
    EXPECT_NE(r.named(QStringLiteral("比长仪手轮：84.250 毫米"), QStringLiteral("dial")), nullptr);
    // The lists by their current items, and what they are for.
    const AtSpiNode *plates = r.named(QStringLiteral("相机中的底片（3次曝光）"), QStringLiteral("combo box"));
    ASSERT_NE(plates, nullptr);
    EXPECT_TRUE(plates->description.startsWith(QStringLiteral("所测底片"))) << plates->description.toStdString();
    const AtSpiNode *lines = r.named(QStringLiteral("Dβ"), QStringLiteral("combo box"));
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->description.startsWith(QStringLiteral("读数所对谱线"))) << lines->description.toStdString();
    for (const char *name : {"记录读数", "删除读数", "放大100倍", "测量底片…"})
        EXPECT_NE(r.named(QString::fromUtf8(name), QStringLiteral("push button")), nullptr) << name;

    const AtSpiNode *readings = r.named(QStringLiteral("测量读数表"), QStringLiteral("table"));
    ASSERT_NE(readings, nullptr);
    EXPECT_EQ(readings->description, QStringLiteral("4 个读数"));
    const QStringList cells = namesBelow(r, *readings);
    // Looks for each text anywhere in the table, so neither row nor column is checked.
    for (const char *cell : {"Fe 4871 Å", "83.000", "Hβ", "4862.00", "Dβ", "84.250", "4861.00",
                             "由 Fe 4871 与 Fe 4859 内插"})
        EXPECT_TRUE(cells.contains(QString::fromUtf8(cell))) << cell << " in " << cells.join(" | ").toStdString();
    const AtSpiNode *results = r.named(QStringLiteral("测量结果表"), QStringLiteral("table"));
    ASSERT_NE(results, nullptr);
    const QStringList resultCells = namesBelow(r, *results);
    // The 1.00 is the difference 4862.00 - 4861.00.
    for (const char *cell : {"Hβ", "4862.00", "4861.00", "1.00", "2429 (+32.3 %)"})
        EXPECT_TRUE(resultCells.contains(QString::fromUtf8(cell))) << cell << " in " << resultCells.join(" | ").toStdString();

    // The reader turns the hand wheel as the right button does, and hears the new reading.
    ASSERT_EQ(r.acts.size(), 1) << r.output.toStdString();
    const QJsonObject &wheel = r.acts[0];
    EXPECT_TRUE(wheel.value(QStringLiteral("done")).toBool()) << r.output.toStdString();
    // One Increase moves the wheel by 0.010 mm, from 84.250 to 84.260.
    EXPECT_EQ(wheel.value(QStringLiteral("after")).toString(), QStringLiteral("比长仪手轮：84.260 毫米"));
}

} // namespace
