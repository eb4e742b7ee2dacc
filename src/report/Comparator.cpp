/*
 * Draws and runs the window in which a spectrum plate is measured. One number, the reading in
 * millimetres, says which plate column lies under the fixed cross-hair; field, atlas, scale, drum
 * and overview are drawn from it. Keys, wheel, drag and buttons end in setReading(), setRow() or
 * setMagnification(), which limit the value, store it and call redraw(). The readings taken are
 * kept by the experiment: recording and deleting go there, and its changed signal brings the
 * result back into the tables. selectPlate() loads the strokes and the atlas range that redraw()
 * relies on, so a change of plate has to pass through it.
 */
#include "report/Comparator.h"

#include "experiment/Experiment.h"
#include "kit/Accessible.h"
#include "kit/BitmapButton.h"
#include "kit/Dushbiao.h"
#include "kit/LXuanNiu.h"
#include "kit/Layout.h"
#include "platform/ImageControl.h"
#include "platform/Pictures.h"
#include "report/rules/ReportModel.h"
#include "services/Services.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace report {

using platform::Bevel;
using namespace kit::layout;

// The microscope's field: the magnified plate with the cross-hair. It takes the keyboard focus
// and hands the plate's keys to the window; the wheel changes the magnification and a drag with
// the left button moves the plate.
class ComparatorField : public QWidget {
public:
    // The window is handed over apart from the parent, because the parent is the panel around the
    // field and not the window itself.
    ComparatorField(TfrmComparator &owner, QWidget *parent) : QWidget(parent), m_owner(owner)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::SizeHorCursor);
    }
    void setImage(QImage image)
    {
        m_image = std::move(image);
        update();
    }
    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawImage(0, 0, m_image);
        if (hasFocus())
            platform::drawFocusMark(p, rect());
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // A key the plate has no use for goes to QWidget, which ignores it, so that it travels up
        // to the window's own keyPressEvent().
        if (!m_owner.plateKey(e))
            QWidget::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent *e) override
    {
        // A notch of a usual wheel is 120, but fine wheels and touch pads send less. The amounts
        // are summed and the rest is kept: three events of 50 make 150, which zooms one step and
        // leaves 30.
        m_wheel += e->angleDelta().y();
        while (std::abs(m_wheel) >= 120) {
            m_owner.zoom(m_wheel > 0 ? 1 : -1);
            m_wheel -= m_wheel > 0 ? 120 : -120;
        }
        e->accept();
    }
    void mousePressEvent(QMouseEvent *e) override
    {
        setFocus(Qt::MouseFocusReason);
        m_drag = e->position();
        // A press with another button clears the flag, so it stops a drag that was under way.
        m_dragging = e->button() == Qt::LeftButton;
    }
    void mouseMoveEvent(QMouseEvent *e) override
    {
        if (!m_dragging)
            return;
        // The distance is counted from the previous event, not from the press, because each move
        // is applied at once. At 20 times, 40 pixels to the left are -40 / 20 = -2 plate columns,
        // and the minus sign below turns them into a reading 2 columns higher.
        const QPointF d = e->position() - m_drag;
        m_drag = e->position();
        // The plate follows the pointer: dragging it left brings its right part under the hair.
        m_owner.movePlate(-columnToMm(d.x() / m_owner.magnification()));
        // Dividing by the row scale turns screen pixels into plate rows. A drag downward lowers
        // the row, so the plate goes down with the pointer.
        if (d.y() != 0)
            m_owner.setRow(m_owner.row() - d.y() / rowScale(m_owner.magnification()));
    }
    void mouseReleaseEvent(QMouseEvent *) override { m_dragging = false; }
    void focusInEvent(QFocusEvent *e) override
    {
        QWidget::focusInEvent(e);
        // paintEvent() draws the focus mark only while the field has the focus, so gaining or
        // losing it needs a repaint.
        update();
    }
    void focusOutEvent(QFocusEvent *e) override
    {
        QWidget::focusOutEvent(e);
        update();
    }

private:
    TfrmComparator &m_owner;
    QImage m_image;
    int m_wheel = 0;
    QPointF m_drag;
    bool m_dragging = false;
};

namespace {

// The constructor sizes the picture controls with these numbers and the draw methods size their
// images with them, so the two stay equal.
constexpr int scaleWidth = 384, scaleHeight = 46;
constexpr int drumWidth = 250, drumHeight = 92;
constexpr int atlasHeight = 50;

// The label belongs to its parent, which deletes it; callers that need no later access may drop
// the pointer.
QLabel *label(QWidget *parent, const char *name, int x, int y, int w, int h, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(x, y, w, h);
    return l;
}

QPushButton *button(QWidget *parent, const char *name, int x, int y, int w, int h, const QString &text)
{
    auto *b = new kit::BitmapButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(x, y, w, h);
    return b;
}

QString mmWords(double mm)
{
    return formatMm(mm) + QStringLiteral(" 毫米");
}

} // namespace

