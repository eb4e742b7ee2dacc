// The step dialog: its start, its eight checks in order, the row it writes, and what typing
// anything at all into it does.
#include "PlanBench.h"
#include "apparatus/rules/Diaphragms.h"
#include "kit/Cuss.h"
#include "plan/rules/Plan.h"
#include "support/NamedRows.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using plan_testing::PlanBench;
using plan_testing::Typed;
using testing_support::ModalScript;

namespace {

// Drives the step dialog over a PlanBench and compares the plan rows, the recorded messages and
// the dialog's visibility afterwards. A test first picks the row to write through startEdit or
// startAdd, then calls ask(), which blocks while a ModalScript callback types into the dialog and
// presses a key or button. Expectations about the open dialog therefore sit inside the callback,
// and those about the plan come after ask() returns. Two parameterised tables cover the checks and
// odd texts; the last table covers the combo boxes' current item. The constant is the row that
// both row-writing tables use, with neighbours on either side.
constexpr int row = 4;

// Rows 1..9 hold texts of their own, so that a write anywhere but the row being edited shows;
// then row `row` is chosen for editing.
void fillWithOthersAndEdit(PlanBench &b, int row)
{
    // The texts carry their position, so row 4 column 2 reads "r4c2"; no two cells are alike, and
    // a row copied or shifted by mistake shows up in the comparison.
    std::vector<lab::PlanRow> rows;
    for (int r = 1; r <= lab::maxPlanSteps; ++r) {
        lab::PlanRow texts;
        for (std::size_t c = 0; c < 6; ++c)
            texts[c] = QStringLiteral("r%1c%2").arg(r).arg(c);
        rows.push_back(texts);
    }
    plan_testing::addSteps(b.experiment, rows);
    // ASSERT_* leaves just this helper, not the test that called it, which is why callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE. The plan has to be full here, or some rows after the edited
    // one would be blank and a stray write there harder to tell.
    ASSERT_EQ(b.state().planCount, lab::maxPlanSteps);
    ASSERT_EQ(b.experiment.startEdit(row), plan::Refusal::None);
    ASSERT_EQ(b.state().editRow, row);
}

// Steps before `row` are written, and `row` is the next one added.
void addAt(PlanBench &b, int row)
{
    // For row 4 this makes three steps timed 1, 2 and 3 seconds; for row 1 the loop makes none and
    // the plan stays empty.
    std::vector<lab::PlanRow> rows;
    for (int r = 1; r < row; ++r)
        rows.push_back({QString(), QStringLiteral("铁谱"), QStringLiteral("C1"), QStringLiteral("ZWB(3250)"),
                        QStringLiteral("80"), QString::number(r)});
    plan_testing::addSteps(b.experiment, rows);
    // startAdd picks the row after the last step without filling it. The blank row asserted below
    // is the baseline for tests that later compare with an empty PlanRow to show that nothing was
    // written.
    ASSERT_EQ(b.experiment.startAdd(), plan::Refusal::None);
    ASSERT_EQ(b.state().editRow, row);
    ASSERT_EQ(b.state().plan[row], lab::PlanRow{});
}

// One row of the checks table. An empty message doubles as the mark of an accepted step, so the
// test needs no separate flag.
struct Check : testing_support::NamedRow {
    Typed typed;
    const char *message; // empty: accepted
    const char *angle;   // the angle as stored, when accepted
};

// Varies the angle and leaves the other fields at Typed's defaults, which pass their checks. The
// stored text may be left out for refusals, because the test reads it just for accepted steps.
Check angle(const char *name, const char *text, const char *message, const char *stored = "")
{
    Typed t;
    t.angle = QString::fromUtf8(text);
    return {{name}, t, message, stored};
}

// The angle stays at Typed's default, which is stored as "80"; that is why the last member is
// fixed here although the time is what varies.
Check time(const char *name, const char *text, const char *message)
{
    Typed t;
    t.time = QString::fromUtf8(text);
    return {{name}, t, message, "80"};
}

// For cases that set several fields at once. An accepted case must use an angle that is stored as
// "80", since that text is fixed here.
Check typed(const char *name, Typed t, const char *message)
{
    return {{name}, std::move(t), message, "80"};
}

// Takes a pointer to member, so one helper can blank whichever field a case names while the rest
// keep valid defaults; the message seen is then due to that field alone.
Typed with(QString Typed::*field, const char *text)
{
    Typed t;
    t.*field = QString::fromUtf8(text);
    return t;
}

// The messages are spelled out again here instead of being taken from the program, so a changed
// wording in the dialog fails the table.
const char *const notAnAngle = "输入的角度不合法，请重新输入。";
const char *const angleRange = "光栅转角应在73.5、87,5之间。";
const char *const notATime = "输入的时间不合法，请重新输入。";
const char *const tooLong = "摄谱时间应小于900秒。";
const char *const notPositive = "摄谱时间应大于0秒。";

class StepChecks : public ::testing::TestWithParam<Check> {};

// The dialog is shown through the Edit path's modal window; OK is pressed once.
TEST_P(StepChecks, RefuseWithTheirMessageOrWriteTheRow)
{
    // The same body serves both outcomes: the case's message decides after ask() which branch of
    // expectations applies.
    const Check &c = GetParam();
    PlanBench b;
    ASSERT_NO_FATAL_FAILURE(fillWithOthersAndEdit(b, row));
    // A copy taken before the dialog runs. Both the refused branch and the check of the other rows
    // compare with it.
    const lab::ExperimentState before = b.state();
    // Both values are captured inside the callback, straight after the click. Once ask() has
    // returned, the dialog is closed in either case, so its visibility would no longer tell a
    // refusal from an acceptance.
    bool openAfterOk = false;
    plan::StepTexts afterOk;
    ModalScript modal([&](QDialog &) {
        plan_testing::enter(b.dialog, c.typed);
        b.dialog.bbOK->click();
        openAfterOk = b.dialog.isVisible();
        afterOk = plan_testing::fieldsOf(b.dialog);
    });
    // Blocks in the modal loop until the dialog closes, by OK or, after a refusal, by the script;
    // the result says whether a step was written.
    const bool written = b.dialog.ask();

    const QString message = QString::fromUtf8(c.message);
    if (message.isEmpty()) {
        EXPECT_TRUE(b.messages.entries().isEmpty()) << b.messages.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(written);
        EXPECT_FALSE(openAfterOk);
        // The number column becomes "4" in place of the filler "r4c0". The angle comes from the
        // case because it is reformatted on the way in ("78.30" is stored as "78.3"), while the
        // time is expected exactly as typed.
        const lab::PlanRow expected = {QStringLiteral("4"), c.typed.spectrum, c.typed.hartmann, c.typed.filter,
                                       QString::fromUtf8(c.angle), c.typed.time};
        EXPECT_EQ(b.state().plan[row], expected);
    } else {
        // Comparing the whole list demands exactly one message. With every field empty, a dialog
        // that went on after its first failed check would record more and fail here.
        EXPECT_EQ(b.messages.entries(),
                  (QList<platform::MessageRecorder::Entry>{{platform::MessageKind::Error, message}}));
        EXPECT_FALSE(written);
        EXPECT_TRUE(openAfterOk) << "a refused step leaves the dialog open";
        EXPECT_EQ(afterOk.angle, c.typed.angle) << "and its contents as they were";
        EXPECT_EQ(afterOk.time, c.typed.time);
        EXPECT_EQ(afterOk.hartmann, c.typed.hartmann);
        EXPECT_EQ(b.state().plan[row], before.plan[row]);
    }
    // Starts at 0 so that the heading row is covered too, not just the nine step rows.
    for (int r = 0; r <= lab::maxPlanSteps; ++r) {
        if (r != row) {
            EXPECT_EQ(b.state().plan[r], before.plan[r]) << "row " << r;
        }
    }
    EXPECT_EQ(b.state().planCount, before.planCount) << "the dialog only writes its row";
    EXPECT_TRUE(b.audio->played.isEmpty()) << "the checks speak no cue";
}

INSTANTIATE_TEST_SUITE_P(
    Table, StepChecks,
    ::testing::Values(
        typed("Valid", {}, ""),
        typed("NoSpectrum", with(&Typed::spectrum, ""), "请输入所摄光谱。"),
        typed("NoHartmann", with(&Typed::hartmann, ""), "请输入所用哈特曼光阑。"),
        typed("NoFilter", with(&Typed::filter, ""), "请输入所用滤色镜。"),
        typed("EverythingEmptyGivesTheFirstCheck", {"", "", "", "", ""}, "请输入所摄光谱。"),
        typed("BadAngleBeforeBadTime", {"铁谱", "C4", "ZWB(3250)", "x", "x"}, notAnAngle),
        typed("AngleRangeBeforeBadTime", {"铁谱", "C4", "ZWB(3250)", "90", "x"}, angleRange),
        // Only emptiness is checked; a blank or an unknown name is kept as it stands.
        typed("BlankNamesAreKept", {" ", "b3", "某滤色镜", "80", "60"}, ""),
        angle("AngleLetters", "abc", notAnAngle),
        angle("AngleEmpty", "", notAnAngle),
        angle("AngleDecimalComma", "80,5", notAnAngle),
        angle("AngleBelow", "73.4", angleRange),
        angle("AngleLowerBound", "73.5", "", "73.5"),
        angle("AngleUpperBound", "87.5", "", "87.5"),
        angle("AngleAbove", "87.6", angleRange),
        angle("AngleJustAboveBeforeRounding", "87.54", angleRange),
        angle("AngleRoundsToThreeDigits", "87.46", "", "87.5"),
        angle("AngleTrailingZero", "78.30", "", "78.3"),
        angle("AngleWholeDegrees", "80.0", "", "80"),
        angle("AngleThirdDigit", "78.34", "", "78.3"),
        angle("AngleBlanksAround", " 80 ", "", "80"),
        angle("AngleSign", "+80", "", "80"),
        angle("AngleNegative", "-80", angleRange),
        angle("AngleTrailingPoint", "80.", "", "80"),
        angle("AngleExponent", "8e1", notAnAngle),
        angle("AngleHex", "0x50", notAnAngle),
        angle("AngleInfinity", "inf", notAnAngle),
        angle("AngleNan", "nan", notAnAngle),
        angle("AngleTwoPoints", "80.0.0", notAnAngle),
        angle("AngleFullWidthDigits", "８０", notAnAngle),
        angle("AngleTab", "\t80", notAnAngle),
        angle("AngleHugeNumber", "1000000000000000000000000000000000000000000000000000000000000000000000"
                                 "0000000000000000000000000000000000000000000000000000000000000000000000"
                                 "0000000000000000000000000000000000000000000000000000000000000000000000"
                                 "0000000000000000000000000000000000000000000000000000000000000000000000"
                                 "0000000000000000000000000000000000000000000000000000000000000000000000",
              angleRange),
        time("TimeDecimal", "12.5", notATime),
        time("TimeZero", "0", notPositive),
        time("TimeNegative", "-3", notPositive),
        time("TimeUpperBound", "900", ""),
        time("TimeAbove", "901", tooLong),
        time("TimeEmpty", "", notATime),
        time("TimeExponent", "1e2", notATime),
        time("TimeLeadingZeroKeptAsTyped", "090", ""),
        time("TimeSignKeptAsTyped", "+60", ""),
        time("TimeBlank", " 60", notATime),
        time("TimeHuge", "99999999999999999999999", tooLong),
        time("TimeHugeNegative", "-99999999999999999999999", notPositive),
        time("TimeFullWidthDigits", "６０", notATime)),
    testing_support::RowName());

TEST(StepDialog, StartsWithIronAndTwoRandomPicksAndEmptyEdits)
{
    // The two numbers are what the bench's random source hands out, here the highest allowed for
    // each list. They select the last Hartmann name, "A2", and the last filter, so a range one too
    // short or too long would show.
    PlanBench b({22, 5});
    EXPECT_EQ(b.random.ranges, (QList<QPair<int, int>>{{0, 22}, {0, 5}})) << "Random(23), then Random(6)";
    EXPECT_EQ(b.dialog.cbPu->currentText(), QStringLiteral("铁谱"));
    EXPECT_EQ(b.dialog.cbHDM->currentText(), QStringLiteral("A2"));
    EXPECT_EQ(b.dialog.cbLv->currentText(), QStringLiteral("无滤色镜"));
    EXPECT_TRUE(b.dialog.edJiao->text().isEmpty());
    EXPECT_TRUE(b.dialog.edTime->text().isEmpty());
    EXPECT_EQ(b.dialog.size(), QSize(290, 231));
}

// The exposure check finds a step's names by their place in these lists, so typing must never
// change them.
TEST(StepDialog, ListsHoldTheNameListsAndTypedNamesNeverJoinThem)
{
    // Each box is paired with the name list it must still equal, in the same order, after typing.
    PlanBench b;
    const std::pair<QComboBox *, QStringList> lists[] = {{b.dialog.cbPu, apparatus::spectrumNames()},
                                                         {b.dialog.cbHDM, apparatus::hdmNames()},
                                                         {b.dialog.cbLv, apparatus::filterNames()}};
    b.dialog.show();
    // The boxes get focus and key events below, which need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.dialog));
    for (const auto &[box, names] : lists) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        // With the old text selected, typing replaces it; otherwise "bX9" would be added to the
        // name already shown.
        box->lineEdit()->selectAll();
        plan_testing::type(box, QStringLiteral("bX9"));
        EXPECT_EQ(box->currentText(), QStringLiteral("bX9")) << "no completion";
        // Return is the moment at which an editable QComboBox, left at Qt's default insert policy,
        // adds its text to the list. The comparison below would then find one item too many.
        QTest::keyClick(box, Qt::Key_Return);
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemText(i);
        EXPECT_EQ(items, names);
    }
    b.dialog.hide();
}

