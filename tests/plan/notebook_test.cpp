// The notebook's other pages: the purpose with its narration and the preview questions.
#include "PlanBench.h"
#include "platform/Messages.h"
#include "support/Fakes.h"
#include "support/NamedRows.h"
#include "support/PaintCount.h"

#include <QAccessible>
#include <QApplication>
#include <QAccessibleActionInterface>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using testing_support::ContentFixture;
using testing_support::named;

namespace {

// The notebook's tabs, pages, answer fields and check button, found by their names.
struct Notebook {
    explicit Notebook(plan::NotebookPanel &panel)
        : panel(panel), tabs(named<QTabBar>(panel, "sbPlan")), pages(named<QStackedWidget>(panel, "nbPlan")),
          check(named<QPushButton>(panel, "bbCheck"))
    {
        // The fields' names count from 1 and the array from 0: answers[0] is me1 and answers[6] is
        // me7.
        for (std::size_t i = 0; i < answers.size(); ++i)
            answers[i] = named<QLineEdit>(panel, ("me" + std::to_string(i + 1)).c_str());
    }
    plan::NotebookPanel &panel;
    QTabBar *tabs;
    QStackedWidget *pages;
    QPushButton *check;
    std::array<QLineEdit *, 7> answers{};
};

// The program's window on the screen with its notebook open, for what needs real painting and
// focus.
class ShownNotebook : public ::testing::Test {
protected:
    // The window must be exposed before the notebook opens, since painting and focus are what
    // these tests measure. If the wait fails, the fatal failure keeps the test body from running.
    void SetUp() override
    {
        f.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.window.get()));
        notebook.panel.open();
    }
    // Declared before the notebook, which looks up its widgets in this window and holds bare
    // pointers to them.
    ContentFixture f;
    Notebook notebook{f.window->notebook()};
};

// One row of the table: the keys typed into me1 to me7 in turn, and the whole text of the box
// expected after the check.
struct Answers : testing_support::NamedRow {
    std::array<const char *, 7> typed;
    const char *box;
};

class AnswerCheck : public ::testing::TestWithParam<Answers> {};

// Two clicks must give two equal boxes and nothing else, so the first check may neither clear the
// answers nor add to a running count. The recorder is made before the clicks so that it catches
// both boxes.
TEST_P(AnswerCheck, CountsTheExactMatches)
{
    ContentFixture f;
    Notebook notebook(f.window->notebook());
    notebook.panel.open();
    notebook.tabs->setCurrentIndex(2);
    platform::MessageRecorder messages;
    for (std::size_t i = 0; i < 7; ++i)
        plan_testing::type(notebook.answers[i], QString::fromUtf8(GetParam().typed[i]));
    QTest::mouseClick(notebook.check, Qt::LeftButton);
    QTest::mouseClick(notebook.check, Qt::LeftButton);
    const platform::MessageRecorder::Entry box{platform::MessageKind::Information, QString::fromUtf8(GetParam().box)};
    EXPECT_EQ(messages.entries(), (QList<platform::MessageRecorder::Entry>{box, box})) << "the check can be repeated";
}

// FiveRight differs from the key in two places, the 9 in me4 and the empty me6, which leaves 7 - 2
// = 5. In the last row the letters and the 二 are refused on the way in, so "a1" stands as 1 and
// "二2" as 2, and the fields hold the whole key.
INSTANTIATE_TEST_SUITE_P(Table, AnswerCheck,
                         ::testing::Values(Answers{{"AllEmpty"}, {"", "", "", "", "", "", ""}, "7个问对0问。"},
                                           Answers{{"TheKey"}, {"1", "2", "1", "2", "3", "4", "2"}, "7个问对7问。"},
                                           Answers{{"FiveRight"}, {"1", "2", "1", "9", "3", "", "2"}, "7个问对5问。"},
                                           Answers{{"LettersAreNotTyped"}, {"a1", "x2", "1", "2", "3", "4", "二2"}, "7个问对7问。"}),
                         testing_support::RowName());