// Creates the controls first and connects to the experiment near the end, because refill() writes
// to the lists, tables and picture controls and must find them made. The experiment and the
// services are used by reference later on, so both must outlive the window.
TfrmComparator::TfrmComparator(QWidget *parent, lab::Experiment &experiment, lab::Services &services)
    : kit::TBorderlessWindow("frmComparator", clientWidth, clientHeight, parent),
      m_experiment(experiment),
      m_services(services),
      m_font(chineseFont(13))
{
    setWindowTitle(QStringLiteral("比长仪 — 测量底片"));
    setFont(m_font);
    using namespace kit::accessible;
    auto *back = panel(this, "palBack", 0, 10, clientWidth, clientHeight - 10, Bevel::Raised, Bevel::None, 0);
    // The controls are siblings of this panel, not its children, so it has to lie at the bottom of
    // the stack or it would cover them.
    back->lower();

    // Plate and magnification.
    label(this, "labPlate", 12, 17, 40, 24, QStringLiteral("底片："));
    cbPlate = new QComboBox(this);
    cbPlate->setObjectName(QStringLiteral("cbPlate"));
    cbPlate->setGeometry(52, 16, 200, 26);
    // A screen reader names a list by its current item; the description says what it is for.
    cbPlate->setAccessibleName(QStringLiteral("所测底片"));
    cbPlate->setAccessibleDescription(QStringLiteral("所测底片：谱记录中的底片和相机中的底片"));
    // activated is sent for a choice by the user and not for setCurrentIndex(), so selectPlate()
    // can set the list's index without being called again from here. The item data is the plate's
    // serial number.
    connect(cbPlate, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            selectPlate(cbPlate->itemData(index).toInt());
    });
    label(this, "labMagCaption", 300, 17, 70, 24, QStringLiteral("放大倍数"));
    sbZoomOut = new QToolButton(this);
    sbZoomOut->setObjectName(QStringLiteral("sbZoomOut"));
    sbZoomOut->setGeometry(372, 16, 26, 26);
    sbZoomOut->setText(QStringLiteral("−"));
    sbZoomOut->setAccessibleName(QStringLiteral("缩小"));
    // A tool button takes the focus by Tab alone unless told otherwise; this lets a click give it
    // the focus too.
    sbZoomOut->setFocusPolicy(Qt::StrongFocus);
    labMag = label(this, "labMag", 400, 16, 56, 26, QString());
    labMag->setAlignment(Qt::AlignCenter);
    labMag->setFont(chineseFont(16, true));
    sbZoomIn = new QToolButton(this);
    sbZoomIn->setObjectName(QStringLiteral("sbZoomIn"));
    sbZoomIn->setGeometry(458, 16, 26, 26);
    sbZoomIn->setText(QStringLiteral("+"));
    sbZoomIn->setAccessibleName(QStringLiteral("放大"));
    sbZoomIn->setFocusPolicy(Qt::StrongFocus);
    connect(sbZoomOut, &QToolButton::clicked, this, [this] { zoom(-1); });
    connect(sbZoomIn, &QToolButton::clicked, this, [this] { zoom(1); });
    bbX1 = button(this, "bbX1", 496, 16, 50, 26, QStringLiteral("×1"));
    bbX20 = button(this, "bbX20", 550, 16, 50, 26, QStringLiteral("×20"));
    bbX100 = button(this, "bbX100", 604, 16, 56, 26, QStringLiteral("×100"));
    bbX1->setAccessibleName(QStringLiteral("放大1倍"));
    bbX20->setAccessibleName(QStringLiteral("放大20倍"));
    bbX100->setAccessibleName(QStringLiteral("放大100倍"));
    connect(bbX1, &QPushButton::clicked, this, [this] { setMagnification(1); });
    connect(bbX20, &QPushButton::clicked, this, [this] { setMagnification(20); });
    connect(bbX100, &QPushButton::clicked, this, [this] { setMagnification(100); });
    auto *keys = label(this, "labKeys", 672, 14, 320, 30,
                       QStringLiteral("←→ 细调 0.01 mm（Shift 0.001 mm），PageUp/PageDown 粗调 1 mm，"
                                      "+/− 或滚轮 放大倍数，回车 记录读数"));
    keys->setWordWrap(true);
    keys->setFont(chineseFont(11));

    // The microscope's field over the atlas.
    palField = panel(this, "palField", 8, 46, clientWidth - 16, fieldHeight + 6, Bevel::Lowered, Bevel::Lowered, 1,
                     platform::rgb(40, 40, 40));
    // The field sits 3 pixels inside a panel made 6 pixels higher than it, which leaves 3 for the
    // bevel above and below.
    imgField = new ComparatorField(*this, palField);
    imgField->setObjectName(QStringLiteral("imgField"));
    imgField->setGeometry(3, 3, fieldWidth, fieldHeight);
    labAtlas = label(this, "labAtlas", 12, 328, 140, 14, QStringLiteral("铁谱图（与视场同比例）"));
    labAtlas->setFont(chineseFont(11));
    // The strip starts at x = 11, which is the panel's 8 plus the field's 3, and has the field's
    // width. Pixel columns of the two therefore stand exactly under each other; moving one without
    // the other breaks the comparison by eye.
    imgAtlas = image(this, "imgAtlas", 11, 342, fieldWidth, atlasHeight);

    // The reading: scale, drum, hand wheel and read-out; the line under the cross-hair; the plate.
    palReading = panel(this, "palReading", 8, 394, 404, 340, Bevel::Lowered, Bevel::None, 1);
    label(palReading, "labScale", 8, 4, 200, 16, QStringLiteral("主尺（毫米）"))->setFont(chineseFont(11));
    imgScale = image(palReading, "imgScale", 10, 20, scaleWidth, scaleHeight);
    label(palReading, "labDrum", 8, 70, 240, 16, QStringLiteral("测微鼓轮（每格 0.01 mm）"))->setFont(chineseFont(11));
    imgDrum = image(palReading, "imgDrum", 10, 86, drumWidth, drumHeight);
    xuShou = knob(palReading, "xuShou", 300, 86, 11, true);
    m_services.loader().LoadToBitmap(xuShou->bitMap(), QStringLiteral("XUAN"));
    xuShou->setCell(6);
    // The wheel supplies steps only. The reading is kept in m_reading, so keys and dragging can
    // change it without the wheel's position mattering.
    xuShou->OnAfterInc = [this](QObject *) { movePlate(fineStep); };
    xuShou->OnAfterDec = [this](QObject *) { movePlate(-fineStep); };
    label(palReading, "labWheel", 292, 170, 100, 16, QStringLiteral("手轮（左键 − 右键 +）"))->setFont(chineseFont(10));
    label(palReading, "labReading", 10, 196, 70, 24, QStringLiteral("读数："));
    dReading = new kit::TDCounter(palReading, 64, 194, 110, 24);
    dReading->setObjectName(QStringLiteral("dReading"));
    dReading->setBitMap(platform::layoutPicture(QStringLiteral("digits")));
    // redraw() hands over thousandths of a millimetre as a whole number: 123.456 mm arrives as
    // 123456, which fills the six digits.
    dReading->setNumberCount(6);
    dReading->setPointPos(3);
    label(palReading, "labMm", 180, 196, 40, 24, QStringLiteral("mm"));
    labUnder = label(palReading, "labUnder", 10, 222, 384, 22, QString());
    label(palReading, "labOverview", 8, 244, 300, 16, QStringLiteral("底片全貌（红框为视场）"))->setFont(chineseFont(11));
    imgOverview = image(palReading, "imgOverview", 3, 262, lab::plateWidth, lab::plateHeight - 16);

    // Naming and keeping readings; the tables; the notes.
    palTables = panel(this, "palTables", 418, 394, 574, 340, Bevel::Lowered, Bevel::None, 1);
    label(palTables, "labLine", 8, 8, 46, 24, QStringLiteral("谱线："));
    cbLine = new QComboBox(palTables);
    cbLine->setObjectName(QStringLiteral("cbLine"));
    cbLine->setGeometry(52, 6, 150, 26);
    cbLine->setAccessibleName(QStringLiteral("读数所对谱线"));
    cbLine->setAccessibleDescription(QStringLiteral("读数所对谱线：记录读数时写入的谱线名称"));
    bbRecord = button(palTables, "bbRecord", 212, 6, 100, 26, QStringLiteral("记录读数"));
    bbDelete = button(palTables, "bbDelete", 318, 6, 100, 26, QStringLiteral("删除读数"));
    bbRecord->setAccessibleDescription(QStringLiteral("把十字线处的读数和所选谱线记入测量表"));
    bbDelete->setAccessibleDescription(QStringLiteral("删除测量表中选中的读数"));
    connect(bbRecord, &QPushButton::clicked, this, &TfrmComparator::bbRecordClick);
    connect(bbDelete, &QPushButton::clicked, this, &TfrmComparator::bbDeleteClick);
    tbReadings = new QTableWidget(0, 5, palTables);
    tbReadings->setObjectName(QStringLiteral("tbReadings"));
    tbReadings->setGeometry(6, 38, 562, 116);
    tbReadings->setHorizontalHeaderLabels({QStringLiteral("底片"), QStringLiteral("读数/mm"), QStringLiteral("谱线"),
                                           QStringLiteral("λ/Å"), QStringLiteral("说明")});
    tbReadings->setAccessibleName(QStringLiteral("测量读数表"));
    tbResults = new QTableWidget(0, 7, palTables);
    tbResults->setObjectName(QStringLiteral("tbResults"));
    tbResults->setGeometry(6, 158, 562, 72);
    tbResults->setHorizontalHeaderLabels({QStringLiteral("谱线"), QStringLiteral("λH/Å"), QStringLiteral("λD/Å"),
                                          QStringLiteral("Δλ/Å"), QStringLiteral("RH/m⁻¹"), QStringLiteral("RD/m⁻¹"),
                                          QStringLiteral("MH/me")});
    tbResults->setAccessibleName(QStringLiteral("测量结果表"));
    for (QTableWidget *t : {tbReadings, tbResults}) {
        t->setEditTriggers(QAbstractItemView::NoEditTriggers);
        t->setSelectionBehavior(QAbstractItemView::SelectRows);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->verticalHeader()->setDefaultSectionSize(20);
        t->horizontalHeader()->setFont(chineseFont(12, true));
        t->setFont(t == tbResults ? chineseFont(11) : chineseFont(12));
        // Tab then leaves the table for the next control instead of walking through its cells.
        t->setTabKeyNavigation(false);
    }
    tbReadings->horizontalHeader()->setStretchLastSection(true);
    tbReadings->setColumnWidth(0, 90);
    tbReadings->setColumnWidth(1, 70);
    tbReadings->setColumnWidth(2, 80);
    tbReadings->setColumnWidth(3, 66);
    tbResults->verticalHeader()->hide();
    tbResults->horizontalHeader()->setStretchLastSection(true);
    // Six widths for seven columns: the last column stretches over what is left.
    const int resultWidths[] = {36, 60, 60, 40, 124, 124};
    for (int c = 0; c < 6; ++c)
        tbResults->setColumnWidth(c, resultWidths[c]);
    // The notes scroll in their own box: the accepted values, k, air or vacuum, the simulated plate.
    tbNotes = new QTextBrowser(palTables);
    tbNotes->setObjectName(QStringLiteral("tbNotes"));
    tbNotes->setGeometry(6, 234, 562, 100);
    tbNotes->setFont(chineseFont(12));
    tbNotes->setAccessibleName(QStringLiteral("说明"));
    tbNotes->setFocusPolicy(Qt::StrongFocus);
    // Otherwise the Tab key would be kept by the text box and the tab chain would stop here.
    tbNotes->setTabChangesFocus(true);
    QString notes = QStringLiteral("<p style=\"margin: 0px;\"><b>公认值</b> RH = %1 m⁻¹，RD = %2 m⁻¹，"
                                   "mp/me = %3（括号内为与之的相对差）。</p>")
                        .arg(QString::number(acceptedRH, 'f', 0), QString::number(acceptedRD, 'f', 0),
                             QString::number(acceptedMassRatio, 'f', 2));
    // The notes are plain text put into HTML, so signs such as < and & are escaped before each
    // gets its own paragraph.
    for (const QString &note : {massQuotientNote(exactMassQuotient), airVacuumNote(), simulatedPlateNote()})
        notes += QStringLiteral("<p style=\"margin-top: 3px; margin-bottom: 0px;\">%1</p>").arg(note.toHtmlEscaped());
    tbNotes->setHtml(notes);

    // What a screen reader hears: the reading and the line under the cross-hair with the field,
    // the hand wheel and the read-out.
    const Reading where = [this] {
        // The function reads the members when it is called, so it tells the present reading and
        // not the one at construction.
        const QString under = underCrossHair();
        return QStringLiteral("读数 %1，放大 %2 倍，%3")
            .arg(mmWords(m_reading))
            .arg(m_magnification)
            .arg(under.isEmpty() ? QStringLiteral("十字线下没有谱线") : QStringLiteral("十字线下：") + under);
    };
    describe(imgField, QAccessible::Graphic, QStringLiteral("比长仪视场"),
             QStringLiteral("左右方向键细调，加 Shift 更细，PageUp/PageDown 粗调，加减号改放大倍数，回车记录读数"),
             where);
    xuShou->setAccessibleName(QStringLiteral("比长仪手轮"));
    xuShou->setAccessibleDescription(QStringLiteral("单击鼠标右键或右方向键读数加 0.01 mm，左键或左方向键减"));
    kit::accessible::setReading(xuShou, [this] { return mmWords(m_reading); });
    dReading->setAccessibleName(QStringLiteral("比长仪读数"));
    kit::accessible::setReading(dReading, [this] { return mmWords(m_reading); });
    describe(imgScale, QAccessible::Graphic, QStringLiteral("主尺"), {}, [this] { return mmWords(m_reading); });
    describe(imgDrum, QAccessible::Graphic, QStringLiteral("测微鼓轮"), {}, [this] {
        // The part below a whole millimetre, in hundredths: 12.345 mm gives 34.5 divisions.
        return QStringLiteral("%1 格").arg(std::fmod(m_reading, 1.0) * 100, 0, 'f', 1);
    });
    describe(imgAtlas, QAccessible::Graphic, QStringLiteral("铁谱图"),
             QStringLiteral("铁谱线及其波长，与视场同比例、同位置"));
    describe(imgOverview, QAccessible::Graphic, QStringLiteral("底片全貌"));

    // Each call puts the second control right after the first, so the calls must follow the chain
    // from front to back. The field comes early and the magnification buttons last, although they
    // stand above it.
    setTabOrder(cbPlate, imgField);
    setTabOrder(imgField, xuShou);
    setTabOrder(xuShou, cbLine);
    setTabOrder(cbLine, bbRecord);
    setTabOrder(bbRecord, bbDelete);
    setTabOrder(bbDelete, tbReadings);
    setTabOrder(tbReadings, tbResults);
    setTabOrder(tbResults, tbNotes);
    setTabOrder(tbNotes, sbZoomOut);
    setTabOrder(sbZoomOut, sbZoomIn);
    setTabOrder(sbZoomIn, bbX1);
    setTabOrder(bbX1, bbX20);
    setTabOrder(bbX20, bbX100);

    // A hidden comparator only notes that it is behind: an exposure changes the plate at every
    // step of the stopwatch.
    connect(&m_experiment, &lab::Experiment::changed, this, [this](lab::Experiment::Aspects what) {
        if (!(what & (lab::Experiment::Plate | lab::Experiment::Record | lab::Experiment::Exposure |
                      lab::Experiment::Measurement)))
            return;
        if (!isVisible()) {
            m_stale = true;
            return;
        }
        // A change of the plate, the record or the exposures touches the plate list, the strokes
        // and the pictures. A change of the measurement alone leaves these as they are, and the
        // tables are enough.
        if (what & (lab::Experiment::Plate | lab::Experiment::Record | lab::Experiment::Exposure))
            refill();
        else
            fillTables();
    });
    // refill() chooses a plate and loads its strokes. setMagnification() follows although nothing
    // is zoomed yet: it writes the magnification label and sets which zoom buttons are enabled.
    refill();
    setMagnification(1);
    imgField->setFocus();
}