TEST(StepDialog, KeepsItsContentsBetweenUsesAndCancelWritesNothing)
{
    PlanBench b;
    ASSERT_NO_FATAL_FAILURE(addAt(b, 1));
    // The callback refers to modal itself, which works because it runs later, from ask(). Its
    // shown count already includes the current dialog, so 1 means the first use. On the second use
    // the callback does nothing and the script closes the dialog.
    ModalScript modal([&](QDialog &) {
        if (modal.shown == 1) {
            plan_testing::enter(b.dialog, {"氢氘谱", "B7", "BB6(4000至10000)", "81", "45"});
            b.dialog.bbCancel->click();
        }
    });
    EXPECT_FALSE(b.dialog.ask());
    EXPECT_EQ(b.state().plan[1], lab::PlanRow{});
    EXPECT_FALSE(b.dialog.ask()) << "closing by the script is a cancel too";
    // Read after both uses: the values typed before the first cancel have survived the cancel, the
    // second opening and the second close.
    const plan::StepTexts kept = plan_testing::fieldsOf(b.dialog);
    EXPECT_EQ(kept.hartmann, QStringLiteral("B7"));
    EXPECT_EQ(kept.angle, QStringLiteral("81"));
    EXPECT_EQ(kept.time, QStringLiteral("45"));
    EXPECT_EQ(modal.shown, 2);
    EXPECT_TRUE(modal.names.contains(QStringLiteral("frmInput")));
}

