#pragma once
// The picture strips of the kit: `cells` equally wide pictures side by side, cut by the strip's
// width div `cells`. Columns past the last whole cell never show. Cells are copied unscaled
// through the platform canvas, so a control shows exactly the strip's pixels.
#include "platform/Canvas.h"

#include <QImage>
#include <span>

class QWidget;

namespace kit {

class StripCells {
public:
    StripCells(const QImage &strip, int cells);

    int cellWidth() const { return m_cellWidth; }
    int height() const { return m_strip.height(); }
    // No whole cell to show: an empty strip, or one narrower than its number of cells.
    bool isEmpty() const { return m_cellWidth == 0 || m_strip.height() == 0; }

    // Copies cell `cell` (counted from 0) unscaled with its top-left corner at (x, y).
    void draw(platform::Canvas &canvas, int x, int y, int cell) const;
    // Paints the cells of `row` side by side from the control's top-left corner, as far as
    // the control reaches. The rest of the control is left alone.
    void paintRow(QWidget &control, std::span<const int> row) const;
    // Sizes the control to `positions` cells side by side, or to 150 x 150 while there is no
    // whole cell.
    void fit(QWidget &control, int positions) const;

private:
    QImage m_strip;
    int m_cellWidth;
};

} // namespace kit