TfrmComparator::~TfrmComparator() = default;

void TfrmComparator::showEvent(QShowEvent *e)
{
    // Changes that came while the window was hidden are caught up here in one go, however many
    // there were, before the base class handles the event.
    if (m_stale) {
        m_stale = false;
        refill();
    }
    kit::TBorderlessWindow::showEvent(e);
}

// Lists the serial numbers that can be measured, oldest first and the camera's plate last. With
// plateSerial 7 and three plates filed the result is 4, 5, 6, 7. An index in the list is also the
// plate's place in the record, which drawOverview() uses. The list holds at least the camera's
// plate, so refill() may call back() on it.
std::vector<int> TfrmComparator::plates() const
{
    const lab::ExperimentState &s = m_experiment.state();
    // The count is held to the places the record has, so a negative or too large one cannot yield
    // serial numbers without a picture.
    const int filed = std::clamp<int>(s.recordCount, 0, photographing::recordPlaces);
    std::vector<int> out;
    for (int place = 0; place < filed; ++place)
        out.push_back(s.plateSerial - filed + place);
    out.push_back(s.plateSerial);
    return out;
}

// Loads what is drawn for one plate: strokes, middle row and atlas range, and then redraws. A
// serial that is not in plates() returns false and changes nothing.
bool TfrmComparator::selectPlate(int serial)
{
    const std::vector<int> list = plates();
    if (std::find(list.begin(), list.end(), serial) == list.end())
        return false;
    m_plate = serial;
    const int index = cbPlate->findData(serial);
    if (index >= 0)
        cbPlate->setCurrentIndex(index);
    const lab::ExperimentState &s = m_experiment.state();
    m_strokes = plateStrokes(s, serial);
    // The field's middle row at the middle of the bands that were exposed.
    int first = lab::plateHeight, last = 0;
    // Spans are cut to the plate before they count. Bands at rows 10 to 30 and 50 to 70 give first
    // = 10 and last = 70, so the middle row is 40. Without strokes the start values stay, first is
    // not below last, and the middle of the plate is taken.
    for (const PlateStroke &st : m_strokes)
        for (int i = 0; i < st.spanCount; ++i) {
            first = std::min(first, std::max(0, st.spans[std::size_t(i)].top));
            last = std::max(last, std::min(lab::plateHeight, st.spans[std::size_t(i)].bottom));
        }
    m_row = first < last ? (first + last) / 2.0 : lab::plateHeight / 2.0;
    // The atlas is drawn for the window the plate's iron was photographed at (else its first).
    m_atlasWindow.reset();
    // The first exposure with a real wavelength range is taken for the time being; an iron
    // exposure (spectrum 1) replaces it and ends the search. If no exposure has a range, the
    // window stays empty and drawAtlas() says so in words.
    for (const lab::ExposureEntry &e : s.exposureLog) {
        if (e.plate != serial || e.plateLambdaHigh <= e.plateLambdaLow)
            continue;
        if (!m_atlasWindow || e.spectrum == 1)
            m_atlasWindow = photographing::PlateWindow{e.plateLambdaLow, e.plateLambdaHigh};
        if (e.spectrum == 1)
            break;
    }
    redraw();
    return true;
}

