// One whole experiment as a student carries it out on the offscreen platform: a two-step plan,
// the apparatus set through the panels' own controls, both steps exposed on the stopwatch, the
// strokes checked on the plate, the plate filed, the record looked at.
#include "CameraSupport.h"

#include "apparatus/ElectrodePanel.h"
#include "apparatus/GratingPanel.h"
#include "apparatus/HartmannPanel.h"
#include "apparatus/StepDiaphragmPanel.h"
#include "kit/AnNiu.h"
#include "kit/Cuss.h"
#include "kit/Dushbiao.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"
#include "apparatus/rules/Diaphragms.h"
#include "photographing/Rec.h"
#include "plan/Input.h"
#include "plan/NotebookPanel.h"
#include "plan/PlanPage.h"
#include "photographing/rules/Plate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabBar>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

using namespace photographing;
using phototest::markedColumns;
using phototest::messageLog;
using phototest::rowsWithColour;
using platform::Color;

namespace {

// Types a text into a field as a student does: ASCII as key presses, Chinese as an input
// method commits it.
void type(QWidget *field, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(field, char(c.unicode()));
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(QString(c));
            QApplication::sendEvent(field, &commit);
        }
    }
}

// The plan of this experiment, written as a student writes it: the menu's 摄 谱 计 划, the
// plan tab, then for each step 添加步骤, the dialog's fields typed in and 确定.
void writePlanThroughTheDialog(app::TfrmContent &w)
{
    struct Step {
        const char *spectrum, *hartmann;
        int filter;
        const char *angle, *time;
    };
    const Step steps[] = {{"氢氘谱", "B3", apparatus::noFilter, "80.0", "60"},
                          {"铁谱", "B2", 3, "85", "30"}};
    w.N1->trigger();
    ASSERT_TRUE(w.notebook().isVisible());
    QTabBar *tabs = testing_support::named<QTabBar>(w.notebook(), "sbPlan");
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(testing_support::named<QStackedWidget>(w.notebook(), "nbPlan")->currentIndex(), 1);
    plan::PlanPage &page = w.notebook().planPage();
    for (const Step &step : steps) {
        testing_support::ModalScript modal([&](QDialog &d) {
            auto &in = static_cast<plan::TfrmInput &>(d);
            auto retype = [](QWidget *field, QLineEdit *line, const char *text) {
                line->selectAll();
                QTest::keyClick(field, Qt::Key_Backspace);
                type(field, QString::fromUtf8(text));
            };
            retype(in.cbPu, in.cbPu->lineEdit(), step.spectrum);
            retype(in.cbHDM, in.cbHDM->lineEdit(), step.hartmann);
            in.cbLv->setCurrentIndex(step.filter);
            retype(in.edJiao, in.edJiao, step.angle);
            retype(in.edTime, in.edTime, step.time);
            QTest::mouseClick(in.bbOK, Qt::LeftButton);
        });
        QTest::mouseClick(testing_support::named<QPushButton>(page, "bbAdd"), Qt::LeftButton);
        ASSERT_EQ(modal.shown, 1);
    }
    QTest::mouseDClick(testing_support::named<kit::TMPanel>(w.notebook(), "MPanel6"), Qt::LeftButton, {}, QPoint(20, 5));
    EXPECT_FALSE(w.notebook().isVisible());
    EXPECT_EQ(w.state().plan[1], (lab::PlanRow{"1", "氢氘谱", "B3", "无滤色镜", "80", "60"}));
    EXPECT_EQ(w.state().plan[2], (lab::PlanRow{"2", "铁谱", "B2", "JB6(5200至10000)", "85", "30"}));
}

class Student {
public:
    explicit Student(app::TfrmContent &window) : w(window) {}

