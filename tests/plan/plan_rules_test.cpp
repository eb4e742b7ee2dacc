// The general number format the plan keeps its angles in, beyond the angles a step may hold;
// the write of a step into its row.
#include "plan/rules/Plan.h"
#include "support/NamedRows.h"

#include <gtest/gtest.h>

namespace {

struct General : testing_support::NamedRow {
    double value;
    const char *text;
};

class GeneralFormat : public ::testing::TestWithParam<General> {};

TEST_P(GeneralFormat, ThreeSignificantDigitsFixedOrWithAnExponent)
{
    EXPECT_EQ(plan::formatGeneral(GetParam().value, 3), QString::fromLatin1(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Table, GeneralFormat,
    ::testing::Values(General{{"WholeNumber"}, 80.0, "80"}, General{{"OneDecimal"}, 78.3, "78.3"},
                      General{{"RoundsDown"}, 78.34, "78.3"}, General{{"RoundsUp"}, 87.46, "87.5"},
                      General{{"RoundsIntoAnotherDigit"}, 99.96, "100"},
                      General{{"ThreeDigitsStayFixed"}, 999.0, "999"},
                      General{{"FourDigitsTakeAnExponent"}, 1234.0, "1.23E3"},
                      General{{"RoundingToFourDigits"}, 999.6, "1E3"},
                      General{{"SmallStaysFixed"}, 0.0000123, "0.0000123"},
                      General{{"TinyTakesANegativeExponent"}, 0.00000123, "1.23E-6"},
                      General{{"Negative"}, -73.46, "-73.5"}, General{{"Zero"}, 0.0, "0"}),
    testing_support::RowName());

// A step is written into row editRow when that is a step's row, 1 to 9, and nowhere otherwise:
// not over the headings, not before or past the plan.
TEST(WriteStep, WritesRowEditRowOnlyWhenItIsAStepsRow)
{
    const plan::StepTexts step{QStringLiteral("铁谱"), QStringLiteral("B3"), QStringLiteral("无滤色镜"),
                               QStringLiteral("78.30"), QStringLiteral("60")};
    for (int editRow : {-1, 0, 1, 9, 10}) {
        SCOPED_TRACE(editRow);
        lab::ExperimentState s;
        plan::setUpPlan(s);
        s.editRow = std::int16_t(editRow);
        const lab::ExperimentState before = s;
        const bool inside = editRow >= 1 && editRow <= lab::maxPlanSteps;
        EXPECT_EQ(plan::writeStep(s, step, QStringLiteral("78.3")), inside);
        for (int r = 0; r <= lab::maxPlanSteps; ++r) {
            if (inside && r == editRow) {
                EXPECT_EQ(s.plan[r], (lab::PlanRow{QString::number(editRow), step.spectrum, step.hartmann,
                                                   step.filter, QStringLiteral("78.3"), step.time}));
            } else {
                EXPECT_EQ(s.plan[r], before.plan[r]) << "row " << r;
            }
        }
        EXPECT_EQ(s.planCount, 0) << "the count is the add's";
    }
}

} // namespace
