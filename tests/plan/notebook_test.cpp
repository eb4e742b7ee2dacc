// The notebook's other pages: the purpose with its narration and the preview questions.
#include "PlanBench.h"
#include "platform/Messages.h"
#include "support/Fakes.h"
#include "support/NamedRows.h"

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
        for (std::size_t i = 0; i < answers.size(); ++i)
            answers[i] = named<QLineEdit>(panel, ("me" + std::to_string(i + 1)).c_str());
    }
    plan::NotebookPanel &panel;
    QTabBar *tabs;
    QStackedWidget *pages;
    QPushButton *check;
    std::array<QLineEdit *, 7> answers{};
};

struct Answers : testing_support::NamedRow {
    std::array<const char *, 7> typed;
    const char *box;
};

class AnswerCheck : public ::testing::TestWithParam<Answers> {};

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

INSTANTIATE_TEST_SUITE_P(Table, AnswerCheck,
                         ::testing::Values(Answers{{"AllEmpty"}, {"", "", "", "", "", "", ""}, "7个问对0问。"},
                                           Answers{{"TheKey"}, {"1", "2", "1", "2", "3", "4", "2"}, "7个问对7问。"},
                                           Answers{{"FiveRight"}, {"1", "2", "1", "9", "3", "", "2"}, "7个问对5问。"},
                                           Answers{{"LettersAreNotTyped"}, {"a1", "x2", "1", "2", "3", "4", "二2"}, "7个问对7问。"}),
                         testing_support::RowName());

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
        field->clear();
        plan_testing::type(field, QString::fromUtf8(keys));
        EXPECT_EQ(field->text(), QString::fromUtf8(held)) << keys;
    }
    field->clear();
    EXPECT_TRUE(field->hasAcceptableInput()) << "the digit is optional";
}

TEST(Narration, PurposeTabRequestsItAndOtherTabsStopIt)
{
    ContentFixture f;
    Notebook notebook(f.window->notebook());
    notebook.panel.open();
    ASSERT_EQ(f.audio->played, QStringList{QStringLiteral("sound/target.wav")}) << "opened on the purpose page";
    const int closes = f.audio->closes;
    notebook.tabs->setCurrentIndex(1);
    EXPECT_EQ(notebook.pages->currentIndex(), 1);
    EXPECT_EQ(f.audio->closes, closes + 1) << "leaving the purpose page stops the narration";
    notebook.tabs->setCurrentIndex(0);
    EXPECT_EQ(f.audio->played.size(), 1) << "requested again, but the player does not repeat its last cue";
    notebook.tabs->setCurrentIndex(2);
    platform::MessageRecorder messages;
    f.window->services().warn(media::Warning::ChooseRow);
    notebook.tabs->setCurrentIndex(0);
    EXPECT_EQ(f.audio->played.last(), QStringLiteral("sound/target.wav")) << "after another cue it sounds again";
    EXPECT_EQ(f.window->services().player().lastCue, 100);
}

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

} // namespace