// Rebuilds both lists, the picture and the tables from the experiment's state. The plate and the
// line chosen before are kept if they still exist, so an update does not disturb someone who is
// measuring.
void TfrmComparator::refill()
{
    const lab::ExperimentState &s = m_experiment.state();
    const std::vector<int> list = plates();
    // Clearing and filling move the list's current index several times; blocking keeps these
    // passing values from listeners.
    cbPlate->blockSignals(true);
    cbPlate->clear();
    for (int serial : list) {
        int exposures = 0;
        for (const lab::ExposureEntry &e : s.exposureLog)
            exposures += e.plate == serial ? 1 : 0;
        cbPlate->addItem(QStringLiteral("%1（%2次曝光）").arg(plateName(s, serial)).arg(exposures), serial);
    }
    cbPlate->blockSignals(false);
    int chosen = m_plate;
    if (std::find(list.begin(), list.end(), chosen) == list.end()) {
        // The camera's plate if it has been exposed, else the last one filed.
        chosen = list.back();
        const bool cameraExposed = std::any_of(s.exposureLog.begin(), s.exposureLog.end(),
                                               [&](const lab::ExposureEntry &e) { return e.plate == chosen; });
        // The camera's plate is last in the list, so the one before it is the plate filed last.
        // With nothing filed the unexposed camera plate stays chosen.
        if (!cameraExposed && list.size() > 1)
            chosen = list[list.size() - 2];
    }
    fillLines();
    // The plate list must be filled by now, because selectPlate() looks for the serial among its
    // items.
    selectPlate(chosen);
    fillTables();
}

// Offers hydrogen and deuterium in pairs for n = 3 to 6, then the iron lines from long to short
// wavelength.
void TfrmComparator::fillLines()
{
    const lab::ExperimentState &s = m_experiment.state();
    // Read before clear(), which would lose it.
    const QVariant kept = cbLine->currentData();
    cbLine->clear();
    using Kind = lab::MeasuredLine::Kind;
    const auto add = [this](lab::MeasuredLine line) {
        // Kind and value are packed into one number, which bbRecordClick() takes apart again. Kind
        // 2 with value 4861 becomes 204861; dividing by 100000 gives 2 and the remainder is 4861.
        // This holds for values from 0 to 99999.
        cbLine->addItem(lineName(line), QVariant::fromValue(int(line.kind) * 100000 + line.value));
    };
    for (int n = 3; n <= 6; ++n) {
        add({Kind::Hydrogen, std::int16_t(n)});
        add({Kind::Deuterium, std::int16_t(n)});
    }
    std::vector<std::int16_t> iron(s.feLineTable.begin(), s.feLineTable.end());
    std::sort(iron.begin(), iron.end(), std::greater<>());
    // unique() drops only neighbours that are equal, so the sort has to come first. Both work on a
    // copy; the experiment's table keeps its order.
    iron.erase(std::unique(iron.begin(), iron.end()), iron.end());
    for (std::int16_t w : iron)
        add({Kind::Iron, w});
    const int index = kept.isValid() ? cbLine->findData(kept) : -1;
    // If nothing was chosen before, or the line is gone, the first entry is taken.
    cbLine->setCurrentIndex(std::max(0, index));
}