// Refused characters are dropped one at a time and do not spoil those after them: "-3" leaves 3,
// while in "12" the 1 fills the field and the 2 finds no room.
TEST(AnswerField, HoldsOneDigitAtMostAndNoLetter)
{
    ContentFixture f;
    Notebook notebook(f.window->notebook());
    notebook.panel.open();
    notebook.tabs->setCurrentIndex(2);
    QLineEdit *field = notebook.answers[0];
    const std::pair<const char *, const char *> typed[] = {{"a", ""}, {"Z", ""}, {"问", ""}, {" ", ""},
                                                           {"12", "1"}, {"x7", "7"}, {"-3", "3"}};
    for (const auto &[keys, held] : typed) {
        // A digit left from the case before would fill the field and keep the next one out.
        field->clear();
        plan_testing::type(field, QString::fromUtf8(keys));
        EXPECT_EQ(field->text(), QString::fromUtf8(held)) << keys;
    }
    field->clear();
    EXPECT_TRUE(field->hasAcceptableInput()) << "the digit is optional";
}

// Walks through the tabs 0, 1, 0, 2, 0. The second visit to the purpose page adds no sound,
// because its cue is still the player's last; the third comes after a warning has put another cue
// in between.
TEST(Narration, PurposeTabRequestsItAndOtherTabsStopIt)
{
    ContentFixture f;
    Notebook notebook(f.window->notebook());
    notebook.panel.open();
    ASSERT_EQ(f.audio->played, QStringList{QStringLiteral("sound/target.wav")}) << "opened on the purpose page";
    // Taken after opening, so that the comparison counts just what the change of tab closes.
    const int closes = f.audio->closes;
    notebook.tabs->setCurrentIndex(1);
    EXPECT_EQ(notebook.pages->currentIndex(), 1);
    EXPECT_EQ(f.audio->closes, closes + 1) << "leaving the purpose page stops the narration";
    notebook.tabs->setCurrentIndex(0);
    EXPECT_EQ(f.audio->played.size(), 1) << "requested again, but the player does not repeat its last cue";
    notebook.tabs->setCurrentIndex(2);
    // In place before the warning, so that a message box raised by it would be recorded rather
    // than wait for an answer.
    platform::MessageRecorder messages;
    f.window->services().warn(media::Warning::ChooseRow);
    notebook.tabs->setCurrentIndex(0);
    EXPECT_EQ(f.audio->played.last(), QStringLiteral("sound/target.wav")) << "after another cue it sounds again";
    EXPECT_EQ(f.window->services().player().lastCue, 100);
}

// The tab is chosen before the panel opens, so opening must keep page 2 and not request the
// narration. The double click on the strip closes the player even though nothing has been played.
TEST(Narration, OpeningOnAnotherPagePlaysNothingAndTheStripStopsIt)
{
    ContentFixture f;
    Notebook notebook(f.window->notebook());
    notebook.tabs->setCurrentIndex(2);
    notebook.panel.open();
    EXPECT_TRUE(f.audio->played.isEmpty());
    EXPECT_EQ(notebook.pages->currentIndex(), 2);
    const int closes = f.audio->closes;
    notebook.panel.MPanel6DblClick();
    EXPECT_EQ(f.audio->closes, closes + 1);
}

// ---- The questions as text, for a listener ----

struct QuestionCase : testing_support::NamedRow {
    int field;                 // 0 for me1
    const char *accessibleName;
    // Holds the marker （本空） where this field's blank stands; the question's other blanks read as
    // empty brackets （  ）.
    const char *ownBlank;      // the question's text around this field's blank
    const char *otherText;     // more of the question, read with it
    const char *option;        // one of its options
};

class QuestionText : public ::testing::TestWithParam<QuestionCase> {};

