/*
 * Runs the main window in two stages. The constructor draws just the apparatus picture, so that
 * something shows at once; finishConstruction then creates the panels, the menu and the hints and
 * runs the start-up, set off by a timer after the first paint, by early input or by a function
 * that calls ensureComplete. From then on pointer moves set the hot spot in ApparatusView, and a
 * click on the picture opens the panel that belongs to it. The step dialog, the record window and
 * the report window are built when first asked for. The panels share one experiment and one set of
 * services, which must outlive them.
 */
#include "app/Content.h"

#include "app/ApparatusView.h"
#include "app/Intro.h"
#include "app/Keyboard.h"
#include "photographing/Rec.h"
#include "app/view/HotSpots.h"
#include "apparatus/ElectrodePanel.h"
#include "apparatus/GratingPanel.h"
#include "apparatus/HartmannPanel.h"
#include "apparatus/StepDiaphragmPanel.h"
#include "apparatus/rules/Diaphragms.h"
#include "kit/Danhint.h"
#include "kit/LXuanNiu.h"
#include "kit/Layout.h"
#include "photographing/CameraPanel.h"
#include "plan/Input.h"
#include "plan/NotebookPanel.h"
#include "platform/Messages.h"
#include "platform/Pictures.h"
#include "platform/Process.h"
#include "platform/Windows.h"
#include "report/Report.h"
#include "report/rules/ReportModel.h"
#include "theory/Mirrow.h"
#include "theory/Theory.h"

#include <QAction>
#include <QDateTime>
#include <QEvent>
#include <QFontDatabase>
#include <QLineEdit>
#include <QMenu>
#include <QWindow>
#include <QTimer>

namespace app {

using platform::Bevel;
using platform::ImageControl;
using platform::ScreenCursor;
using namespace kit::layout;

// Until the window is complete, input that reaches it completes it first, so that nothing a
// student does is lost; the first paint of the picture schedules the rest for the next turn.
class TfrmContent::Completion : public QObject {
public:
    // An event filter sees an event before the watched widget does, so the widget's own handler
    // already runs in a completed window.
    explicit Completion(TfrmContent &window) : m_window(window)
    {
        for (QObject *o : {static_cast<QObject *>(&window), static_cast<QObject *>(window.background),
                           static_cast<QObject *>(window.imgShow)})
            o->installEventFilter(this);
    }

protected:
    // finishConstruction resets m_completion and so destroys this object in the middle of the
    // call. After it returns nothing here may touch a member; the code just leaves the switch and
    // returns.
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::Paint:
            // The zero timer fires once control is back in the event loop, after this paint has
            // reached the screen. m_scheduled keeps further paints from starting more timers, and
            // if input completes the window first, the late timer finds the stage changed and does
            // nothing. With the window as context, the timer is dropped if the window goes first.
            if (watched == m_window.imgShow && !m_scheduled) {
                m_scheduled = true;
                QTimer::singleShot(0, &m_window, [w = &m_window] { w->finishConstruction(); });
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
            m_window.finishConstruction();
            break;
        default:
            break;
        }
        // The event is passed on, not swallowed: the click or key that caused the completion still
        // reaches its widget.
        return false;
    }

private:
    TfrmContent &m_window;
    bool m_scheduled = false;
};