TEST(StepDialog, EnterConfirmsAndEscapeCancels)
{
    PlanBench b;
    ASSERT_NO_FATAL_FAILURE(addAt(b, 2));
    ModalScript modal([&](QDialog &) {
        // Valid defaults are entered both times, so the first ask() can fail only because of
        // Escape and not because a check refused the step.
        plan_testing::enter(b.dialog, {});
        if (modal.shown == 1) {
            QTest::keyClick(b.dialog.edJiao, Qt::Key_Escape);
        } else {
            // Return is sent to a combo box and not to an edit, since a box could keep the key for
            // itself; the step must be confirmed from there as well.
            b.dialog.cbLv->setFocus();
            QTest::keyClick(b.dialog.cbLv, Qt::Key_Return);
        }
    });
    EXPECT_FALSE(b.dialog.ask());
    EXPECT_TRUE(b.state().plan[2][lab::colNumber].isEmpty());
    EXPECT_TRUE(b.dialog.ask());
    EXPECT_EQ(b.state().plan[2][lab::colNumber], QStringLiteral("2"));
}

TEST(StepDialog, DoubleClickOnItsStripClosesItWithoutWriting)
{
    PlanBench b;
    ASSERT_NO_FATAL_FAILURE(addAt(b, 1));
    ModalScript modal([&](QDialog &) {
        // The fields hold a valid step, so a blank row afterwards shows that the double click did
        // not confirm it.
        plan_testing::enter(b.dialog, {});
        QTest::mouseDClick(b.dialog.MPanel1, Qt::LeftButton, {}, QPoint(50, 5));
        // Checked inside the callback, before the script would close the dialog on its own
        // account.
        EXPECT_FALSE(b.dialog.isVisible());
    });
    EXPECT_FALSE(b.dialog.ask());
    EXPECT_EQ(b.state().plan[1], lab::PlanRow{});
}

