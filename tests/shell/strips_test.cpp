// The title strips in the program: panels drag and hide by theirs, windows close by theirs.
#include "plan/Input.h"
#include "app/Intro.h"
#include "photographing/Rec.h"
#include "kit/Cuss.h"
#include "support/Fakes.h"
#include "theory/Mirrow.h"
#include "theory/Theory.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace app;
using namespace lab;
using testing_support::ContentFixture;

namespace {

TEST(Strips, EveryFloatingPanelDragsByItsStripAndHidesOnADoubleClick)
{
    ContentFixture f;
    TfrmContent &w = *f.window;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // Each strip is looked up inside its own panel, since a name such as MPanel1 is also used in
    // other windows.
    const std::pair<QWidget *, const char *> rows[] = {
        {&w.stepDiaphragm(), "MPanel3"}, {&w.grating(), "MPanel4"}, {&w.hartmann(), "MPanel2"},
        {&w.electrodes(), "MPanel5"},    {&w.notebook(), "MPanel6"}, {&w.camera(), "MPanel1"}};
    for (const auto &[panel, stripName] : rows) {
        SCOPED_TRACE(panel->objectName().toStdString());
        auto *strip = testing_support::named<kit::TMPanel>(panel, stripName);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->parentWidget(), panel);
        EXPECT_EQ(strip->height(), 10);
        // A known starting place makes the expected one plain: 100 + 30 = 130 and 100 - 5 = 95.
        panel->move(100, 100);
        panel->show();
        const QPoint grip(40, 5);
        QTest::mousePress(strip, Qt::LeftButton, {}, grip);
        QTest::mouseMove(strip, grip + QPoint(30, -5));
        // The point is relative to the strip, which has moved with its panel by now, so on the
        // screen the release lies further along than the move did. The panel must still be at 130,
        // 95: letting go adds no movement.
        QTest::mouseRelease(strip, Qt::LeftButton, {}, grip + QPoint(30, -5));
        EXPECT_EQ(panel->pos(), QPoint(130, 95));
        // Qt paints later children above earlier ones, so the last child is the one on top.
        EXPECT_EQ(w.children().indexOf(panel), w.children().size() - 1) << "a press raises the panel";
        QTest::mouseDClick(strip, Qt::LeftButton, {}, grip);
        EXPECT_FALSE(panel->isVisible());
    }
}

TEST(Strips, PlanStripSilencesTheNarrationBeforeHidingThePanel)
{
    ContentFixture f;
    TfrmContent &w = *f.window;
    w.show();
    w.N1Click();
    // Read after the notebook is opened, so that only the close caused by the double click is
    // counted.
    const int closes = f.audio->closes;
    auto *strip = testing_support::named<kit::TMPanel>(w.notebook(), "MPanel6");
    ASSERT_NE(strip, nullptr);
    QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_EQ(f.audio->closes, closes + 1);
    EXPECT_FALSE(w.notebook().isVisible());
}

TEST(Strips, WindowsCloseByTheirStrips)
{
    ContentFixture f;
    TfrmContent &w = *f.window;
    w.show();
    w.camera().bbRecordClick();
    // The record window is not modal, so it can be tested directly; the dialogs further down need
    // the script.
    ASSERT_TRUE(w.record()->isVisible());
    QTest::mouseDClick(w.record()->MPanel1, Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_FALSE(w.record()->isVisible());

    int closedByStrip = 0;
    // Runs for each dialog while it is open. A failed ASSERT leaves only this lambda, and the
    // total checked at the end then falls short.
    testing_support::ModalScript modal([&](QDialog &d) {
        auto *strip = d.findChild<kit::TMPanel *>(QStringLiteral("MPanel1"));
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->hideMode(), kit::hmType::hmFree);
        QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(20, 5));
        // Counts a dialog only if it is already hidden when the double click returns.
        closedByStrip += !d.isVisible();
    });
    w.N6Click();
    w.N3Click();
    w.N2Click();
    EXPECT_EQ(closedByStrip, 3);
}

} // namespace
