/*
 * Checks the digits, size and property limits of a TDCounter. The readings are painted into an
 * image and compared cell by cell with the strip that supplied the digits, so the padding, the
 * place of the point and the cut at the right edge are tested as they appear. The size tests
 * follow the control as its bitmap and digit count change, and the write tests check that a
 * refused value leaves a message and the old value.
 */
#include "KitTestSupport.h"
#include "kit/Dushbiao.h"
#include "platform/Messages.h"

#include <QVariant>
#include <gtest/gtest.h>

using kit::TDCounter;
using namespace kittest;
using platform::MessageRecorder;

namespace {

// Stands for the point in the tables of expected cells, where the digits 0 to 9 are their own cell
// numbers. Together they make the 11 cells of the strip.
constexpr int P = TDCounter::kPointCell;

// ---- readings, checked on the painted pixels ----

struct ReadingCase : Case {
    int numberCount, number, pointPos;
    QList<int> visible; // strip cells from the left, as far as the control reaches
};

class CounterReading : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(CounterReading, ShowsTheDigitCellsAndThePoint)
{
    const ReadingCase &c = GetParam();
    const QImage strip = makeStrip(132, 24, 11);
    TDCounter counter(nullptr, 20, 58);
    counter.setBitMap(strip);
    // The digit count comes before the point, because setPointPos refuses a value that is not
    // lower than NumberCount.
    counter.setNumberCount(c.numberCount);
    counter.setNumber(c.number);
    counter.setPointPos(c.pointPos);
    // The control is one cell wider than its digit count, which leaves room for the point. Each
    // cell is 132 / 11 = 12 pixels wide.
    ASSERT_EQ(counter.size(), QSize(12 * (c.numberCount + 1), 24));
    ASSERT_EQ(c.visible.size(), c.numberCount + 1);
    const QImage shown = rendered(counter);
    for (int pos = 0; pos < c.visible.size(); ++pos) {
        SCOPED_TRACE(testing::Message() << "position " << pos + 1);
        EXPECT_TRUE(samePixels(shown, QRect(12 * pos, 0, 12, 24), stripCell(strip, 11, c.visible[pos])));
    }
}

// pointPos counts digits from the right: 783 padded to 0783 with pointPos 1 reads 078.3. A number
// longer than the count is not shortened first: 12345 gives 1234.5, and with five cells visible
// the 5 falls outside.
INSTANTIATE_TEST_SUITE_P(
    Readings, CounterReading,
    ::testing::Values(ReadingCase{"Angle078_3", 4, 783, 1, {0, 7, 8, P, 3}},
                      ReadingCase{"Padded000_5", 4, 5, 1, {0, 0, 0, P, 5}},
                      ReadingCase{"PointLast0783", 4, 783, 0, {0, 7, 8, 3, P}},
                      ReadingCase{"LongerNumberCutAtTheRight", 4, 12345, 1, {1, 2, 3, 4, P}},
                      ReadingCase{"ZeroInOneCell", 1, 0, 0, {0, P}},
                      ReadingCase{"PointFirst", 3, 42, 2, {0, P, 4, 2}},
                      ReadingCase{"NineDigits", 9, 999999999, 3, {9, 9, 9, 9, 9, 9, P, 9, 9, 9}}),
    CaseName());

// Only possible after NumberCount was lowered under pointPos: a zero stays in front of the point.
TEST(Counter, PointPastThePaddedDigitsKeepsALeadingZero)
{
    // Three digits must follow the point, so 7 is padded to 007 and another zero goes in front,
    // giving 0.007.
    EXPECT_EQ(kit::counterCells(7, 1, 3), (QList<int>{0, P, 0, 0, 7}));
}

// ---- size ----

struct SizeCase : Case {
    int stripWidth, stripHeight, numberCount;
    QSize expected;
};

class CounterSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(CounterSize, NumberCountPlusOneCells)
{
    const SizeCase &c = GetParam();
    TDCounter counter(nullptr);
    counter.setNumberCount(c.numberCount);
    counter.setBitMap(c.stripWidth ? makeStrip(c.stripWidth, c.stripHeight, 11) : QImage());
    EXPECT_EQ(counter.size(), c.expected);
}

// A strip without a whole pixel per cell, such as 10 / 11, gives no cell width, and the control
// keeps its 150 by 150.
INSTANTIATE_TEST_SUITE_P(Strips, CounterSize,
                         ::testing::Values(SizeCase{"GratingCounter", 132, 24, 4, {60, 24}},
                                           SizeCase{"NineDigits", 132, 24, 9, {120, 24}},
                                           SizeCase{"EmptyStrip", 0, 0, 4, {150, 150}},
                                           SizeCase{"NarrowerThan11", 10, 24, 4, {150, 150}}),
                         CaseName());

TEST(Counter, SizeFollowsEveryChangeOfTheBitmapAndNumberCount)
{
    TDCounter counter(nullptr);
    EXPECT_EQ(counter.size(), QSize(150, 150));
    // The bitmap is changed through the reference here, not by setBitMap, and the control must
    // still follow. The width of 24 is two cells of 12, for one digit and the point.
    counter.bitMap().assign(makeStrip(132, 24, 11));
    EXPECT_EQ(counter.size(), QSize(24, 24));
    counter.setNumberCount(4);
    EXPECT_EQ(counter.size(), QSize(60, 24));
    counter.bitMap().setSize(66, 10);
    EXPECT_EQ(counter.size(), QSize(30, 10));
    counter.resize(5, 5);
    // Switching AutoSize on restores the size at once: 66 / 11 = 6 pixels for each of five cells.
    counter.setAutoSize(true);
    EXPECT_EQ(counter.size(), QSize(30, 10));
}

// ---- refused writes ----

struct WriteCase : Case {
    const char *property;
    int value;
    const char *message; // nullptr: accepted
};

class CounterWrites : public ::testing::TestWithParam<WriteCase> {};

TEST_P(CounterWrites, RefusedWritesKeepTheOldValue)
{
    const WriteCase &c = GetParam();
    TDCounter counter(nullptr);
    // The count of 4 also sets the limit for the point in the cases below: 3 is accepted and 4
    // refused.
    counter.setNumberCount(4);
    counter.setNumber(783);
    counter.setPointPos(1);
    const int before = counter.property(c.property).toInt();
    MessageRecorder rec;
    ASSERT_TRUE(counter.setProperty(c.property, c.value));
    if (c.message) {
        EXPECT_EQ(messageLog(rec), QStringList{QStringLiteral("error: ") + QLatin1String(c.message)});
        EXPECT_EQ(counter.property(c.property).toInt(), before);
    } else {
        EXPECT_EQ(messageLog(rec), QStringList{});
        EXPECT_EQ(counter.property(c.property).toInt(), c.value);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, CounterWrites,
    ::testing::Values(WriteCase{"NumberLargest", "Number", 999999999, nullptr},
                      WriteCase{"NumberBillion", "Number", 1000000000, "Value Must be between 0 and 999999999"},
                      WriteCase{"NumberNegative", "Number", -1, "Value Must be between 0 and 999999999"},
                      WriteCase{"NumberCount0", "NumberCount", 0, "Value Must be between 1 and 9"},
                      WriteCase{"NumberCount10", "NumberCount", 10, "Value Must be between 1 and 9"},
                      WriteCase{"NumberCount9", "NumberCount", 9, nullptr},
                      WriteCase{"PointPosAtNumberCount", "pointPos", 4, "Value Must be lower than NumberCount"},
                      WriteCase{"PointPosNegative", "pointPos", -1, "Value Must be lower than NumberCount"},
                      WriteCase{"PointPosLastAllowed", "pointPos", 3, nullptr}),
    CaseName());

} // namespace
