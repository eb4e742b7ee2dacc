#include "plan/PlanGrid.h"

#include "kit/FaceTarget.h"
#include "kit/ScrollBar.h"
#include "platform/Canvas.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>

namespace plan {

namespace {

enum class CellLook { Fixed, Normal, Current };

const QColor lineColour = platform::toQColor(platform::clSilver);
const QColor fixedColour = platform::toQColor(platform::clSilver);
const QColor shadowColour = platform::toQColor(platform::clGray);
const QColor currentColour(0, 0, 128);

// One cell with its right and bottom lines inside its rectangle, so that a column of width w
// puts its line on its w-th pixel.
void paintCell(QPainter &p, const QRect &r, const QString &text, CellLook look, bool focused)
{
    p.save();
    p.setClipRect(r);
    const int right = r.right(), bottom = r.bottom();
    switch (look) {
    case CellLook::Fixed:
        p.fillRect(r, fixedColour);
        p.setPen(Qt::white);
        p.drawLine(r.left(), r.top(), right - 1, r.top());
        p.drawLine(r.left(), r.top(), r.left(), bottom - 1);
        p.setPen(shadowColour);
        p.drawLine(r.left() + 1, bottom - 1, right - 1, bottom - 1);
        p.drawLine(right - 1, r.top() + 1, right - 1, bottom - 1);
        p.setPen(Qt::black);
        break;
    case CellLook::Normal:
        p.fillRect(r, Qt::white);
        p.setPen(lineColour);
        break;
    case CellLook::Current:
        p.fillRect(r, Qt::white);
        p.fillRect(r.adjusted(0, 0, -1, -1), currentColour);
        p.setPen(lineColour);
        break;
    }
    p.drawLine(r.left(), bottom, right, bottom);
    p.drawLine(right, r.top(), right, bottom);
    if (look == CellLook::Current && focused) {
        QPen dotted(Qt::white, 1, Qt::DotLine);
        p.setPen(dotted);
        p.drawRect(r.adjusted(1, 1, -3, -3));
    }
    // Typed texts may hold anything: one line, cut at the cell's edge.
    const QRect textRect = r.adjusted(2, 0, -3, -1);
    const QString shown = p.fontMetrics().elidedText(text, Qt::ElideRight, textRect.width(),
                                                     Qt::TextSingleLine);
    p.setPen(look == CellLook::Current ? Qt::white : Qt::black);
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    p.restore();
}

} // namespace

// A cell tells a listener where it stands: its row and the heading of its column.
class PlanGrid::Cell : public QTableWidgetItem {
public:
    QVariant data(int role) const override
    {
        if (role != Qt::AccessibleTextRole)
            return QTableWidgetItem::data(role);
        const QTableWidget *grid = tableWidget();
        const QTableWidgetItem *heading = grid ? grid->item(0, column()) : nullptr;
        const QString title = heading ? heading->text().trimmed() : QString();
        if (row() < fixedRows || !heading)
            return title;
        const QString shown = text().isEmpty() ? QStringLiteral("空") : text();
        return QStringLiteral("第%1行 %2：%3").arg(row()).arg(title, shown);
    }
};

class PlanGrid::CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(PlanGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        CellLook look = CellLook::Normal;
        if (m_grid->isFixed(index.column(), index.row()))
            look = CellLook::Fixed;
        else if (index == m_grid->currentIndex())
            look = CellLook::Current;
        p->setFont(option.font);
        paintCell(*p, option.rect, index.data().toString(), look, m_grid->hasFocus());
    }

private:
    PlanGrid *m_grid;
};

// Whether a picture drawn for `widget` is drawn as the widget itself would be: a background the
// picture can hold exactly (an opaque colour), and a font that is sized alike on both.
static bool pictureMatches(const QWidget *widget, const QBrush &background)
{
    if (background.style() != Qt::SolidPattern || !background.isOpaque())
        return false;
    if (widget->font().pixelSize() > 0)
        return true;
    const QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    return probe.logicalDpiX() == widget->logicalDpiX() && probe.logicalDpiY() == widget->logicalDpiY();
}

