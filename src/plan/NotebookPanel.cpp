/*
 * Builds the notebook as a stack of three pages turned by a tab bar at the bottom, and handles
 * narration, answer checking and screen reader texts. Tab numbers double as page numbers, so tabs
 * and pages must be added in the same order. The seven answer fields are shared by position: their
 * places, the question texts and the correct answers all follow me1 to me7. The constructor builds
 * everything hidden; setUpPlanGrid then adds the answer masks and open shows the panel. Plan grid
 * work is passed on to the plan page.
 */
#include "plan/NotebookPanel.h"

#include "experiment/Experiment.h"

#include "kit/Accessible.h"
#include "kit/Cuss.h"
#include "kit/KeptControls.h"
#include "kit/Layout.h"
#include "kit/ScrollBar.h"
#include "kit/Pages.h"
#include "kit/TabBar.h"
#include "plan/PlanPage.h"
#include "services/Services.h"
#include "state/Questions.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace plan {

using platform::Bevel;
using platform::Panel;
using namespace kit::layout;

NotebookPanel::NotebookPanel(QWidget *parent, lab::Experiment &experiment, lab::Services &services)
    : QWidget(parent), m_experiment(experiment), m_services(services)
{
    setObjectName(QStringLiteral("palPlan"));
    setGeometry(10, 0, 530, 260);
    setAutoFillBackground(true);
    // The panel stays hidden until open is called.
    hide();
    MPanel6 = panelStrip(this, 0, 0, 530, "MPanel6", true);
    MPanel6->OnDblClick = [this](QObject *) { MPanel6DblClick(); };

    nbPlan = new QStackedWidget(this);
    nbPlan->setObjectName(QStringLiteral("nbPlan"));
    // The pages take the 230 rows between the 10 px strip above and the 20 px tab bar below.
    nbPlan->setGeometry(0, 10, 530, 230);

    // Page "dest": the purpose of the experiment.
    auto *dest = new QWidget;
    dest->setObjectName(QStringLiteral("dest"));
    Panel *panel4 = panel(dest, "Panel4", 0, 0, 530, 230, Bevel::Raised, Bevel::Lowered, 2);
    Image1 = image(panel4, "Image1", 4, 4, 522, 222);
    // The stack becomes the parent of each page added to it, which is why the pages are created
    // without one.
    nbPlan->addWidget(dest);

    // Page "plan": the plan grid and its four buttons.
    m_planPage = new PlanPage(nullptr, experiment, services);
    nbPlan->addWidget(m_planPage);

    // Page "question": the preview questions with their answer fields.
    auto *question = new QWidget;
    question->setObjectName(QStringLiteral("question"));
    Panel *panel3 = panel(question, "Panel3", 0, 0, 530, 230, Bevel::Raised, Bevel::Lowered, 0);
    sbQuestion = new QScrollArea(panel3);
    sbQuestion->setObjectName(QStringLiteral("sbQuestion"));
    sbQuestion->setGeometry(0, 0, 530, 230);
    sbQuestion->setVerticalScrollBar(new kit::ScrollBar(Qt::Vertical));
    sbQuestion->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sbQuestion->setAccessibleName(QStringLiteral("实验预习"));
    auto *questions = new QWidget;
    questions->setObjectName(QStringLiteral("questions"));
    // The content is taller than the 230 px view and scrolls; its width of 504 leaves 26 px of the
    // 530 for the vertical bar, so no horizontal one is needed.
    questions->setFixedSize(504, 459);
    imgQue = image(questions, "imgQue", 0, 0, 504, 459);
    // Positions are in pixels of the question picture, which sits at 0, 0 of the same parent. A
    // new picture with other blanks needs new places here.
    static const QPoint answerPlaces[7] = {{272, 70}, {40, 154}, {325, 208}, {129, 223},
                                           {309, 238}, {227, 309}, {201, 369}};
    for (int i = 0; i < 7; ++i) {
        // Created after imgQue, so the fields lie on top of the picture.
        auto *edit = new kit::LineEdit(questions);
        edit->setObjectName(QStringLiteral("me%1").arg(i + 1));
        edit->setGeometry(answerPlaces[i].x(), answerPlaces[i].y(), 20, 15);
        edit->setFrame(false);
        edit->setAlignment(Qt::AlignCenter);
        answerEdits[std::size_t(i)] = edit;
    }
    bbCheck = bitmapButton(questions, "bbCheck", 184, 426, 89, 33, QStringLiteral("核对答案"));
    connect(bbCheck, &QPushButton::clicked, this, &NotebookPanel::bbCheckClick);
    sbQuestion->setWidget(questions);
    nbPlan->addWidget(question);

    sbPlan = new kit::TabBar(this);
    sbPlan->setObjectName(QStringLiteral("sbPlan"));
    sbPlan->setShape(QTabBar::RoundedSouth);
    sbPlan->setGeometry(0, 240, 530, 20);
    sbPlan->setExpanding(false);
    sbPlan->setDrawBase(false);
    sbPlan->setFont(chineseFont(11));
    fitTabsToBar(sbPlan);
    sbPlan->addTab(QStringLiteral("实验目的"));
    sbPlan->addTab(QStringLiteral("摄谱计划"));
    sbPlan->addTab(QStringLiteral("实验预习"));
    sbPlan->setCurrentIndex(0);
    // Connected only after the tabs are in and the first is selected; otherwise adding the first
    // tab would already call sbPlanChange and start the narration while the panel is hidden.
    connect(sbPlan, &QTabBar::currentChanged, this, &NotebookPanel::sbPlanChange);

    setPicture(Image1, "Image1");
    setPicture(imgQue, "imgQue");

    kit::accessible::describe(this, QAccessible::Grouping, QStringLiteral("摄谱计划"));
    kit::accessible::describe(Image1, QAccessible::Graphic, QStringLiteral("实验目的"));
    // The tab bar's own scroll arrows, which appear when the captions do not fit.
    for (QToolButton *arrow : sbPlan->findChildren<QToolButton *>(QString(), Qt::FindDirectChildrenOnly)) {
        // These are the object names QTabBar gives its own arrows; a button with another name is
        // left as it is.
        if (arrow->objectName() == QLatin1String("ScrollLeftButton"))
            arrow->setAccessibleName(QStringLiteral("向左滚动"));
        else if (arrow->objectName() == QLatin1String("ScrollRightButton"))
            arrow->setAccessibleName(QStringLiteral("向右滚动"));
    }
    // Comes last because it needs the answer fields and imgQue to exist.
    describeQuestions();
}