// Before any add, insert or edit has chosen a row, the dialog has no row to write: a confirmed
// step is not written, not even over the headings. (Rows outside 1..9 in general: the write's
// own rule, in plan_rules_test.)
TEST(StepDialog, WritesNoRowBeforeOneIsChosen)
{
    PlanBench b;
    // Row 0 holds the headings, so this starting value is the one that could overwrite them.
    ASSERT_EQ(b.state().editRow, 0);
    const lab::ExperimentState before = b.state();
    ModalScript modal([&](QDialog &) {
        plan_testing::enter(b.dialog, {});
        b.dialog.bbOK->click();
    });
    EXPECT_FALSE(b.dialog.ask());
    // Shows that the false result came from a dialog that really ran, not from an ask() that
    // declined to open it.
    EXPECT_EQ(modal.shown, 1);
    for (int r = 0; r <= lab::maxPlanSteps; ++r)
        EXPECT_EQ(b.state().plan[r], before.plan[r]) << "row " << r;
}

// ---- Anything typed ----

struct Hostile : testing_support::NamedRow {
    QString text;
};

// 20000 characters stay below QLineEdit's default limit of 32767, so that limit does not shorten
// the text before it reaches the plan.
QString longText()
{
    return QString(20000, QChar(0x8C31));
}

