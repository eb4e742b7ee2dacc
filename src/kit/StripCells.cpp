/*
 * Cuts a strip into equal cells and composes the requested ones side by side in an off-screen
 * frame, which then goes to the control in one draw. Sizing uses the same cell width.
 */
#include "kit/StripCells.h"

#include "platform/HighDpi.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace kit {

namespace {
constexpr int kNewSize = 150;
} // namespace

// A strip 105 wide with 10 cells gives a width of 10. A count of zero or less gives 0, which
// isEmpty() reports.
StripCells::StripCells(const QImage &strip, int cells)
    : m_strip(strip), m_cellWidth(cells > 0 ? strip.width() / cells : 0)
{
}

void StripCells::draw(platform::Canvas &canvas, int x, int y, int cell) const
{
    const int w = m_cellWidth;
    canvas.copyRect({x, y, x + w, y + height()}, m_strip, {w * cell, 0, w * (cell + 1), height()});
}

void StripCells::paintRow(QWidget &control, std::span<const int> row) const
{
    if (isEmpty() || row.empty())
        return;
    // The canvas draws on pictures only: the row is composed off-screen and copied as it is.
    const int w = std::min(control.width(), m_cellWidth * int(row.size()));
    const int h = std::min(control.height(), height());
    if (w <= 0 || h <= 0)
        return;
    QImage frame(w, h, QImage::Format_RGB32);
    platform::Canvas canvas(&frame);
    // With cells 40 wide and 100 pixels visible, cells start at 0, 40 and 80; the third is cut off
    // by the frame.
    for (int pos = 0; pos < int(row.size()) && m_cellWidth * pos < w; ++pos)
        draw(canvas, m_cellWidth * pos, 0, row[pos]);
    QPainter p(&control);
    platform::copyWholePixels(p);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(QPoint(0, 0), frame);
}

void StripCells::fit(QWidget &control, int positions) const
{
    if (isEmpty())
        control.resize(kNewSize, kNewSize);
    else
        control.resize(m_cellWidth * positions, height());
}

} // namespace kit
