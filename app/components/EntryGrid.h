#pragma once

#include <QStringList>
#include <QTableWidget>

// A grid of text cells edited in place, with titles and a fixed number of entry rows. The text of a
// cell still being typed counts: commitTypedCell() takes it into the cell, so a button that reads the
// grid sees what the user sees.
class EntryGrid : public QTableWidget
{
    Q_OBJECT
public:
    EntryGrid(const QString &objectName, int entryRows, QWidget *parent);

    // Titles and widths in pixels, one per column.
    void setColumns(const QStringList &titles, const QList<int> &widths);

    int entryRows() const { return m_entryRows; }
    // Shows at least rowCount rows: the usual entry rows, or more when a stored record has more rows.
    void setRowsFor(int rowCount);

    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString &text);
    // Every cell's text, row by row.
    QList<QStringList> cells() const;
    // Shows exactly these rows (at least the usual number, the others empty).
    void setCells(const QList<QStringList> &rows);

    void commitTypedCell();

    QSize sizeHint() const override;

protected:
    // Tab leaves the grid after its last cell and Shift+Tab before its first, whether a cell is being
    // typed or not: the cells do not wrap round, so the keyboard reaches the controls after the grid.
    bool focusNextPrevChild(bool next) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    bool atEdge(bool forward) const;

    int m_entryRows;
};