// Changes of the reading by key, hand wheel and drag come through here. The value is rounded to
// 0.001 mm and held on the plate: 12.34567 becomes 12.346, and -0.5 becomes 0.
void TfrmComparator::setReading(double mm)
{
    const double held = std::clamp(std::round(mm * 1000) / 1000, 0.0, plateLengthMm);
    // Both sides went through the same rounding, so comparing them exactly is enough. At the end
    // of the plate this saves redrawing a picture that has not moved.
    if (held == m_reading)
        return;
    m_reading = held;
    redraw();
}

void TfrmComparator::movePlate(double mm)
{
    setReading(m_reading + mm);
}

void TfrmComparator::setRow(double row)
{
    // Where the whole plate is in the field there is nothing to move.
    if (lab::plateHeight * rowScale(m_magnification) <= fieldHeight)
        return;
    // Held at the edge the field shows, so that a step back moves at once.
    const double shown = shownRow(std::clamp(row, 0.0, double(lab::plateHeight)), m_magnification, fieldHeight);
    if (shown == m_row)
        return;
    m_row = shown;
    redraw();
}

// Limits the value to the ends of the list but does not move it to the nearest entry. It redraws
// even if the value is the same, since the constructor relies on it to fill in the label.
void TfrmComparator::setMagnification(int magnification)
{
    magnification = std::clamp(magnification, magnifications.front(), magnifications.back());
    m_magnification = magnification;
    labMag->setText(QStringLiteral("×%1").arg(magnification));
    labMag->setAccessibleName(QStringLiteral("放大倍数：%1倍").arg(magnification));
    // At either end the button that would lead further is switched off; zoom() from a key or the
    // wheel is held by the limit above.
    sbZoomOut->setEnabled(magnification > magnifications.front());
    sbZoomIn->setEnabled(magnification < magnifications.back());
    redraw();
}

void TfrmComparator::zoom(int step)
{
    setMagnification(nextMagnification(m_magnification, step));
}

// Describes the line at the cross-hair in words, or gives an empty string where there is none. A
// stroke takes part if at least one of its spans reaches into the visible rows; otherwise a line
// scrolled out of the field could be named.
QString TfrmComparator::underCrossHair() const
{
    // Of the strokes in the field's rows.
    std::vector<PlateStroke> shown;
    const double r = row();
    for (const PlateStroke &st : m_strokes)
        for (int i = 0; i < st.spanCount; ++i)
            if (viewRow(st.spans[std::size_t(i)].bottom, r, m_magnification, crossY) > 0 &&
                viewRow(st.spans[std::size_t(i)].top, r, m_magnification, crossY) < fieldHeight) {
                shown.push_back(st);
                // One visible span is enough; going on would enter the same stroke twice.
                break;
            }
    const int i = strokeUnderCrossHair(shown, mmToColumn(m_reading), m_magnification);
    if (i < 0)
        return {};
    // The index counts in the filtered list, not in m_strokes.
    const PlateStroke &s = shown[std::size_t(i)];
    // A stroke knows its exposure by the index in the log, so strokes and log must come from the
    // same state. The refill after a change of the exposures keeps them together.
    const lab::ExposureEntry &e = m_experiment.state().exposureLog[std::size_t(s.exposure)];
    int number = 0; // the exposure's number on its plate
    // Counts the log entries for the same plate up to and including this one. If the log holds
    // plates 4, 5, 4, the entry at index 2 is the second exposure of plate 4.
    for (int k = 0; k <= s.exposure; ++k)
        number += m_experiment.state().exposureLog[std::size_t(k)].plate == e.plate ? 1 : 0;
    // Iron lines are named as the atlas names them; the student tells H from D.
    const QString what = s.spectrum == 1 ? QStringLiteral("铁谱线 %1 Å").arg(s.wavelength)
                                         : QStringLiteral("氢氘谱线");
    return QStringLiteral("%1（第%2次曝光，%3）").arg(what).arg(number).arg(e.planned[lab::colHartmann]);
}

QImage TfrmComparator::fieldImage() const
{
    return imgField->image();
}

// Draws the whole window anew from reading, row, magnification and strokes. Screen readers are
// told last, when the members and the pictures already agree.
void TfrmComparator::redraw()
{
    // The plate column that lies at crossX; the row beside it lies at crossY. The other pictures
    // use the same pair, or its column alone, so they show the same place.
    const double p = mmToColumn(m_reading);
    const double r = row();
    QImage field = renderField(m_strokes, p, r, m_magnification, QSize(fieldWidth, fieldHeight), crossX, crossY);
    {
        // The painter lives in its own block: it must have finished with the image before the
        // image is moved into the field below.
        QPainter g(&field);
        // The cross-hair: a fine double line over the plate, thin marks beyond it, a level line.
        const QColor hair(255, 214, 90);
        g.setPen(hair);
        // The plate's upper and lower edge in field pixels. Either may lie outside the field, so
        // the thin marks beyond the plate are drawn only where there is room for them.
        const int top = viewRow(0, r, m_magnification, crossY);
        const int bottom = viewRow(lab::plateHeight, r, m_magnification, crossY);
        if (top > 4)
            g.drawLine(crossX, 0, crossX, top - 4);
        if (bottom + 4 < fieldHeight)
            g.drawLine(crossX, bottom + 4, crossX, fieldHeight - 1);
        QColor faint = hair;
        faint.setAlpha(150);
        g.setPen(faint);
        g.drawLine(crossX, std::max(0, top), crossX, std::min(fieldHeight, bottom) - 1);
        // The level line stops 12 pixels short on both sides, so that it does not cover the
        // spectral line being set.
        g.drawLine(0, crossY, crossX - 12, crossY);
        g.drawLine(crossX + 12, crossY, fieldWidth - 1, crossY);
        // The field's scale bar: 1 mm of plate, or 0.1 mm at high power.
        const double mmPx = mmToColumn(1.0) * m_magnification;
        // The length is chosen so that the bar stays readable. At 5 pixels per millimetre it
        // stands for 10 mm and is 50 pixels long; at 100 it stands for 1 mm and is 100 long; at
        // 500 it stands for 0.1 mm and is 50 long.
        const double barMm = mmPx > 400 ? 0.1 : mmPx > 40 ? 1.0 : 10.0;
        const int bar = int(std::lround(barMm * mmPx));
        g.setPen(QColor(220, 220, 220));
        g.drawLine(fieldWidth - 20 - bar, fieldHeight - 12, fieldWidth - 20, fieldHeight - 12);
        g.drawLine(fieldWidth - 20 - bar, fieldHeight - 16, fieldWidth - 20 - bar, fieldHeight - 8);
        g.drawLine(fieldWidth - 20, fieldHeight - 16, fieldWidth - 20, fieldHeight - 8);
        g.setFont(chineseFont(11));
        g.drawText(QRect(fieldWidth - 20 - bar - 80, fieldHeight - 30, bar + 80, 16), Qt::AlignRight,
                   QStringLiteral("%1 mm = %2 Å").arg(barMm, 0, 'g', 2).arg(barMm * angstromPerMm, 0, 'g', 3));
        g.drawText(QRect(8, 6, 300, 16), Qt::AlignLeft, QStringLiteral("×%1").arg(m_magnification));
        if (m_strokes.empty())
            g.drawText(QRect(0, 0, fieldWidth, fieldHeight), Qt::AlignCenter, QStringLiteral("这块底片上没有谱线"));
    }
    imgField->setImage(std::move(field));
    // Rounded, not cut off: 12.345 * 1000 may come out a hair below 12345, and the last digit
    // would then be one too low.
    dReading->setNumber(int(std::lround(m_reading * 1000)));
    const QString under = underCrossHair();
    labUnder->setText(QStringLiteral("十字线下：") + (under.isEmpty() ? QStringLiteral("没有谱线") : under));
    drawAtlas();
    drawScale();
    drawDrum();
    drawOverview();
    kit::accessible::readingChanged(imgField);
    kit::accessible::readingChanged(xuShou);
    kit::accessible::readingChanged(dReading);
    kit::accessible::readingChanged(imgScale);
    kit::accessible::readingChanged(imgDrum);
}

