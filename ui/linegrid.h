#pragma once

#include "commands/linepanel.h"

#include <QTableView>

class LineTable;
class QAbstractButton;

// The grid SGlinefont: the line table with its row 0 and column 0 as the
// fixed header cells (the corner "<全選択>", the column names, each line's
// text), which stay in place while the cells scroll. Cells are selected in
// ranges by dragging; a press on a header cell selects by the core's rule;
// column borders in the header row are dragged to resize, column 0's too.
// Columns and rows here are the table's: column 0 is the row header column.
class LineGrid : public QTableView
{
    Q_OBJECT
public:
    explicit LineGrid(LineTable& table, QWidget* parent = nullptr);

    // The selection's rectangle and current cell; empty without data cells.
    LineGridSelection gridSelection() const;
    void setGridSelection(const LineGridSelection& selection);
    // The table cell (column, row) at a point of the grid, or (-1, -1).
    QPoint cellAt(const QPoint& gridPos) const;
    int gridColumnWidth(int column) const;
    void setGridColumnWidth(int column, int width);
    int gridRowCount() const;

Q_SIGNALS:
    // The user changed the selection or the current cell, by mouse or keyboard.
    void selectionChangedByUser();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Runs a user's action and reports when it changed the selection.
    template <typename F> void reportingChange(F&& action);
    // A press on a header cell; true when it selected.
    bool pressHeaderCell(int column, int row);
    // Whether x in the horizontal header lies on the border between column 0
    // and column 1, which the header itself does not resize.
    bool onFirstBorder(QWidget* watched, int x) const;
    int gripMargin() const;

    // The corner's caption, "<全選択>".
    QString m_cornerText;
    QAbstractButton* m_corner = nullptr;
    // The headers' viewports, compared as given (while the grid goes they are
    // no longer what they were).
    QWidget* m_columnsViewport = nullptr;
    QWidget* m_rowsViewport = nullptr;
    // Dragging column 0's border: the pointer's start and the width then.
    int m_resizeStartX = -1;
    int m_resizeStartWidth = 0;
    // The selection a press left, which a drag may change until the release.
    LineGridSelection m_pressSelection;
};
