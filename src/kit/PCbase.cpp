#include "kit/PCbase.h"

#include "platform/Messages.h"

#include <QPainter>

namespace kit {

namespace {
const char *const kCellRange = "Value Must be between 1 and 255";
constexpr int kNewSize = 150;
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
    const int w = m_bitMap.width() / m_cellCount;
    const int h = m_bitMap.height();
    if (w == 0 || h == 0)
        resize(kNewSize, kNewSize);
    else
        resize(w, h);
}

void TCustomPicClip::paintEvent(QPaintEvent *)
{
    if (m_bitMap.isEmpty())
        return;
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), m_bitMap.image(), QRect((m_cell - 1) * width(), 0, width(), height()));
}

} // namespace kit