    // Points at a hot spot of the apparatus picture and clicks it.
    void openThroughHotSpot(int spot, QWidget *panel)
    {
        const lab::Rect16 r = w.picture().hotRect[spot];
        const QPoint at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        // Two moves: the pointer may already rest where the first one goes.
        QTest::mouseMove(w.imgShow, at - QPoint(1, 1));
        QTest::mouseMove(w.imgShow, at);
        QTest::mouseClick(w.imgShow, Qt::LeftButton, {}, at);
        ASSERT_TRUE(panel->isVisible()) << "hot spot " << spot;
    }
    // Double-clicks a panel's title strip, which hides it.
    void close(QWidget *strip)
    {
        QTest::mouseDClick(strip, Qt::LeftButton, {}, QPoint(20, 5));
    }
    // Clicks a knob with the right button (one step on) until `done`.
    void turnKnob(kit::TLXuanNiu *knob, const std::function<bool()> &done, Qt::MouseButton b = Qt::RightButton)
    {
        for (int i = 0; i < 30 && !done(); ++i)
            QTest::mouseClick(knob, b, {}, QPoint(knob->width() / 2, knob->height() / 2));
        ASSERT_TRUE(done()) << knob->objectName().toStdString();
    }
    // Holds a hand wheel down until `done`, the wheel's repeat timer turning it.
    void holdWheel(int wheel, Qt::MouseButton b, const std::function<bool()> &done)
    {
        QWidget *image = w.electrodes().wheelImage(wheel);
        QTest::mousePress(image, b, {}, QPoint(20, 20));
        for (int i = 0; i < 60 && !done(); ++i)
            testing_support::named<platform::Timer>(w.electrodes(), "tmrButton")->fire();
        QTest::mouseRelease(image, b, {}, QPoint(20, 20));
        ASSERT_TRUE(done()) << "wheel " << wheel;
    }
    void levelElectrodes()
    {
        const lab::ExperimentState &s = w.state();
        // Centre both tips, the lower tip at 160, the gap 137, the lower tip 2 further along.
        holdWheel(3, s.upperX < 0 ? Qt::RightButton : Qt::LeftButton, [&] { return s.upperX == 0; });
        holdWheel(4, s.lowerX < 0 ? Qt::RightButton : Qt::LeftButton, [&] { return s.lowerX == 0; });
        holdWheel(2, s.lowerY < 160 ? Qt::RightButton : Qt::LeftButton, [&] { return s.lowerY == 160; });
        holdWheel(1, s.upperY > 23 ? Qt::RightButton : Qt::LeftButton, [&] { return s.upperY == 23; });
        holdWheel(6, s.lowerZ < 2 ? Qt::RightButton : Qt::LeftButton, [&] { return s.lowerZ == 2; });
    }
    void setHartmann(const char *name)
    {
        const int target = phototest::hartmannPosition(name);
        turnKnob(testing_support::named<kit::TLXuanNiu>(w.hartmann(), "HDM"), [&] { return w.state().hdmCell == target; });
    }
    // The filter menu of the Hartmann housing, opened with the right button beside the knob.
    void chooseFilter(int filterIndex)
    {
        apparatus::HartmannPanel &h = w.hartmann();
        QTest::mouseClick(testing_support::named<platform::ImageControl>(h, "imgHDM"), Qt::RightButton, {}, QPoint(10, 10));
        ASSERT_TRUE(testing_support::named<QMenu>(h, "ppLv")->isVisible());
        static const char *items[6] = {"luse01", "luse02", "luse03", "luse04", "luse05", "luse00"};
        QAction *item = testing_support::named<QAction>(h, items[filterIndex]);
        QTest::mouseClick(testing_support::named<QMenu>(h, "ppLv"), Qt::LeftButton, {}, testing_support::named<QMenu>(h, "ppLv")->actionGeometry(item).center());
        ASSERT_FALSE(testing_support::named<QMenu>(h, "ppLv")->isVisible());
    }
    // Drags the film window on the spectrum strip near the angle, then steps the knob onto it.
    void setAngle(int tenths)
    {
        apparatus::GratingPanel &g = w.grating();
        const int from = w.state().muWindowX + 50;
        const int to = from + ((tenths - 730) * 11 + 4) / 5 - w.state().muWindowX;
        QTest::mousePress(testing_support::named<platform::ImageControl>(g, "imgMu"), Qt::LeftButton, {}, QPoint(from, 20));
        QMouseEvent drag(QEvent::MouseMove, QPointF(to, 20), testing_support::named<platform::ImageControl>(g, "imgMu")->mapToGlobal(QPointF(to, 20)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(testing_support::named<platform::ImageControl>(g, "imgMu"), &drag);
        QTest::mouseRelease(testing_support::named<platform::ImageControl>(g, "imgMu"), Qt::LeftButton, {}, QPoint(to, 20));
        ASSERT_LE(std::abs(testing_support::named<kit::TDCounter>(g, "dCount")->number() - tenths), 1) << "the drag lands near";
        turnKnob(testing_support::named<kit::TLXuanNiu>(g, "xuan"), [&] { return testing_support::named<kit::TDCounter>(g, "dCount")->number() >= tenths; });
        turnKnob(testing_support::named<kit::TLXuanNiu>(g, "xuan"), [&] { return testing_support::named<kit::TDCounter>(g, "dCount")->number() <= tenths; }, Qt::LeftButton);
        ASSERT_EQ(testing_support::named<kit::TDCounter>(g, "dCount")->number(), tenths);
    }
    void chooseSpectrum(int index)
    {
        QComboBox *cb = testing_support::named<QComboBox>(w.camera(), "cbPu");
        cb->setFocus();
        for (int i = 0; i < 4 && cb->currentIndex() != index; ++i)
            QTest::keyClick(cb, cb->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(cb->currentIndex(), index);
    }
    void press(kit::TAnNiu *button)
    {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // The stopwatch's own steps until it stops; how many there were.
    int exposeToTheEnd()
    {
        int n = 0;
        for (; testing_support::named<kit::TClock>(w.camera(), "clock")->running() && n < 5000; ++n)
            testing_support::named<kit::TClock>(w.camera(), "clock")->tickTimer().fire();
        return n;
    }

    app::TfrmContent &w;
};

QList<int> rows(int from, int to)
{
    QList<int> out;
    for (int y = std::max(from, 0); y <= std::min(to, lab::plateHeight - 1); ++y)
        out << y;
    return out;
}

// Each seed starts the student from another random apparatus: 12 puts the cassette at 9, so
// that step 2 exposes at 11 and its strokes lie in the plate's top rows; 33 at 0, already at
// 80.0°. Step 2 is the iron spectrum through B2 two places down, which lights rows above the
// hydrogen-deuterium lines of B3 and none of theirs.
class Experiment : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(Experiment, FromAPlanToAPlateInTheRecord)
{
    platform::MessageRecorder messages;
    testing_support::ContentFixture f(GetParam());
    app::TfrmContent &w = *f.window;
    const lab::ExperimentState &s = w.state();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    Student student(w);
    photographing::CameraPanel &cam = w.camera();

    ASSERT_NO_FATAL_FAILURE(writePlanThroughTheDialog(w));
    ASSERT_EQ(s.planCount, 2);

    // The light path: the step diaphragm onto 8, then the electrodes levelled.
    ASSERT_NO_FATAL_FAILURE(student.openThroughHotSpot(4, &w.stepDiaphragm()));
    ASSERT_NO_FATAL_FAILURE(student.turnKnob(testing_support::named<kit::TLXuanNiu>(w.stepDiaphragm(), "xuGL"), [&] { return s.glCell == 8; }));
    student.close(testing_support::named<kit::TMPanel>(w.stepDiaphragm(), "MPanel3"));
    ASSERT_NO_FATAL_FAILURE(student.openThroughHotSpot(1, &w.electrodes()));
    messages.clear();
    ASSERT_NO_FATAL_FAILURE(student.levelElectrodes());
    EXPECT_EQ(s.electrodesLevel, 1);
    EXPECT_EQ(messageLog(messages), QStringList{"plain: 调节成功！"});
    student.close(testing_support::named<kit::TMPanel>(w.electrodes(), "MPanel5"));

    // Step 1: B3, no filter (as at start), 80.0°, 氢氘谱.
    ASSERT_NO_FATAL_FAILURE(student.openThroughHotSpot(5, &w.hartmann()));
    ASSERT_NO_FATAL_FAILURE(student.setHartmann("B3"));
    ASSERT_NO_FATAL_FAILURE(student.chooseFilter(5));
    student.close(testing_support::named<kit::TMPanel>(w.hartmann(), "MPanel2"));
    ASSERT_NO_FATAL_FAILURE(student.openThroughHotSpot(6, &w.grating()));
    ASSERT_NO_FATAL_FAILURE(student.setAngle(800));
    student.close(testing_support::named<kit::TMPanel>(w.grating(), "MPanel4"));
    ASSERT_NO_FATAL_FAILURE(student.openThroughHotSpot(7, &cam));
    ASSERT_NO_FATAL_FAILURE(student.chooseSpectrum(0));
    const int shift1 = s.plateShift;
    messages.clear();
    student.press(testing_support::named<kit::TAnNiu>(cam, "anOn"));
    student.press(testing_support::named<kit::TAnNiu>(cam, "anSwitch"));
    ASSERT_TRUE(testing_support::named<kit::TClock>(cam, "clock")->running()) << messageLog(messages).join(" | ").toStdString();
    EXPECT_FALSE(testing_support::named<kit::TLXuanNiu>(w.hartmann(), "HDM")->isEnabled());
    EXPECT_EQ(student.exposeToTheEnd(), 60 * 12 + 1);
    EXPECT_EQ(s.currentStep, 2);

    // Step 2: the cassette two down, B2, JB6, 85.0°, 铁谱. Reset makes Start usable again.
    student.press(testing_support::named<kit::TAnNiu>(cam, "anClear"));
    QTest::mouseClick(testing_support::named<QToolButton>(cam, "sbDownArrow"), Qt::LeftButton);
    QTest::mouseClick(testing_support::named<QToolButton>(cam, "sbDownArrow"), Qt::LeftButton);
    const int shift2 = s.plateShift;
    ASSERT_EQ(shift2, shift1 + 2);
    student.close(testing_support::named<kit::TMPanel>(cam, "MPanel1"));
    ASSERT_NO_FATAL_FAILURE(student.openThroughHotSpot(5, &w.hartmann()));
    ASSERT_NO_FATAL_FAILURE(student.setHartmann("B2"));
    ASSERT_NO_FATAL_FAILURE(student.chooseFilter(3));
    student.close(testing_support::named<kit::TMPanel>(w.hartmann(), "MPanel2"));
    ASSERT_NO_FATAL_FAILURE(student.openThroughHotSpot(6, &w.grating()));
    ASSERT_NO_FATAL_FAILURE(student.setAngle(850));
    student.close(testing_support::named<kit::TMPanel>(w.grating(), "MPanel4"));
    ASSERT_NO_FATAL_FAILURE(student.openThroughHotSpot(7, &cam));
    ASSERT_NO_FATAL_FAILURE(student.chooseSpectrum(1));
    student.press(testing_support::named<kit::TAnNiu>(cam, "anSwitch"));
    ASSERT_TRUE(testing_support::named<kit::TClock>(cam, "clock")->running()) << messageLog(messages).join(" | ").toStdString();
    EXPECT_EQ(student.exposeToTheEnd(), 30 * 12 + 1);
    EXPECT_EQ(s.currentStep, 3);
    EXPECT_TRUE(messages.entries().isEmpty()) << messageLog(messages).join(" | ").toStdString();

    // The plate: the two H lines of step 1 at 364 in band B3 at the first cassette position, the
    // two red iron lines of step 2 at 79 and 84 through hole 2 of B2; all at full colour.
    const QImage plate = testing_support::named<platform::ImageControl>(cam, "imgMuShow")->image().copy();
    EXPECT_EQ(markedColumns(plate), (QList<int>{79, 84, 364}));
    const int b3 = bandOrigin(shift1) + 10, b2 = bandOrigin(shift2) + 5;
    EXPECT_EQ(rowsWithColour(plate, 364, lineColor(4861, 1.0)), rows(b3, b3 + 4));
    EXPECT_EQ(rowsWithColour(plate, 79, lineColor(6559, 1.0)), rows(b2, b2 + 4));
    EXPECT_EQ(rowsWithColour(plate, 84, lineColor(6546, 1.0)), rows(b2, b2 + 4));
    // In the observation window step 2 stands at the rows of hole 2.
    EXPECT_EQ(rowsWithColour(testing_support::named<platform::ImageControl>(cam, "imgMuShowd")->image(), 84, lineColor(6546, 1.0)), rows(35, 39));

    // The plan is photographed to its end.
    student.press(testing_support::named<kit::TAnNiu>(cam, "anClear"));
    student.press(testing_support::named<kit::TAnNiu>(cam, "anSwitch"));
    EXPECT_EQ(messageLog(messages), QStringList{"information: 摄谱已完成。"});

    // A new plate files this one at the top of the record; the record window shows it.
    QTest::mouseClick(testing_support::named<QPushButton>(cam, "bbNew"), Qt::LeftButton);
    EXPECT_TRUE(markedColumns(testing_support::named<platform::ImageControl>(cam, "imgMuShow")->image()).isEmpty());
    EXPECT_EQ(s.currentStep, 1);
    QTest::mouseClick(testing_support::named<QPushButton>(cam, "bbRecord"), Qt::LeftButton);
    photographing::TfrmRecord &record = *cam.record();
    ASSERT_TRUE(record.isVisible());
    const QImage &filed = record.recordPicture();
    EXPECT_EQ(filed.copy(2, 0, lab::plateWidth, lab::plateHeight), plate);
    EXPECT_EQ(rowsWithColour(filed, 2 + 364, lineColor(4861, 1.0)), rows(b3, b3 + 4));
    EXPECT_EQ(platform::pixelColor(filed, 200, 100), platform::clWhite) << "the gap below it";
    EXPECT_EQ(s.recordCount, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Experiment, ::testing::Values(7u, 12u, 33u));

} // namespace