TfrmContent::TfrmContent(ContentOptions options)
    : QWidget(nullptr),
      m_libraryFile(options.libraryFile),
      m_reportProgram(options.reportProgram),
      m_record(options.record)
{
    // A generator given in the options stays the caller's; only the substitute made here belongs
    // to the window.
    lab::RandomSource *random = options.random;
    if (!random) {
        m_ownRandom = std::make_unique<lab::ClockRandom>();
        random = m_ownRandom.get();
    }
    m_services = std::make_unique<lab::Services>(std::move(options.audio), *random);
    m_experiment = std::make_unique<lab::Experiment>();
    setObjectName(QStringLiteral("frmContent"));
    setWindowTitle(platform::applicationTitle());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, platform::toQColor(platform::clGray));
    setPalette(pal);
    setAutoFillBackground(true);

    // What the first paint shows: the apparatus picture with its title. The rest follows right
    // after it (finishConstruction).
    buildBackground();
    platform::makeBorderless(this, 640, 480);
    // The library must be chosen before loadApparatus, which loads "VL1" through this loader.
    m_services->loader().UseLibrary(m_libraryFile);
    m_apparatus = std::make_unique<ApparatusView>(ApparatusView::Pictures{*imgShow, *imgGuan, *imgMGuan, *imgHint},
                                                  *m_experiment, *m_services);
    m_apparatus->loadApparatus();
    m_apparatus->compose(platform::layoutPicture(QStringLiteral("imgTitle")));
    // The change counters of the loaded bitmap and of the composed picture. FormCreate compares
    // them with the counters it finds to tell whether the first picture can stay.
    m_firstPicture = {m_apparatus->state().apparatusBitmap.changes(), imgShow->picture().changes()};
    m_completion = std::make_unique<Completion>(*this);
}

// The stage goes from Visible through Completing to Complete, once. Start-up steps call functions
// that begin with ensureComplete, composeApparatus for one; because the stage is already
// Completing by then, those calls return at once instead of starting the construction again.
void TfrmContent::finishConstruction()
{
    if (m_stage != Stage::Visible)
        return;
    m_stage = Stage::Completing;
    m_completion.reset();
    // Created in this order, so that they stack in it.
    lab::Experiment &e = *m_experiment;
    lab::Services &services = *m_services;
    m_stepDiaphragm = new apparatus::StepDiaphragmPanel(this, e, services);
    m_grating = new apparatus::GratingPanel(this, e, services);
    m_hartmann = new apparatus::HartmannPanel(this, e, services);
    m_electrodes = new apparatus::ElectrodePanel(this, e, services);
    m_notebook = new plan::NotebookPanel(this, e, services);
    m_camera = new photographing::CameraPanel(this, e, services);
    connect(&e, &lab::Experiment::changed, this, [this](lab::Experiment::Aspects what) {
        if (what & lab::Experiment::Spectrum)
            showSpectrumChoice();
    });
    buildMenu();
    buildHints();
    FormCreate();
    // The step dialog draws its first choices now, in the start-up's order, but is built when it
    // is first needed.
    const plan::TfrmInput::StartPicks picks = plan::TfrmInput::drawStartPicks(services);
    // Kept for input(), which hands them to the dialog however late it is built.
    m_inputHartmann = picks.hartmann;
    m_inputFilter = picks.filter;
    m_notebook->setStepDialogSource([this] { return input(); });
    // The record window too, unless one was given.
    if (m_record)
        m_camera->setRecord(m_record);
    else
        m_camera->setRecordSource([this] { return record(); });
    installKeyboardRoutes(*this);
    // Has to be set before the pending FormShow, which at any other stage would only set
    // m_showPending again and return without greeting.
    m_stage = Stage::Complete;
    // Shown before it was complete: FormShow now, after the start-up, as it would have run.
    if (m_showPending) {
        m_showPending = false;
        FormShow();
    }
}

// Lets const accessors complete the window on demand, hence the cast. While the start-up is
// running it does nothing, so code called from there sees only what has been created so far.
void TfrmContent::ensureComplete() const
{
    if (m_stage == Stage::Visible)
        const_cast<TfrmContent *>(this)->finishConstruction();
}

// Does not complete the window. Before finishConstruction the state holds the apparatus bitmap,
// but the highlights and their rectangles have not been set up yet.
const view::PictureState &TfrmContent::picture() const
{
    return m_apparatus->state();
}

