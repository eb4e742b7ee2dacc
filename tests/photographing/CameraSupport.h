#pragma once
// What the photographing tests share: plan rows written straight into the state, a camera on a
// real main window with the apparatus set to agree with a plan step, and ways to read the plate.
#include "support/Fakes.h"
#include "support/NamedRows.h"

#include "platform/Messages.h"
#include "state/ExperimentState.h"

#include <QImage>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
#include <initializer_list>
#include <ostream>

namespace phototest {

using Case = testing_support::NamedRow;
using CaseName = testing_support::RowName;

// A plan step as the grid shows it: spectrum, Hartmann diaphragm, filter, angle, time.
struct Step {
    const char *spectrum, *hartmann, *filter, *angle, *time;
};

// Writes the steps into an empty plan through the experiment's own add.
void writePlan(lab::Experiment &e, std::initializer_list<Step> steps);
// Writes rows 1.. of a plain state's plan and its step count, for the rules on their own.
void writePlan(lab::ExperimentState &s, std::initializer_list<Step> steps);

// Sets the apparatus to agree with plan step `step`, through the panels' own set-up routines
// (not their mouse handling): electrodes levelled, step diaphragm 8, the Hartmann knob, the
// filter, the grating counter and the camera's spectrum.
void agreeWithStep(app::TfrmContent &w, int step);

// The Hartmann position of a name, 1..23.
int hartmannPosition(const char *name);

// A main window whose messages are recorded, with its camera shown.
struct Camera {
    Camera();
    explicit Camera(bool soundDevice);

    // On, with a one-step plan that the apparatus agrees with.
    void readyToExpose(const Step &step);
    // Presses a push button of the stopwatch with the mouse.
    void press(kit::TAnNiu *button);
    // One stopwatch step, as its timer would run it.
    void tick();
    // Steps until the stopwatch stops (at most `limit` steps); returns how many it took.
    int tickToEnd(int limit = 20000);

    platform::MessageRecorder messages;
    testing_support::ContentFixture f;
    app::TfrmContent &w;
    photographing::CameraPanel &cam;
    lab::Experiment &e;
    const lab::ExperimentState &s;
    // The camera's controls, by their names.
    kit::TClock *clock;
    kit::TAnNiu *anOn, *anSwitch, *anClear;
    QComboBox *cbPu;
    QLabel *labPu;
    platform::ImageControl *imgGP, *imgTitle, *imgMuShow, *imgMuShowd, *imgAMu;
    QToolButton *sbUpArrow, *sbDownArrow;
    QPushButton *bbNew, *bbRecord;
    platform::Panel *palTitle05;
};

// Starts plan step `step` on the stopwatch with the apparatus set to agree with it, and lets it
// run to the end of its time.
void exposePlanStep(Camera &c, int step);
// The layout a student photographs to measure: at 78.3° iron in B2, hydrogen–deuterium in B3
// and iron in B4, all on the plate in the camera, none filtered.
void photographClassicLayout(Camera &c);

// What the exposure states are told apart by: the stopwatch and the controls Start and the end
// of an exposure switch.
struct Controls {
    bool power, running, anSwitch, anClear, arrows, bbNew, cbPu, hdm;
    bool operator==(const Controls &) const = default;
};
void PrintTo(const Controls &c, std::ostream *os);
Controls controls(app::TfrmContent &w);

// A mouse move over a widget, as the window system sends it.
void hover(QWidget *widget);
// The recorded messages as "error: text", "information: text" or "plain: text".
QStringList messageLog(const platform::MessageRecorder &recorder);

// The rows of column x of a picture that are not `background`.
QList<int> markedRows(const QImage &picture, int x, platform::Color background = platform::clBlack);
// The rows of column x of a picture that have exactly `colour`.
QList<int> rowsWithColour(const QImage &picture, int x, platform::Color colour);
// The columns of a picture with any pixel that is not `background`.
QList<int> markedColumns(const QImage &picture, platform::Color background = platform::clBlack);

} // namespace phototest