// A painter on a picture, set up as a painter on `widget` starts.
static void startAs(QPainter &p, const QWidget *widget)
{
    p.setLayoutDirection(widget->layoutDirection());
    p.setPen(QPen(widget->palette().brush(widget->foregroundRole()), 1));
    p.setBackground(widget->palette().brush(widget->backgroundRole()));
    p.setFont(widget->font());
}

// The heading row, drawn over the top of the cells so that it stays when they scroll. It takes
// the mouse presses on it: heading cells are never current.
class PlanGrid::Heading : public QWidget {
public:
    explicit Heading(PlanGrid *grid) : QWidget(grid), m_grid(grid) {}

    int drawn() const { return m_faces.drawn(); }
    void forget() { m_faces.clear(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const qreal ratio = kit::faceRatio(p);
        if (!m_grid->m_keepsPictures || ratio <= 0 || !pictureMatches(this, QBrush(Qt::white))) {
            draw(p);
            return;
        }
        const Look look{m_grid->m_revision, m_grid->horizontalOffset(), m_grid->font(), layoutDirection()};
        p.drawImage(QPoint(0, 0), m_faces.face(look, size(), ratio, [this](QPainter &onFace) {
            startAs(onFace, this);
            draw(onFace);
        }));
    }
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent *e) override { e->accept(); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { e->accept(); }

private:
    void draw(QPainter &p) const
    {
        p.fillRect(rect(), Qt::white);
        p.setFont(m_grid->font());
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            const QRect r(m_grid->columnViewportPosition(c), 0, m_grid->columnWidth(c), height());
            paintCell(p, r, m_grid->cellText(c, 0), CellLook::Fixed, false);
        }
    }

    struct Look {
        quint64 revision = 0;
        int left = 0;
        QFont font;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool operator==(const Look &) const = default;
    };
    PlanGrid *m_grid;
    kit::KeptFaces<Look> m_faces{2};
};

