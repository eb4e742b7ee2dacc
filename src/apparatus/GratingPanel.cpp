/*
 * Sets the grating angle, a count in tenths of a degree held in the experiment's state, from a
 * fine knob, its keys and a plate window dragged along the strip. Knob steps and turnTo go through
 * setGratingAngle, a drag goes straight to showAngle, and both end there: the counter takes the
 * count, the experiment takes what the counter then shows, and the strip is redrawn. Knob and keys
 * let the window follow the count, while a drag keeps its own window and derives the count from
 * it. setCounter stays outside this path and changes the counter alone.
 */
#include "apparatus/GratingPanel.h"

#include "experiment/Experiment.h"

#include "apparatus/rules/Diaphragms.h"
#include "apparatus/rules/Grating.h"
#include "kit/Accessible.h"
#include "kit/Cuss.h"
#include "kit/Dushbiao.h"
#include "kit/KeptControls.h"
#include "kit/LXuanNiu.h"
#include "kit/Layout.h"
#include "platform/Pictures.h"
#include "services/Services.h"
#include "state/GratingWindow.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

namespace apparatus {

using platform::Bevel;
using platform::ImageControl;
using namespace kit::layout;

GratingPanel::GratingPanel(QWidget *parent, lab::Experiment &experiment, lab::Services &services)
    : platform::Panel(parent, 32, 30, 405, 258), m_experiment(experiment), m_services(services)
{
    setObjectName(QStringLiteral("palGSJ"));
    setBevelOuter(Bevel::None);
    setBevelInner(Bevel::None);
    setBorderWidth(1);
    setColor(platform::clSilver);
    hide();
    MPanel4 = panelStrip(this, 1, 1, 403, "MPanel4", true);
    palMu = panel(this, "palMu", 1, 12, 404, 64, Bevel::Raised, Bevel::Lowered, 0);
    imgMu = image(palMu, "imgMu", 2, 2, stripWidth, stripHeight);
    connect(imgMu, &ImageControl::mousePressed, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y) { imgMuMouseDown(b, x, y); });
    connect(imgMu, &ImageControl::mouseMoved, this,
            [this](Qt::KeyboardModifiers, int x, int y) { imgMuMouseMove(x, y); });
    connect(imgMu, &ImageControl::mouseReleased, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int, int) { imgMuMouseUp(); });
    palGSShow = panel(this, "palGSShow", 5, 80, 176, 144, Bevel::Raised, Bevel::Lowered, 1);
    imgBack = image(palGSShow, "imgBack", 3, 3, 170, 138);
    xuan = knob(palGSShow, "xuan", 85, 30, 11, false);
    xuan->setCell(10);
    // The step handlers run before the knob moves its cell, so they still see the old cell and the
    // old count.
    xuan->OnBeforeInc = [this](QObject *s, bool &c) { xuanBeforeInc(s, c); };
    xuan->OnBeforeDec = [this](QObject *s, bool &c) { xuanBeforeDec(s, c); };
    xuan->OnMouseMove = [this](QObject *, Qt::MouseButtons, Qt::KeyboardModifiers, int, int) {
        xuanMouseMove();
    };
    // The filter sees the knob's events first, which lets PageUp, PageDown, Home and End be taken
    // before the knob gets them.
    xuan->installEventFilter(this);
    dCount = new kit::TDCounter(palGSShow, 20, 58, 60, 24);
    dCount->setObjectName(QStringLiteral("dCount"));
    dCount->setBitMap(platform::layoutPicture(QStringLiteral("digits")));
    dCount->setNumberCount(4);
    dCount->setNumber(783);
    dCount->setPointPos(1);
    GroupBox1 = new kit::GroupBox(QStringLiteral("频率图示"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    GroupBox1->setGeometry(192, 80, 201, 137);
    static const platform::Color colours[4] = {platform::rgb(255, 45, 61), platform::rgb(95, 206, 211),
                                               platform::rgb(98, 10, 218), platform::rgb(192, 47, 208)};
    static const char *lines[4] = {"6562.10", "4860.74", "4340.10", "4101.20"};
    static const char *colourNames[4] = {"Label1", "Label2", "Label3", "Label4"};
    static const char *lineNames[4] = {"Label8", "Label7", "Label6", "Label5"};
    // One row per pass, colour i beside line i, with tops at 24, 51, 78 and 105. The four tables
    // above and colourWords below share this order and have to be changed together.
    for (int i = 0; i < 4; ++i) {
        auto *c = new kit::Label(QStringLiteral("      "), GroupBox1);
        c->setObjectName(QLatin1String(colourNames[i]));
        c->setGeometry(37, 24 + 27 * i, 31, 16);
        // Without the automatic fill the label would not paint its Window colour and the swatch
        // would stay unseen.
        c->setAutoFillBackground(true);
        QPalette pal = c->palette();
        pal.setColor(QPalette::Window, platform::toQColor(colours[i]));
        c->setPalette(pal);
        colourLabels[std::size_t(i)] = c;
        auto *l = new kit::Label(QLatin1String(lines[i]), GroupBox1);
        l->setObjectName(QLatin1String(lineNames[i]));
        l->setGeometry(133, 24 + 27 * i, 52, 16);
        lineLabels[std::size_t(i)] = l;
    }
    palTitle03 = panel(this, "palTitle03", 1, 227, 403, 30, Bevel::Raised, Bevel::Lowered, 1);
    setPicture(imgBack, "imgBack");
    // drawStrip paints on the canvas of imgMu, so its picture is made ready here, before the first
    // drawing.
    imgMu->ensurePicture();

    using namespace kit::accessible;
    describe(this, QAccessible::Grouping, QStringLiteral("光栅转角调整"));
    // Tenths of a degree, read in degrees. The knob's pictures only turn; what it sets is the angle.
    const auto degrees = [](int count) { return QStringLiteral("%1.%2度").arg(count / 10).arg(count % 10); };
    // A callable and not a fixed text, so the reading follows the state. The knob and the strip
    // share it, while the counter reads out its own number.
    const Reading angle = [this, degrees] { return degrees(m_experiment.state().gratingCount); };
    xuan->setAccessibleName(QStringLiteral("光栅转角细调"));
    xuan->setAccessibleDescription(QStringLiteral("单击鼠标左、右键细调光栅转角；←/→键转动0.1度，"
                                                   "上翻页/下翻页键转动1度，Home/End键转到最小/最大转角"));
    setReading(xuan, angle);
    dCount->setAccessibleName(QStringLiteral("光栅转角"));
    setReading(dCount, [this, degrees] { return degrees(dCount->number()); });
    describe(imgMu, QAccessible::Graphic, QStringLiteral("频率图示胶片"),
             QStringLiteral("按住鼠标左键拖动胶片，粗调光栅转角"), angle);
    static const char *colourWords[4] = {"红色", "青色", "蓝紫色", "紫色"};
    for (int i = 0; i < 4; ++i) {
        colourLabels[std::size_t(i)]->setAccessibleName(QString::fromUtf8(colourWords[i]));
        // The text comes from the line label itself, so the spoken wavelength cannot differ from
        // the one shown.
        colourLabels[std::size_t(i)]->setAccessibleDescription(
            lineLabels[std::size_t(i)]->text() + QStringLiteral(" 埃谱线的颜色"));
    }
}

// With windowFromCount false the window is passed on as the state has it, and only the angle
// changes.
void GratingPanel::setGratingAngle(int count, bool windowFromCount)
{
    showAngle(count, windowFromCount ? std::nullopt : std::optional<int>(m_experiment.state().muWindowX));
}

// The counter takes the angle and the experiment the number it shows, with the plate window
// given or following the counter; the strip is drawn afresh.
void GratingPanel::showAngle(int count, std::optional<int> windowX)
{
    dCount->setNumber(count);
    // The count is read back from the counter, so the state agrees with the display even if the
    // counter altered the number. A given window is handed over untouched, because working it out
    // again from the count could shift it under the pointer.
    if (windowX)
        m_experiment.setGratingFromWindow(dCount->number(), *windowX);
    else
        m_experiment.setGratingCount(dCount->number());
    // This has to follow the update above, since drawStrip takes the window from the state.
    drawStrip();
    kit::accessible::readingChanged(imgMu);
}

// At the limits the knob is held still: its cell is moved one back, and its own step brings it
// back to the cell it showed.
void GratingPanel::xuanBeforeInc(QObject *, bool &)
{
    const int count = m_experiment.state().gratingCount;
    // Tested before anything changes: at gratingMax the count stays as it is and only the knob's
    // cell is corrected.
    if (count + 1 > gratingMax) {
        xuan->setCell(previousCell(xuan->cell(), xuan->cellCount()));
        return;
    }
    setGratingAngle(count + 1, true);
}

void GratingPanel::xuanBeforeDec(QObject *, bool &)
{
    const int count = m_experiment.state().gratingCount;
    if (count - 1 < gratingMin) {
        // The knob's own step goes down here, so the cell is first moved up: from 5 to 6, and the
        // step shows 5 again.
        xuan->setCell(nextCell(xuan->cell(), xuan->cellCount()));
        return;
    }
    setGratingAngle(count - 1, true);
}

bool GratingPanel::turnTo(int count)
{
    // Limited before the steps are counted, so near an end only the remainder is turned: 5 counts
    // below gratingMax, PageUp turns 5 and not 10.
    count = std::clamp(count, gratingMin, gratingMax);
    const int steps = count - m_experiment.state().gratingCount;
    if (steps == 0)
        return false;
    // The knob's picture goes round as far as the steps would take it.
    const int cells = xuan->cellCount();
    // Cells count from 1, so the sum is done from 0, and adding cells lifts the negative remainder
    // that % leaves for a downward turn. With 11 cells, 10 steps down from cell 3 give 2 - 10 =
    // -8, then 3, which is cell 4.
    xuan->setCell(((xuan->cell() - 1 + steps) % cells + cells) % cells + 1);
    setGratingAngle(count, true);
    return true;
}

bool GratingPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The focus writes the hint line as the pointer does.
    if (watched == xuan && event->type() == QEvent::FocusIn)
        palTitle03->setCaption(QStringLiteral("单击鼠标左、右键细调光栅转角"));
    if (watched == xuan && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int count = m_experiment.state().gratingCount;
        switch (key->key()) {
        // Ten counts make one degree. The key is used up even when turnTo had nothing to turn.
        case Qt::Key_PageUp: turnTo(count + 10); return true;
        case Qt::Key_PageDown: turnTo(count - 10); return true;
        case Qt::Key_Home: turnTo(gratingMin); return true;
        case Qt::Key_End: turnTo(gratingMax); return true;
        // Other keys, the arrows among them, are left to the base filter, as is the focus event
        // above.
        default: break;
        }
    }
    return platform::Panel::eventFilter(watched, event);
}

