/*
 * Drives the camera of a real main window through whole exposures and reads back what they leave
 * in the controls, messages and pictures. A test writes a plan, sets the apparatus to agree with
 * one of its steps, and then presses the stopwatch's buttons with mouse events. Time passes by
 * firing the stopwatch's timer directly, so long exposures need no waiting. The plan has to be
 * written before the apparatus is set, because the settings are read from the plan row. Failures
 * are reported through GoogleTest, whose fatal checks leave just the helper they stand in.
 */
#include "CameraSupport.h"

#include "apparatus/rules/Diaphragms.h"
#include "kit/AnNiu.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"
#include "photographing/rules/Checks.h"

#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTest>
#include <gtest/gtest.h>

namespace phototest {

void writePlan(lab::Experiment &e, std::initializer_list<Step> steps)
{
    // Callers count their steps from 1, which fits only if nothing was planned before. A failure
    // returns from this helper alone; the caller goes on unless it checks for it.
    ASSERT_EQ(e.state().planCount, 0) << "the plan is written into an empty plan";
    for (const Step &step : steps)
        testing_support::appendPlan(e, {{step.spectrum, step.hartmann, step.filter, step.angle, step.time}});
}

void writePlan(lab::ExperimentState &s, std::initializer_list<Step> steps)
{
    int k = 0;
    for (const Step &step : steps) {
        ++k;
        // Rows start at 1 and row 0 is left as it is. The first cell holds the step's own number,
        // as text.
        s.plan[k] = {QString::number(k),           QString::fromUtf8(step.spectrum),
                     QString::fromUtf8(step.hartmann), QString::fromUtf8(step.filter),
                     QString::fromUtf8(step.angle),    QString::fromUtf8(step.time)};
    }
    // Three steps fill rows 1 to 3 and give 3; an empty list gives 0. Rows past the count keep
    // what they held.
    s.planCount = std::int16_t(k);
}

int hartmannPosition(const char *name)
{
    // indexOf counts from 0 and gives -1 for an unknown name, so the first name is 1 and an
    // unknown one 0.
    return int(apparatus::hdmNames().indexOf(QString::fromUtf8(name))) + 1;
}

void agreeWithStep(app::TfrmContent &w, int step)
{
    lab::Experiment &e = w.experiment();
    const lab::PlanRow row = e.state().plan[step];
    // Skipped when already level, so later steps of the same plan leave the electrodes alone.
    if (!e.state().electrodesLevel)
        testing_support::levelElectrodes(e);
    // The panel's cell and the experiment's value are set separately, and both must show the same
    // diaphragm.
    w.stepDiaphragm().setCell(apparatus::correctStepDiaphragm);
    e.setStepDiaphragm(apparatus::correctStepDiaphragm);
    // Knob positions count from 1, list positions from 0. A name that isn't found ends up at 0 or
    // below, and the knob stays where it was.
    const int hartmann = photographing::listPosition(apparatus::hdmNames(), row[lab::colHartmann]) + 1;
    if (hartmann > 0) {
        w.hartmann().setCell(hartmann);
        w.hartmann().selectHartmann(hartmann);
    }
    const int filter = photographing::listPosition(apparatus::filterNames(), row[lab::colFilter]);
    if (filter >= 0)
        w.hartmann().filterClick(filter);
    // The grating takes tenths of a degree, so 78.3 is passed as 783. A cell that gives no angle
    // leaves the grating alone.
    if (const auto angle = photographing::planAngleTenths(row[lab::colAngle]))
        w.grating().setGratingAngle(*angle, true);
    // Passed on without a check, unlike the settings above; -1 means that no spectrum is chosen.
    e.chooseSpectrum(photographing::listPosition(apparatus::spectrumNames(), row[lab::colSpectrum]));
}

Camera::Camera() : Camera(true) {}

// Initialisation follows the order of declaration in the class: the recorder exists before the
// window is built, and the references and controls are looked up after it. Destruction runs the
// other way, so the recorder outlives the window.
Camera::Camera(bool soundDevice)
    : f(7, soundDevice), w(*f.window), cam(w.camera()), e(w.experiment()), s(e.state()),
      clock(testing_support::named<kit::TClock>(cam, "clock")),
      anOn(testing_support::named<kit::TAnNiu>(cam, "anOn")),
      anSwitch(testing_support::named<kit::TAnNiu>(cam, "anSwitch")),
      anClear(testing_support::named<kit::TAnNiu>(cam, "anClear")),
      cbPu(testing_support::named<QComboBox>(cam, "cbPu")),
      labPu(testing_support::named<QLabel>(cam, "labPu")),
      imgGP(testing_support::named<platform::ImageControl>(cam, "imgGP")),
      imgTitle(testing_support::named<platform::ImageControl>(cam, "imgTitle")),
      imgMuShow(testing_support::named<platform::ImageControl>(cam, "imgMuShow")),
      imgMuShowd(testing_support::named<platform::ImageControl>(cam, "imgMuShowd")),
      imgAMu(testing_support::named<platform::ImageControl>(cam, "imgAMu")),
      sbUpArrow(testing_support::named<QToolButton>(cam, "sbUpArrow")),
      sbDownArrow(testing_support::named<QToolButton>(cam, "sbDownArrow")),
      bbNew(testing_support::named<QPushButton>(cam, "bbNew")),
      bbRecord(testing_support::named<QPushButton>(cam, "bbRecord")),
      palTitle05(testing_support::named<platform::Panel>(cam, "palTitle05"))
{
    w.show();
    if (!QTest::qWaitForWindowExposed(&w))
        ADD_FAILURE() << "the main window was not shown";
    cam.move(100, 50);
    cam.show();
}

void Camera::readyToExpose(const Step &step)
{
    writePlan(e, {step});
    agreeWithStep(w, 1);
    // The button toggles the power, so this counts on the stopwatch still being off.
    press(anOn);
}

void Camera::press(kit::TAnNiu *button)
{
    // Goes through Qt's event handling, so a disabled button ignores the press as it would a
    // user's.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
}

void Camera::tick()
{
    clock->tickTimer().fire();
}

int Camera::tickToEnd(int limit)
{
    int n = 0;
    // An exposure ends on the step that passes its time, so 1 s takes 13 steps: twelve reach 1 s
    // and the next ends it. A result equal to the limit doesn't prove that the stopwatch stopped.
    while (clock->running() && n < limit) {
        tick();
        ++n;
    }
    return n;
}

void exposePlanStep(Camera &c, int step)
{
    agreeWithStep(c.w, step);
    // Pressed only when off, since a second press would switch the power off again.
    if (!c.clock->enabled())
        c.press(c.anOn);
    // Start stays disabled after a finished exposure until Reset is pressed.
    if (!c.anSwitch->isEnabled())
        c.press(c.anClear);
    c.press(c.anSwitch);
    // A refused start shows up here, with the recorded boxes giving the reason.
    ASSERT_TRUE(c.clock->running()) << messageLog(c.messages).join(" | ").toStdString();
    c.tickToEnd();
    ASSERT_FALSE(c.clock->running());
}

void photographClassicLayout(Camera &c)
{
    // The three steps use different holes, as a band already exposed on this plate would be
    // refused.
    writePlan(c.e, {{"铁谱", "B2", "无滤色镜", "78.3", "20"},
                    {"氢氘谱", "B3", "无滤色镜", "78.3", "40"},
                    {"铁谱", "B4", "无滤色镜", "78.3", "20"}});
    // Without this wrapper a fatal failure inside the helper would not stop the loop.
    for (int step = 1; step <= 3; ++step)
        ASSERT_NO_FATAL_FAILURE(exposePlanStep(c, step)) << "step " << step;
    ASSERT_EQ(c.s.exposureLog.size(), 3u);
}

void PrintTo(const Controls &c, std::ostream *os)
{
    *os << "{power " << c.power << ", running " << c.running << ", anSwitch " << c.anSwitch
        << ", anClear " << c.anClear << ", arrows " << c.arrows << ", bbNew " << c.bbNew
        << ", cbPu " << c.cbPu << ", HDM " << c.hdm << "}";
}

Controls controls(app::TfrmContent &w)
{
    using testing_support::named;
    photographing::CameraPanel &cam = w.camera();
    const bool up = named(cam, "sbUpArrow")->isEnabled(), down = named(cam, "sbDownArrow")->isEnabled();
    EXPECT_EQ(up, down) << "the arrows go together";
    // Follows the order of the fields in Controls. The bool members are easy to swap without an
    // error from the compiler.
    return {cam.clockPowered(), cam.clockRunning(), named(cam, "anSwitch")->isEnabled(),
            named(cam, "anClear")->isEnabled(), up && down, named(cam, "bbNew")->isEnabled(),
            named(cam, "cbPu")->isEnabled(), named(w.hartmann(), "HDM")->isEnabled()};
}

void hover(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), widget->mapToGlobal(QPointF(5, 5)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the event can live on the stack and its effect can
    // be checked at once.
    QCoreApplication::sendEvent(widget, &move);
}

QStringList messageLog(const platform::MessageRecorder &recorder)
{
    QStringList out;
    for (const auto &e : recorder.entries()) {
        const char *kind = e.kind == platform::MessageKind::Error         ? "error"
                           : e.kind == platform::MessageKind::Information ? "information"
                                                                          : "plain";
        out << QStringLiteral("%1: %2").arg(QLatin1String(kind), e.text);
    }
    return out;
}

QList<int> markedRows(const QImage &picture, int x, platform::Color background)
{
    QList<int> rows;
    // Rows come out in rising order, so results can be compared with a plain list. The match is
    // exact, with no tolerance for near colours.
    for (int y = 0; y < picture.height(); ++y)
        if (platform::pixelColor(picture, x, y) != background)
            rows << y;
    return rows;
}

QList<int> rowsWithColour(const QImage &picture, int x, platform::Color colour)
{
    QList<int> rows;
    for (int y = 0; y < picture.height(); ++y)
        if (platform::pixelColor(picture, x, y) == colour)
            rows << y;
    return rows;
}

QList<int> markedColumns(const QImage &picture, platform::Color background)
{
    QList<int> columns;
    // Scans the full height of each column; one differing pixel is enough, and a column is listed
    // once however many it has.
    for (int x = 0; x < picture.width(); ++x)
        if (!markedRows(picture, x, background).isEmpty())
            columns << x;
    return columns;
}

} // namespace phototest