class HostileText : public ::testing::TestWithParam<Hostile> {};

// In a name field a text is kept exactly; in the angle or the time it is refused with the
// field's message. Other rows never change, and the grid draws whatever was stored.
TEST_P(HostileText, IsKeptAsANameAndRefusedAsANumber)
{
    const QString text = GetParam().text;
    QString Typed::*const names[] = {&Typed::spectrum, &Typed::hartmann, &Typed::filter};
    // A fresh bench for each name field keeps the text in one column at a time; comparing all
    // three names with what was typed also catches a text that lands in the wrong column.
    for (QString Typed::*field : names) {
        PlanBench b;
        ASSERT_NO_FATAL_FAILURE(fillWithOthersAndEdit(b, row));
        const lab::ExperimentState before = b.state();
        Typed typed;
        typed.*field = text;
        ModalScript modal([&](QDialog &) {
            plan_testing::enter(b.dialog, typed);
            b.dialog.bbOK->click();
        });
        ASSERT_TRUE(b.dialog.ask());
        const lab::PlanRow &written = b.state().plan[row];
        EXPECT_EQ(written[lab::colSpectrum], typed.spectrum);
        EXPECT_EQ(written[lab::colHartmann], typed.hartmann);
        EXPECT_EQ(written[lab::colFilter], typed.filter);
        for (int r = 0; r <= lab::maxPlanSteps; ++r) {
            if (r != row) {
                EXPECT_EQ(b.state().plan[r], before.plan[r]);
            }
        }
        // The grid is refreshed from the plan and then grabbed, which makes the widgets paint the
        // text; reading the cell alone would not run the drawing code. cellText takes the column
        // first, then the row.
        b.page.showPlan();
        EXPECT_EQ(b.grid->cellText(lab::colSpectrum, row), typed.spectrum);
        EXPECT_FALSE(b.page.grab().isNull());
    }
    // Here the row is a blank one from startAdd, so an empty PlanRow proves that nothing was
    // written. In the time round the angle keeps its valid default, which lets the checks get as
    // far as the time.
    for (QString Typed::*field : {&Typed::angle, &Typed::time}) {
        PlanBench b;
        ASSERT_NO_FATAL_FAILURE(addAt(b, row));
        Typed typed;
        typed.*field = text;
        ModalScript modal([&](QDialog &) {
            plan_testing::enter(b.dialog, typed);
            b.dialog.bbOK->click();
        });
        EXPECT_FALSE(b.dialog.ask());
        EXPECT_EQ(b.messages.texts(),
                  QStringList{QString::fromUtf8(field == &Typed::angle ? notAnAngle : notATime)});
        EXPECT_EQ(b.state().plan[row], lab::PlanRow{});
    }
}

