// The plan stays editable while the plate is exposed, but the step being exposed keeps its row
// until its exposure ends: the end counts that row as photographed, whatever stands in it.
#include "CameraSupport.h"

#include "kit/AnNiu.h"
#include "kit/Eleclock.h"
#include "plan/Input.h"
#include "plan/NotebookPanel.h"
#include "plan/PlanGrid.h"
#include "plan/PlanPage.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using phototest::Camera;
using phototest::Step;
using testing_support::ModalScript;

namespace {

const Step first = {"氢氘谱", "B3", "无滤色镜", "80", "2"};
const Step second = {"铁谱", "B5", "无滤色镜", "85", "3"};
const char *const noInsert = "不能在已经拍摄过的步骤中插入。";
const char *const noDelete = "已经拍摄过的步骤不能删除。";

// The times of the plan's steps, which tell them apart here.
QStringList times(const lab::ExperimentState &s)
{
    QStringList out;
    for (int k = 1; k <= s.planCount; ++k)
        out << s.plan[k][lab::colTime];
    return out;
}

struct Exposing : Camera {
    Exposing()
    {
        phototest::writePlan(e, {first, second});
        phototest::agreeWithStep(w, 1);
        press(testing_support::named<kit::TAnNiu>(cam, "anOn"));
        press(testing_support::named<kit::TAnNiu>(cam, "anSwitch"));
        tick();
        messages.clear();
    }
    plan::PlanPage &page() { return w.notebook().planPage(); }
    void select(int row) { testing_support::named<plan::PlanGrid>(page(), "sgPlan")->setCurrent(lab::colSpectrum, row); }
    QPushButton *button(const char *name) { return testing_support::named<QPushButton>(page(), name); }
};

TEST(ExposedStep, IsMarkedFromTheStartToTheEndOfItsExposure)
{
    Exposing t;
    EXPECT_EQ(t.s.exposing, 1);
    t.press(t.anClear); // Reset stops the exposure: the step is due again
    EXPECT_EQ(t.s.exposing, 0);
    EXPECT_EQ(t.s.currentStep, 1);
    ASSERT_EQ(t.e.deleteStep(2), plan::Refusal::None) << "a step after it may go";
    t.press(t.anSwitch);
    EXPECT_EQ(t.messages.texts(), QStringList{QStringLiteral("此哈特曼光阑所对应位置以有谱线被拍摄过，不能重复选用 ！")});
    EXPECT_EQ(t.s.exposing, 0);

    Exposing u;
    u.tickToEnd();
    EXPECT_EQ(u.s.exposing, 0);
    EXPECT_EQ(u.s.currentStep, 2);
}

TEST(ExposedStep, CannotBeDeletedNorHaveAStepInsertedBeforeIt)
{
    Exposing t;
    ModalScript modal;
    t.select(1);
    t.button("bbDelete")->click();
    t.button("bbInsert")->click();
    EXPECT_EQ(modal.shown, 0);
    EXPECT_EQ(t.messages.texts(), (QStringList{QString::fromUtf8(noDelete), QString::fromUtf8(noInsert)}));
    EXPECT_EQ(times(t.s), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
    t.tickToEnd();
    EXPECT_EQ(t.s.currentStep, 2);
    EXPECT_EQ(t.s.plan[1][lab::colTime], QStringLiteral("2")) << "the step photographed is the one exposed";
}

// The soak's case: the step dialog stays open while the exposure runs to its end. The new step
// lands after the photographed one and is the next to photograph.
TEST(ExposedStep, StepInsertedBelowWhileTheExposureEndsComesNext)
{
    Exposing t;
    ModalScript modal([&](QDialog &) {
        t.tickToEnd();
        plan::TfrmInput &d = *t.w.input();
        d.cbPu->setEditText(QStringLiteral("氢氘谱"));
        d.cbHDM->setEditText(QStringLiteral("B3"));
        d.cbLv->setEditText(QStringLiteral("无滤色镜"));
        d.edJiao->setText(QStringLiteral("80"));
        d.edTime->setText(QStringLiteral("7"));
        d.bbOK->click();
    });
    t.select(2);
    t.button("bbInsert")->click();
    EXPECT_EQ(modal.shown, 1);
    EXPECT_TRUE(t.messages.entries().isEmpty());
    EXPECT_EQ(times(t.s), (QStringList{QStringLiteral("2"), QStringLiteral("7"), QStringLiteral("3")}));
    EXPECT_EQ(t.s.currentStep, 2);
    EXPECT_EQ(t.s.exposing, 0);
}

} // namespace
