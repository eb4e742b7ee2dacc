// Adding, inserting, editing and deleting plan steps, and the Space-key fill of the grid.
#include "PlanBench.h"
#include "apparatus/rules/Diaphragms.h"
#include "support/NamedRows.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using plan_testing::PlanBench;
using plan_testing::Typed;
using testing_support::ModalScript;

namespace {

// Step k of a starting plan; its time tells the steps apart.
lab::PlanRow step(int k)
{
    // Only the Hartmann name and the time depend on k, so step 3 carries hdmNames().at(3) and
    // "30". token() asks for each step from 1 to maxPlanSteps, so the list of names needs more
    // than maxPlanSteps entries; at() takes no index past the end.
    return {QString::number(k), QStringLiteral("铁谱"), apparatus::hdmNames().at(k), QStringLiteral("ZWB(3250)"),
            QStringLiteral("80"), QString::number(10 * k)};
}

// The angle is typed with a trailing zero on purpose: the plan is expected to hold "78.3", and
// token() looks for that form. The time 777 is no multiple of ten, so this step cannot be taken
// for one made by step().
const Typed newStep = {"氢氘谱", "B3", "无滤色镜", "78.30", "777"};

// Steps 1 … `steps` written through the page's experiment, those before `currentStep`
// photographed, and with `exposing` the current one being photographed.
void startPlan(PlanBench &b, int steps, int currentStep, bool exposing = false)
{
    // With `steps` 0 the list stays empty and the plan starts without rows. A `currentStep` one
    // past the last step, such as 6 of 5, gives a plan whose steps are all photographed.
    std::vector<lab::PlanRow> rows;
    for (int k = 1; k <= steps; ++k)
        rows.push_back(step(k));
    b.startPlan(rows, currentStep, exposing);
}

// Row r as a token: its number followed by a for step 1 … i for step 9, N for the dialog's
// step, - for no texts; "-" alone for an empty row.
QString token(const lab::PlanRow &row)
{
    // A row with texts that match neither the dialog's step nor a starting step keeps the question
    // mark, so a half-changed row shows up in the compared string.
    QString content = QStringLiteral("?");
    bool empty = true;
    // The number column is left out here, so a row that has a number but no texts becomes, for
    // example, "4-" and not the bare "-" of an empty row.
    for (int c = lab::colSpectrum; c <= lab::colTime; ++c)
        empty = empty && row[std::size_t(c)].isEmpty();
    if (empty)
        content = QStringLiteral("-");
    else if (row[lab::colSpectrum] == newStep.spectrum && row[lab::colTime] == newStep.time &&
             row[lab::colAngle] == QStringLiteral("78.3"))
        content = QStringLiteral("N");
    // The comparison skips the number column, so a row keeps its letter when it moves. After row 3
    // of five is deleted, the old step 4 stands in row 3 and reads "3d".
    for (int k = 1; k <= lab::maxPlanSteps; ++k) {
        const lab::PlanRow s = step(k);
        if (std::equal(row.begin() + 1, row.end(), s.begin() + 1))
            content = QChar(QLatin1Char('a').unicode() + k - 1);
    }
    if (row[lab::colNumber].isEmpty() && content == QStringLiteral("-"))
        return content;
    return row[lab::colNumber] + content;
}

QString plan(const lab::ExperimentState &s)
{
    // Row 0 holds the headings, so the steps are read from row 1.
    QStringList rows;
    for (int r = 1; r <= lab::maxPlanSteps; ++r)
        rows << token(s.plan[r]);
    // Only the empty rows at the end are dropped. A gap between two steps stays in the string as
    // "-" and fails the comparison, and an empty plan gives an empty string.
    while (!rows.isEmpty() && rows.last() == QStringLiteral("-"))
        rows.removeLast();
    return rows.join(QLatin1Char(' '));
}

// The values index the array of buttons in the test below, so the two must keep the same order.
enum class Action { Add, Insert, Edit, Delete };

// One case of the table: the starting plan, the chosen row, the button pressed, and what must be
// seen afterwards.
struct Edit : testing_support::NamedRow {
    int steps, currentStep, selectedRow;
    Action action;
    // Chooses OK or Cancel in the step dialog. It has no effect where no dialog opens, that is for
    // Delete and for refused actions.
    bool confirm;
    const char *result; // the rows afterwards
    // The cue numbers in the order they are played; an empty list demands silence.
    QList<int> cues;
    // The text of the one error message expected, or "" when there must be none. The test also
    // takes a text here to mean that the action was refused.
    const char *box;
    bool exposing = false; // the current step is being photographed
};

class PlanEdits : public ::testing::TestWithParam<Edit> {};

TEST_P(PlanEdits, GiveTheirRowsCuesAndBox)
{
    const Edit &e = GetParam();
    PlanBench b;
    // A fatal failure inside a helper ends only the helper, so this check is what stops the test
    // from going on with a plan that was not set up.
    ASSERT_NO_FATAL_FAILURE(startPlan(b, e.steps, e.currentStep, e.exposing));
    b.page.showPlan();
    b.grid->setCurrent(lab::colSpectrum, e.selectedRow);
    // The script has to exist before the button is clicked, because the dialog opens and closes
    // within that click. The new step is typed before Cancel as well, so the cancelled cases show
    // that typed texts are thrown away.
    ModalScript modal([&](QDialog &) {
        plan_testing::enter(b.dialog, newStep);
        (e.confirm ? b.dialog.bbOK : b.dialog.bbCancel)->click();
    });
    QPushButton *buttons[] = {b.bbAdd, b.bbInsert, b.bbEdit, b.bbDelete};
    buttons[int(e.action)]->click();

    EXPECT_EQ(plan(b.state()), QString::fromUtf8(e.result));
    // Used as 0 or 1 in the count: an insertion into five steps gives 5 + 1 = 6, a deletion from
    // nine gives 9 - 1 = 8, and an edit leaves the number as it was.
    const int added = e.action == Action::Add || e.action == Action::Insert;
    const int removed = e.action == Action::Delete;
    // Delete asks for no confirmation, so it changes the plan whatever `confirm` says, as long as
    // it is not refused.
    const bool changes = QString::fromUtf8(e.box).isEmpty() && (e.confirm || removed);
    EXPECT_EQ(b.state().planCount, e.steps + (changes ? added - removed : 0));
    EXPECT_EQ(b.cues(), e.cues);
    // The whole list is compared, so a second message or one of another kind fails too.
    if (*e.box) {
        EXPECT_EQ(b.messages.entries(), (QList<platform::MessageRecorder::Entry>{
                                            {platform::MessageKind::Error, QString::fromUtf8(e.box)}}));
    } else {
        EXPECT_TRUE(b.messages.entries().isEmpty());
    }
    // A refusal must come before the dialog opens, so that nobody fills in a step that cannot be
    // accepted.
    const bool opensDialog = !*e.box && e.action != Action::Delete;
    EXPECT_EQ(modal.shown, opensDialog ? 1 : 0);
    EXPECT_EQ(b.state().currentStep, e.currentStep);
    EXPECT_EQ(b.state().plan[0][lab::colNumber], QStringLiteral("序号")) << "headings stay";
    // Runs over the headings and the empty rows too, so a text left behind in the grid after a
    // deletion is found.
    for (int r = 0; r <= lab::maxPlanSteps; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(b.grid->cellText(c, r), b.state().plan[r][std::size_t(c)]) << "the grid shows the plan";
}

// The blanks around the exclamation mark belong to the expected text, which is compared in full.
const char *const nine = "摄谱应在九步内完成 ! ";
const char *const chooseRow = "请用鼠标选择要修改的行。";
const char *const noInsert = "不能在已经拍摄过的步骤中插入。";
const char *const noDelete = "已经拍摄过的步骤不能删除。";
const char *const noPlan = "并没有制定摄谱计划。";
const char *const five = "1a 2b 3c 4d 5e";
const char *const all9 = "1a 2b 3c 4d 5e 6f 7g 8h 9i";

// The numbers are the steps, the current step and the chosen row. Rows before the current step
// count as photographed. A chosen row below the plan stands for the last step in Insert and
// Delete: with five steps and row 8, Insert puts the new step in row 5 and the old fifth moves to
// 6. Edit makes no such substitution and asks for a row instead. Add ignores the chosen row and
// appends.
INSTANTIATE_TEST_SUITE_P(
    Table, PlanEdits,
    ::testing::Values(
        Edit{{"EmptyAdd"}, 0, 1, 1, Action::Add, true, "1N", {}, ""},
        Edit{{"EmptyInsertActsAsAdd"}, 0, 1, 1, Action::Insert, true, "1N", {}, ""},
        Edit{{"EmptyInsertFromARowBelow"}, 0, 1, 6, Action::Insert, true, "1N", {}, ""},
        Edit{{"EmptyEdit"}, 0, 1, 1, Action::Edit, true, "", {16}, chooseRow},
        Edit{{"EmptyDelete"}, 0, 1, 1, Action::Delete, true, "", {8}, noPlan},
        Edit{{"PhotographedRowDelete"}, 5, 3, 2, Action::Delete, true, five, {7}, noDelete},
        Edit{{"PhotographedRowInsert"}, 5, 3, 2, Action::Insert, true, five, {17}, noInsert},
        Edit{{"PhotographedRowEdit"}, 5, 3, 2, Action::Edit, true, "1a 2N 3c 4d 5e", {}, ""},
        Edit{{"NextRowDelete"}, 5, 3, 3, Action::Delete, true, "1a 2b 3d 4e", {}, ""},
        Edit{{"NextRowInsert"}, 5, 3, 3, Action::Insert, true, "1a 2b 3N 4c 5d 6e", {}, ""},
        Edit{{"NextRowAdd"}, 5, 3, 3, Action::Add, true, "1a 2b 3c 4d 5e 6N", {}, ""},
        Edit{{"NineAdd"}, 9, 1, 5, Action::Add, true, all9, {9, 18}, nine},
        Edit{{"NineInsert"}, 9, 1, 5, Action::Insert, true, all9, {}, nine},
        Edit{{"NinePhotographedInsertChecksPhotographedFirst"}, 9, 3, 2, Action::Insert, true, all9, {17}, noInsert},
        Edit{{"NineDelete"}, 9, 1, 5, Action::Delete, true, "1a 2b 3c 4d 5f 6g 7h 8i", {}, ""},
        Edit{{"NineEditLast"}, 9, 1, 9, Action::Edit, true, "1a 2b 3c 4d 5e 6f 7g 8h 9N", {}, ""},
        Edit{{"BelowLastInsertGoesBeforeTheLast"}, 5, 1, 8, Action::Insert, true, "1a 2b 3c 4d 5N 6e", {}, ""},
        Edit{{"BelowLastDeleteRemovesTheLast"}, 5, 1, 8, Action::Delete, true, "1a 2b 3c 4d", {}, ""},
        Edit{{"BelowLastEdit"}, 5, 1, 8, Action::Edit, true, five, {16}, chooseRow},
        Edit{{"AllPhotographedDeleteBelow"}, 5, 6, 8, Action::Delete, true, five, {7}, noDelete},
        // The new step would land before the last photographed step.
        Edit{{"AllPhotographedInsertBelow"}, 5, 6, 7, Action::Insert, true, five, {17}, noInsert},
        Edit{{"AllPhotographedAdd"}, 5, 6, 7, Action::Add, true, "1a 2b 3c 4d 5e 6N", {}, ""},
        Edit{{"AddCancelled"}, 5, 3, 3, Action::Add, false, five, {}, ""},
        Edit{{"InsertCancelled"}, 5, 3, 3, Action::Insert, false, five, {}, ""},
        Edit{{"EmptyInsertCancelled"}, 0, 1, 1, Action::Insert, false, "", {}, ""},
        Edit{{"EditCancelled"}, 5, 3, 4, Action::Edit, false, five, {}, ""},
        // While step 3 is exposed it counts as photographed for Delete and Insert: the
        // exposure ends counting row 3 as photographed, whatever stands in it then.
        Edit{{"ExposedRowDelete"}, 5, 3, 3, Action::Delete, true, five, {7}, noDelete, true},
        Edit{{"ExposedRowInsert"}, 5, 3, 3, Action::Insert, true, five, {17}, noInsert, true},
        Edit{{"ExposedRowEdit"}, 5, 3, 3, Action::Edit, true, "1a 2b 3N 4d 5e", {}, "", true},
        Edit{{"BelowExposedRowDelete"}, 5, 3, 4, Action::Delete, true, "1a 2b 3c 4e", {}, "", true},
        Edit{{"BelowExposedRowInsert"}, 5, 3, 4, Action::Insert, true, "1a 2b 3c 4N 5d 6e", {}, "", true},
        Edit{{"LastExposedDeleteBelow"}, 5, 5, 8, Action::Delete, true, five, {7}, noDelete, true},
        Edit{{"ExposedAdd"}, 5, 3, 3, Action::Add, true, "1a 2b 3c 4d 5e 6N", {}, "", true}),
    testing_support::RowName());

// The stopwatch runs on while the step dialog is open. The step being exposed is refused as an
// insertion row, so when its exposure ends meanwhile the new step still lands after it.
TEST(PlanEdit, InsertBelowTheExposedStepStaysBelowItWhenTheExposureEndsMeanwhile)
{
    PlanBench b;
    ASSERT_NO_FATAL_FAILURE(startPlan(b, 5, 3, true));
    b.page.showPlan();
    // Row 4 is the first row that accepts an insertion while step 3 is being exposed.
    b.grid->setCurrent(lab::colSpectrum, 4);
    ModalScript modal([&](QDialog &) {
        plan_testing::finishExposure(b.experiment); // the exposure of step 3 ends
        // Checked while the dialog is still open, so the current step has moved on before OK
        // writes the new step.
        EXPECT_EQ(b.state().currentStep, 4);
        plan_testing::enter(b.dialog, newStep);
        b.dialog.bbOK->click();
    });
    b.bbInsert->click();
    // The checks inside the script run only if the dialog opened; without this count they could be
    // skipped unnoticed.
    EXPECT_EQ(modal.shown, 1);
    // The new step takes row 4, which is now the current step, and the photographed step 3 keeps
    // its row.
    EXPECT_EQ(plan(b.state()), QStringLiteral("1a 2b 3c 4N 5d 6e"));
    EXPECT_TRUE(b.messages.entries().isEmpty());
}

TEST(PlanEdit, EditFillsTheDialogFromTheRowAndAddShowsItUnchanged)
{
    PlanBench b;
    ASSERT_NO_FATAL_FAILURE(startPlan(b, 3, 1));
    // Declared outside the script because it is read after the dialog has closed. Each opening
    // overwrites it, so after Add it holds what Add showed.
    plan::StepTexts seen;
    ModalScript modal([&](QDialog &) { seen = plan_testing::fieldsOf(b.dialog); });
    // Only the row matters to Edit; the column is an arbitrary one.
    b.grid->setCurrent(4, 2);
    b.page.bbEditClick();
    const lab::PlanRow &r = b.state().plan[2];
    EXPECT_EQ(seen.spectrum, r[lab::colSpectrum]);
    EXPECT_EQ(seen.hartmann, r[lab::colHartmann]);
    EXPECT_EQ(seen.filter, r[lab::colFilter]);
    EXPECT_EQ(seen.angle, r[lab::colAngle]);
    EXPECT_EQ(seen.time, r[lab::colTime]);
    b.page.bbAddClick();
    // step() picks the Hartmann name by k, so this field tells whether the texts of row 2 are
    // still in the dialog.
    EXPECT_EQ(seen.hartmann, r[lab::colHartmann]) << "Add keeps what the dialog last showed";
    EXPECT_EQ(b.state().planCount, 3);
}

TEST(PlanEdit, NineAddsInARowFillThePlanAndTheTenthIsRefusedEachTime)
{
    PlanBench b;
    // One script answers every dialog opened while it lives, here all nine.
    ModalScript modal([&](QDialog &) {
        plan_testing::enter(b.dialog, newStep);
        b.dialog.bbOK->click();
    });
    for (int k = 1; k <= 9; ++k)
        b.page.bbAddClick();
    EXPECT_EQ(b.state().planCount, 9);
    // The nine steps are identical apart from their numbers, so equal steps are accepted side by
    // side.
    EXPECT_EQ(plan(b.state()), QStringLiteral("1N 2N 3N 4N 5N 6N 7N 8N 9N"));
    b.page.bbAddClick();
    b.page.bbAddClick();
    EXPECT_EQ(b.cues(), (QList<int>{9, 18, 9, 18})) << "the two cues alternate, so both sound again";
    EXPECT_EQ(b.messages.texts(), (QStringList{nine, nine}));
    // The two refused additions open no dialog, so the count stays at nine after eleven presses.
    EXPECT_EQ(modal.shown, 9);
}

// ---- Space ----

const QString hd = QStringLiteral("氢氘谱"), c258 = QStringLiteral("C258"), none = QStringLiteral("无滤色镜");

struct Space : testing_support::NamedRow {
    int column, row;
    const char *advanced; // the text the cell under the cursor shows, or "" when nothing cycles
};

class SpaceKey : public ::testing::TestWithParam<Space> {};

// On a fresh plan one Space fills columns 1..3 of rows 1..6 with the first names, the cell under
// the cursor with its next one; nothing else changes.
TEST_P(SpaceKey, FillsRowsOneToSixAndAdvancesTheCellUnderTheCursor)
{
    const Space &p = GetParam();
    PlanBench b;
    b.grid->setCurrent(p.column, p.row);
    b.grid->setFocus();
    QTest::keyClick(b.grid, Qt::Key_Space);
    for (int r = 1; r <= lab::maxPlanSteps; ++r) {
        for (int c = 0; c < 6; ++c) {
            QString expected;
            // The expected text is built in two stages: first the general fill, then the name of
            // the cell under the cursor. For the cursor at column 2, row 3, that cell goes from
            // C258 to C1 while the other five rows keep C258.
            if (r <= 6 && c >= lab::colSpectrum && c <= lab::colFilter)
                expected = c == lab::colSpectrum ? hd : c == lab::colHartmann ? c258 : none;
            if (r == p.row && c == p.column && *p.advanced)
                expected = QString::fromUtf8(p.advanced);
            EXPECT_EQ(b.state().plan[r][std::size_t(c)], expected) << "row " << r << " column " << c;
            EXPECT_EQ(b.grid->cellText(c, r), expected);
        }
    }
    // The filled rows hold names but no step numbers, and they do not count as steps of the plan.
    EXPECT_EQ(b.state().planCount, 0);
    EXPECT_EQ(b.grid->Row(), p.row) << "Space does not move the cursor";
    EXPECT_EQ(b.grid->Col(), p.column);
}

// The first three cases stand in columns that cycle. The others stand in a column without names or
// below row 6, where the cursor's own cell stays empty while rows 1 to 6 are still filled.
INSTANTIATE_TEST_SUITE_P(Table, SpaceKey,
                         ::testing::Values(Space{{"Spectrum"}, 1, 1, "铁谱"},
                                           Space{{"Hartmann"}, 2, 3, "C1"},
                                           Space{{"Filter"}, 3, 6, "BB3(3250至10000)"},
                                           Space{{"AngleColumn"}, 4, 2, ""},
                                           Space{{"TimeColumn"}, 5, 5, ""},
                                           Space{{"RowSeven"}, 2, 7, ""},
                                           Space{{"RowNine"}, 1, 9, ""}),
                         testing_support::RowName());

TEST(SpaceKeyCycle, EachColumnRunsThroughItsNamesAndWraps)
{
    PlanBench b;
    // Records the cell after each press. The cell under the cursor goes on from its own value
    // while the rest of the block is filled again, which is why several presses walk through the
    // names.
    auto cycle = [&](int column, int presses) {
        QStringList seen;
        b.grid->setCurrent(column, 4);
        for (int i = 0; i < presses; ++i) {
            b.page.sgPlanKeyPress(QLatin1Char(' '));
            seen << b.state().plan[4][std::size_t(column)];
        }
        return seen;
    };
    EXPECT_EQ(cycle(lab::colSpectrum, 2), (QStringList{"铁谱", "氢氘谱"}));
    // The spectrum presses before this already filled the filter of row 4 with its first name, so
    // the run starts at the second name and the sixth press wraps to the first.
    EXPECT_EQ(cycle(lab::colFilter, 6), (QStringList{"BB3(3250至10000)", "BB1(3000至10000)", "BB6(4000至10000)",
                                                     "JB6(5200至10000)", "ZWB(3250)", "无滤色镜"}));
    // The expected order is the list without its first name, with C258 at the end as the wrap; 23
    // presses go round once.
    QStringList hdm = apparatus::hdmNames().mid(1);
    hdm << c258;
    EXPECT_EQ(cycle(lab::colHartmann, 23), hdm);
    EXPECT_EQ(b.state().plan[3][lab::colHartmann], c258) << "other rows keep their own values";
}

TEST(SpaceKeyPlan, OverwritesNamesOfRowsOneToSixOnlyAndKeepsTheRest)
{
    PlanBench b;
    ASSERT_NO_FATAL_FAILURE(startPlan(b, 9, 4));
    // A copy, so it keeps the plan as it was before the key press.
    const lab::ExperimentState before = b.state();
    // The angle column has no names to cycle, so this press does nothing but the fill.
    b.grid->setCurrent(lab::colAngle, 1);
    b.page.sgPlanKeyPress(QLatin1Char(' '));
    for (int r = 1; r <= 9; ++r) {
        const lab::PlanRow &now = b.state().plan[r];
        const lab::PlanRow &was = before.plan[r];
        EXPECT_EQ(now[lab::colNumber], was[lab::colNumber]);
        EXPECT_EQ(now[lab::colAngle], was[lab::colAngle]);
        EXPECT_EQ(now[lab::colTime], was[lab::colTime]);
        // Steps 1 to 3 are already photographed here, and their names are overwritten like those
        // of rows 4 to 6. Rows 7 to 9 must match their old contents in every column.
        if (r <= 6) {
            EXPECT_EQ(now[lab::colHartmann], c258) << r;
        } else {
            EXPECT_EQ(now, was) << r;
        }
    }
    EXPECT_EQ(b.state().planCount, 9);
    EXPECT_EQ(b.state().currentStep, 4);
}

// Typing never edits a cell, never searches for one, and only Space acts.
TEST(SpaceKeyPlan, OtherKeysChangeNothing)
{
    PlanBench b;
    ASSERT_NO_FATAL_FAILURE(startPlan(b, 5, 1));
    b.page.showPlan();
    // The cursor stands in a column where Space would act, so an unchanged cell is due to the keys
    // and not to the place.
    b.grid->setCurrent(lab::colHartmann, 1);
    b.page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.page));
    b.grid->setFocus();
    const lab::ExperimentState before = b.state();
    // The text includes the beginnings of Hartmann names and of a spectrum, which an item view's
    // keyboard search could jump to. Return, Enter and F2 follow as keys that can open an editor
    // in Qt's views.
    plan_testing::type(b.grid, QStringLiteral("C3C4a1铁\b"));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_F2,
                        Qt::Key_Escape})
        QTest::keyClick(b.grid, key);
    for (int r = 0; r <= 9; ++r)
        EXPECT_EQ(b.state().plan[r], before.plan[r]) << r;
    // Compares the grid as well as the plan, since a text typed into a cell might change only what
    // is shown.
    for (int r = 0; r <= 9; ++r)
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(b.grid->cellText(c, r), b.state().plan[r][std::size_t(c)]);
    EXPECT_EQ(b.grid->Row(), 1) << "typing does not jump to a cell starting with it";
    EXPECT_EQ(b.grid->Col(), 2);
    // Qt's standard editor for a text cell is a QLineEdit child, so finding none means that no
    // editor was left open.
    EXPECT_TRUE(b.grid->findChildren<QLineEdit *>().isEmpty()) << "no cell is being edited";
    EXPECT_TRUE(b.messages.entries().isEmpty());
    EXPECT_TRUE(b.audio->played.isEmpty());
}

} // namespace