void GratingPanel::xuanMouseMove()
{
    palTitle03->setCaption(QStringLiteral("单击鼠标左、右键细调光栅转角"));
    m_services.cursor(xuan, platform::ScreenCursor::Knob);
}

void GratingPanel::imgMuMouseDown(Qt::MouseButton button, int x, int y)
{
    if (button != Qt::LeftButton)
        return;
    const int windowX = m_experiment.state().muWindowX;
    // The comparisons are strict, so a press on the window's border column starts no drag. Below,
    // with muWindowTop at 3, rows 4 to 47 are accepted.
    if (!(windowX < x && x < windowX + muWindowWidth))
        return;
    if (!(muWindowTop < y && y < muWindowTop + 45))
        return;
    m_muDragging = 1;
    m_muMouseX = std::int16_t(x);
}

void GratingPanel::imgMuMouseMove(int x, int)
{
    palTitle03->setCaption(QStringLiteral("按住鼠标左键拖动胶片，粗调光栅转角"));
    m_services.cursor(imgMu, platform::ScreenCursor::Knob);
    if (!m_muDragging)
        return;
    // The window moves by the pointer's travel since the last move: at 100, with the pointer going
    // from 120 to 125, it comes to 105.
    int window = m_experiment.state().muWindowX + x - m_muMouseX;
    window = std::clamp(window, 0, muWindowMax);
    // Taken even when the window was clamped, so that a move back acts at once.
    m_muMouseX = std::int16_t(x);
    showAngle(lab::countFromMuWindow(window), window);
}

// The button is not passed in, so the release of any button ends the drag.
void GratingPanel::imgMuMouseUp()
{
    m_muDragging = 0;
}

// Neither the state nor the strip is touched, so they keep the old angle until the caller passes
// the returned number on.
int GratingPanel::setCounter(int count)
{
    dCount->setNumber(count);
    return dCount->number();
}

void GratingPanel::drawStrip()
{
    platform::Canvas c = imgMu->canvas();
    c.setCopyMode(platform::CopyMode::Copy);
    c.draw(muStripX, muStripY, stripPicture(m_experiment.state().muWindowX));
}

void GratingPanel::loadBitmaps()
{
    m_services.loader().LoadToBitmap(xuan->bitMap(), QStringLiteral("XUAN"));
}

} // namespace apparatus