// m_record points either to the window given in the options or to the one made here. Only the
// latter is held in m_ownRecord and deleted with this window.
TfrmRecord *TfrmContent::record() const
{
    ensureComplete();
    if (!m_record) {
        m_ownRecord = std::make_unique<TfrmRecord>();
        m_record = m_ownRecord.get();
    }
    return m_record;
}

plan::TfrmInput *TfrmContent::input() const
{
    ensureComplete();
    if (!m_input)
        m_input = std::make_unique<plan::TfrmInput>(*m_experiment, *m_services,
                                                    plan::TfrmInput::StartPicks{m_inputHartmann, m_inputFilter});
    return m_input.get();
}

// Left to Qt, the child widgets would be deleted by the QWidget destructor, which runs after this
// class's members are gone; the experiment and the services would then no longer exist. Hence the
// explicit deletes.
TfrmContent::~TfrmContent()
{
    // The windows and panels hold the experiment and the services by reference: they go first,
    // before the members they refer to.
    delete m_report;
    m_report = nullptr;
    m_input.reset();
    m_ownRecord.reset();
    // The reverse of the order in which finishConstruction creates them.
    for (QWidget *panel : std::initializer_list<QWidget *>{m_camera, m_notebook, m_electrodes,
                                                           m_hartmann, m_grating, m_stepDiaphragm})
        delete panel;
    m_camera = nullptr;
    m_notebook = nullptr;
    m_electrodes = nullptr;
    m_hartmann = nullptr;
    m_grating = nullptr;
    m_stepDiaphragm = nullptr;
    delete pmCon;
    pmCon = nullptr;
    delete DanHint1;
    DanHint1 = nullptr;
    // Works on m_apparatus, which still exists here because members are destroyed only after this
    // body.
    FormDestroy();
}

// The visible picture leaves a margin of 4 on each side: 4 + 632 + 4 = 640 and 4 + 472 + 4 = 480.
// The hidden pictures serve only as sources to draw from. imgHint stacks seven captions of height
// 50, so 350 in all; hot spot 3 takes its caption from rows 100 to 150.
void TfrmContent::buildBackground()
{
    background = panel(this, "background", 0, 0, 640, 480, Bevel::Raised, Bevel::Lowered, 2);
    imgShow = image(background, "imgShow", 4, 4, 632, 472);
    connect(imgShow, &ImageControl::clicked, this, &TfrmContent::imgShowClick);
    connect(imgShow, &ImageControl::mouseMoved, this,
            [this](Qt::KeyboardModifiers, int x, int y) { imgShowMouseMove(x, y); });
    imgGuan = hiddenPicture(background, "imgGuan", 53, 117);
    imgMGuan = hiddenPicture(background, "imgMGuan", 53, 117);
    imgHint = hiddenPicture(background, "imgHint", 200, 350);
    // The object name is also the key under which the picture is found, so renaming one of these
    // controls changes what is loaded.
    for (ImageControl *p : {imgGuan, imgMGuan, imgHint})
        setPicture(p, p->objectName().toLatin1().constData());
    imgShow->ensurePicture();
}

// The entries appear in the order of the calls below, not of the numbers in their names. The menu
// does not exist before completion, which is why Completion also reacts to ContextMenu events.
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
}

void TfrmContent::buildHints()
{
    // Blue bold "System" at 13 px; where there is no such face, the program's Chinese one.
    QFont face = chineseFont(13, true);
    if (QFontDatabase::hasFamily(QStringLiteral("System"))) {
        face = QFont(QStringLiteral("System"));
        face.setPixelSize(13);
        face.setBold(true);
    }
    DanHint1 = new kit::TDanHint(this);
    DanHint1->setObjectName(QStringLiteral("DanHint1"));
    DanHint1->setHintFont(kit::HintFont(face, platform::rgb(0, 0, 255)));
    DanHint1->setHintPauseTime(100);
    DanHint1->Loaded();
}

QList<QWidget *> TfrmContent::floatingPanels() const
{
    ensureComplete();
    return {m_stepDiaphragm, m_grating, m_hartmann, m_electrodes, m_notebook, m_camera};
}