PlanGrid::PlanGrid(QWidget *parent, int rows, int columns)
    : QTableWidget(parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // A header clamps every section to its minimum size, which Qt derives from the widest glyph
    // of the font; with Chinese fonts that is wider than the 35 px number column.
    for (QHeaderView *h : {horizontalHeader(), verticalHeader()}) {
        h->setMinimumSectionSize(1);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    horizontalHeader()->setDefaultSectionSize(70);
    verticalHeader()->setDefaultSectionSize(24);
    // The cells come after the headers are hidden: a visible header would measure its sections
    // in a bold font, loading a face nothing here draws in.
    setRowCount(rows);
    setColumnCount(columns);
    setVerticalScrollBar(new kit::ScrollBar(Qt::Vertical));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(ScrollPerItem);
    setShowGrid(false);
    setWordWrap(false);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setTabKeyNavigation(false);
    setDragEnabled(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setItemDelegate(new CellPainter(this));
    QPalette blank = palette();
    blank.setColor(QPalette::Window, Qt::white);
    setPalette(blank);
    setAutoFillBackground(true);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto *item = new Cell;
            item->setFlags(isFixed(c, r) ? Qt::NoItemFlags : Qt::ItemIsEnabled);
            setItem(r, c, item);
        }
    }
    // The hidden headers name the rows and the columns for a screen reader.
    for (int r = 0; r < rows; ++r)
        setVerticalHeaderItem(r, new QTableWidgetItem(r < fixedRows ? QString() : QStringLiteral("第%1行").arg(r)));
    for (int c = 0; c < columns; ++c)
        setHorizontalHeaderItem(c, new QTableWidgetItem);
    m_heading = new Heading(this);
    connect(horizontalHeader(), &QHeaderView::sectionResized, m_heading, [this] { m_heading->update(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { placeHeading(); });
    // Anything that changes what the cells show or where they stand makes new pictures.
    const auto changed = [this] { ++m_revision; };
    QAbstractItemModel *cells = model();
    connect(cells, &QAbstractItemModel::dataChanged, this, changed);
    connect(cells, &QAbstractItemModel::headerDataChanged, this, changed);
    connect(cells, &QAbstractItemModel::layoutChanged, this, changed);
    connect(cells, &QAbstractItemModel::modelReset, this, changed);
    connect(cells, &QAbstractItemModel::rowsInserted, this, changed);
    connect(cells, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(cells, &QAbstractItemModel::rowsMoved, this, changed);
    connect(cells, &QAbstractItemModel::columnsInserted, this, changed);
    connect(cells, &QAbstractItemModel::columnsRemoved, this, changed);
    connect(cells, &QAbstractItemModel::columnsMoved, this, changed);
    for (QHeaderView *h : {horizontalHeader(), verticalHeader()}) {
        connect(h, &QHeaderView::sectionResized, this, changed);
        connect(h, &QHeaderView::sectionMoved, this, changed);
        connect(h, &QHeaderView::sectionCountChanged, this, changed);
    }
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ++m_selectionRevision; });
    setCurrent(fixedColumns, fixedRows);
    placeHeading();
}

// The table's own destructor, which runs after this one, clears the cells and tells of it: by
// then the grid that counts the changes is gone, so it stops listening first.
PlanGrid::~PlanGrid()
{
    if (QAbstractItemModel *cells = model())
        disconnect(cells, nullptr, this, nullptr);
    if (QItemSelectionModel *selection = selectionModel())
        disconnect(selection, nullptr, this, nullptr);
    for (QHeaderView *h : {horizontalHeader(), verticalHeader()})
        if (h)
            disconnect(h, nullptr, this, nullptr);
}

int PlanGrid::Row() const
{
    return std::max(currentRow(), fixedRows);
}

int PlanGrid::Col() const
{
    return std::max(currentColumn(), fixedColumns);
}

void PlanGrid::setCurrent(int column, int row)
{
    setCurrentCell(std::clamp(row, fixedRows, rowCount() - 1),
                   std::clamp(column, fixedColumns, columnCount() - 1));
}

void PlanGrid::setCellText(int column, int row, const QString &text)
{
    QTableWidgetItem *cell = item(row, column);
    if (!cell || cell->text() == text)
        return;
    cell->setText(text);
    if (row < fixedRows) {
        horizontalHeaderItem(column)->setText(text.trimmed());
        m_heading->update();
    }
}

QString PlanGrid::cellText(int column, int row) const
{
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void PlanGrid::keyPressEvent(QKeyEvent *e)
{
    const QString text = e->text();
    if (!text.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        const QChar key = text.front();
        if (OnKeyPress)
            OnKeyPress(key);
        if (key.isPrint()) {
            e->accept();
            return;
        }
    }
    QTableWidget::keyPressEvent(e);
}

QModelIndex PlanGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex to = QTableWidget::moveCursor(action, modifiers);
    if (!to.isValid())
        return to;
    return model()->index(std::max(to.row(), fixedRows), std::max(to.column(), fixedColumns));
}

void PlanGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableWidget::scrollTo(index, hint);
    // A row that would lie under the heading scrolls down to just below it.
    if (index.isValid() && index.row() >= fixedRows &&
        rowViewportPosition(index.row()) < rowHeight(0))
        verticalScrollBar()->setValue(index.row() - fixedRows);
}

void PlanGrid::resizeEvent(QResizeEvent *e)
{
    QTableWidget::resizeEvent(e);
    // Rows scroll one at a time and a scrolled grid shows no cut row under the heading: the
    // cells take whole rows of the height, the rest stays blank below them. (Scrolled to its
    // end, the table lines its last row up with the bottom of the cells.)
    const int inner = height() - 2 * frameWidth();
    const int step = rowHeight(fixedRows);
    setViewportMargins(0, 0, 0, step > 0 ? inner % step : 0);
    placeHeading();
}

// Item views repaint all their cells when the window is activated or deactivated, for the
// colours of a selection. The cells here are drawn in fixed colours; what the activation does
// change, the focus of the grid, repaints them through the focus events.
bool PlanGrid::viewportEvent(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate || e->type() == QEvent::WindowDeactivate)
        return QAbstractScrollArea::viewportEvent(e);
    return QTableWidget::viewportEvent(e);
}

