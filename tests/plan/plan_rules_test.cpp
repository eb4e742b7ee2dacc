// The general number format the plan keeps its angles in, beyond the angles a step may hold.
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

} // namespace