// Answers null for 0, which means no hot spot, and for hot spots without a panel, so callers must
// check. The cases have to agree with those in imgShowClick.
QWidget *TfrmContent::hotSpotPanel(int hotSpot) const
{
    ensureComplete();
    switch (hotSpot) {
    case view::electrodeStand: return m_electrodes;
    case view::stepDiaphragmLens: return m_stepDiaphragm;
    case view::hartmannDiaphragm: return m_hartmann;
    case view::gratingAdjustment: return m_grating;
    case view::plateCamera: return m_camera;
    default: return nullptr;
    }
}

// ---- Start-up ----

void TfrmContent::FormCreate()
{
    platform::makeBorderless(this, 640, 480);
    lab::Services &services = *m_services;
    services.loader().UseLibrary(m_libraryFile);
    // The window itself is passed in, so the panels that its forwarding functions below reach must
    // exist by now.
    m_experiment->setUp(services.random(), *this);
    // The apparatus picture the first paint showed stays: loading and composing it again would
    // give exactly the pixels that are there.
    view::PictureState &picture = m_apparatus->state();
    // Tested after setUp, so a drawing made on the picture during set-up counts too: either
    // counter having moved means clearing, loading and composing again.
    const bool shown = !picture.apparatusBitmap.isEmpty() &&
                       m_firstPicture == FirstPicture{picture.apparatusBitmap.changes(), imgShow->picture().changes()};
    if (!shown)
        picture.apparatusBitmap.clear();
    // The generator goes to setUp first, then here, then to drawStartPicks. Changing that order
    // would give a repeatable generator's numbers to different choices.
    m_experiment->placeCassetteAtStart(services.random());
    m_camera->drawCassette();
    // Works out the sensitive rectangles from the picture's origin as it stands now; moving the
    // origin later would not move them.
    m_apparatus->setUpHotSpots();
    if (!shown)
        m_apparatus->loadApparatus();
    m_stepDiaphragm->loadBitmaps();
    m_grating->loadBitmaps();
    m_camera->loadBitmaps();
    m_hartmann->loadBitmaps();
    if (!shown)
        composeApparatus();
}

// Like the forwarders after it down to setUpPlanGrid, it does not call ensureComplete; those that
// reach a panel rely on finishConstruction having created it.
void TfrmContent::setDiaphragmKnobs(std::uint8_t glCell, std::uint8_t hdmCell)
{
    m_stepDiaphragm->setCell(glCell);
    m_hartmann->setCell(hdmCell);
}

void TfrmContent::selectHartmannFromKnob()
{
    m_hartmann->selectFromKnob();
}

void TfrmContent::placePicture()
{
    m_apparatus->place();
}

void TfrmContent::registerCursors()
{
    m_services->registerCursors();
}

void TfrmContent::paintWheels()
{
    m_electrodes->paintWheels();
}

int TfrmContent::setGratingCounter(int count)
{
    return m_grating->setCounter(count);
}

void TfrmContent::drawStrip()
{
    m_grating->drawStrip();
}

void TfrmContent::setUpPlanGrid()
{
    m_notebook->setUpPlanGrid();
}

// ---- Apparatus picture ----

void TfrmContent::composeApparatus()
{
    ensureComplete();
    // The constructor runs before the camera panel exists and takes the title from the layout
    // instead. FormCreate keeps that first picture on the understanding that both give the same
    // pixels.
    m_apparatus->compose(m_camera->titlePicture());
}

void TfrmContent::drawTube()
{
    ensureComplete();
    m_apparatus->drawTube();
}

void TfrmContent::showSpectrumChoice()
{
    ensureComplete();
    m_apparatus->showSpectrumChoice();
}

void TfrmContent::imgShowMouseMove(int x, int y)
{
    ensureComplete();
    m_apparatus->pointerAt(x, y);
}

