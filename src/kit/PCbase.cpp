#include "kit/PCbase.h"

#include "kit/StripCells.h"
#include "platform/ImageControl.h"
#include "platform/Messages.h"

#include <QPainter>

namespace kit {

namespace {
const char *const kCellRange = "Value Must be between 1 and 255";
} // namespace

TCustomPicClip::TCustomPicClip(QWidget *parent, int left, int top, int width, int height)
    : KitControl(parent, left, top, width, height)
{
    // The cell covers the whole control, so Qt need not erase behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_bitMap.onChanged = [this] {
        fitToBitmap();
        update();
    };
}

void TCustomPicClip::setAutoSize(bool on)
{
    m_autoSize = on;
    if (on) {
        fitToBitmap();
        update();
    }
}

void TCustomPicClip::setCellCount(int value)
{
    if (value < 1 || value > 255) {
        platform::showError(QString::fromLatin1(kCellRange));
        return;
    }
    if (value == m_cellCount)
        return;
    m_cellCount = value;
    if (m_cell > value)
        setCell(value);
    fitToBitmap();
    update();
}

void TCustomPicClip::setCell(int value)
{
    if (value < 1 || value > 255) {
        platform::showError(QString::fromLatin1(kCellRange));
        return;
    }
    if (value > m_cellCount)
        value = m_cellCount;
    if (value == m_cell)
        return;
    m_cell = value;
    update();
}

void TCustomPicClip::fitToBitmap()
{
    StripCells(m_bitMap.image(), m_cellCount).fit(*this, 1);
}

void TCustomPicClip::paintEvent(QPaintEvent *)
{
    const int shown[] = {m_cell - 1};
    StripCells(m_bitMap.image(), m_cellCount).paintRow(*this, shown);
    // Only a control reached by the keyboard has the focus, and only then is it marked.
    if (hasFocus()) {
        QPainter p(this);
        platform::drawFocusMark(p, rect());
    }
}

} // namespace kit
