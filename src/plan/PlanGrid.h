#pragma once
// A string grid in the manner of the laboratory's forms: a fixed heading row and a fixed first
// column drawn like buttons, white cells with thin lines, one current cell moved by the mouse and
// the arrow keys. The heading row stays in place while the rows scroll under it. Typing never
// edits a cell: every typed character goes to `OnKeyPress`, and nothing else.
#include <QTableWidget>

#include <functional>

namespace plan {

class PlanGrid : public QTableWidget {
    Q_OBJECT
public:
    PlanGrid(QWidget *parent, int rows, int columns);

    static constexpr int fixedRows = 1;
    static constexpr int fixedColumns = 1;

    // The current cell, as the grid's Row and Col.
    int Row() const;
    int Col() const;
    void setCurrent(int column, int row);

    // Sets a cell's text; cells of the fixed row and column stay out of the cursor's way.
    void setCellText(int column, int row, const QString &text);
    QString cellText(int column, int row) const;

    std::function<void(QChar)> OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyboardSearch(const QString &) override {}
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void resizeEvent(QResizeEvent *e) override;
    bool viewportEvent(QEvent *e) override;

private:
    void placeHeading();
    bool isFixed(int column, int row) const { return row < fixedRows || column < fixedColumns; }

    class Heading;
    class CellPainter;
    class Cell;
    Heading *m_heading = nullptr;
};

} // namespace plan