// Fields that share a question must still read differently: me3 and me4 both belong to question 3,
// but each has the marker at its own blank. That is why the marker is counted as well as looked
// for.
TEST_P(QuestionText, EachAnswerFieldIsNamedAfterItsQuestionAndReadsIt)
{
    const QuestionCase &c = GetParam();
    ContentFixture f;
    Notebook notebook(f.window->notebook());
    QAccessibleInterface *field = QAccessible::queryAccessibleInterface(notebook.answers[std::size_t(c.field)]);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8(c.accessibleName));
    const QString description = field->text(QAccessible::Description);
    EXPECT_TRUE(description.contains(QString::fromUtf8(c.ownBlank))) << description.toStdString();
    EXPECT_TRUE(description.contains(QString::fromUtf8(c.otherText))) << description.toStdString();
    EXPECT_TRUE(description.contains(QString::fromUtf8(c.option))) << description.toStdString();
    EXPECT_EQ(description.count(QStringLiteral("（本空）")), 1) << "exactly one blank is this field's";
    // The question is the field's label.
    const auto labels = field->relations(QAccessible::Label);
    // Each relation is a pair whose first part is the label's interface. The label carries the
    // question for a listener but must stay hidden, or the page would show the text over its
    // picture.
    ASSERT_EQ(labels.size(), 1);
    const QString label = labels.first().first->text(QAccessible::Name);
    EXPECT_TRUE(label.contains(QString::fromUtf8(c.ownBlank))) << label.toStdString();
    EXPECT_FALSE(labels.first().first->object() && static_cast<QWidget *>(labels.first().first->object())->isVisible())
        << "the page shows the question in its picture";
}

// Seven fields serve five questions: me3, me4 and me5 are the three blanks of question 3, so from
// me6 on the question's number falls behind the field's.
INSTANTIATE_TEST_SUITE_P(
    Fields, QuestionText,
    ::testing::Values(
        QuestionCase{{"Me1Range"}, 0, "第1题答案", "一次曝光所能拍摄的光谱范围为（本空）。", "底片长240毫米", "2．1080埃"},
        QuestionCase{{"Me2Angles"}, 1, "第2题答案", "需（本空）个光栅转角。", "巴尔末线系", "4．4个"},
        QuestionCase{{"Me3SecondOrder"}, 2, "第3题第1空答案", "二级光谱中的（本空）埃的谱线和三级光谱中的（  ）埃", "6000埃", "1．3000埃"},
        QuestionCase{{"Me4ThirdOrder"}, 3, "第3题第2空答案", "和三级光谱中的（本空）埃的谱线重叠。", "二级光谱中的（  ）", "2．2000埃"},
        QuestionCase{{"Me5Filter"}, 4, "第3题第3空答案", "须在光源前加用（本空）。", "级次重叠", "3．滤色片"},
        QuestionCase{{"Me6Diaphragm"}, 5, "第4题答案", "须在狭缝前加用（本空）光阑。", "不移动底片盒", "4．哈特曼"},
        QuestionCase{{"Me7First"}, 6, "第5题答案", "应当先拍摄的是（本空）。", "哪一种", "2．氢氘谱"}),
    testing_support::RowName());

TEST_F(ShownNotebook, ThePicturesPartsAreTheFiveQuestionsAndPressingOneGoesToItsField)
{
    notebook.tabs->setCurrentIndex(2);
    QWidget *picture = named<QWidget>(notebook.panel, "imgQue");
    QAccessibleInterface *page = QAccessible::queryAccessibleInterface(picture);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->role(), QAccessible::List);
    EXPECT_EQ(page->text(QAccessible::Name), QStringLiteral("预习题"));
    ASSERT_EQ(page->childCount(), 5);
    // Question 3 takes the fields at 2, 3 and 4, so question 4 begins at 5, which is me6.
    const int firstField[5] = {0, 1, 2, 5, 6};
    for (int q = 0; q < 5; ++q) {
        SCOPED_TRACE(q + 1);
        QAccessibleInterface *question = page->child(q);
        EXPECT_EQ(question->text(QAccessible::Name), QStringLiteral("第%1题").arg(q + 1));
        const QString text = question->text(QAccessible::Description);
        // Read as a whole question, no blank is the listener's own, so the marker used for the
        // fields must be gone.
        EXPECT_FALSE(text.contains(QStringLiteral("本空")));
        EXPECT_TRUE(text.contains(QStringLiteral("选项：1．")));
        // The question covers its answer fields on the page.
        QLineEdit *field = notebook.answers[std::size_t(firstField[q])];
        // An accessible rectangle is in screen coordinates, so the field's corner is mapped to the
        // screen before the two are compared.
        EXPECT_TRUE(question->rect().contains(QRect(field->mapToGlobal(QPoint(0, 0)), field->size())));
        question->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Focus may arrive through the event loop after the press, hence the wait of up to two
        // seconds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
    }
    EXPECT_TRUE(page->child(2)->text(QAccessible::Description).contains(QStringLiteral("二级光谱中的（  ）埃的谱线和三级光谱中的（  ）埃")));
}

} // namespace

