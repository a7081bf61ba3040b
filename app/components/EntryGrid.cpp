/*
 * A QTableWidget of text cells edited in place, sized for a fixed number of entry rows 18 pixels
 * high. Tab and Shift+Tab go from cell to cell, but at the last or first cell focusNextPrevChild
 * and closeEditor both consult atEdge and pass focus on to the next widget instead. Text moves in
 * and out as lists of row strings through cells() and setCells(), which go through cell() and
 * setCell(), so a cell without an item reads as empty and gets one when written. setRowsFor never
 * lets the count fall below m_entryRows, and sizeHint reserves room for exactly that many rows.
 */
#include "EntryGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalBlocker>

namespace {
// Serves as the rows' fixed height and in sizeHint, so the hinted height fits m_entryRows rows
// exactly.
constexpr int kRowHeight = 18;
}

EntryGrid::EntryGrid(const QString &objectName, int entryRows, QWidget *parent)
    : QTableWidget(entryRows, 0, parent), m_entryRows(entryRows)
{
    setObjectName(objectName);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(kRowHeight);
    verticalHeader()->setDefaultSectionSize(kRowHeight);
    verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(true);
    setWordWrap(false);
}

bool EntryGrid::atEdge(bool forward) const
{
    // Without a current cell neither edge is reached, and Tab keeps the table's own handling.
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return false;
    return forward ? current.row() == rowCount() - 1 && current.column() == columnCount() - 1
                   : current.row() == 0 && current.column() == 0;
}

bool EntryGrid::focusNextPrevChild(bool next)
{
    // QWidget's version skips the table's cell-to-cell movement and moves along the window's focus
    // chain.
    if (atEdge(next))
        return QWidget::focusNextPrevChild(next);
    return QTableWidget::focusNextPrevChild(next);
}

void EntryGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool forward = hint == QAbstractItemDelegate::EditNextItem;
    // The editor of the last cell closes with NoHint so that no editor opens in another cell;
    // focus then leaves the grid.
    if ((forward || hint == QAbstractItemDelegate::EditPreviousItem) && atEdge(forward)) {
        QTableWidget::closeEditor(editor, QAbstractItemDelegate::NoHint);
        QWidget::focusNextPrevChild(forward);
        return;
    }
    QTableWidget::closeEditor(editor, hint);
}

void EntryGrid::setColumns(const QStringList &titles, const QList<int> &widths)
{
    setColumnCount(int(widths.size()));
    setHorizontalHeaderLabels(titles);
    for (int column = 0; column < widths.size(); ++column)
        setColumnWidth(column, widths[column]);
}

void EntryGrid::setRowsFor(int rowCount)
{
    // With 5 entry rows, setRowsFor(3) shows 5 rows and setRowsFor(8) shows 8.
    setRowCount(qMax(rowCount, m_entryRows));
}

QString EntryGrid::cell(int row, int column) const
{
    const QTableWidgetItem *it = item(row, column);
    return it ? it->text() : QString();
}

void EntryGrid::setCell(int row, int column, const QString &text)
{
    // An existing item is reused, so only its text changes.
    if (QTableWidgetItem *it = item(row, column))
        it->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

QList<QStringList> EntryGrid::cells() const
{
    QList<QStringList> rows;
    for (int row = 0; row < rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < columnCount(); ++column)
            texts.append(cell(row, column));
        rows.append(texts);
    }
    return rows;
}

// One repaint for the whole grid rather than one notice per cell.
void EntryGrid::setCells(const QList<QStringList> &rows)
{
    setRowsFor(int(rows.size()));
    {
        // Blocking the model's signals keeps the view from hearing of each cell, which is why the
        // viewport is updated afterwards.
        const QSignalBlocker quiet(model());
        for (int row = 0; row < rowCount(); ++row) {
            for (int column = 0; column < columnCount(); ++column) {
                // Rows past the list and columns past a short row are cleared: with 5 rows shown
                // and 2 given, rows 2 to 4 become empty.
                const bool given = row < rows.size() && column < rows[row].size();
                setCell(row, column, given ? rows[row][column] : QString());
            }
        }
    }
    viewport()->update();
}

// A button pressed by its mnemonic leaves the cell editor open with the typed text not yet in the cell.
void EntryGrid::commitTypedCell()
{
    // Only an open editor holds text not yet in its cell.
    if (state() != QAbstractItemView::EditingState)
        return;
    QWidget *editor = QApplication::focusWidget();
    // The focus widget counts as the editor only inside the grid and not the grid itself;
    // commitData writes its text into the cell and leaves it open.
    if (editor && isAncestorOf(editor) && editor != this)
        commitData(editor);
}

QSize EntryGrid::sizeHint() const
{
    int width = 2 * frameWidth();
    for (int column = 0; column < columnCount(); ++column)
        width += columnWidth(column);
    // Extra rows from setRowsFor are not counted; they scroll.
    const int height = 2 * frameWidth() + horizontalHeader()->sizeHint().height() + m_entryRows * kRowHeight;
    return {width, height};
}
