// The plan grid as a student sees it: where its lines stand, its heading row, its current cell.
#include "PlanBench.h"
#include "kit/Layout.h"
#include "plan/rules/Plan.h"
#include "support/PaintCount.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using plan_testing::PlanBench;

namespace {

constexpr int widths[6] = {35, 50, 90, 130, 95, 95};

bool white(const QImage &image, int x, int y)
{
    return (image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF;
}

// A plan page built under a window with the given font, as the main window builds it.
struct GridUnderFont {
    explicit GridUnderFont(int pixelSize)
        : services(std::make_unique<testing_support::RecordingAudio>(audio), random)
    {
        host.setFont(kit::layout::chineseFont(pixelSize));
        page = new plan::PlanPage(&host, experiment, services);
        page->setUpPlanGrid();
        host.resize(530, 230);
    }
    lab::Experiment experiment;
    testing_support::ScriptedRandom random;
    std::shared_ptr<testing_support::AudioLog> audio = std::make_shared<testing_support::AudioLog>();
    lab::Services services;
    // The page goes with its host, before the experiment and the services it was handed.
    QWidget host;
    plan::PlanPage *page = nullptr;
};

// Qt keeps each column at least as wide as the font's widest glyph; with a large Chinese font
// that made the 35 px number column 43 px wide.
TEST(PlanGrid, LinesStandWhereTheColumnWidthsPutThemWhateverTheFont)
{
    for (int pixelSize : {13, 20, 28}) {
        SCOPED_TRACE(pixelSize);
        GridUnderFont g(pixelSize);
        auto *grid = testing_support::named<plan::PlanGrid>(g.page, "sgPlan");
        ASSERT_NE(grid, nullptr);
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(grid->columnWidth(c), widths[c]) << c;
        const QImage image = grid->grab().toImage();
        // Row 2 is empty and not current: scan it from the number column's line to the cells' end.
        const int y = grid->frameWidth() + 2 * 24 + 12;
        QList<int> lines;
        const int end = grid->frameWidth() + grid->viewport()->width();
        for (int x = widths[0] + 1; x < end; ++x)
            if (!white(image, x, y))
                lines << x;
        QList<int> expected;
        int x = widths[0];
        for (int c = 1; c < 6; ++c)
            expected << (x += widths[c]);
        EXPECT_EQ(lines, expected) << "x 0 is the frame, the grid lines follow the widths";
        EXPECT_EQ(image.pixel(widths[0], y) & 0xFFFFFF, 0u) << "the number column ends at x 35";
        EXPECT_FALSE(white(image, 0, y)) << "frame";
    }
}

TEST(PlanGrid, TenRowsOf24PxWithTheHeadingsAndAScrollBar)
{
    PlanBench b;
    plan::PlanGrid *grid = b.grid;
    ASSERT_EQ(grid->rowCount(), 10);
    ASSERT_EQ(grid->columnCount(), 6);
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(grid->rowHeight(r), 24) << r;
    const QStringList headings = {"序号", "所摄谱", "哈特曼光阑", "  所加滤色镜", "光栅转角(度)", "摄谱时间(秒)"};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(grid->cellText(c, 0), headings[c]) << c;
        EXPECT_EQ(b.state().plan[0][std::size_t(c)], headings[c]) << c;
    }
    EXPECT_EQ(grid->geometry(), QRect(4, 4, 522, 175));
    EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // Below the heading, lines every 24 px down a cell column, then no cut row below the whole ones.
    const QImage image = grid->grab().toImage();
    EXPECT_EQ(image.pixel(120, 24) & 0xFFFFFF, 0u) << "the heading's bottom line";
    QList<int> lines;
    for (int y = 24; y < grid->height() - 1; ++y)
        if (!white(image, 120, y))
            lines << y;
    EXPECT_EQ(lines, (QList<int>{24, 48, 72, 96, 120, 144, 168}));
}

TEST(PlanGrid, CurrentCellFollowsTheMouseAndTheArrowKeysButNeverTheFixedCells)
{
    PlanBench b;
    b.page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.page));
    plan::PlanGrid *grid = b.grid;
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->Col(), 1);
    auto clickCell = [&](int column, int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, column)).center());
    };
    clickCell(3, 4);
    EXPECT_EQ(grid->Row(), 4);
    EXPECT_EQ(grid->Col(), 3);
    clickCell(0, 2);
    clickCell(2, 0);
    EXPECT_EQ(grid->Row(), 4) << "the number column and the headings are not cells to choose";
    EXPECT_EQ(grid->Col(), 3);
    grid->setFocus();
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(grid, Qt::Key_Left);
    EXPECT_EQ(grid->Col(), 1);
    for (int i = 0; i < 9; ++i)
        QTest::keyClick(grid, Qt::Key_Up);
    EXPECT_EQ(grid->Row(), 1);
    for (int i = 0; i < 12; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 9);
    for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_Home})
        QTest::keyClick(grid, key, Qt::ControlModifier);
    EXPECT_GE(grid->Row(), 1);
    EXPECT_GE(grid->Col(), 1);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->Col(), 2);
}

// Scrolled down, the headings stay at the top and the current row never hides under them.
TEST(PlanGrid, HeadingStaysWhileTheRowsScrollUnderIt)
{
    PlanBench b;
    b.page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.page));
    plan::PlanGrid *grid = b.grid;
    const QRect heading(0, 0, grid->width() - 20, 25);
    const QImage before = grid->grab(heading).toImage();
    grid->setFocus();
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->grab(heading).toImage(), before);
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(grid, Qt::Key_Up);
        const QRect cell = grid->visualRect(grid->currentIndex());
        EXPECT_GE(cell.top(), grid->rowHeight(0)) << "row " << grid->Row();
        EXPECT_LE(cell.bottom(), grid->viewport()->height()) << "row " << grid->Row();
    }
    EXPECT_EQ(grid->Row(), 1);
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
}

using testing_support::PaintCount;

void settle()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The cells do not change with the window's activation, so it repaints none of them; the focus,
// which shows on the current cell, still repaints when it goes.
TEST(PlanGrid, TheWindowsActivationLeavesTheCellsButTheFocusRepaintsThem)
{
    PlanBench b;
    b.page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.page));
    plan::PlanGrid *grid = b.grid;
    settle();
    PaintCount count;
    grid->viewport()->installEventFilter(&count);
    for (QEvent::Type type : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
        QEvent change(type);
        QCoreApplication::sendEvent(&b.page, &change);
    }
    settle();
    EXPECT_EQ(count.paints, 0);

    const QRect current = grid->visualRect(grid->currentIndex());
    b.page.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b.page));
    grid->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(count.paints > 0, 5000);
    const QImage focused = grid->viewport()->grab(current).toImage();
    count.paints = 0;
    grid->clearFocus();
    QTRY_VERIFY_WITH_TIMEOUT(count.paints > 0, 5000);
    EXPECT_NE(grid->viewport()->grab(current).toImage(), focused) << "the focus mark goes";
}

} // namespace
