#pragma once
// The main window: the apparatus picture with its hot spots and popup menu, and the floating
// panels it is made of. It owns the experiment and the services every panel is handed; the
// panels go before them.
// Built, it shows the apparatus picture at once; the panels, the menu, the hints and the start
// of the experiment follow right after the first paint (finishConstruction), or earlier when
// anything needs them: every handler and accessor, and any input reaching the window.
#include "app/view/HotSpots.h"
#include "experiment/Experiment.h"
#include "platform/ImageControl.h"
#include "services/Services.h"
#include "state/Startup.h"

#include <QWidget>
#include <memory>
#include <optional>

class QAction;
class QMenu;

namespace apparatus {
class ElectrodePanel;
class GratingPanel;
class HartmannPanel;
class StepDiaphragmPanel;
}
namespace kit {
class TDanHint;
}
namespace photographing {
class CameraPanel;
class TfrmRecord;
}
namespace plan {
class NotebookPanel;
class TfrmInput;
}
namespace report {
class TfrmReport;
}

namespace app {

class ApparatusView;
using photographing::TfrmRecord;

// What a main window is built with; tests give fixed values.
struct ContentOptions {
    lab::RandomSource *random = nullptr; // nullptr: a generator seeded from the clock
    std::unique_ptr<media::AudioOutput> audio; // nullptr: the system's audio output
    QString libraryFile = QStringLiteral("vlres.dll");
    QString reportProgram = QStringLiteral("../REPORT/REPORT.EXE");
    TfrmRecord *record = nullptr;
};

class TfrmContent : public QWidget, private lab::StartupWindow {
    Q_OBJECT
public:
    explicit TfrmContent(ContentOptions options = {});
    ~TfrmContent() override;

    lab::Experiment &experiment() { return *m_experiment; }
    const lab::ExperimentState &state() const { return m_experiment->state(); }
    lab::Services &services() { return *m_services; }
    // What the apparatus picture keeps of itself: its origin, clean copy and hot spots.
    const view::PictureState &picture() const;

    // The background with the apparatus picture, and the pictures drawn into it.
    platform::Panel *background = nullptr;
    platform::ImageControl *imgShow = nullptr;
    platform::ImageControl *imgGuan = nullptr, *imgMGuan = nullptr;
    platform::ImageControl *imgHint = nullptr;

    // Built by finishConstruction.
    QMenu *pmCon = nullptr;
    // The balloon hints of the whole program.
    kit::TDanHint *DanHint1 = nullptr;
    QAction *N6 = nullptr, *N3 = nullptr, *N2 = nullptr, *N1 = nullptr, *N8 = nullptr,
            *N5 = nullptr, *N4 = nullptr;

    // Builds the rest of the window and starts the experiment, in the start-up's order; once.
    void finishConstruction();
    bool isComplete() const { return m_stage == Stage::Complete; }

    // The floating panels, bottom to top.
    apparatus::StepDiaphragmPanel &stepDiaphragm() const { return (ensureComplete(), *m_stepDiaphragm); }
    apparatus::GratingPanel &grating() const { return (ensureComplete(), *m_grating); }
    apparatus::HartmannPanel &hartmann() const { return (ensureComplete(), *m_hartmann); }
    apparatus::ElectrodePanel &electrodes() const { return (ensureComplete(), *m_electrodes); }
    plan::NotebookPanel &notebook() const { return (ensureComplete(), *m_notebook); }
    photographing::CameraPanel &camera() const { return (ensureComplete(), *m_camera); }
    QList<QWidget *> floatingPanels() const;
    // The panel a click on hot spot `hotSpot` opens, or nullptr.
    QWidget *hotSpotPanel(int hotSpot) const;

    // The record window and the step dialog, built when they are first asked for.
    TfrmRecord *record() const;
    plan::TfrmInput *input() const;
    // The report window, once 实验报告 has opened it (nullptr before).
    report::TfrmReport *report() const { return m_reportOpened ? m_report : nullptr; }
    // The report window, built hidden with its native window if it was not yet, for 实验报告 to
    // show; it shows nothing until then.
    report::TfrmReport *reportWindow();

    // Handlers
    void FormShow();
    void FormDestroy();
    void N6Click();
    void N3Click();
    void N2Click();
    void N1Click();
    void N8Click();
    void N4Click();
    void imgShowMouseMove(int x, int y);
    void imgShowClick();
    void composeApparatus();
    void drawTube();
    // The spectrum chosen on the camera: the hydrogen-deuterium tube stands in front of the slit,
    // for any other the clean picture comes back there.
    void showSpectrumChoice();

protected:
    void showEvent(QShowEvent *e) override;

private:
    class Completion;
    enum class Stage { Visible, Completing, Complete };
    // Finishes the construction first, if that has not begun.
    void ensureComplete() const;
    void buildBackground();
    void buildMenu();
    void buildHints();
    void FormCreate();

    // Start-up steps that reach the panels
    void setDiaphragmKnobs(std::uint8_t glCell, std::uint8_t hdmCell) override;
    void selectHartmannFromKnob() override;
    void registerCursors() override;
    void paintWheels() override;
    void placePicture() override;
    int setGratingCounter(int count) override;
    void drawStrip() override;
    void setUpPlanGrid() override;
    void showReport();

    std::unique_ptr<lab::RandomSource> m_ownRandom;
    std::unique_ptr<lab::Services> m_services;
    std::unique_ptr<lab::Experiment> m_experiment;
    std::unique_ptr<ApparatusView> m_apparatus;
    QString m_libraryFile;
    QString m_reportProgram;
    mutable TfrmRecord *m_record = nullptr;
    mutable std::unique_ptr<TfrmRecord> m_ownRecord;
    mutable std::unique_ptr<plan::TfrmInput> m_input;
    int m_inputHartmann = 0, m_inputFilter = 0; // the step dialog's first choices
    Stage m_stage = Stage::Visible;
    std::unique_ptr<Completion> m_completion;
    // The changes of the apparatus bitmap and of the picture when the first paint's picture was
    // composed.
    struct FirstPicture {
        std::uint64_t apparatus = 0, picture = 0;
        bool operator==(const FirstPicture &) const = default;
    } m_firstPicture;
    bool m_showPending = false;
    apparatus::StepDiaphragmPanel *m_stepDiaphragm = nullptr;
    apparatus::GratingPanel *m_grating = nullptr;
    apparatus::HartmannPanel *m_hartmann = nullptr;
    apparatus::ElectrodePanel *m_electrodes = nullptr;
    plan::NotebookPanel *m_notebook = nullptr;
    photographing::CameraPanel *m_camera = nullptr;
    report::TfrmReport *m_report = nullptr;
    bool m_reportOpened = false;
    bool m_shownOnce = false;
};

} // namespace app
