#include "app/Content.h"

#include "app/Input.h"
#include "app/Intro.h"
#include "app/Rec.h"
#include "app/Windows.h"
#include "app/view/HotSpots.h"
#include "kit/AnNiu.h"
#include "kit/Cuss.h"
#include "kit/Dushbiao.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"
#include "apparatus/Diaphragms.h"
#include "apparatus/ElectrodePanel.h"
#include "apparatus/Grating.h"
#include "photographing/Cassette.h"
#include "platform/Cursors.h"
#include "platform/Messages.h"
#include "platform/Pictures.h"
#include "platform/Process.h"
#include "theory/Mirrow.h"
#include "theory/Theory.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>

namespace app {

using platform::Bevel;
using platform::ImageControl;
using platform::Panel;

namespace {

Panel *panel(QWidget *parent, const char *name, int x, int y, int w, int h, Bevel outer, Bevel inner,
             int border, platform::Color color = platform::clSilver)
{
    auto *p = new Panel(parent, x, y, w, h);
    p->setObjectName(QLatin1String(name));
    p->setBevelOuter(outer);
    p->setBevelInner(inner);
    p->setBorderWidth(border);
    p->setColor(color);
    return p;
}

ImageControl *image(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *i = new ImageControl(parent, x, y, w, h);
    i->setObjectName(QLatin1String(name));
    return i;
}

// A picture that is never shown: it only carries a picture drawn elsewhere.
ImageControl *hiddenPicture(QWidget *parent, const char *name, int w, int h)
{
    ImageControl *i = image(parent, name, 0, 0, w, h);
    i->hide();
    return i;
}

QPushButton *bitmapButton(QWidget *parent, const char *name, int x, int y, int w, int h,
                          const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, h);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

QToolButton *speedButton(QWidget *parent, const char *name, int x, int y, int w, int h,
                         const char *glyph)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, h);
    b->setAutoRaise(false);
    const QImage picture = platform::layoutPicture(QLatin1String(glyph));
    if (!picture.isNull()) {
        b->setIcon(QPixmap::fromImage(picture));
        b->setIconSize(picture.size());
    }
    return b;
}

// Floating panels: no outer bevel unless stated, and hidden at start.
Panel *floating(QWidget *parent, const char *name, int x, int y, int w, int h, int border,
                platform::Color color)
{
    Panel *p = panel(parent, name, x, y, w, h, Bevel::None, Bevel::None, border, color);
    p->hide();
    return p;
}

void setPicture(ImageControl *target, const char *name)
{
    const QImage picture = platform::layoutPicture(QLatin1String(name));
    if (!picture.isNull())
        target->picture().assign(picture);
    else
        target->ensurePicture();
}

// The strips of the floating panels hide their panel on a double-click; most show their name.
kit::TMPanel *panelStrip(QWidget *parent, int x, int y, int w, const char *name, bool captioned)
{
    auto *strip = new kit::TMPanel(parent, x, y, w);
    strip->setObjectName(QLatin1String(name));
    if (captioned)
        strip->setCaption(QLatin1String(name));
    return strip;
}

kit::TLXuanNiu *knob(QWidget *parent, const char *name, int x, int y, int cells, bool autoSize)
{
    auto *k = new kit::TLXuanNiu(parent, x, y, 150, 150);
    k->setObjectName(QLatin1String(name));
    k->setCellCount(cells);
    k->setAutoSize(autoSize);
    return k;
}

kit::TAnNiu *pushButton(QWidget *parent, const char *name, int x, int y, int w, int h, const char *hint)
{
    auto *b = new kit::TAnNiu(parent, x, y, w, h);
    b->setObjectName(QLatin1String(name));
    b->setBitMap(platform::layoutPicture(QLatin1String(name)));
    b->setHint(QLatin1String(hint));
    b->setShowHint(true);
    return b;
}