// Draws the iron lines with the field's own column mapping: the same plate column, magnification
// and crossX. A tick therefore stands under its line in the field at any reading and zoom.
void TfrmComparator::drawAtlas()
{
    QImage atlas(fieldWidth, atlasHeight, QImage::Format_RGB32);
    atlas.fill(QColor(250, 248, 236));
    QPainter g(&atlas);
    g.setFont(chineseFont(11));
    g.setPen(QColor(120, 120, 110));
    g.drawRect(0, 0, fieldWidth - 1, atlasHeight - 1);
    if (!m_atlasWindow) {
        g.drawText(atlas.rect(), Qt::AlignCenter, QStringLiteral("这块底片没有曝光，无从对照"));
    } else {
        const double p = mmToColumn(m_reading);
        std::vector<std::int16_t> iron(m_experiment.state().feLineTable.begin(),
                                       m_experiment.state().feLineTable.end());
        // The room test for labels further down remembers only the last label's right edge, so it
        // relies on the sorted lines running from left to right.
        std::sort(iron.begin(), iron.end(), std::greater<>());
        // Labels where there is room for them, the others' ticks only; every line is a tick.
        int lastLabelRight = -1000;
        for (std::int16_t w : iron) {
            const double column = photographing::lineColumn(w, *m_atlasWindow);
            // Lines outside the plate's wavelength range are left out first, then those on the
            // plate but outside the field.
            if (column < 0 || column >= lab::plateWidth)
                continue;
            const int x = viewColumn(column, p, m_magnification, crossX);
            if (x < 0 || x >= fieldWidth)
                continue;
            g.setPen(QColor(30, 30, 40));
            g.drawLine(x, 1, x, 12);
            const QString text = QString::number(w);
            const int tw = g.fontMetrics().horizontalAdvance(text);
            // A label needs more than 3 pixels of space. With the last one ending at 100 and a
            // text 28 wide, a tick at x = 118 starts its label at 104 and gets it; one at 117
            // would start at 103 and stays a bare tick. A wavelength listed twice fails this test
            // and draws over its own tick.
            if (x - tw / 2 > lastLabelRight + 3) {
                g.drawLine(x, 12, x, 16);
                g.drawText(QRect(x - tw / 2 - 2, 17, tw + 4, 14), Qt::AlignCenter, text);
                lastLabelRight = x + tw / 2;
            }
        }
        g.setPen(QColor(200, 60, 40));
        g.drawLine(crossX, 0, crossX, atlasHeight - 1);
        g.setPen(QColor(110, 110, 100));
        g.drawText(QRect(6, atlasHeight - 16, 400, 14), Qt::AlignLeft,
                   QStringLiteral("Fe 谱线/Å，底片波长范围 %1–%2 Å").arg(m_atlasWindow->low).arg(m_atlasWindow->high));
    }
    // The painter is ended before the image is handed on, so the finished drawing is what the
    // control receives. The other draw methods do the same.
    g.end();
    imgAtlas->picture().assign(atlas);
    imgAtlas->update();
}

void TfrmComparator::drawScale()
{
    // A glass millimetre scale behind a fixed index, 8 px per mm around the reading.
    QImage scale(scaleWidth, scaleHeight, QImage::Format_RGB32);
    scale.fill(QColor(236, 240, 226));
    QPainter g(&scale);
    g.setFont(chineseFont(11));
    constexpr double pxPerMm = 8;
    const int centre = scaleWidth / 2;
    // The picture is 384 pixels wide, which at 8 per millimetre is 24 mm on each side of the
    // index. Two more on each side let marks come in at the edges without a gap.
    for (int mm = int(std::floor(m_reading)) - 26; mm <= int(std::ceil(m_reading)) + 26; ++mm) {
        if (mm < 0 || mm > 200)
            continue;
        // The index stays and the marks move. At 50.25 mm the mark for 50 stands at 192 +
        // round(-0.25 * 8) = 190, two pixels left of the index.
        const int x = centre + int(std::lround((mm - m_reading) * pxPerMm));
        if (x < 0 || x >= scaleWidth)
            continue;
        // Tens get the longest mark and a number, fives a middle one, the rest a short one.
        const int len = mm % 10 == 0 ? 18 : mm % 5 == 0 ? 13 : 8;
        g.setPen(QColor(20, 20, 20));
        g.drawLine(x, 4, x, 4 + len);
        if (mm % 10 == 0)
            g.drawText(QRect(x - 16, 24, 32, 14), Qt::AlignCenter, QString::number(mm));
    }
    g.setPen(QPen(QColor(200, 30, 30), 1));
    g.drawLine(centre, 0, centre, scaleHeight - 1);
    g.setPen(QColor(90, 90, 90));
    g.drawRect(0, 0, scaleWidth - 1, scaleHeight - 1);
    g.end();
    imgScale->picture().assign(scale);
    imgScale->update();
}

