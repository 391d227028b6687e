/*
 * Shows the line table in a table view whose headers stand for the table's row 0 and column 0.
 * LineGridModel shifts indexes by one, so the table's row 3, column 2 is the view's row 2, column
 * 1; LineGrid shifts back, and its methods take and return positions in the table's numbering.
 * Presses on the headers and the corner are caught by eventFilter(), which starts a resize of
 * column 0, leaves the press to the header or hands the cell to pressHeaderCell(). Presses on data
 * cells and keys go through the view's own handlers, with the selection compared before and after
 * so that selectionChangedByUser() follows a real change.
 */
#include "ui/linegrid.h"

#include "model/linetable.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QTimer>
#include <limits>

namespace {

// Serves the header row and the data rows alike, so that the grid looks evenly spaced.
constexpr int RowHeight = 20;

// The line table's data cells for the view; its row 0 and column 0 become
// the view's header sections, so that they stay in place while scrolling.
class LineGridModel : public QAbstractTableModel
{
public:
    // Passes on resets and data changes only, so a table whose number of rows or columns changes
    // has to announce it by a reset.
    explicit LineGridModel(LineTable& table, QObject* parent)
        : QAbstractTableModel(parent)
        , m_table(&table)
    {
        // Header rows still waiting to be reported are dropped, since the reset makes the views
        // read everything again.
        connect(&table, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
            m_headerTop = -1;
            beginResetModel();
        });
        connect(&table, &QAbstractItemModel::modelReset, this, [this] { endResetModel(); });
        connect(&table, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) {
                    // Table rows 0 to 3 become view rows 0 to 2. A change of row 0 alone gives
                    // bottom = -1 and is left out, as it touches no data cell.
                    const int top = qMax(from.row(), 1) - 1;
                    const int bottom = to.row() - 1;
                    if (bottom < top)
                        return;
                    // Reports the full width of the rows, whichever columns changed.
                    Q_EMIT dataChanged(index(top, 0), index(bottom, columnCount() - 1));
                    // Column 0 holds the texts of the row header, which listens to another signal
                    // than the cells do.
                    if (from.column() == 0)
                        headerRowsChanged(top, bottom);
                });
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // The count leaves out the header row, so the table is expected to have at least that one.
        // Once the table is gone the grid is empty.
        return parent.isValid() || !m_table ? 0 : m_table->rowCount() - 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !m_table ? 0 : m_table->columnCount() - 1;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !m_table)
            return {};
        return m_table->data(m_table->index(index.row() + 1, index.column() + 1), role);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // Only the texts come from the table; alignment and font are left to the header's own
        // settings.
        if (role != Qt::DisplayRole || !m_table)
            return {};
        return orientation == Qt::Horizontal ? m_table->data(m_table->index(0, section + 1))
                                             : m_table->data(m_table->index(section + 1, 0));
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    // The header lays itself out again on every change it hears of, and a
    // read fills the rows one by one: it hears of them together, once the
    // window's events get their turn.
    void headerRowsChanged(int top, int bottom)
    {
        // A report is already due, so its range is widened: rows 4 and 9 become one report of 4 to
        // 9, with the rows between them included.
        if (m_headerTop >= 0) {
            m_headerTop = qMin(m_headerTop, top);
            m_headerBottom = qMax(m_headerBottom, bottom);
            return;
        }
        m_headerTop = top;
        m_headerBottom = bottom;
        QTimer::singleShot(0, this, [this] {
            const int top = m_headerTop;
            // The range was noted earlier and is cut to the rows that exist now.
            const int bottom = qMin(m_headerBottom, rowCount() - 1);
            // Reset before the signal, so that a change made in answer to it starts a new report.
            m_headerTop = -1;
            // top is -1 if a reset came in between or an earlier timer has already reported the
            // rows.
            if (top >= 0 && top <= bottom)
                Q_EMIT headerDataChanged(Qt::Vertical, top, bottom);
        });
    }

    // The document, and its table with it, goes before the window's controls.
    QPointer<LineTable> m_table;
    // The header rows changed since the header last heard of it; -1: none.
    int m_headerTop = -1;
    // Has a meaning only while m_headerTop is not -1.
    int m_headerBottom = -1;
};

} // namespace