QFont chineseFont(int pixelSize, bool bold = false)
{
    QFont f(QStringLiteral("Noto Sans CJK SC"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace

TfrmContent::TfrmContent(ContentOptions options)
    : QWidget(nullptr),
      m_random(options.random),
      m_audio(std::move(options.audio)),
      m_libraryFile(options.libraryFile),
      m_reportProgram(options.reportProgram),
      m_record(options.record)
{
    if (!m_random) {
        m_ownRandom = std::make_unique<ClockRandom>();
        m_random = m_ownRandom.get();
    }
    if (!m_record) {
        m_ownRecord = std::make_unique<TfrmRecord>();
        m_record = m_ownRecord.get();
    }
    setObjectName(QStringLiteral("frmContent"));
    setWindowTitle(platform::applicationTitle());
    setFont(chineseFont(13));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::toQColor(platform::clGray));
    setPalette(pal);
    setAutoFillBackground(true);

    buildBackground();
    buildStepDiaphragm();
    buildGrating();
    buildHartmann();
    buildElectrodes();
    buildNotebook();
    buildCamera();
    buildMenu();
    loadLayoutPictures();
    FormCreate();
    m_input = std::make_unique<TfrmInput>();
}

TfrmContent::~TfrmContent()
{
    FormDestroy();
}

void TfrmContent::buildBackground()
{
    background = panel(this, "background", 0, 0, 640, 480, Bevel::Raised, Bevel::Lowered, 2);
    imgShow = image(background, "imgShow", 4, 4, 632, 472);
    connect(imgShow, &ImageControl::clicked, this, &TfrmContent::imgShowClick);
    connect(imgShow, &ImageControl::mouseMoved, this,
            [this](Qt::KeyboardModifiers, int x, int y) { imgShowMouseMove(x, y); });
    imgBJB01 = hiddenPicture(background, "imgBJB01", 180, 290);
    imgBJF21 = hiddenPicture(background, "imgBJF21", 180, 270);
    imgBJF01 = hiddenPicture(background, "imgBJF01", 26, 107);
    imgBJF02 = hiddenPicture(background, "imgBJF02", 26, 107);
    imgBJF11 = hiddenPicture(background, "imgBJF11", 26, 107);
    imgBJF22 = hiddenPicture(background, "imgBJF22", 26, 107);
    imgBJFF01 = hiddenPicture(background, "imgBJFF01", 92, 80);
    imgBJFF11 = hiddenPicture(background, "imgBJFF11", 92, 80);
    imgBJFF21 = hiddenPicture(background, "imgBJFF21", 120, 80);
    imgBJFF22 = hiddenPicture(background, "imgBJFF22", 120, 80);
    imgUp = hiddenPicture(background, "imgUp", 10, 15);
    imgDown = hiddenPicture(background, "imgDown", 10, 15);
    imgGuan = hiddenPicture(background, "imgGuan", 53, 117);
    imgMGuan = hiddenPicture(background, "imgMGuan", 53, 117);
    imgHint = hiddenPicture(background, "imgHint", 200, 350);
}

void TfrmContent::buildStepDiaphragm()
{
    palGL = floating(this, "palGL", 200, -40, 207, 235, 1, platform::clGray);
    MPanel3 = panelStrip(palGL, 1, 1, 205, "MPanel3", true);
    palGLPIC = panel(palGL, "palGLPIC", 1, 11, 206, 195, Bevel::Raised, Bevel::Lowered, 1);
    xuGL = knob(palGLPIC, "xuGL", 3, 3, 8, true);
    xuGL->OnBeforeInc = [this](QObject *s, bool &c) { xuGLBeforeInc(s, c); };
    xuGL->OnBeforeDec = [this](QObject *s, bool &c) { xuGLBeforeDec(s, c); };
    xuGL->OnMouseMove = [this](QObject *, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { xuGLMouseMove(); };
    panTitle01 = panel(palGL, "panTitle01", 1, 205, 206, 30, Bevel::Raised, Bevel::Lowered, 1);
    panTitle01->setCaption(QStringLiteral("单击鼠标左、右键调节阶梯光阑"));
}

void TfrmContent::buildGrating()
{
    palGSJ = floating(this, "palGSJ", 32, 30, 405, 258, 1, platform::clSilver);
    MPanel4 = panelStrip(palGSJ, 1, 1, 403, "MPanel4", true);
    palMu = panel(palGSJ, "palMu", 1, 12, 404, 64, Bevel::Raised, Bevel::Lowered, 0);
    imgMu = image(palMu, "imgMu", 2, 2, 400, 60);
    connect(imgMu, &ImageControl::mousePressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { imgMuMouseDown(b, x, y); });
    connect(imgMu, &ImageControl::mouseMoved, this,
            [this](Qt::KeyboardModifiers, int x, int y) { imgMuMouseMove(x, y); });
    connect(imgMu, &ImageControl::mouseReleased, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { imgMuMouseUp(); });
    palGSShow = panel(palGSJ, "palGSShow", 5, 80, 176, 144, Bevel::Raised, Bevel::Lowered, 1);
    imgBack = image(palGSShow, "imgBack", 3, 3, 170, 138);
    xuan = knob(palGSShow, "xuan", 85, 30, 11, false);
    xuan->setCell(10);
    xuan->OnBeforeInc = [this](QObject *s, bool &c) { xuanBeforeInc(s, c); };
    xuan->OnBeforeDec = [this](QObject *s, bool &c) { xuanBeforeDec(s, c); };
    xuan->OnMouseMove = [this](QObject *, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { xuanMouseMove(); };
    dCount = new kit::TDCounter(palGSShow, 20, 58, 60, 24);
    dCount->setObjectName(QStringLiteral("dCount"));
    dCount->setBitMap(platform::layoutPicture(QStringLiteral("digits")));
    dCount->setNumberCount(4);
    dCount->setNumber(783);
    dCount->setPointPos(1);
    GroupBox1 = new QGroupBox(QStringLiteral("频率图示"), palGSJ);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(192, 80, 201, 137);
    static const platform::Color colours[4] = {platform::rgb(255, 45, 61), platform::rgb(95, 206, 211),
                                               platform::rgb(98, 10, 218), platform::rgb(192, 47, 208)};
    static const char *lines[4] = {"6562.10", "4860.74", "4340.10", "4101.20"};
    static const char *colourNames[4] = {"Label1", "Label2", "Label3", "Label4"};
    static const char *lineNames[4] = {"Label8", "Label7", "Label6", "Label5"};
    for (int i = 0; i < 4; ++i) {
        auto *c = new QLabel(QStringLiteral("      "), GroupBox1);
        c->setObjectName(QLatin1String(colourNames[i]));
        c->setGeometry(37, 24 + 27 * i, 31, 16);
        c->setAutoFillBackground(true);
        QPalette pal = c->palette();
        pal.setColor(QPalette::Window, platform::toQColor(colours[i]));
        c->setPalette(pal);
        colourLabels[std::size_t(i)] = c;
        auto *l = new QLabel(QLatin1String(lines[i]), GroupBox1);
        l->setObjectName(QLatin1String(lineNames[i]));
        l->setGeometry(133, 24 + 27 * i, 52, 16);
        lineLabels[std::size_t(i)] = l;
    }
    palTitle03 = panel(palGSJ, "palTitle03", 1, 227, 403, 30, Bevel::Raised, Bevel::Lowered, 1);
}

void TfrmContent::buildHartmann()
{
    palHDM = floating(this, "palHDM", 200, 0, 183, 240, 1, platform::clGray);
    palg = panel(palHDM, "palg", 1, 11, 182, 198, Bevel::Raised, Bevel::Lowered, 1);
    imgHDM = image(palg, "imgHDM", 3, 3, 176, 192);
    HDM = knob(palg, "HDM", 54, 49, 23, true);
    HDM->OnBeforeInc = [this](QObject *s, bool &c) { HDMBeforeInc(s, c); };
    HDM->OnBeforeDec = [this](QObject *s, bool &c) { HDMBeforeDec(s, c); };
    HDM->OnMouseMove = [this](QObject *, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) { HDMMouseMove(); };
    MPanel2 = panelStrip(palHDM, 1, 1, 181, "MPanel2", false);
    palTitle02 = panel(palHDM, "palTitle02", 1, 209, 181, 30, Bevel::Raised, Bevel::Lowered, 1);

    // The colour filters, in menu order; a separator stands before "no filter".
    ppLv = new QMenu(this);
    ppLv->setObjectName(QStringLiteral("ppLv"));
    static const char *itemNames[6] = {"luse01", "luse02", "luse03", "luse04", "luse05", "luse00"};
    for (int index = 0; index < 6; ++index) {
        if (index == apparatus::noFilter) {
            QAction *separator = ppLv->addSeparator();
            separator->setObjectName(QStringLiteral("N7"));
        }
        QAction *a = ppLv->addAction(apparatus::filterNames().at(index));
        a->setObjectName(QLatin1String(itemNames[index]));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, index] { filterClick(index); });
        filterItems[std::size_t(index)] = a;
    }
    filterItems[apparatus::noFilter]->setChecked(true);
    imgHDM->setPopupMenu(ppLv);
}

void TfrmContent::buildElectrodes()
{
    palAShow = floating(this, "palAShow", 74, 24, 365, 318, 1, platform::clSilver);
    static const int wheelY[5] = {11, 58, 105, 151, 198};
    static const char *wheelNames[5] = {"imgB1", "imgB2", "imgB3", "imgB4", "imgB6"};
    ImageControl **wheels[5] = {&imgB1, &imgB2, &imgB3, &imgB4, &imgB6};
    for (int i = 0; i < 5; ++i)
        *wheels[i] = image(palAShow, wheelNames[i], 189, wheelY[i], 42, 42);
    imgButtonArr = hiddenPicture(palAShow, "imgButtonArr", 378, 42);
    sbSwitch = speedButton(palAShow, "sbSwitch", 189, 243, 42, 42, "sbSwitch");
    sbSwitch->setToolTip(QStringLiteral("切换观察视角"));
    MPanel5 = panelStrip(palAShow, 1, 1, 363, "MPanel5", true);
    palA = panel(palAShow, "palA", 0, 11, 186, 276, Bevel::Raised, Bevel::Lowered, 1);
    imgAdjust = image(palA, "imgAdjust", 3, 3, 180, 270);
    palAHDM = panel(palAShow, "palAHDM", 234, 11, 131, 148, Bevel::Raised, Bevel::Lowered, 1);
    imgH = hiddenPicture(palAHDM, "imgH", 125, 142);
    imgHShow = image(palAHDM, "imgHShow", 3, 3, 125, 142);
    imgHShow->setCentered(true);
    palHint = panel(palAShow, "palHint", 234, 168, 131, 113, Bevel::Raised, Bevel::Lowered, 2);
    Image2 = image(palHint, "Image2", 4, 4, 123, 105);
    palTitle04 = panel(palAShow, "palTitle04", 1, 287, 363, 30, Bevel::Raised, Bevel::Lowered, 1);

    tmrButton = new platform::Timer(this, 100);
    tmrButton->setObjectName(QStringLiteral("tmrButton"));
}

void TfrmContent::buildNotebook()
{
    auto *plan = new QWidget(this);
    plan->setObjectName(QStringLiteral("palPlan"));
    plan->setGeometry(10, 0, 530, 260);
    plan->setAutoFillBackground(true);
    plan->hide();
    palPlan = plan;
    MPanel6 = panelStrip(palPlan, 0, 0, 530, "MPanel6", true);
    MPanel6->OnDblClick = [this](QObject *) { MPanel6DblClick(); };

    nbPlan = new QStackedWidget(palPlan);
    nbPlan->setObjectName(QStringLiteral("nbPlan"));
    nbPlan->setGeometry(0, 10, 530, 230);

    // Page "dest": the purpose of the experiment, and the invisible sound player.
    auto *dest = new QWidget;
    dest->setObjectName(QStringLiteral("dest"));
    Panel *panel4 = panel(dest, "Panel4", 0, 0, 530, 230, Bevel::Raised, Bevel::Lowered, 2);
    Image1 = image(panel4, "Image1", 4, 4, 522, 222);
    mp = new media::TWavePlayer(this, m_audio ? std::move(m_audio) : media::makeSystemAudioOutput());
    mp->setObjectName(QStringLiteral("mp"));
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
    connect(bbCheck, &QPushButton::clicked, this, &TfrmContent::bbCheckClick);
    sbQuestion->setWidget(questions);
    nbPlan->addWidget(question);

    sbPlan = new QTabBar(palPlan);
    sbPlan->setObjectName(QStringLiteral("sbPlan"));
    sbPlan->setShape(QTabBar::RoundedSouth);
    sbPlan->setGeometry(0, 240, 530, 20);
    sbPlan->setExpanding(false);
    sbPlan->setDrawBase(false);
    QFont tabs = chineseFont(11);
    sbPlan->setFont(tabs);
    sbPlan->addTab(QStringLiteral("实验目的"));
    sbPlan->addTab(QStringLiteral("摄谱计划"));
    sbPlan->addTab(QStringLiteral("实验预习"));
    sbPlan->setCurrentIndex(0);
    connect(sbPlan, &QTabBar::currentChanged, this, &TfrmContent::sbPlanChange);
}

void TfrmContent::buildCamera()
{
    palGP = floating(this, "palGP", 192, -30, 474, 374, 1, platform::clSilver);
    MPanel1 = panelStrip(palGP, 1, 1, 472, "MPanel1", true);
    palMuShow = panel(palGP, "palMuShow", 0, 11, 473, 239, Bevel::Raised, Bevel::Lowered, 1);
    imgGP = image(palMuShow, "imgGP", 3, 3, 467, 233);
    imgTitle = hiddenPicture(palMuShow, "imgTitle", 443, 39);
    labPu = new QLabel(QStringLiteral("所摄光谱"), palMuShow);
    labPu->setObjectName(QStringLiteral("labPu"));
    labPu->setGeometry(151, 27, 69, 16);
    labPu->setFont(chineseFont(13, true));
    labPu->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background: transparent;"));
    imgMuShow = hiddenPicture(palMuShow, "imgMuShow", 398, 90);
    Panel1 = panel(palMuShow, "Panel1", 36, 60, 404, 111, Bevel::Raised, Bevel::Lowered, 1,
                   platform::clBlack);
    imgMuShowd = image(Panel1, "imgMuShowd", 3, 3, 398, 105);
    cbPu = new QComboBox(palMuShow);
    cbPu->setObjectName(QStringLiteral("cbPu"));
    cbPu->setGeometry(224, 25, 81, 22);
    cbPu->addItems(apparatus::spectrumNames());
    cbPu->setCurrentIndex(-1);

    palClock = panel(palGP, "palClock", 5, 252, 168, 88, Bevel::Raised, Bevel::Lowered, 1);
    imgClock = image(palClock, "imgClock", 3, 3, 162, 82);
    anOn = pushButton(palClock, "anOn", 8, 54, 33, 17, "On/Off");
    anSwitch = pushButton(palClock, "anSwitch", 63, 52, 34, 20, "Start/Pause");
    anClear = pushButton(palClock, "anClear", 119, 53, 34, 19, "Reset");
    anSwitch->setEnabled(false);
    anClear->setEnabled(false);
    clock = new kit::TClock(palClock, 19, 17, 128, 27);
    clock->setObjectName(QStringLiteral("clock"));
    clock->setBitMap(platform::layoutPicture(QStringLiteral("clockDigits")));
    clock->setEnabled(false);
    clock->setIntervel(20);
    clock->setSpeedStep(9);
    palAMu = panel(palGP, "palAMu", 176, 252, 121, 88, Bevel::Raised, Bevel::Lowered, 0);
    imgAMu = image(palAMu, "imgAMu", 2, 2, 117, 84);
    sbUpArrow = speedButton(palGP, "sbUpArrow", 304, 264, 25, 25, "sbUpArrow");
    sbDownArrow = speedButton(palGP, "sbDownArrow", 304, 304, 25, 25, "sbDownArrow");
    bbNew = bitmapButton(palGP, "bbNew", 336, 255, 129, 33, QStringLiteral("拍 摄 新 图 片"));
    bbNew->setEnabled(false);
    bbRecord = bitmapButton(palGP, "bbRecord", 336, 303, 129, 33, QStringLiteral("拍 摄 谱 记 录"));
    connect(bbRecord, &QPushButton::clicked, this, &TfrmContent::bbRecordClick);
    palTitle05 = panel(palGP, "palTitle05", 1, 343, 472, 30, Bevel::Raised, Bevel::Lowered, 1);
}

void TfrmContent::buildMenu()
{
    pmCon = new QMenu(this);
    pmCon->setObjectName(QStringLiteral("pmCon"));
    auto item = [this](const char *name, const QString &caption, void (TfrmContent::*handler)()) {
        QAction *a = pmCon->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    N6 = item("N6", QStringLiteral("实 验 简 介"), &TfrmContent::N6Click);
    N3 = item("N3", QStringLiteral("三透镜系统"), &TfrmContent::N3Click);
    N2 = item("N2", QStringLiteral("实 验 原 理"), &TfrmContent::N2Click);
    N1 = item("N1", QStringLiteral("摄 谱 计 划"), &TfrmContent::N1Click);
    N8 = item("N8", QStringLiteral("实验报告"), &TfrmContent::N8Click);
    N5 = pmCon->addSeparator();
    N5->setObjectName(QStringLiteral("N5"));
    N4 = item("N4", QStringLiteral("退 出 实 验"), &TfrmContent::N4Click);
    imgShow->setPopupMenu(pmCon);

    res01 = new media::TRes2Bmp(this);
    res01->setObjectName(QStringLiteral("res01"));
}

void TfrmContent::loadLayoutPictures()
{
    setPicture(imgBJB01, "imgBJB01");
    setPicture(imgBJF21, "imgBJF21");
    setPicture(imgBJF01, "imgBJF01");
    setPicture(imgBJF02, "imgBJF02");
    setPicture(imgBJF11, "imgBJF11");
    setPicture(imgBJF22, "imgBJF22");
    setPicture(imgBJFF01, "imgBJFF01");
    setPicture(imgBJFF11, "imgBJFF11");
    setPicture(imgBJFF21, "imgBJFF21");
    setPicture(imgBJFF22, "imgBJFF22");
    setPicture(imgUp, "imgUp");
    setPicture(imgDown, "imgDown");
    setPicture(imgGuan, "imgGuan");
    setPicture(imgMGuan, "imgMGuan");
    setPicture(imgHint, "imgHint");
    setPicture(imgBack, "imgBack");
    setPicture(imgHDM, "imgHDM");
    setPicture(imgButtonArr, "imgButtonArr");
    setPicture(imgH, "imgH");
    setPicture(Image2, "Image2");
    setPicture(Image1, "Image1");
    setPicture(imgQue, "imgQue");
    setPicture(imgTitle, "imgTitle");
    setPicture(imgClock, "imgClock");
    imgShow->ensurePicture();
    imgMu->ensurePicture();
    imgAdjust->ensurePicture();
    imgHShow->ensurePicture();
    imgMuShow->ensurePicture();
    imgMuShowd->ensurePicture();
    imgAMu->ensurePicture();
    for (ImageControl *w : {imgB1, imgB2, imgB3, imgB4, imgB6})
        w->ensurePicture();
}

QList<QWidget *> TfrmContent::floatingPanels() const
{
    return {palGL, palGSJ, palHDM, palAShow, palPlan, palGP};
}

// ---- Start-up ----

void TfrmContent::FormCreate()
{
    makeBorderless(this, 640, 480);
    res01->UseLibrary(m_libraryFile);
    setUpExperiment(state, *m_random, *this);
    state.electrodeBuffer.setSize(180, 270);
    state.apparatusBitmap.clear();
    state.plateShift = std::int16_t(m_random->uniform(0, 9));
    {
        platform::Canvas c = imgAMu->canvas();
        photographing::drawCassette(c, state.plateShift);
    }
    setUpHotSpots();
    res01->LoadToBitmap(state.apparatusBitmap, QStringLiteral("VL1"));
    res01->LoadToBitmap(xuGL->bitMap(), QStringLiteral("GL"));
    res01->LoadToBitmap(xuan->bitMap(), QStringLiteral("XUAN"));
    res01->LoadToImage(*imgGP, QStringLiteral("GP"));
    res01->LoadToBitmap(HDM->bitMap(), QStringLiteral("HDM"));
    composeApparatus();
    platform::Canvas plate = imgMuShow->canvas();
    plate.setPenColor(platform::clBlack);
    plate.setBrushColor(platform::clBlack);
    plate.rectangle(0, 0, imgMuShow->picture().width(), imgMuShow->picture().height());
    apparatus::ElectrodePanel::attach(*this);
}

void TfrmContent::setUpHotSpots()
{
    for (int i = 1; i <= view::hotSpotCount; ++i) {
        res01->LoadToBitmap(state.hotBitmap[i], QStringLiteral("mask0") + QString::number(i));
        state.hotRect[i] = view::hotRectFor(i, state.pictureOrigin, state.hotBitmap[i].width(),
                                            state.hotBitmap[i].height());
    }
}

void TfrmContent::setDiaphragmKnobs(std::uint8_t glCell, std::uint8_t hdmCell)
{
    xuGL->setCell(glCell);
    HDM->setCell(hdmCell);
}

void TfrmContent::selectHartmannFromKnob()
{
    selectHartmann(HDM->cell());
}

void TfrmContent::registerCursors()
{
    static const std::pair<int, const char *> order[4] = {
        {2, "cursor200"}, {3, "cursor201"}, {1, "cursor202"}, {4, "cursor203"}};
    for (const auto &[number, name] : order)
        platform::setScreenCursor(number, platform::cursorFromPicture(platform::layoutPicture(QLatin1String(name))));
}

void TfrmContent::paintWheels()
{
    const std::pair<ImageControl *, int> wheels[5] = {{imgB1, state.b1Cell},
                                                      {imgB2, state.b2Cell},
                                                      {imgB3, state.b3Cell},
                                                      {imgB4, state.b4Cell},
                                                      {imgB6, state.b6Cell}};
    for (const auto &[wheel, cell] : wheels)
        updateButton(wheel, cell);
}

void TfrmContent::updateButton(ImageControl *wheel, int cell)
{
    platform::Canvas c = wheel->canvas();
    c.copyRect({0, 0, 42, 42}, imgButtonArr->image(), {cell * 42, 0, cell * 42 + 42, 42});
}

int TfrmContent::setGratingCounter(int count)
{
    dCount->setNumber(count);
    return dCount->number();
}

void TfrmContent::drawStrip()
{
    platform::Canvas c = imgMu->canvas();
    c.setCopyMode(platform::CopyMode::Copy);
    c.draw(state.muStripX, state.muStripY, apparatus::stripPicture(state.muWindowX));
}

void TfrmContent::setUpPlanGrid()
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

// ---- Apparatus picture ----

void TfrmContent::composeApparatus()
{
    platform::Canvas c = imgShow->canvas();
    c.setPenColor(platform::clLightBlue);
    c.setBrushColor(platform::clLightBlue);
    c.rectangle(0, 0, imgShow->picture().width(), imgShow->picture().height());
    c.setCopyMode(platform::CopyMode::Copy);
    c.draw(state.pictureOrigin.x, state.pictureOrigin.y, state.apparatusBitmap.image());
    c.draw((640 - imgTitle->picture().width()) / 2, 380, imgTitle->image());
}

void TfrmContent::drawTube()
{
    platform::Canvas c = imgShow->canvas();
    c.setCopyMode(platform::CopyMode::And);
    c.draw(view::tubePlace.x(), view::tubePlace.y(), imgMGuan->image());
    c.setCopyMode(platform::CopyMode::Or);
    c.draw(view::tubePlace.x(), view::tubePlace.y(), imgGuan->image());
    c.setCopyMode(platform::CopyMode::Copy);
}

bool TfrmContent::tubeChosen() const
{
    return cbPu->currentIndex() == 0 && cbPu->itemText(0) == apparatus::spectrumNames().at(0);
}

void TfrmContent::imgShowMouseMove(int x, int y)
{
    platform::Canvas c = imgShow->canvas();
    c.setPenColor(platform::clLightBlue);
    c.setBrushColor(platform::clLightBlue);
    if (state.hotSpot != 0) {
        const platform::Rect r = view::highlightArea(state.hotSpot, state.hotRect[state.hotSpot]);
        const int ox = state.pictureOrigin.x, oy = state.pictureOrigin.y;
        c.copyRect(r, state.apparatusBitmap.image(),
                   {r.left - ox, r.top - oy, r.right - ox, r.bottom - oy});
        if (tubeChosen())
            drawTube();
        c.rectangle(view::captionBox);
    }
    state.hotSpot = 0;
    const int hit = view::hitTest(state.hotRect, x, y);
    if (hit == 0) {
        platform::applyCursor(imgShow, 0);
        return;
    }
    platform::applyCursor(imgShow, 3);
    state.hotSpot = std::int16_t(hit);
    const app::Rect16 &r = state.hotRect[hit];
    c.draw(r.left - view::sideInset(hit), r.top, state.hotBitmap[hit].image());
    if (tubeChosen())
        drawTube();
    c.copyRect(view::captionBox, imgHint->image(),
               {0, view::captionHeight * (hit - 1), 200, view::captionHeight * hit});
}

void TfrmContent::imgShowClick()
{
    auto showAt = [](QWidget *p, int x, int y) {
        p->move(x, y);
        p->setVisible(true);
    };
    switch (state.hotSpot) {
    case 1:
        if (state.glCell == apparatus::correctStepDiaphragm) {
            emit electrodePanelOpening();
            showAt(palAShow, 100, 50);
        } else {
            media::warn(*mp, 3);
        }
        break;
    case 4:
        showAt(palGL, 150, 50);
        break;
    case 5:
        showAt(palHDM, 180, 50);
        break;
    case 6:
        showAt(palGSJ, 150, 50);
        break;
    case 7:
        showAt(palGP, 100, 50);
        break;
    default:
        break;
    }
}

// ---- Showing, commands ----

void TfrmContent::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    if (!m_shownOnce) {
        m_shownOnce = true;
        centreOnScreen(this);
        FormShow();
    }
}

void TfrmContent::showPlate()
{
    platform::Canvas c = imgMuShowd->canvas();
    c.setCopyMode(platform::CopyMode::Copy);
    c.draw(0, photographing::plateTopInWindow(state.plateShift), imgMuShow->image());
}

void TfrmContent::FormShow()
{
    showPlate();
    media::playGuarded(*mp, media::startCue());
}

void TfrmContent::FormDestroy()
{
    state.electrodeBuffer.clear();
    state.apparatusBitmap.clear();
    for (int i = 1; i <= view::hotSpotCount; ++i)
        state.hotBitmap[i].clear();
}

void TfrmContent::N6Click()
{
    TfrmIntro intro(*mp);
    runModal(intro);
}

void TfrmContent::N3Click()
{
    theory::TfrmMirrowSystem window;
    runModal(window);
}

void TfrmContent::N2Click()
{
    theory::TfrmTheory window;
    runModal(window);
}

void TfrmContent::N1Click()
{
    palPlan->move(50, 100);
    palPlan->setVisible(true);
    if (nbPlan->currentIndex() == 0)
        media::playGuarded(*mp, media::targetCue());
}

void TfrmContent::N8Click()
{
    // A report program that cannot be started is ignored.
    platform::startProgram(m_reportProgram);
}

void TfrmContent::N4Click()
{
    close();
}

void TfrmContent::bbRecordClick()
{
    m_record->show();
    m_record->raise();
    m_record->activateWindow();
}

void TfrmContent::MPanel6DblClick()
{
    mp->Close();
}

void TfrmContent::sbPlanChange(int tab)
{
    nbPlan->setCurrentIndex(tab);
    if (tab == 0)
        media::playGuarded(*mp, media::targetCue());
    else
        mp->Close();
}

void TfrmContent::bbCheckClick()
{
    static const char *correct[7] = {"1", "2", "1", "2", "3", "4", "2"};
    int n = 0;
    for (int i = 0; i < 7; ++i)
        if (answerEdits[std::size_t(i)]->text() == QLatin1String(correct[i]))
            ++n;
    platform::showInformation(QStringLiteral("7个问对") + QString::number(n) + QStringLiteral("问。"));
}

} // namespace app
