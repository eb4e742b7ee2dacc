#pragma once
// How the soak names the widgets it acts on, and finds them again in a replay; and the
// program's controls it drives and reads, found by their object names as a screen reader
// finds them.
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>

class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTabBar;
class QTextBrowser;
class QToolButton;
class QWidget;

namespace app {
class KeyboardRoutes;
class TfrmContent;
}
namespace kit {
class TAnNiu;
class TClock;
class TDCounter;
class TLXuanNiu;
}
namespace plan {
class PlanGrid;
}
namespace platform {
class ImageControl;
class Panel;
}
namespace photographing {
class TfrmRecord;
}
namespace report {
class TfrmReport;
}

namespace soak {

// The window's object name and those of the widget's named ancestors below it, then the
// widget's own: "frmContent/palGP/palClock/anOn". The open popup is "@popup". Empty when the
// widget cannot be named so that `resolve` finds it again.
QString pathOf(QWidget *widget);
// The visible widget a path names, or nullptr.
QWidget *resolve(const QString &path);
// The window a path starts in (for keys), or nullptr.
QWidget *windowOf(const QString &path);

// The part of a widget the student can see and reach, in its own coordinates (empty when none).
QRect reachable(QWidget *widget);

// The controls of the main window's panels the soak acts on and reads, each found by its
// object name inside its panel. A control the program no longer has is named in `missing`
// (the soak stops then: it would be playing blind).
struct Controls {
    // The plate camera
    kit::TAnNiu *anOn = nullptr, *anSwitch = nullptr, *anClear = nullptr;
    kit::TClock *clock = nullptr;
    QToolButton *sbUpArrow = nullptr, *sbDownArrow = nullptr;
    QPushButton *bbNew = nullptr, *bbRecord = nullptr;
    QComboBox *cbPu = nullptr;
    platform::ImageControl *imgMuShow = nullptr, *imgMuShowd = nullptr, *imgAMu = nullptr;
    // The Hartmann diaphragm and the filters, by filterIndex (luse01 … luse05, luse00)
    kit::TLXuanNiu *HDM = nullptr;
    platform::ImageControl *imgHDM = nullptr;
    platform::Panel *palTitle02 = nullptr;
    std::array<QAction *, 6> filterItems{};
    // The grating and the step diaphragm
    kit::TLXuanNiu *xuan = nullptr, *xuGL = nullptr;
    kit::TDCounter *dCount = nullptr;
    platform::ImageControl *imgMu = nullptr;
    // The electrode stand (its wheels are ElectrodePanel::wheelImage)
    QToolButton *sbSwitch = nullptr;
    // The notebook and its plan page
    QStackedWidget *nbPlan = nullptr;
    QTabBar *sbPlan = nullptr;
    std::array<QLineEdit *, 7> answers{}; // me1 … me7
    QPushButton *bbCheck = nullptr;
    QScrollArea *sbQuestion = nullptr;
    plan::PlanGrid *sgPlan = nullptr;
    QPushButton *bbAdd = nullptr, *bbInsert = nullptr, *bbEdit = nullptr, *bbDelete = nullptr;
    // The record window
    QScrollArea *sbPic = nullptr;
    platform::ImageControl *imgRecord = nullptr;
    // The keyboard routes of the main window
    app::KeyboardRoutes *routes = nullptr;

    QStringList missing;
};

Controls findControls(app::TfrmContent &window);

// The report window's own widgets (public members), once 实验报告 has opened it.
struct ReportControls {
    report::TfrmReport *window = nullptr;
    QTextBrowser *tbReport = nullptr;
    QPushButton *bbPdf = nullptr, *bbPicture = nullptr;
};
ReportControls reportControls(app::TfrmContent &window);

} // namespace soak