void TfrmComparator::drawDrum()
{
    // A micrometer seen from the side: on the fixed sleeve the index line with the millimetres
    // the drum has uncovered above it and the half millimetres below; the drum's 100 divisions
    // of 0.01 mm run round its bevelled edge, turning once per millimetre. The reading is the
    // last millimetre on the sleeve plus the division at the index line, its tenth estimated.
    QImage drum(drumWidth, drumHeight, QImage::Format_RGB32);
    drum.fill(QColor(70, 74, 78));
    QPainter g(&drum);
    g.setFont(chineseFont(10));
    constexpr int edge = 122;         // the drum's edge over the sleeve
    const int cy = drumHeight / 2;    // the index line
    constexpr double sleevePxPerMm = 9;
    // The sleeve.
    for (int y = cy - 20; y <= cy + 20; ++y) {
        // The grey falls from 200 at the index line to 140 at the sleeve's edges, 20 pixels away,
        // which makes it look round.
        const int v = int(200 - 60 * std::abs(y - cy) / 20.0);
        g.setPen(QColor(v, v, v - 6));
        g.drawLine(0, y, edge, y);
    }
    g.setPen(QColor(20, 20, 20));
    g.drawLine(0, cy, edge, cy);
    // A sum of decimal steps can end just below a whole millimetre. The tiny addition lifts it
    // over; it is far smaller than the 0.001 mm to which readings are rounded, so no other reading
    // is changed.
    const double whole = std::floor(m_reading + 1e-9);
    // Fourteen millimetres at 9 pixels each are 126 pixels, a little more than the 122 of visible
    // sleeve.
    for (int mm = int(whole) - 14; mm <= int(whole) + 1; ++mm) {
        for (int half = 0; half < 2; ++half) {
            const double at = mm + 0.5 * half;
            // Marks beyond the reading are still under the drum. At 12.3 mm the mark for 12 stands
            // at 122 - round(0.3 * 9) = 119, and the half mark for 12.5 is not drawn.
            if (at < 0 || at > m_reading + 1e-9)
                continue;
            const int x = edge - int(std::lround((m_reading - at) * sleevePxPerMm));
            if (x < 0)
                continue;
            if (half == 0) {
                g.drawLine(x, cy - (mm % 5 == 0 ? 11 : 7), x, cy);
                if (mm % 5 == 0)
                    g.drawText(QRect(x - 12, cy - 24, 24, 12), Qt::AlignCenter, QString::number(mm));
            } else {
                g.drawLine(x, cy, x, cy + 6);
            }
        }
    }
    // The drum: a cylinder lit from the front, knurled at its far end.
    const int top = 4, bottom = drumHeight - 5;
    for (int y = top; y <= bottom; ++y) {
        // Half a sine wave from top to bottom: dark at both edges and brightest in the middle.
        const double t = std::sin(3.14159265 * (y - top + 0.5) / (bottom - top + 1));
        const int v = int(70 + 160 * t);
        g.setPen(QColor(v, v, int(v * 0.97)));
        g.drawLine(edge, y, drumWidth - 1, y);
    }
    for (int x = drumWidth - 44; x < drumWidth - 4; x += 3) {
        g.setPen(QColor(60, 60, 60));
        g.drawLine(x, top + 2, x, bottom - 2);
    }
    g.setPen(QColor(40, 40, 40));
    g.drawLine(edge, top, edge, bottom);
    g.drawLine(drumWidth - 46, top, drumWidth - 46, bottom);
    // Its divisions, squeezed toward the top and the bottom as they turn away.
    const double divisions = std::fmod(m_reading + 1e-9, 1.0) * 100;
    const double radius = (bottom - top) / 2.0;
    // Fourteen divisions on either side cover more than the visible half; those turned out of
    // sight are dropped by the angle test.
    for (int d = int(std::floor(divisions)) - 14; d <= int(std::ceil(divisions)) + 14; ++d) {
        // Thirteen divisions away from the index line make a quarter turn. The angle grows with
        // the fractional distance, so the scale glides between divisions and does not jump.
        const double angle = (d - divisions) * 3.14159265 / 2 / 13;
        if (std::abs(angle) >= 3.14159265 / 2)
            continue;
        // The sine crowds the marks near the edges, and the minus sign puts higher divisions above
        // the index line. A mark five divisions ahead has an angle of about 0.604, so it stands
        // round(41.5 * 0.568) = 24 pixels above it, at y = 22.
        const int y = cy - int(std::lround(radius * std::sin(angle)));
        // The remainder keeps the sign in C++, so 100 is added before the second one: -3 becomes
        // 97, and 102 becomes 2.
        const int k = ((d % 100) + 100) % 100;
        const int len = k % 10 == 0 ? 18 : k % 5 == 0 ? 14 : 9;
        g.setPen(QColor(15, 15, 15));
        g.drawLine(edge + 1, y, edge + len, y);
        // Near the edges the marks lie too close together for numbers, so these end at an angle of
        // 1.2, a little under ten divisions away.
        if (k % 5 == 0 && std::abs(angle) < 1.2)
            g.drawText(QRect(edge + 21, y - 6, 26, 12), Qt::AlignLeft | Qt::AlignVCenter, QString::number(k));
    }
    // The index line reaches the drum's edge.
    g.setPen(QPen(QColor(200, 30, 30), 1));
    g.drawLine(edge - 30, cy, edge + 4, cy);
    g.setPen(QColor(235, 235, 225));
    // Both parts come from the reading with the same tiny addition, so they change over together
    // at a whole millimetre: 12.345 mm reads 12 mm and 34.5 divisions.
    g.drawText(QRect(4, drumHeight - 17, edge - 8, 14), Qt::AlignLeft,
               QStringLiteral("%1 mm ＋ %2 格").arg(int(whole)).arg(divisions, 0, 'f', 1));
    g.end();
    imgDrum->picture().assign(drum);
    imgDrum->update();
}

void TfrmComparator::drawOverview()
{
    const lab::ExperimentState &s = m_experiment.state();
    QImage plate;
    const std::vector<int> list = plates();
    const auto at = std::find(list.begin(), list.end(), m_plate);
    const int place = int(at - list.begin());
    // The camera's plate has its own picture, while filed plates are cut out of the record's
    // picture by their place. A serial no longer listed has no place there, so the camera's plate
    // is shown for it.
    if (m_plate == s.plateSerial || at == list.end())
        plate = m_experiment.plate().image().copy();
    else
        plate = m_experiment.record().image().copy(photographing::recordPlateLeft,
                                                   photographing::recordPitch * place, lab::plateWidth,
                                                   lab::plateHeight);
    QImage overview(lab::plateWidth, lab::plateHeight - 16, QImage::Format_RGB32);
    QPainter g(&overview);
    // The bands' part of the plate, squeezed a little to fit.
    g.drawImage(QRect(0, 0, lab::plateWidth, lab::plateHeight - 16), plate);
    const double p = mmToColumn(m_reading);
    // The plate columns at the field's two edges. The higher the magnification, the closer they
    // lie and the narrower the frame becomes.
    const double left = plateColumnAt(0, p, m_magnification, crossX);
    const double right = plateColumnAt(fieldWidth, p, m_magnification, crossX);
    g.setPen(QColor(255, 60, 60));
    // Near the ends of the plate the field reaches past it; the frame is held to the picture and
    // stays at least one pixel wide.
    const int l = std::clamp(int(std::floor(left)), 0, lab::plateWidth - 1);
    const int r = std::clamp(int(std::ceil(right)), l + 1, lab::plateWidth - 1);
    // An outline drawn with a pen of width 1 covers one pixel more than the given width and
    // height, so 17 is taken off where the picture's height takes off 16.
    g.drawRect(l, 0, r - l, lab::plateHeight - 17);
    g.setPen(QColor(255, 214, 90));
    const int c = std::clamp(int(p), 0, lab::plateWidth - 1);
    g.drawLine(c, 0, c, 4);
    g.drawLine(c, lab::plateHeight - 21, c, lab::plateHeight - 17);
    g.end();
    imgOverview->picture().assign(overview);
    imgOverview->update();
}

