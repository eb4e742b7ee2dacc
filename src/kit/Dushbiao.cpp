/*
 * Shows a whole number as a row of cells cut from one bitmap strip, with a point among the digits.
 * The setters check their range, report a bad value and leave the old one in place. Each paint
 * works the row out afresh from number, digit count and point position through `counterCells`, so
 * the setters only store and ask for a repaint.
 */
#include "kit/Dushbiao.h"

#include "kit/Accessible.h"
#include "kit/StripCells.h"
#include "platform/Messages.h"

#include <algorithm>

namespace kit {

namespace {
constexpr int kCells = 11;
} // namespace

TDCounter::TDCounter(QWidget *parent, int left, int top, int width, int height)
    : KitControl(parent, left, top, width, height)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_bitMap.onChanged = [this] {
        fitToBitmap();
        update();
    };
}

void TDCounter::setNumberCount(int value)
{
    if (value < 1 || value > 9) {
        platform::showError(QStringLiteral("Value Must be between 1 and 9"));
        return;
    }
    m_numberCount = value;
    fitToBitmap();
    update();
}

void TDCounter::setNumber(int value)
{
    if (value < 0 || value > 999999999) {
        platform::showError(QStringLiteral("Value Must be between 0 and 999999999"));
        return;
    }
    // Only a real change is announced to accessibility; the repaint is asked for either way.
    const bool changed = value != m_number;
    m_number = value;
    update();
    if (changed)
        accessible::readingChanged(this);
}

void TDCounter::setPointPos(int value)
{
    if (value < 0 || value >= m_numberCount) {
        platform::showError(QStringLiteral("Value Must be lower than NumberCount"));
        return;
    }
    m_pointPos = value;
    update();
}

void TDCounter::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on) {
        fitToBitmap();
        update();
    }
}

void TDCounter::fitToBitmap()
{
    // One cell more than the digits, since `counterCells` puts exactly one point in each row.
    StripCells(m_bitMap.image(), kCells).fit(*this, m_numberCount + 1);
}

QList<int> counterCells(int number, int numberCount, int pointPos)
{
    // A point set before NumberCount was lowered may reach past the padded digits; more
    // leading zeros then keep one digit in front of it.
    const int minDigits = std::max(numberCount, pointPos + 1);
    // Pads but never cuts: a number with more digits than `minDigits` keeps them all.
    const QString digits = QString::number(number).rightJustified(minDigits, QLatin1Char('0'));
    // Digits in front of the point, at least one: 42 with count 4 and point position 1 gives
    // "0042", `before` 3, and the row 0, 0, 4, point, 2.
    const int before = int(digits.size()) - pointPos;
    QList<int> out;
    for (int j = 0; j < digits.size(); ++j) {
        if (j == before)
            out << TDCounter::kPointCell;
        out << digits[j].digitValue();
    }
    // With point position 0 the loop never reaches `before`, so the point goes after the last
    // digit.
    if (before == digits.size())
        out << TDCounter::kPointCell;
    return out;
}

void TDCounter::paintEvent(QPaintEvent *)
{
    const QList<int> row = counterCells(m_number, m_numberCount, m_pointPos);
    StripCells(m_bitMap.image(), kCells).paintRow(*this, {row.constData(), std::size_t(row.size())});
}

} // namespace kit
