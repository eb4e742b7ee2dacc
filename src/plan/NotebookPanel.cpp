#include "plan/NotebookPanel.h"

#include "kit/Cuss.h"
#include "kit/Layout.h"
#include "services/Services.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>

namespace plan {

using platform::Bevel;
using platform::Panel;
using namespace kit::layout;

NotebookPanel::NotebookPanel(QWidget *parent, lab::ExperimentState &state, lab::Services &services)
    : QWidget(parent), m_state(state), m_services(services)
{
    setObjectName(QStringLiteral("palPlan"));
    setGeometry(10, 0, 530, 260);
    setAutoFillBackground(true);
    hide();
    MPanel6 = panelStrip(this, 0, 0, 530, "MPanel6", true);
    MPanel6->OnDblClick = [this](QObject *) { MPanel6DblClick(); };

    nbPlan = new QStackedWidget(this);
    nbPlan->setObjectName(QStringLiteral("nbPlan"));
    nbPlan->setGeometry(0, 10, 530, 230);

    // Page "dest": the purpose of the experiment.
    auto *dest = new QWidget;
    dest->setObjectName(QStringLiteral("dest"));
    Panel *panel4 = panel(dest, "Panel4", 0, 0, 530, 230, Bevel::Raised, Bevel::Lowered, 2);
    Image1 = image(panel4, "Image1", 4, 4, 522, 222);
    nbPlan->addWidget(dest);

    // Page "plan": the plan grid and its four buttons.
    auto *planPage = new QWidget;
    planPage->setObjectName(QStringLiteral("plan"));
    Panel *panel2 = panel(planPage, "Panel2", 0, 0, 530, 230, Bevel::Raised, Bevel::Lowered, 0);
    sgPlan = new QTableWidget(10, 6, panel2);
    sgPlan->setObjectName(QStringLiteral("sgPlan"));
    sgPlan->setGeometry(4, 4, 522, 175);
    sgPlan->horizontalHeader()->hide();
    sgPlan->verticalHeader()->hide();
    sgPlan->horizontalHeader()->setDefaultSectionSize(70);
    sgPlan->verticalHeader()->setDefaultSectionSize(24);
    sgPlan->verticalHeader()->setMinimumSectionSize(24);
    sgPlan->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sgPlan->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    sgPlan->setShowGrid(true);
    sgPlan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgPlan->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 6; ++c)
            sgPlan->setItem(r, c, new QTableWidgetItem);
    // Row 0 holds the headings, as a fixed row of the grid.
    for (int c = 0; c < 6; ++c)
        sgPlan->item(0, c)->setFlags(Qt::ItemIsEnabled);
    bbAdd = bitmapButton(panel2, "bbAdd", 36, 186, 100, 33, QStringLiteral("添加步骤"));
    bbInsert = bitmapButton(panel2, "bbInsert", 156, 186, 100, 33, QStringLiteral("插入步骤"));
    bbEdit = bitmapButton(panel2, "bbEdit", 276, 186, 100, 33, QStringLiteral("编辑步骤"));
    bbDelete = bitmapButton(panel2, "bbDelete", 396, 186, 100, 33, QStringLiteral("删除步骤"));
    nbPlan->addWidget(planPage);

    // Page "question": the preview questions with their answer fields.
    auto *question = new QWidget;
    question->setObjectName(QStringLiteral("question"));
    Panel *panel3 = panel(question, "Panel3", 0, 0, 530, 230, Bevel::Raised, Bevel::Lowered, 0);
    sbQuestion = new QScrollArea(panel3);
    sbQuestion->setObjectName(QStringLiteral("sbQuestion"));
    sbQuestion->setGeometry(0, 0, 530, 230);
    sbQuestion->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *questions = new QWidget;
    questions->setObjectName(QStringLiteral("questions"));
    questions->setFixedSize(504, 459);
    imgQue = image(questions, "imgQue", 0, 0, 504, 459);
    static const QPoint answerPlaces[7] = {{272, 70}, {40, 154}, {325, 208}, {129, 223},
                                           {309, 238}, {227, 309}, {201, 369}};
    for (int i = 0; i < 7; ++i) {
        auto *edit = new QLineEdit(questions);
        edit->setObjectName(QStringLiteral("me%1").arg(i + 1));
        edit->setGeometry(answerPlaces[i].x(), answerPlaces[i].y(), 20, 15);
        edit->setFrame(false);
        answerEdits[std::size_t(i)] = edit;
    }
    bbCheck = bitmapButton(questions, "bbCheck", 184, 426, 89, 33, QStringLiteral("核对答案"));
    connect(bbCheck, &QPushButton::clicked, this, &NotebookPanel::bbCheckClick);
    sbQuestion->setWidget(questions);
    nbPlan->addWidget(question);

    sbPlan = new QTabBar(this);
    sbPlan->setObjectName(QStringLiteral("sbPlan"));
    sbPlan->setShape(QTabBar::RoundedSouth);
    sbPlan->setGeometry(0, 240, 530, 20);
    sbPlan->setExpanding(false);
    sbPlan->setDrawBase(false);
    sbPlan->setFont(chineseFont(11));
    sbPlan->addTab(QStringLiteral("实验目的"));
    sbPlan->addTab(QStringLiteral("摄谱计划"));
    sbPlan->addTab(QStringLiteral("实验预习"));
    sbPlan->setCurrentIndex(0);
    connect(sbPlan, &QTabBar::currentChanged, this, &NotebookPanel::sbPlanChange);

    setPicture(Image1, "Image1");
    setPicture(imgQue, "imgQue");
}

void NotebookPanel::open()
{
    move(50, 100);
    setVisible(true);
    if (nbPlan->currentIndex() == 0)
        m_services.play(media::targetCue());
}

void NotebookPanel::setUpPlanGrid()
{
    static const int widths[6] = {35, 50, 90, 130, 95, 95};
    static const char *headings[6] = {"序号", "所摄谱", "哈特曼光阑", "  所加滤色镜", "光栅转角(度)",
                                      "摄谱时间(秒)"};
    for (int c = 0; c < 6; ++c) {
        sgPlan->setColumnWidth(c, widths[c]);
        sgPlan->item(0, c)->setText(QString::fromUtf8(headings[c]));
    }
    for (QLineEdit *edit : answerEdits)
        edit->setInputMask(QStringLiteral("9"));
}

void NotebookPanel::MPanel6DblClick()
{
    m_services.silence();
}

void NotebookPanel::sbPlanChange(int tab)
{
    nbPlan->setCurrentIndex(tab);
    if (tab == 0)
        m_services.play(media::targetCue());
    else
        m_services.silence();
}

void NotebookPanel::bbCheckClick()
{
    static const char *correct[7] = {"1", "2", "1", "2", "3", "4", "2"};
    int n = 0;
    for (int i = 0; i < 7; ++i)
        if (answerEdits[std::size_t(i)]->text() == QLatin1String(correct[i]))
            ++n;
    m_state.quizScore = std::int8_t(n);
    m_services.information(QStringLiteral("7个问对") + QString::number(n) + QStringLiteral("问。"));
}

} // namespace plan
