#include "photographing/CameraPanel.h"

#include "apparatus/rules/Diaphragms.h"
#include "kit/AnNiu.h"
#include "kit/Cuss.h"
#include "kit/Eleclock.h"
#include "kit/Layout.h"
#include "photographing/rules/Cassette.h"
#include "platform/Pictures.h"
#include "services/Services.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace photographing {

using platform::Bevel;
using namespace kit::layout;

CameraPanel::CameraPanel(QWidget *parent, lab::ExperimentState &state, lab::Services &services)
    : platform::Panel(parent, 192, -30, 474, 374), m_state(state), m_services(services)
{
    setObjectName(QStringLiteral("palGP"));
    setBevelOuter(Bevel::None);
    setBevelInner(Bevel::None);
    setBorderWidth(1);
    setColor(platform::clSilver);
    hide();
    MPanel1 = panelStrip(this, 1, 1, 472, "MPanel1", true);
    palMuShow = panel(this, "palMuShow", 0, 11, 473, 239, Bevel::Raised, Bevel::Lowered, 1);
    imgGP = image(palMuShow, "imgGP", 3, 3, 467, 233);
    imgTitle = hiddenPicture(palMuShow, "imgTitle", 443, 39);
    labPu = new QLabel(QStringLiteral("所摄光谱"), palMuShow);
    labPu->setObjectName(QStringLiteral("labPu"));
    labPu->setGeometry(151, 27, 69, 16);
    labPu->setFont(chineseFont(13, true));
    labPu->setStyleSheet(QStringLiteral("color: rgb(255, 255, 0); background: transparent;"));
    imgMuShow = hiddenPicture(palMuShow, "imgMuShow", lab::plateWidth, lab::plateHeight);
    Panel1 = panel(palMuShow, "Panel1", 36, 60, 404, 111, Bevel::Raised, Bevel::Lowered, 1,
                   platform::clBlack);
    imgMuShowd = image(Panel1, "imgMuShowd", 3, 3, 398, 105);
    cbPu = new QComboBox(palMuShow);
    cbPu->setObjectName(QStringLiteral("cbPu"));
    cbPu->setGeometry(224, 25, 81, 22);
    cbPu->addItems(apparatus::spectrumNames());
    cbPu->setCurrentIndex(-1);

    palClock = panel(this, "palClock", 5, 252, 168, 88, Bevel::Raised, Bevel::Lowered, 1);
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
    palAMu = panel(this, "palAMu", 176, 252, 121, 88, Bevel::Raised, Bevel::Lowered, 0);
    imgAMu = image(palAMu, "imgAMu", 2, 2, 117, 84);
    sbUpArrow = speedButton(this, "sbUpArrow", 304, 264, 25, 25, "sbUpArrow");
    sbDownArrow = speedButton(this, "sbDownArrow", 304, 304, 25, 25, "sbDownArrow");
    bbNew = bitmapButton(this, "bbNew", 336, 255, 129, 33, QStringLiteral("拍 摄 新 图 片"));
    bbNew->setEnabled(false);
    bbRecord = bitmapButton(this, "bbRecord", 336, 303, 129, 33, QStringLiteral("拍 摄 谱 记 录"));
    connect(bbRecord, &QPushButton::clicked, this, &CameraPanel::bbRecordClick);
    palTitle05 = panel(this, "palTitle05", 1, 343, 472, 30, Bevel::Raised, Bevel::Lowered, 1);

    setPicture(imgTitle, "imgTitle");
    setPicture(imgClock, "imgClock");
    imgMuShow->ensurePicture();
    imgMuShowd->ensurePicture();
    imgAMu->ensurePicture();
}

void CameraPanel::bbRecordClick()
{
    emit recordRequested();
}

void CameraPanel::showPlate()
{
    platform::Canvas c = imgMuShowd->canvas();
    c.setCopyMode(platform::CopyMode::Copy);
    c.draw(0, plateTopInWindow(m_state.plateShift), imgMuShow->image());
}

void CameraPanel::clearPlate()
{
    platform::Canvas plate = imgMuShow->canvas();
    plate.setPenColor(platform::clBlack);
    plate.setBrushColor(platform::clBlack);
    plate.rectangle(0, 0, imgMuShow->picture().width(), imgMuShow->picture().height());
}

void CameraPanel::drawCassette()
{
    platform::Canvas c = imgAMu->canvas();
    photographing::drawCassette(c, m_state.plateShift);
}

void CameraPanel::loadBitmaps()
{
    m_services.loader().LoadToImage(*imgGP, QStringLiteral("GP"));
}

bool CameraPanel::tubeChosen() const
{
    return cbPu->currentIndex() == 0 && cbPu->itemText(0) == apparatus::spectrumNames().at(0);
}

const QImage &CameraPanel::titlePicture() const
{
    return imgTitle->image();
}

} // namespace photographing