// The question page is a picture; a listener gets each question as text twice: as a part of the
// picture, and with the answer field that it is asked in.
void NotebookPanel::describeQuestions()
{
    // Entry i describes field me(i+1), so the order of this list must match the order of the
    // fields.
    const QList<lab::QuestionText> fields = lab::questionTexts();
    for (qsizetype i = 0; i < fields.size() && i < qsizetype(answerEdits.size()); ++i) {
        QLineEdit *edit = answerEdits[std::size_t(i)];
        edit->setAccessibleName(fields[i].name);
        edit->setAccessibleDescription(lab::questionDescription(fields[i]));
        // The question is the field's label (its "labelled by" relation), as a caption beside a
        // field is; the page shows it in the picture, so the label itself stays hidden.
        auto *label = new QLabel(fields[i].text, edit->parentWidget());
        label->setObjectName(QStringLiteral("labMe%1").arg(i + 1));
        label->hide();
        label->setBuddy(edit);
    }
    kit::accessible::Regions parts;
    // The list is captured by value because the function is called after describeQuestions has
    // returned. Field geometry is read at each call.
    parts.list = [this, fields] {
        QList<kit::accessible::Region> questions;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            const lab::QuestionText &f = fields[i];
            // A question with several blanks has one entry per blank; only its first makes a
            // region, so each question is listed once.
            if (f.blank != 1)
                continue;
            // From the question's first blank to its last, with the lines around them.
            QRect place = answerEdits[std::size_t(i)]->geometry();
            // Stops at the first entry of another question, so the blanks of one question must
            // stand next to each other in the list.
            for (qsizetype j = i + 1; j < fields.size() && fields[j].question == f.question; ++j)
                place |= answerEdits[std::size_t(j)]->geometry();
            // Widens the strip to the whole picture, 50 px up and 20 px down, then cuts it to the
            // picture. A single field at y 70, 15 high, gives a strip from y 20, 85 high.
            place = QRect(0, place.top() - 50, imgQue->width(), place.height() + 70) & imgQue->rect();
            QString text = f.text;
            // The marker singles out one blank for its own field; here the text stands for the
            // whole question, so it becomes an ordinary empty blank.
            text.replace(QStringLiteral("（本空）"), QStringLiteral("（  ）"));
            questions.append({QStringLiteral("第%1题").arg(f.question),
                              text + QStringLiteral(" 选项：") + f.options.join(QStringLiteral("，")), place});
        }
        return questions;
    };
    parts.focused = [] { return -1; };
    // Pressing a question goes to its (first) answer field.
    parts.activate = [this, fields](int index) {
        int question = 0;
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields[i].blank != 1)
                continue;
            if (question++ == index) {
                answerEdits[std::size_t(i)]->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
    };
    kit::accessible::setRegions(imgQue, QAccessible::List, std::move(parts));
    imgQue->setAccessibleName(QStringLiteral("预习题"));
    imgQue->setAccessibleDescription(QStringLiteral("共五题七空，每题的文字和选项见其各项，答案框的说明也读出其题目"));
}

