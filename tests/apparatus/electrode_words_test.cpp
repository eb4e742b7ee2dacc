// The electrodes in words: the rules that say where the tips' images stand against the middle
// hole and which condition of the levelling still fails, and the panel that tells a screen
// reader so while a wheel is turned by the keyboard.
#include "ElectrodeStand.h"
#include "apparatus/rules/ElectrodeWords.h"
#include "kit/Accessible.h"
#include "support/NamedRows.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace electrode_test;

namespace {

lab::ExperimentState stateAt(const Geometry &g)
{
    lab::ExperimentState s;
    s.upperX = std::int16_t(g.upperX);
    s.upperY = std::int16_t(g.upperY);
    s.lowerX = std::int16_t(g.lowerX);
    s.lowerY = std::int16_t(g.lowerY);
    s.lowerZ = std::int16_t(g.lowerZ);
    return s;
}

// ---- the rules ----

struct WordsCase : testing_support::NamedRow {
    Geometry at;
    int failing;       // the first condition that fails, 0 when level
    const char *words; // the whole picture
};

class PictureInWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(PictureInWords, SaysWhereTheTipsStandAndWhatStillFails)
{
    const WordsCase &c = GetParam();
    const lab::ExperimentState s = stateAt(c.at);
    EXPECT_EQ(apparatus::failingLevelCondition(s), c.failing);
    EXPECT_EQ(apparatus::electrodesLevelled(s), c.failing == 0);
    EXPECT_EQ(apparatus::electrodeWords(s), QString::fromUtf8(c.words));
}

INSTANTIATE_TEST_SUITE_P(
    Electrodes, PictureInWords,
    ::testing::Values(
        WordsCase{"Levelled", {0, 23, 0, 160, 2}, 0,
                  "上电极像离光阑孔上沿1像素，下电极像离光阑孔下沿1像素；上电极像居中，下电极像居中；"
                  "下电极座与上电极座对齐。调节成功"},
        // The start: the lower tip one row too low, the gap wide, the holders apart.
        WordsCase{"GapTooWide", {-3, 18, 4, 161, -1}, 1,
                  "上电极像离光阑孔上沿6像素，下电极像离光阑孔下沿2像素；上电极像偏左3像素，下电极像偏右4像素；"
                  "下电极座比上电极座偏左3像素。尚未调平：电极隙没有略大于光阑孔"},
        WordsCase{"TipsCoverTheHole", {0, 27, 0, 157, 2}, 1,
                  "上电极像遮住光阑孔上部3像素，下电极像遮住光阑孔下部2像素；上电极像居中，下电极像居中；"
                  "下电极座与上电极座对齐。尚未调平：电极隙没有略大于光阑孔"},
        WordsCase{"LowerHolderAhead", {0, 23, 0, 160, 5}, 2,
                  "上电极像离光阑孔上沿1像素，下电极像离光阑孔下沿1像素；上电极像居中，下电极像居中；"
                  "下电极座比上电极座偏右3像素。尚未调平：下电极沿光轴方向没有对准上电极"},
        WordsCase{"GapRightButTooLow", {0, 24, 0, 161, 2}, 3,
                  "上电极像紧贴光阑孔上沿，下电极像离光阑孔下沿2像素；上电极像居中，下电极像居中；"
                  "下电极座与上电极座对齐。尚未调平：电极隙没有上下对称于光阑孔"},
        WordsCase{"NotOnOneLine", {1, 23, -2, 160, 2}, 4,
                  "上电极像离光阑孔上沿1像素，下电极像离光阑孔下沿1像素；上电极像偏右1像素，下电极像偏左2像素；"
                  "下电极座与上电极座对齐。尚未调平：上下电极没有对在一条竖线上"},
        WordsCase{"OneLineBesideTheAxis", {2, 23, 2, 160, 2}, 5,
                  "上电极像离光阑孔上沿1像素，下电极像离光阑孔下沿1像素；上电极像偏右2像素，下电极像偏右2像素；"
                  "下电极座与上电极座对齐。尚未调平：电极没有左右对称于光阑孔"}),
    testing_support::RowName());

TEST(WheelReadings, EachWheelReadsThePartOfThePictureItMoves)
{
    const lab::ExperimentState s = stateAt({-1, 20, 3, 162, 0});
    EXPECT_EQ(apparatus::wheelReading(s, 1), QStringLiteral("电极隙19像素"));
    EXPECT_EQ(apparatus::wheelReading(s, 2), QStringLiteral("上电极像离光阑孔上沿4像素，下电极像离光阑孔下沿3像素"));
    EXPECT_EQ(apparatus::wheelReading(s, 3), QStringLiteral("上电极像偏左1像素，下电极像偏右3像素"));
    EXPECT_EQ(apparatus::wheelReading(s, 4), QStringLiteral("下电极像偏右3像素"));
    EXPECT_EQ(apparatus::wheelReading(s, 6), QStringLiteral("下电极座比上电极座偏左2像素"));
    EXPECT_EQ(apparatus::wheelReading(s, 5), QString()) << "there is no wheel 5";
    // The gap is the sum of the clearances and the hole's 12 rows.
    EXPECT_EQ(apparatus::electrodeGap(s),
              apparatus::upperClearance(s) + apparatus::lowerClearance(s) + 12);
}

TEST(WheelReadings, TheClearancesAreThoseOfTheDrawnProjection)
{
    // Where the projection is drawn, the rows between the tips and the hole are what the words
    // count: the diaphragm face shows above the hole's top and below its bottom.
    for (const Geometry &g : {Geometry{0, 23, 0, 160, 2}, Geometry{0, 16, 0, 163, 0}, Geometry{0, 27, 0, 158, 0}}) {
        const lab::ExperimentState s = stateAt(g);
        const apparatus::ProjectionLayout l = apparatus::projectionLayout(s);
        EXPECT_EQ(apparatus::upperClearance(s), apparatus::holeTop - (l.upperTip.y() + 15));
        EXPECT_EQ(apparatus::lowerClearance(s), l.lowerTip.y() - apparatus::holeBottom - 1);
    }
}

// ---- the panel, by the keyboard ----

QAccessibleInterface *iface(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    EXPECT_NE(i, nullptr);
    return i;
}

struct Open : Stand {
    explicit Open(Geometry at) : Stand(at)
    {
        w.show();
        w.activateWindow();
        active = QTest::qWaitForWindowActive(&w);
        panel.move(100, 50);
        panel.show();
    }
    // One tick of the wheel held by its key, released after it.
    void turnByKey(int wheel, Qt::Key key, int ticks)
    {
        QWidget *image = panel.wheelImage(wheel);
        image->setFocus(Qt::TabFocusReason);
        QTest::keyPress(image, key);
        for (int i = 0; i < ticks && turning(); ++i)
            tick();
        QTest::keyRelease(image, key);
    }
    QString name(int wheel) { return iface(panel.wheelImage(wheel))->text(QAccessible::Name); }
    QString viewWords() { return iface(control("imgAdjust"))->text(QAccessible::Description); }
    bool active = false;
};

TEST(ElectrodePanelWords, AWheelTurnedByItsKeyIsReadWithItsNewReading)
{
    Open t({0, 18, 0, 161, 0});
    ASSERT_TRUE(t.active);
    EXPECT_EQ(t.name(1), QStringLiteral("手轮1：电极隙20像素"));
    QList<QObject *> told;
    const kit::accessible::Observer previous =
        kit::accessible::setObserver([&](QObject *o, QAccessible::Event e, int) {
            if (e == QAccessible::NameChanged)
                told << o;
        });
    // Wheel 1 with → lifts the upper electrode... it moves upperY by −1 a tick: the gap grows.
    t.turnByKey(1, Qt::Key_Right, 2);
    EXPECT_EQ(t.geometry().upperY, 16);
    EXPECT_EQ(t.name(1), QStringLiteral("手轮1：电极隙22像素"));
    EXPECT_EQ(iface(t.panel.wheelImage(1))->text(QAccessible::Value), QStringLiteral("电极隙22像素"));
    EXPECT_EQ(told.count(t.panel.wheelImage(1)), 2) << "each tick told once";
    EXPECT_TRUE(told.contains(t.panel.wheelImage(2))) << "the heights changed as well";
    EXPECT_FALSE(told.contains(t.panel.wheelImage(6))) << "the holders did not move";
    kit::accessible::setObserver(previous);
}

TEST(ElectrodePanelWords, TheViewTellsWhatStillFailsUntilTheLevellingSucceeds)
{
    // One tick of each of wheels 2, 1 and 6 away from the levelled position.
    Open t({0, 23, 0, 161, 3});
    ASSERT_TRUE(t.active);
    QStringList heard;
    const auto note = [&] {
        heard << t.viewWords().section(QStringLiteral("。"), 1);
        EXPECT_TRUE(iface(t.panel.wheelImage(1))->text(QAccessible::Description).endsWith(heard.last()));
    };
    note();
    t.turnByKey(1, Qt::Key_Left, 1); // upperY 24: the gap is right now
    note();
    t.turnByKey(6, Qt::Key_Left, 1); // lowerZ 2
    note();
    t.turnByKey(2, Qt::Key_Left, 1); // both up by one: levelled
    note();
    EXPECT_EQ(heard, (QStringList{QStringLiteral("尚未调平：电极隙没有略大于光阑孔"),
                                  QStringLiteral("尚未调平：下电极沿光轴方向没有对准上电极"),
                                  QStringLiteral("尚未调平：电极隙没有上下对称于光阑孔"),
                                  QStringLiteral("调节成功")}));
    EXPECT_TRUE(t.viewWords().startsWith(QStringLiteral("上电极像离光阑孔上沿1像素，下电极像离光阑孔下沿1像素")));
    // The wheel in the student's hand says so too.
    EXPECT_EQ(iface(t.panel.wheelImage(2))->text(QAccessible::Description),
              QStringLiteral("手轮2调节电极中心的高度；按住←/→键转动。调节成功"));
    EXPECT_EQ(t.w.state().electrodesLevel, 1);
    EXPECT_EQ(t.messages.entries(), QList<Entry>{levelledBox});
    EXPECT_EQ(iface(t.control("imgHShow"))->text(QAccessible::Description),
              QStringLiteral("上电极像离光阑孔上沿1像素，下电极像离光阑孔下沿1像素；上电极像居中，下电极像居中"));
}

TEST(ElectrodePanelWords, AScreenReadersIncreaseAndDecreaseTurnAWheelByOneTick)
{
    Open t({0, 18, 0, 161, 0});
    ASSERT_TRUE(t.active);
    QAccessibleActionInterface *actions = iface(t.panel.wheelImage(6))->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    EXPECT_EQ(actions->localizedActionDescription(QAccessibleActionInterface::decreaseAction()),
              QStringLiteral("向←方向转一下"));
    const int cell = t.cell(6);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(t.geometry().lowerZ, 1) << "one tick of the right button";
    EXPECT_EQ(t.cell(6), apparatus::nextWheelCell(cell));
    EXPECT_EQ(t.name(6), QStringLiteral("手轮6：下电极座比上电极座偏左1像素"));
    EXPECT_FALSE(t.turning()) << "the wheel is let go after its tick";
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(t.geometry().lowerZ, -1);
    // At the end of the range the tick is refused as under the mouse.
    Open low({0, 18, 0, 161, -10});
    iface(low.panel.wheelImage(6))->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(low.geometry().lowerZ, -10);
    EXPECT_EQ(low.messages.entries(), QList<Entry>{outOfRange});
}

} // namespace