// Several cases aim at a particular shortcut: a NUL at a C string that ends early, "%1" at a
// second round of argument substitution, markup at a label that guesses rich text, and "80abc" or
// an 80 among direction marks at a parser that takes the digits it finds and ignores the rest.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileText,
    ::testing::Values(Hostile{{"VeryLong"}, longText()},
                      Hostile{{"ControlCharacters"}, QStringLiteral("B3\x01\x02\t\r\n\x1b[2J")},
                      Hostile{{"Nul"}, QString(QChar(0)) + QStringLiteral("B3") + QChar(0)},
                      Hostile{{"RightToLeftMarks"}, QStringLiteral("\u202E\u200F80\u061C")},
                      Hostile{{"Emoji"}, QStringLiteral("🔭🌈B3")},
                      Hostile{{"FormatPlaceholders"}, QStringLiteral("%1%2%n%s")},
                      Hostile{{"Markup"}, QStringLiteral("<b>B3</b>&amp;")},
                      Hostile{{"LoneSurrogate"}, QString(QChar(0xD800)) + QStringLiteral("80")},
                      Hostile{{"NumberFollowedByText"}, QStringLiteral("80abc")}),
    testing_support::RowName());

// Through the real widgets, as a student does it: typing into each field and pressing 确定.
TEST(StepDialog, TypedStepLandsInTheGridRow)
{
    testing_support::ContentFixture f;
    app::TfrmContent &w = *f.window;
    w.show();
    w.notebook().open();
    auto *tabs = testing_support::named<QTabBar>(w.notebook(), "sbPlan");
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentIndex(1);
    plan::PlanPage &page = w.notebook().planPage();
    auto *add = testing_support::named<QPushButton>(page, "bbAdd");
    auto *grid = testing_support::named<plan::PlanGrid>(page, "sgPlan");
    ASSERT_TRUE(add && grid);
    ModalScript modal([&](QDialog &d) {
        // The cast relies on the step dialog being the one that opens; the check of modal.names at
        // the end confirms it.
        auto &in = static_cast<plan::TfrmInput &>(d);
        // Takes both the widget that receives the keys and the line edit whose text is selected,
        // because in a combo box these are two objects. Backspace on the selection empties the
        // field before the new text is typed.
        auto retype = [](QWidget *field, QLineEdit *line, const QString &text) {
            line->selectAll();
            QTest::keyClick(field, Qt::Key_Backspace);
            plan_testing::type(field, text);
        };
        retype(in.cbPu, in.cbPu->lineEdit(), QStringLiteral("氢氘谱"));
        retype(in.cbHDM, in.cbHDM->lineEdit(), QStringLiteral("B3"));
        in.cbLv->setCurrentIndex(apparatus::noFilter);
        retype(in.edJiao, in.edJiao, QStringLiteral("80.0"));
        retype(in.edTime, in.edTime, QStringLiteral("60"));
        QTest::mouseClick(in.bbOK, Qt::LeftButton);
    });
    // This click does not return until the dialog opened by it has closed, so the callback above
    // has finished by the next line.
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(modal.shown, 1);
    // The add raises the count, not the dialog, so this covers the page's part of the work. The
    // typed "80.0" reaches the grid as "80".
    EXPECT_EQ(w.state().planCount, 1);
    const QStringList shown = {grid->cellText(0, 1), grid->cellText(1, 1),
                               grid->cellText(2, 1), grid->cellText(3, 1),
                               grid->cellText(4, 1), grid->cellText(5, 1)};
    EXPECT_EQ(shown, (QStringList{"1", "氢氘谱", "B3", "无滤色镜", "80", "60"}));
    EXPECT_EQ(modal.names, QStringList{QStringLiteral("frmInput")});
}

} // namespace

