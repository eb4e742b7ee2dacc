// The plan grid puts its cells and its heading down from kept pictures: the pixels are those of
// drawing every cell anew, and any change of what the grid shows draws a new picture.
#include "PlanBench.h"
#include "kit/Layout.h"
#include "support/SamePixels.h"

#include <QItemSelectionModel>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using plan_testing::PlanBench;

namespace {

using testing_support::samePixels;

// A shown, active plan page with a few steps, the grid focused.
struct ShownGrid {
    ShownGrid()
    {
        plan_testing::addSteps(b.experiment, {{"", "氢氘谱", "B3", "无滤色镜", "80", "60"},
                                              {"", "铁谱", "B2", "无滤色镜", "75", "30"},
                                              {"", "汞谱", "B1", "红色滤色镜", "70", "45"}});
        b.page.showPlan();
        b.page.show();
        b.page.activateWindow();
        grid = b.grid;
        grid->setFocus();
    }
    bool ready() { return QTest::qWaitForWindowActive(&b.page) && grid->hasFocus(); }
    QImage kept()
    {
        grid->setKeepsPictures(true);
        return grid->grab().toImage();
    }
    // The grid with every cell drawn anew.
    QImage drawn()
    {
        grid->setKeepsPictures(false);
        const QImage image = grid->grab().toImage();
        grid->setKeepsPictures(true);
        return image;
    }
    PlanBench b;
    plan::PlanGrid *grid = nullptr;
};

struct Change {
    const char *name;
    std::function<void(plan::PlanGrid *)> apply;
    bool heading = false; // whether the heading changes too
    bool shows = true;    // whether the pixels change (the cells draw no selection colours)
};

const Change changes[] = {
    {"a cell's text", [](plan::PlanGrid *g) { g->setCellText(3, 2, QStringLiteral("绿色滤色镜")); }},
    {"a heading", [](plan::PlanGrid *g) { g->setCellText(2, 0, QStringLiteral("光阑")); }, true},
    {"the current cell", [](plan::PlanGrid *g) { g->setCurrent(4, 3); }},
    {"the selection",
     [](plan::PlanGrid *g) {
         g->selectionModel()->select(g->model()->index(2, 2), QItemSelectionModel::Select);
     },
     false, false},
    {"the focus", [](plan::PlanGrid *g) { g->clearFocus(); }},
    {"the scroll position", [](plan::PlanGrid *g) { g->verticalScrollBar()->setValue(2); }},
    {"the colours",
     [](plan::PlanGrid *g) {
         QPalette colours = g->palette();
         colours.setColor(QPalette::Base, QColor(250, 250, 220));
         g->setPalette(colours);
     }},
    {"the size", [](plan::PlanGrid *g) { g->resize(g->width() - 60, g->height() + 24); }},
    {"a column's width", [](plan::PlanGrid *g) { g->setColumnWidth(2, 70); }, true},
    {"the font", [](plan::PlanGrid *g) { g->setFont(kit::layout::chineseFont(14)); }, true},
};

TEST(PlanGridPictures, KeptPicturesShowWhatDrawingTheCellsShows)
{
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        ShownGrid s;
        ASSERT_TRUE(s.ready());
        EXPECT_TRUE(samePixels(s.kept(), s.drawn())) << "before";
        c.apply(s.grid);
        EXPECT_TRUE(samePixels(s.kept(), s.drawn())) << "after";
    }
}

TEST(PlanGridPictures, EveryChangeOfWhatTheGridShowsDrawsANewPicture)
{
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        ShownGrid s;
        ASSERT_TRUE(s.ready());
        const QImage before = s.kept();
        const int cells = s.grid->cellPicturesDrawn(), heading = s.grid->headingPicturesDrawn();
        EXPECT_GE(cells, 1);
        EXPECT_GE(heading, 1);
        EXPECT_TRUE(samePixels(s.kept(), before));
        EXPECT_EQ(s.grid->cellPicturesDrawn(), cells) << "nothing changed, yet the cells were drawn again";
        EXPECT_EQ(s.grid->headingPicturesDrawn(), heading) << "nothing changed, yet the heading was drawn again";

        c.apply(s.grid);
        const QImage after = s.kept();
        if (c.shows) {
            EXPECT_FALSE(samePixels(after, before)) << "the change does not show";
        }
        EXPECT_GT(s.grid->cellPicturesDrawn(), cells);
        if (c.heading) {
            EXPECT_GT(s.grid->headingPicturesDrawn(), heading);
        }
        EXPECT_TRUE(samePixels(after, s.drawn()));
    }
}

// What the window shows on the screen (its backing store, not a rendering of it).
TEST(PlanGridPictures, OnTheScreenShowWhatDrawingTheCellsShows)
{
    ShownGrid s;
    ASSERT_TRUE(s.ready());
    const auto onScreen = [&s] {
        const QRect r(s.grid->mapTo(&s.b.page, QPoint(0, 0)), s.grid->size());
        return s.b.page.screen()->grabWindow(s.b.page.winId(), r.x(), r.y(), r.width(), r.height()).toImage();
    };
    const auto repainted = [&s] {
        const int paints = s.grid->cellPicturesDrawn();
        s.grid->viewport()->repaint();
        s.grid->repaint();
        return paints;
    };
    repainted();
    QTRY_VERIFY_WITH_TIMEOUT(s.grid->cellPicturesDrawn() > 0, 5000);
    const QImage kept = onScreen();
    s.grid->setKeepsPictures(false);
    const int drawn = repainted();
    const QImage anew = onScreen();
    EXPECT_EQ(s.grid->cellPicturesDrawn(), drawn) << "drawn without pictures";
    EXPECT_TRUE(samePixels(kept, anew));
}

// The notebook's pages come and go: the grid shown again with nothing changed puts its kept
// pictures down, and the window's activation draws no new picture either.
TEST(PlanGridPictures, ShownAgainOrActivatedTheGridDrawsNothingNew)
{
    ShownGrid s;
    ASSERT_TRUE(s.ready());
    const QImage shown = s.kept();
    const int cells = s.grid->cellPicturesDrawn(), heading = s.grid->headingPicturesDrawn();
    QWidget *panel = s.grid->parentWidget();
    panel->hide();
    panel->show();
    for (QEvent::Type type : {QEvent::WindowDeactivate, QEvent::WindowActivate}) {
        QEvent change(type);
        QCoreApplication::sendEvent(&s.b.page, &change);
    }
    QCoreApplication::processEvents();
    // Hidden, the grid gave its focus away; it comes back to the grid.
    s.grid->setFocus();
    ASSERT_TRUE(s.grid->hasFocus());
    EXPECT_TRUE(samePixels(s.grid->grab().toImage(), shown));
    EXPECT_EQ(s.grid->cellPicturesDrawn(), cells);
    EXPECT_EQ(s.grid->headingPicturesDrawn(), heading);
}

} // namespace