// Works out the whole analysis anew and writes both tables from it. Rows keep the order of the
// analysis, because bbDeleteClick() passes the row number on as the reading's index.
void TfrmComparator::fillTables()
{
    const Analysis a = measurementOf(m_experiment.state());
    tbReadings->setRowCount(int(a.readings.size()));
    const auto put = [](QTableWidget *t, int row, int column, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        // Of the two tables the one with five columns holds readings; its last column is running
        // text and is set to the left, other cells are centred.
        item->setTextAlignment(column == t->columnCount() - 1 && t->columnCount() == 5
                                   ? Qt::AlignLeft | Qt::AlignVCenter
                                   : Qt::AlignCenter);
        // The columns are narrow, so the tool tip gives the full text of a cell that is cut off.
        item->setToolTip(text);
        // The table takes ownership of the item and deletes the one that was in the cell.
        t->setItem(row, column, item);
    };
    for (int i = 0; i < int(a.readings.size()); ++i) {
        const ReadingRow &r = a.readings[std::size_t(i)];
        put(tbReadings, i, 0, r.plateName);
        put(tbReadings, i, 1, formatMm(r.x));
        put(tbReadings, i, 2, lineName(r.line));
        put(tbReadings, i, 3, r.lambda ? formatAngstrom(*r.lambda) : QStringLiteral("—"));
        put(tbReadings, i, 4, r.note);
    }
    tbResults->setRowCount(int(a.balmer.size()));
    const auto number = [](const std::optional<double> &v, int decimals) {
        return v ? QString::number(*v, 'f', decimals) : QStringLiteral("—");
    };
    // Writes a value with its relative difference from the accepted one in brackets, or a dash
    // where the readings do not yet give a value.
    const auto withDifference = [](const std::optional<double> &v, double accepted, int decimals) {
        return v ? QStringLiteral("%1 (%2)").arg(QString::number(*v, 'f', decimals),
                                                formatRelative(relativeDifference(*v, accepted)))
                 : QStringLiteral("—");
    };
    for (int i = 0; i < int(a.balmer.size()); ++i) {
        const BalmerRow &b = a.balmer[std::size_t(i)];
        put(tbResults, i, 0, QStringLiteral("H") + balmerLetter(b.n));
        put(tbResults, i, 1, number(b.lambdaH, 2));
        put(tbResults, i, 2, number(b.lambdaD, 2));
        put(tbResults, i, 3, number(b.shift, 2));
        put(tbResults, i, 4, withDifference(b.rH, acceptedRH, 0));
        put(tbResults, i, 5, withDifference(b.rD, acceptedRD, 0));
        put(tbResults, i, 6, withDifference(b.mass, acceptedMassRatio, 0));
    }
    tbReadings->setAccessibleDescription(QStringLiteral("%1 个读数").arg(a.readings.size()));
    tbResults->setAccessibleDescription(a.balmer.empty() ? QStringLiteral("还没有结果")
                                                         : QStringLiteral("%1 条巴尔末线的结果，k = 1.99901")
                                                               .arg(a.balmer.size()));
    bbDelete->setEnabled(!a.readings.empty());
    if (!a.readings.empty())
        tbReadings->scrollToBottom();
}

// Hands the reading under the cross-hair to the experiment. It does not fill the tables itself;
// that follows from the changed signal.
void TfrmComparator::bbRecordClick()
{
    if (cbLine->currentIndex() < 0)
        return;
    const int code = cbLine->currentData().toInt();
    lab::PlateReading r;
    r.plate = std::int16_t(m_plate);
    r.millimetres = m_reading;
    // Undoes the packing made in fillLines().
    r.line.kind = lab::MeasuredLine::Kind(code / 100000);
    r.line.value = std::int16_t(code % 100000);
    m_experiment.recordReading(r);
    // Where an H or D reading has no iron on a side, say so now, not only in the table.
    const Analysis a = measurementOf(m_experiment.state());
    // The analysis was made after recording, and its last row is taken as the new reading. An iron
    // line needs no wavelength worked out, so it raises no message. The message uses the part of
    // the note after the full-width colon; without a colon indexOf() gives -1, and -1 + 1 = 0
    // keeps the whole note.
    if (!a.readings.empty() && r.line.kind != lab::MeasuredLine::Kind::Iron && !a.readings.back().lambda)
        m_services.information(lineName(r.line) + QStringLiteral(" 已记录，但") +
                               a.readings.back().note.mid(a.readings.back().note.indexOf(QStringLiteral("：")) + 1) +
                               QStringLiteral("，请在它两侧各读一条铁谱线。"));
}

void TfrmComparator::bbDeleteClick()
{
    // The row is -1 when nothing is selected. The button is enabled as soon as there are readings,
    // selected or not, so this case does occur.
    const int row = tbReadings->currentRow();
    if (row < 0) {
        m_services.information(QStringLiteral("请先在测量表中选中要删除的读数。"));
        return;
    }
    m_experiment.removeReading(row);
}

// Carries out one key of the microscope and says whether it was one. A key that has no effect,
// such as Left at reading 0, still counts as used and does not travel on.
bool TfrmComparator::plateKey(QKeyEvent *e)
{
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
    case Qt::Key_Left: movePlate(-(shift ? finestStep : fineStep)); return true;
    case Qt::Key_Right: movePlate(shift ? finestStep : fineStep); return true;
    case Qt::Key_PageUp: movePlate(-coarseStep); return true;
    case Qt::Key_PageDown: movePlate(coarseStep); return true;
    case Qt::Key_Up: setRow(m_row - rowStep); return true;
    case Qt::Key_Down: setRow(m_row + rowStep); return true;
    case Qt::Key_Home: setReading(0); return true;
    case Qt::Key_End: setReading(plateLengthMm); return true;
    case Qt::Key_Plus:
    // On many keyboards plus is Shift and the equals key, so that key zooms in without Shift too.
    case Qt::Key_Equal: zoom(1); return true;
    case Qt::Key_Minus: zoom(-1); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: bbRecordClick(); return true;
    default: return false;
    }
}

void TfrmComparator::keyPressEvent(QKeyEvent *e)
{
    // PageUp/PageDown and the magnification keys work wherever the focus is, but for the lists
    // and tables, which use them themselves.
    const bool ownKeys = qobject_cast<QComboBox *>(focusWidget()) || qobject_cast<QTableWidget *>(focusWidget());
    // Enter is not in this list: it records a reading only while the field itself has the focus.
    // The five keys named here are all known to plateKey(), so its answer need not be looked at.
    if (!ownKeys && (e->key() == Qt::Key_PageUp || e->key() == Qt::Key_PageDown || e->key() == Qt::Key_Plus ||
                     e->key() == Qt::Key_Minus || e->key() == Qt::Key_Equal)) {
        plateKey(e);
        return;
    }
    kit::TBorderlessWindow::keyPressEvent(e);
}

} // namespace report