// The click brings no position: it acts on the hot spot that the last pointer move left in
// ApparatusView. With hot spot 0 nothing opens.
void TfrmContent::imgShowClick()
{
    ensureComplete();
    // Reopening a panel puts it back at its fixed place in the window, wherever it was before.
    auto showAt = [](QWidget *p, int x, int y) {
        p->move(x, y);
        p->setVisible(true);
    };
    switch (m_apparatus->hotSpot()) {
    case view::electrodeStand:
        // The step diaphragm panel can refuse, and then the stand stays closed. Otherwise the
        // electrodes are drawn first, so that the panel appears with its picture up to date.
        if (m_stepDiaphragm->admitsElectrodeStand()) {
            m_electrodes->drawElectrodes();
            showAt(m_electrodes, 100, 50);
        }
        break;
    case view::stepDiaphragmLens:
        showAt(m_stepDiaphragm, 150, 50);
        break;
    case view::hartmannDiaphragm:
        showAt(m_hartmann, 180, 50);
        break;
    case view::gratingAdjustment:
        showAt(m_grating, 150, 50);
        break;
    case view::plateCamera:
        showAt(m_camera, 100, 50);
        break;
    default:
        break;
    }
}

// ---- Showing, commands ----

void TfrmContent::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Qt sends a show event again when a hidden window is shown again; centring and greeting
    // belong to the first one only.
    if (!m_shownOnce) {
        m_shownOnce = true;
        platform::centreOnScreen(this);
        FormShow();
    }
}

void TfrmContent::FormShow()
{
    // Shown before it is complete, the window greets the student once the start-up is done, so
    // that everything keeps its order.
    if (m_stage != Stage::Complete) {
        m_showPending = true;
        return;
    }
    m_camera->showPlate();
    m_services->play(media::startCue());
}

void TfrmContent::FormDestroy()
{
    view::PictureState &picture = m_apparatus->state();
    picture.apparatusBitmap.clear();
    // Hot spots count from 1, since 0 stands for none, so the loop includes hotSpotCount itself.
    for (int i = 1; i <= view::hotSpotCount; ++i)
        picture.hotBitmap[i].clear();
}

void TfrmContent::N6Click()
{
    ensureComplete();
    TfrmIntro intro(*m_services);
    intro.showModal();
}

void TfrmContent::N3Click()
{
    ensureComplete();
    theory::TfrmMirrowSystem window;
    window.showModal();
}

void TfrmContent::N2Click()
{
    ensureComplete();
    theory::TfrmTheory window;
    window.showModal();
}

void TfrmContent::N1Click()
{
    ensureComplete();
    m_notebook->open();
}

void TfrmContent::N8Click()
{
    // An installed report program has the first say; without one the program's own report.
    if (!platform::startProgram(m_reportProgram))
        showReport();
}

void TfrmContent::showReport()
{
    ensureComplete();
    // Called for its effect: it makes sure m_report exists before the lines below use it.
    reportWindow();
    m_reportOpened = true;
    // Built afresh on each call from the current state, pictures and answers, so asking for the
    // report again brings the same window up to date.
    m_report->setReport(report::buildReport({m_experiment->state(), m_experiment->record().image(),
                                             m_experiment->plate().image(), m_notebook->answers(),
                                             QDateTime::currentDateTime()}));
    m_report->showModeless();
}

report::TfrmReport *TfrmContent::reportWindow()
{
    ensureComplete();
    if (!m_report) {
        // A window of its own that stays above the main window (transient for it), not modal.
        m_report = new report::TfrmReport(this, *m_experiment, *m_services);
        // windowHandle() is null until a widget has a native window, so this must come before the
        // transient parent is set.
        m_report->prepareNativeWindow();
        if (QWindow *own = m_report->windowHandle(); own && windowHandle())
            own->setTransientParent(windowHandle());
    }
    return m_report;
}

void TfrmContent::N4Click()
{
    ensureComplete();
    close();
}

} // namespace app