// The caption of the corner is read here once; a later change of the table's cell (0, 0) does not
// reach it.
LineGrid::LineGrid(LineTable& table, QWidget* parent)
    : QTableView(parent)
    , m_cornerText(table.data(table.index(0, 0)).toString())
{
    // The view does not take ownership of a model; the parent passed here does.
    setModel(new LineGridModel(table, this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keeps the user's selection a single rectangle, the shape that LineGridSelection can
    // describe.
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Columns are as narrow as their sample texts: a longer text is cut, not
    // shortened with an ellipsis.
    setTextElideMode(Qt::ElideNone);
    setWordWrap(false);
    // Tab goes on to the next control, the arrow keys move between cells.
    setTabKeyNavigation(false);

    QHeaderView* columns = horizontalHeader();
    // Presses on the headers are answered by eventFilter(), so the view's own selecting of whole
    // rows and columns is turned off.
    columns->setSectionsClickable(false);
    columns->setHighlightSections(false);
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setStretchLastSection(false);
    // Without this the style's larger minimum would widen the narrowest columns.
    columns->setMinimumSectionSize(1);
    columns->setFixedHeight(RowHeight);
    columns->setTextElideMode(Qt::ElideNone);
    // A name wider than its column shows its first characters ("太" of "太字").
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QHeaderView* rows = verticalHeader();
    rows->setSectionsClickable(false);
    rows->setHighlightSections(false);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(RowHeight);
    rows->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    rows->setTextElideMode(Qt::ElideNone);

    // A header receives its mouse events on its viewport, so the filter has to sit there and not
    // on the header itself.
    m_columnsViewport = columns->viewport();
    m_rowsViewport = rows->viewport();
    m_columnsViewport->installEventFilter(this);
    m_rowsViewport->installEventFilter(this);
    // QTableView offers no access to its corner button, so it is looked up among the children. The
    // code copes with finding none.
    m_corner = findChild<QAbstractButton*>();
    if (m_corner) {
        m_corner->installEventFilter(this);
        // Moves without a pressed button are needed to change the cursor over the border.
        m_corner->setMouseTracking(true);
    }
}

LineGridSelection LineGrid::gridSelection() const
{
    LineGridSelection s;
    const QModelIndex current = currentIndex();
    const QItemSelection ranges = selectionModel() ? selectionModel()->selection() : QItemSelection();
    if (!ranges.isEmpty()) {
        // Opposite extremes let the first range set all four edges: view columns 0 to 2 give left
        // = 1 and right = 3.
        s.left = s.top = std::numeric_limits<int>::max();
        s.right = s.bottom = -1;
        for (const QItemSelectionRange& range : ranges) {
            s.left = qMin(s.left, range.left() + 1);
            s.right = qMax(s.right, range.right() + 1);
            s.top = qMin(s.top, range.top() + 1);
            s.bottom = qMax(s.bottom, range.bottom() + 1);
        }
    } else if (current.isValid()) {
        // The current cell alone is the selection.
        s.left = s.right = current.column() + 1;
        s.top = s.bottom = current.row() + 1;
    } else {
        // Neither a selection nor a current cell: the result stays as constructed.
        return s;
    }
    if (current.isValid()) {
        s.currentColumn = current.column() + 1;
        s.currentRow = current.row() + 1;
    } else {
        // With no current cell, the top left cell of the selection stands in for it.
        s.currentColumn = s.left;
        s.currentRow = s.top;
    }
    return s;
}

// Takes positions in the table's numbering. It does not emit selectionChangedByUser(); that is
// left to the caller.
void LineGrid::setGridSelection(const LineGridSelection& s)
{
    QItemSelectionModel* model = selectionModel();
    if (s.isEmpty()) {
        model->clearSelection();
        return;
    }
    const QModelIndex current = this->model()->index(s.currentRow - 1, s.currentColumn - 1);
    // NoUpdate moves the current cell without touching the selection. The range is set separately
    // because the current cell need not be one of its corners.
    model->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    model->select(QItemSelection(this->model()->index(s.top - 1, s.left - 1),
                                 this->model()->index(s.bottom - 1, s.right - 1)),
                  QItemSelectionModel::ClearAndSelect);
    scrollTo(current);
}

// Takes a point in the grid's own coordinates and returns the column as x and the row as y, with 0
// for a header and (-1, -1) for a place without a cell.
QPoint LineGrid::cellAt(const QPoint& gridPos) const
{
    const QPoint none(-1, -1);
    const QRect area = viewport()->geometry();
    const QHeaderView* columns = horizontalHeader();
    const QHeaderView* rows = verticalHeader();
    const bool inColumnHeader = columns->geometry().contains(gridPos);
    const bool inRowHeader = rows->geometry().contains(gridPos);
    if (m_corner && m_corner->geometry().contains(gridPos))
        return QPoint(0, 0);
    if (inColumnHeader) {
        // The header wants a position relative to itself and allows for scrolling on its own. Past
        // the last column it answers -1.
        const int c = columns->logicalIndexAt(gridPos.x() - columns->x());
        return c < 0 ? none : QPoint(c + 1, 0);
    }
    if (inRowHeader) {
        const int r = rows->logicalIndexAt(gridPos.y() - rows->y());
        return r < 0 ? none : QPoint(0, r + 1);
    }
    if (area.contains(gridPos)) {
        // indexAt() counts from the viewport's corner, which lies below and to the right of the
        // headers.
        const QModelIndex index = indexAt(gridPos - area.topLeft());
        return index.isValid() ? QPoint(index.column() + 1, index.row() + 1) : none;
    }
    return none;
}

int LineGrid::gridColumnWidth(int column) const
{
    // Column 0 is the row header, so its width is that of the header widget and not of a section.
    return column == 0 ? verticalHeader()->width() : columnWidth(column - 1);
}

void LineGrid::setGridColumnWidth(int column, int width)
{
    // The lower limit of 1 matters when a drag goes beyond the left edge and the computed width
    // turns negative.
    if (column == 0)
        verticalHeader()->setFixedWidth(qMax(1, width));
    else
        setColumnWidth(column - 1, width);
}

int LineGrid::gridRowCount() const
{
    return model()->rowCount();
}

// Runs the action and emits at most one signal, however many steps the selection went through in
// between.
template <typename F> void LineGrid::reportingChange(F&& action)
{
    const LineGridSelection before = gridSelection();
    action();
    if (gridSelection() != before)
        Q_EMIT selectionChangedByUser();
}

bool LineGrid::pressHeaderCell(int column, int row)
{
    // SGlinefontMouseDown() decides what a press on this cell selects; without a result, focus and
    // selection stay as they are.
    const std::optional<LineGridSelection> selection = SGlinefontMouseDown(column, row, gridRowCount());
    if (!selection)
        return false;
    // Focus goes first: on gaining it the view may choose a current cell by itself, which the next
    // call then replaces.
    setFocus(Qt::MouseFocusReason);
    setGridSelection(*selection);
    // A header press always shows the row, changed or not.
    Q_EMIT selectionChangedByUser();
    return true;
}

int LineGrid::gripMargin() const
{
    // Header views use the same style value for their own borders, so the border of column 0 can
    // be gripped over the same distance.
    return style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, horizontalHeader());
}

// The border between column 0 and the first data column touches two widgets. With a margin of 4
// and a corner 50 wide, it is x >= 46 in the corner and x < 4 in the column header.
bool LineGrid::onFirstBorder(QWidget* watched, int x) const
{
    if (watched == m_corner)
        return x >= m_corner->width() - gripMargin();
    // The left edge of the first column's header, when it is scrolled in.
    const QHeaderView* columns = horizontalHeader();
    return watched == m_columnsViewport && columns->offset() == 0 && x < gripMargin();
}

// Returning true keeps the event from the corner or header; false lets them handle it in their
// usual way.
bool LineGrid::eventFilter(QObject* watched, QEvent* event)
{
    const bool corner = watched == m_corner;
    const bool header = watched == m_columnsViewport || watched == m_rowsViewport;
    if (!corner && !header)
        return QTableView::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);

    switch (event->type()) {
    case QEvent::Paint:
        if (corner) {
            // The corner shows its caption, as the header row's other cells do.
            QStylePainter painter(m_corner);
            QStyleOptionHeader option;
            option.initFrom(m_corner);
            option.rect = m_corner->rect();
            option.text = m_cornerText;
            option.textAlignment = Qt::AlignLeft | Qt::AlignVCenter;
            option.position = QStyleOptionHeader::OnlyOneSection;
            option.orientation = Qt::Horizontal;
            option.state |= QStyle::State_Raised;
            painter.setFont(font());
            painter.drawControl(QStyle::CE_Header, option);
            // Ends the event here, or the button would paint itself over the caption.
            return true;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Other buttons are kept from the corner but passed on to the headers.
        if (mouse->button() != Qt::LeftButton)
            return corner;
        const QPoint pos = mouse->position().toPoint();
        // Tested before the section borders, because the left edge of the first section would
        // otherwise fall to the header.
        if (onFirstBorder(widget, pos.x())) {
            // Kept in global coordinates, as the widgets move and change size while column 0 is
            // being dragged.
            m_resizeStartX = widget->mapToGlobal(pos).x();
            m_resizeStartWidth = verticalHeader()->width();
            return true;
        }
        // The header's own borders resize its columns.
        const QHeaderView* columns = horizontalHeader();
        if (widget == m_columnsViewport) {
            const int c = columns->logicalIndexAt(pos.x());
            if (c >= 0) {
                // For a section at 100 that is 50 wide, with a margin of 4, presses below 104 or
                // above 146 go to the header, which resizes the column.
                const int start = columns->sectionViewportPosition(c);
                if (pos.x() < start + gripMargin()
                    || pos.x() > start + columns->sectionSize(c) - gripMargin())
                    return false;
            }
        }
        // The position is relative to the header's viewport or the corner, while cellAt() expects
        // the grid's coordinates.
        const QPoint cell = cellAt(widget->mapTo(this, pos));
        pressHeaderCell(cell.x(), cell.y());
        // The corner's own click would select everything without the current cell.
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A value of 0 or more marks a drag in progress. Started at 500 with a width of 60, a
        // pointer now at 480 gives 60 + 480 - 500 = 40.
        if (m_resizeStartX >= 0) {
            setGridColumnWidth(0, m_resizeStartWidth + widget->mapToGlobal(pos).x() - m_resizeStartX);
            return true;
        }
        if (corner) {
            if (onFirstBorder(widget, pos.x()))
                m_corner->setCursor(Qt::SplitHCursor);
            else
                m_corner->unsetCursor();
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (m_resizeStartX >= 0) {
            // Ends the drag; from here on moves no longer change the width.
            m_resizeStartX = -1;
            return true;
        }
        // The corner button never saw the press, so it does not get the release either. A header
        // does, to finish a resize of its own.
        return corner;
    default:
        break;
    }
    return QTableView::eventFilter(watched, event);
}

void LineGrid::mousePressEvent(QMouseEvent* event)
{
    reportingChange([&] { QTableView::mousePressEvent(event); });
    // Remembered after the press was reported, so that the release reports only what a drag added.
    // A plain click therefore gives one signal at most.
    m_pressSelection = gridSelection();
}

void LineGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // A drag reports its selection when the button is released.
    QTableView::mouseReleaseEvent(event);
    if (gridSelection() != m_pressSelection)
        Q_EMIT selectionChangedByUser();
}

void LineGrid::keyPressEvent(QKeyEvent* event)
{
    // Keys report at once, and a key that leaves selection and current cell as they were, such as
    // an arrow at the edge, reports nothing.
    reportingChange([&] { QTableView::keyPressEvent(event); });
}