std::array<QString, 7> NotebookPanel::answers() const
{
    std::array<QString, 7> typed;
    for (std::size_t i = 0; i < typed.size(); ++i)
        typed[i] = answerEdits[i]->text();
    return typed;
}

void NotebookPanel::open()
{
    // Replaces the position given in the constructor; the size stays.
    move(50, 100);
    setVisible(true);
    // The page last shown is kept between openings, so the narration starts only if that was the
    // purpose page.
    if (nbPlan->currentIndex() == 0)
        m_services.play(media::targetCue());
}

void NotebookPanel::setStepDialog(TfrmInput *dialog)
{
    m_planPage->setStepDialog(dialog);
}

void NotebookPanel::setStepDialogSource(std::function<TfrmInput *()> source)
{
    m_planPage->setStepDialogSource(std::move(source));
}

// Until this has run, the answer fields take text of any length.
void NotebookPanel::setUpPlanGrid()
{
    m_planPage->setUpPlanGrid();
    // One optional digit. Qt's masks swap the run-time library's letters: its "9" (optional
    // digit) is Qt's "0", and Qt's "9" would demand a digit.
    for (QLineEdit *edit : answerEdits)
        edit->setInputMask(QStringLiteral("0"));
}

void NotebookPanel::MPanel6DblClick()
{
    m_services.silence();
}

void NotebookPanel::sbPlanChange(int tab)
{
    // The tab number is used directly as the page number.
    kit::turnPage(nbPlan, tab);
    // Returning to the purpose page starts its narration again; going to any other page stops the
    // sound.
    if (tab == 0)
        m_services.play(media::targetCue());
    else
        m_services.silence();
}

void NotebookPanel::bbCheckClick()
{
    // In the order me1 to me7, one answer per blank.
    static const char *correct[7] = {"1", "2", "1", "2", "3", "4", "2"};
    int n = 0;
    for (int i = 0; i < 7; ++i)
        if (answerEdits[std::size_t(i)]->text() == QLatin1String(correct[i]))
            ++n;
    // The score, 0 to 7, is recorded before the message appears, and every press of the button
    // records it anew.
    m_experiment.recordQuizScore(n);
    m_services.information(QStringLiteral("7个问对") + QString::number(n) + QStringLiteral("问。"));
}

} // namespace plan
