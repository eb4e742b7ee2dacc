#pragma once
// The main window: the apparatus picture with its floating panels, the experiment state, the
// program's only sound player and the bitmap loader.
#include "app/ExperimentState.h"
#include "app/Startup.h"
#include "media/Res2bmp.h"
#include "media/WavePlayer.h"
#include "platform/ImageControl.h"
#include "platform/Timer.h"

#include <QWidget>
#include <array>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QToolButton;

namespace kit {
class TAnNiu;
class TClock;
class TDCounter;
class TLXuanNiu;
class TMPanel;
} // namespace kit

namespace app {

class TfrmRecord;
class TfrmInput;

// What a main window is built with; tests give fixed values.
struct ContentOptions {
    RandomSource *random = nullptr; // nullptr: a generator seeded from the clock
    std::unique_ptr<media::AudioOutput> audio; // nullptr: the system's audio output
    QString libraryFile = QStringLiteral("vlres.dll");
    QString reportProgram = QStringLiteral("../REPORT/REPORT.EXE");
    TfrmRecord *record = nullptr;
};

class TfrmContent : public QWidget, private StartupWindow {
    Q_OBJECT
public:
    explicit TfrmContent(ContentOptions options = {});
    ~TfrmContent() override;

    ExperimentState state;

    // Background
    platform::Panel *background = nullptr;
    platform::ImageControl *imgShow = nullptr;
    platform::ImageControl *imgBJB01 = nullptr, *imgBJF21 = nullptr;
    platform::ImageControl *imgBJF01 = nullptr, *imgBJF02 = nullptr, *imgBJF11 = nullptr,
                           *imgBJF22 = nullptr;
    platform::ImageControl *imgBJFF01 = nullptr, *imgBJFF11 = nullptr, *imgBJFF21 = nullptr,
                           *imgBJFF22 = nullptr;
    platform::ImageControl *imgUp = nullptr, *imgDown = nullptr;
    platform::ImageControl *imgGuan = nullptr, *imgMGuan = nullptr;
    platform::ImageControl *imgHint = nullptr;

    // Step diaphragm
    platform::Panel *palGL = nullptr, *palGLPIC = nullptr, *panTitle01 = nullptr;
    kit::TMPanel *MPanel3 = nullptr;
    kit::TLXuanNiu *xuGL = nullptr;

    // Grating angle
    platform::Panel *palGSJ = nullptr, *palMu = nullptr, *palGSShow = nullptr, *palTitle03 = nullptr;
    kit::TMPanel *MPanel4 = nullptr;
    platform::ImageControl *imgMu = nullptr, *imgBack = nullptr;
    kit::TLXuanNiu *xuan = nullptr;
    kit::TDCounter *dCount = nullptr;
    QGroupBox *GroupBox1 = nullptr;
    std::array<QLabel *, 4> colourLabels{};  // Label1 … Label4
    std::array<QLabel *, 4> lineLabels{};    // Label8, Label7, Label6, Label5

    // Hartmann diaphragm and filters
    platform::Panel *palHDM = nullptr, *palg = nullptr, *palTitle02 = nullptr;
    kit::TMPanel *MPanel2 = nullptr;
    platform::ImageControl *imgHDM = nullptr;
    kit::TLXuanNiu *HDM = nullptr;
    QMenu *ppLv = nullptr;
    std::array<QAction *, 6> filterItems{}; // by filterIndex: luse01 … luse05, luse00

    // Arc electrodes
    platform::Panel *palAShow = nullptr, *palA = nullptr, *palAHDM = nullptr, *palHint = nullptr,
                    *palTitle04 = nullptr;
    kit::TMPanel *MPanel5 = nullptr;
    platform::ImageControl *imgB1 = nullptr, *imgB2 = nullptr, *imgB3 = nullptr, *imgB4 = nullptr,
                           *imgB6 = nullptr;
    platform::ImageControl *imgButtonArr = nullptr, *imgAdjust = nullptr, *imgH = nullptr,
                           *imgHShow = nullptr, *Image2 = nullptr;
    QToolButton *sbSwitch = nullptr;

    // Plan and preview notebook
    QWidget *palPlan = nullptr;
    kit::TMPanel *MPanel6 = nullptr;
    QStackedWidget *nbPlan = nullptr;
    platform::ImageControl *Image1 = nullptr;
    media::TWavePlayer *mp = nullptr;
    QTableWidget *sgPlan = nullptr;
    QPushButton *bbAdd = nullptr, *bbInsert = nullptr, *bbEdit = nullptr, *bbDelete = nullptr;
    QScrollArea *sbQuestion = nullptr;
    platform::ImageControl *imgQue = nullptr;
    std::array<QLineEdit *, 7> answerEdits{}; // me1 … me7
    QPushButton *bbCheck = nullptr;
    QTabBar *sbPlan = nullptr;