// ---- the shown text is the current item, so ↑ and ↓ go on from what the student reads ----

struct ShownCase : testing_support::NamedRow {
    // Brings the dialog to what it shows; returns the box looked at.
    QComboBox *(*show)(plan::TfrmInput &);
    const char *shown;
    // Also compared before any key is pressed, because a box can show the right text while its
    // current item is still another one.
    int index;             // the current item, -1 for a text that is no item
    const char *afterUp;   // what ↑ then shows
    const char *afterDown; // what ↓ shows from the same start
};

class ShownText : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownText, IsTheCurrentItemAndTheArrowsMoveFromIt)
{
    const ShownCase &c = GetParam();
    // Each direction gets its own dialog, so ↓ starts from the same item as ↑ and not from where ↑
    // left off.
    for (const bool up : {true, false}) {
        SCOPED_TRACE(up ? "up" : "down");
        PlanBench b({22, 5});
        b.dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.dialog));
        QComboBox *box = c.show(b.dialog);
        EXPECT_EQ(box->currentText(), QString::fromUtf8(c.shown));
        EXPECT_EQ(box->currentIndex(), c.index);
        box->setFocus();
        QTest::keyClick(box, up ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(box->currentText(), QString::fromUtf8(up ? c.afterUp : c.afterDown));
        // findText gives -1 for a text that is no item, the same value as no current item, so the
        // comparison also holds for the unknown spectrum after ↑.
        EXPECT_EQ(box->currentIndex(), box->findText(box->currentText(), Qt::MatchExactly))
            << "the text shown and the current item agree";
        b.dialog.hide();
    }
}

// The picks 22 and 5 start two boxes on their last item, where ↓ must stay put; the spectrum list
// has its ends at 0 and 1. The filled rows start in the middle, at an end, and outside the list.
INSTANTIATE_TEST_SUITE_P(
    StepDialog, ShownText,
    ::testing::Values(
        ShownCase{"IronAtStart", [](plan::TfrmInput &d) { return d.cbPu; }, "铁谱", 1, "氢氘谱", "铁谱"},
        ShownCase{"LastHartmannPickAtStart", [](plan::TfrmInput &d) { return d.cbHDM; }, "A2", 22, "A3", "A2"},
        ShownCase{"LastFilterPickAtStart", [](plan::TfrmInput &d) { return d.cbLv; }, "无滤色镜", 5,
                  "ZWB(3250)", "无滤色镜"},
        ShownCase{"FilledFromAPlanRow",
                  [](plan::TfrmInput &d) {
                      d.fill({"1", "氢氘谱", "B3", "BB1(3000至10000)", "80", "60"});
                      return d.cbHDM;
                  },
                  "B3", 9, "B2", "B4"},
        ShownCase{"FilledSpectrum",
                  [](plan::TfrmInput &d) {
                      d.fill({"1", "氢氘谱", "B3", "BB1(3000至10000)", "80", "60"});
                      return d.cbPu;
                  },
                  "氢氘谱", 0, "氢氘谱", "铁谱"},
        ShownCase{"FilledWithATextThatIsNoItem",
                  [](plan::TfrmInput &d) {
                      d.fill({"1", "氖谱", "B3", "BB1(3000至10000)", "80", "60"});
                      return d.cbPu;
                  },
                  // Above no item there is none; below it the list begins.
                  "氖谱", -1, "氖谱", "氢氘谱"},
        ShownCase{"TypedNameOfAnItem",
                  [](plan::TfrmInput &d) {
                      // Starts on item 0, so typing the name of item 1 has to move the current
                      // item. If just the text changed, the index would stay 0 and the arrows
                      // would go on from the wrong place.
                      d.fill({"1", "氢氘谱", "B3", "BB1(3000至10000)", "80", "60"});
                      d.cbPu->setFocus();
                      d.cbPu->lineEdit()->selectAll();
                      plan_testing::type(d.cbPu, QStringLiteral("铁谱"));
                      return d.cbPu;
                  },
                  "铁谱", 1, "氢氘谱", "铁谱"}),
    testing_support::RowName());