void PlanGrid::setKeepsPictures(bool keep)
{
    if (keep == m_keepsPictures)
        return;
    m_keepsPictures = keep;
    m_cellFaces.clear();
    m_heading->forget();
    viewport()->update();
    m_heading->update();
}

int PlanGrid::headingPicturesDrawn() const
{
    return m_heading->drawn();
}

bool PlanGrid::picturesFit() const
{
    if (!m_keepsPictures || alternatingRowColors() || showGrid())
        return false;
    const QWidget *area = viewport();
    if (!pictureMatches(area, area->palette().brush(area->backgroundRole())))
        return false;
    // A cell with an editor or a widget on it, or cells joined into one, are drawn the usual way.
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (rowSpan(r, c) != 1 || columnSpan(r, c) != 1 || indexWidget(model()->index(r, c)))
                return false;
    return true;
}

// Every cell in view, as the table draws its cells: the row's panel (the selection's colour),
// then the cell painter over it, in the state the table gives each cell.
void PlanGrid::drawCells(QPainter &p) const
{
    const QWidget *area = viewport();
    p.fillRect(area->rect(), area->palette().brush(area->backgroundRole()));
    QStyleOptionViewItem base;
    initViewItemOption(&base);
    const QModelIndex current = currentIndex();
    const bool focus = (hasFocus() || area->hasFocus()) && current.isValid();
    for (int r = 0; r < rowCount(); ++r) {
        if (isRowHidden(r))
            continue;
        const int y = rowViewportPosition(r), h = rowHeight(r);
        if (y + h <= 0 || y >= area->height())
            continue;
        for (int c = 0; c < columnCount(); ++c) {
            if (isColumnHidden(c))
                continue;
            const int x = columnViewportPosition(c), w = columnWidth(c);
            if (x + w <= 0 || x >= area->width())
                continue;
            const QModelIndex index = model()->index(r, c);
            QStyleOptionViewItem option = base;
            option.rect = QRect(x, y, w, h);
            if (selectionModel() && selectionModel()->isSelected(index))
                option.state |= QStyle::State_Selected;
            if (option.state & QStyle::State_Enabled) {
                if (!(model()->flags(index) & Qt::ItemIsEnabled)) {
                    option.state &= ~QStyle::State_Enabled;
                    option.palette.setCurrentColorGroup(QPalette::Disabled);
                } else {
                    option.palette.setCurrentColorGroup(QPalette::Normal);
                }
            }
            if (index == current && focus)
                option.state |= QStyle::State_HasFocus;
            style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &p, this);
            itemDelegateForIndex(index)->paint(&p, option, index);
        }
    }
}

void PlanGrid::paintEvent(QPaintEvent *e)
{
    if (!picturesFit()) {
        QTableWidget::paintEvent(e);
        return;
    }
    QWidget *area = viewport();
    CellsLook look;
    look.revision = m_revision;
    look.selection = m_selectionRevision;
    look.row = currentIndex().row();
    look.column = currentIndex().column();
    look.focus = hasFocus() || area->hasFocus();
    look.enabled = isEnabled();
    look.top = verticalOffset();
    look.left = horizontalOffset();
    look.palette = area->palette().cacheKey();
    look.font = area->font();
    look.style = style();
    look.direction = layoutDirection();
    QPainter p(area);
    const qreal ratio = kit::faceRatio(p);
    if (ratio <= 0) {
        drawCells(p);
        return;
    }
    p.drawImage(QPoint(0, 0), m_cellFaces.face(look, area->size(), ratio, [&](QPainter &onFace) {
        startAs(onFace, area);
        drawCells(onFace);
    }));
}

void PlanGrid::placeHeading()
{
    const QRect area = viewport()->geometry();
    m_heading->setGeometry(area.x(), area.y(), area.width(), rowHeight(0));
    m_heading->raise();
    m_heading->update();
}

} // namespace plan