    // Plate camera
    platform::Panel *palGP = nullptr, *palMuShow = nullptr, *Panel1 = nullptr, *palClock = nullptr,
                    *palAMu = nullptr, *palTitle05 = nullptr;
    kit::TMPanel *MPanel1 = nullptr;
    kit::TClock *clock = nullptr;
    kit::TAnNiu *anOn = nullptr, *anSwitch = nullptr, *anClear = nullptr;
    platform::ImageControl *imgGP = nullptr, *imgTitle = nullptr, *imgMuShow = nullptr,
                           *imgMuShowd = nullptr, *imgClock = nullptr, *imgAMu = nullptr;
    QLabel *labPu = nullptr;
    QComboBox *cbPu = nullptr;
    QToolButton *sbUpArrow = nullptr, *sbDownArrow = nullptr;
    QPushButton *bbNew = nullptr, *bbRecord = nullptr;

    // Components without a place
    platform::Timer *tmrButton = nullptr;
    QMenu *pmCon = nullptr;
    QAction *N6 = nullptr, *N3 = nullptr, *N2 = nullptr, *N1 = nullptr, *N8 = nullptr,
            *N5 = nullptr, *N4 = nullptr;
    media::TRes2Bmp *res01 = nullptr;

    // The floating panels from bottom to top.
    QList<QWidget *> floatingPanels() const;

    // Handlers
    void FormShow();
    void FormDestroy();
    void N6Click();
    void N3Click();
    void N2Click();
    void N1Click();
    void N8Click();
    void N4Click();
    void bbRecordClick();
    void MPanel6DblClick();
    void sbPlanChange(int tab);
    void selectHartmann(int position);
    void xuGLBeforeInc(QObject *sender, bool &canChange);
    void xuGLBeforeDec(QObject *sender, bool &canChange);
    void xuGLMouseMove();
    void HDMBeforeInc(QObject *sender, bool &canChange);
    void HDMBeforeDec(QObject *sender, bool &canChange);
    void HDMMouseMove();
    void xuanBeforeInc(QObject *sender, bool &canChange);
    void xuanBeforeDec(QObject *sender, bool &canChange);
    void xuanMouseMove();
    void imgMuMouseDown(Qt::MouseButton button, int x, int y);
    void imgMuMouseMove(int x, int y);
    void imgMuMouseUp();
    // Sets the counter and the state to a new angle and redraws the strip.
    void setGratingAngle(int count, bool windowFromCount);
    void filterClick(int filterIndex);
    void clearCheck();
    void showPlate();
    void composeApparatus();
    void drawTube();
    void imgShowMouseMove(int x, int y);
    void imgShowClick();
    void bbCheckClick();
    void updateButton(platform::ImageControl *wheel, int cell);
    // The spectrum chosen on the camera panel is the hydrogen-deuterium one.
    bool tubeChosen() const;

signals:
    // The electrode panel is about to open from its hot spot.
    void electrodePanelOpening();

public:

    TfrmRecord *record() const { return m_record; }
    TfrmInput *input() const { return m_input.get(); }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void buildBackground();
    void buildStepDiaphragm();
    void buildGrating();
    void buildHartmann();
    void buildElectrodes();
    void buildNotebook();
    void buildCamera();
    void buildMenu();
    void loadLayoutPictures();
    void FormCreate();
    void setUpHotSpots();

    // Start-up steps that reach the windows
    void setDiaphragmKnobs(std::uint8_t glCell, std::uint8_t hdmCell) override;
    void selectHartmannFromKnob() override;
    void registerCursors() override;
    void paintWheels() override;
    int setGratingCounter(int count) override;
    void drawStrip() override;
    void setUpPlanGrid() override;

    std::unique_ptr<RandomSource> m_ownRandom;
    RandomSource *m_random = nullptr;
    std::unique_ptr<media::AudioOutput> m_audio;
    QString m_libraryFile;
    QString m_reportProgram;
    TfrmRecord *m_record = nullptr;
    std::unique_ptr<TfrmRecord> m_ownRecord;
    std::unique_ptr<TfrmInput> m_input;
    bool m_shownOnce = false;

};

} // namespace app