// ---- Turning the pages ----

namespace {

QString nameOf(const QWidget *w)
{
    return QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
}

// A page's controls used to be painted twice when it came up: the page's panel on its own with
// everything on it, then the buttons and the grid's scroll bar again over it.
TEST_F(ShownNotebook, EveryWidgetOfTheNewPageIsPaintedOnceAndOnlyThePageAndTheBarAre)
{
    // Each page once, so that every page has been laid out and painted before.
    for (int t : {1, 2, 0}) {
        notebook.tabs->setCurrentIndex(t);
        QTest::qWait(20);
    }
    // The first round ended on page 0, so each entry here is a real change: 0 to 1, 1 to 2, 2 to
    // 0, 0 to 2 and 2 to 1. An index equal to the current one would turn nothing, and the wait for
    // a paint would run out.
    for (int t : {1, 2, 0, 2, 1}) {
        SCOPED_TRACE(t);
        // A new counter for each turn, made before the tab changes, so that paints of the turn
        // before are not added in.
        testing_support::PaintCounts count(&notebook.panel);
        notebook.tabs->setCurrentIndex(t);
        QWidget *page = notebook.pages->widget(t);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !count.counts.isEmpty(); }, 2000));
        // The wait above ends at the first paint; these further 20 ms let a second paint of the
        // same widget arrive and be counted.
        QTest::qWait(20);
        EXPECT_EQ(notebook.pages->currentIndex(), t);
        EXPECT_TRUE(page->isVisible());
        for (int other = 0; other < notebook.pages->count(); ++other)
            EXPECT_EQ(notebook.pages->widget(other)->isVisible(), other == t);
        // A bar that was not painted has no entry and reads as 0, which fails here; the loop below
        // sees just the widgets that were painted.
        EXPECT_EQ(count.counts.value(notebook.tabs), 1);
        int pagePaints = 0;
        for (auto it = count.counts.cbegin(); it != count.counts.cend(); ++it) {
            EXPECT_EQ(it.value(), 1) << qPrintable(nameOf(it.key()));
            EXPECT_TRUE(it.key() == notebook.tabs || page->isAncestorOf(it.key())) << qPrintable(nameOf(it.key()));
            // The bool adds 1 for a widget of the page and 0 for the tab bar.
            pagePaints += page->isAncestorOf(it.key());
        }
        EXPECT_GE(pagePaints, 2) << "the page's panel and what is on it";
    }
}

// With the focus on the old page, the page turns as a stack turns it: the focus goes to the
// new page's first control that takes it.
TEST_F(ShownNotebook, FocusOnTheOldPageMovesToTheNewPage)
{
    notebook.tabs->setCurrentIndex(2);
    // A widget has the keyboard focus only in the active window, so without this the wait below
    // could run out.
    f.window->activateWindow();
    notebook.answers[0]->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return notebook.answers[0]->hasFocus(); }, 2000));
    notebook.tabs->setCurrentIndex(1);
    EXPECT_EQ(notebook.pages->currentIndex(), 1);
    QWidget *focus = QApplication::focusWidget();
    // Turning the page hides the field that had the focus, and focusWidget() is null if nothing
    // took it over.
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(notebook.pages->widget(1)->isAncestorOf(focus)) << qPrintable(nameOf(focus));
    EXPECT_FALSE(notebook.pages->widget(2)->isVisible());
}

} // namespace
