#pragma once
// A string grid in the manner of the laboratory's forms: a fixed heading row and a fixed first
// column drawn like buttons, white cells with thin lines, one current cell moved by the mouse and
// the arrow keys. The heading row stays in place while the rows scroll under it. Typing never
// edits a cell: every typed character goes to `OnKeyPress`, and nothing else.
//
// The grid keeps a picture of its cells and one of its heading for each of the few looks they
// had last, and puts it down again when it is shown once more (the notebook's pages come and go)
// while the texts, the current cell, the selection, the focus, the scroll position, the column
// widths, the palette, the font and the size stay the same.
#include "kit/KeptFaces.h"

#include <QFont>
#include <QTableWidget>

#include <functional>

namespace plan {

class PlanGrid : public QTableWidget {
    Q_OBJECT
public:
    PlanGrid(QWidget *parent, int rows, int columns);
    ~PlanGrid() override;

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

    // Whether the cells and the heading are put down from kept pictures (the default) or drawn
    // on every paint; both give the same pixels.
    void setKeepsPictures(bool keep);
    // How many pictures of the cells and of the heading have been drawn (for tests).
    int cellPicturesDrawn() const { return m_cellFaces.drawn(); }
    int headingPicturesDrawn() const;

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void keyboardSearch(const QString &) override {}
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void resizeEvent(QResizeEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void placeHeading();
    bool isFixed(int column, int row) const { return row < fixedRows || column < fixedColumns; }

    // Whether pictures of this grid's painting match drawing it: only whole cells, no editors,
    // an opaque background, a picture as sharp as the screen.
    bool picturesFit() const;
    void drawCells(QPainter &p) const;

    class Heading;
    class CellPainter;
    class Cell;
    Heading *m_heading = nullptr;

    struct CellsLook {
        quint64 revision = 0;
        quint64 selection = 0;
        int row = -1, column = -1;
        bool focus = false, enabled = true;
        int top = 0, left = 0;
        qint64 palette = 0;
        QFont font;
        const QStyle *style = nullptr;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const CellsLook &) const = default;
    };
    bool m_keepsPictures = true;
    // Counts every change of the texts, of the rows and columns and of their sizes.
    quint64 m_revision = 0;
    quint64 m_selectionRevision = 0;
    kit::KeptFaces<CellsLook> m_cellFaces{4};
};

} // namespace plan
