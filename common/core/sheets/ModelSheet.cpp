/*
 * Copies a model's rows into one section. The header comes from each Column's title, or from the
 * model's horizontal header when the title is empty. Then every row gives one cell per Column, in
 * the order of the list.
 */
#include "ModelSheet.h"

#include "SheetWriter.h"

#include <QAbstractItemModel>
#include <QCoreApplication>

namespace ModelSheet {

void write(SheetWriter &sheet, const QString &name, const QAbstractItemModel &model,
           const QList<Column> &columns)
{
    QList<SheetColumn> header;
    for (const Column &column : columns)
        header.append({column.title.isEmpty()
                           ? model.headerData(column.column, Qt::Horizontal, Qt::DisplayRole).toString()
                           : column.title,
                       column.kind});
    sheet.beginSection(name, header);

    // The two check-box words are looked up once, not once per row.
    const QString yes = QCoreApplication::translate("ModelSheet", "是");
    const QString no = QCoreApplication::translate("ModelSheet", "否");
    QVariantList cells;
    for (int row = 0; row < model.rowCount(); ++row) {
        cells.clear();
        for (const Column &column : columns) {
            const QModelIndex index = model.index(row, column.column);
            if (column.role == Qt::CheckStateRole) {
                const QVariant state = model.data(index, Qt::CheckStateRole);
                // A cell with no check state stays empty. Any state other than Checked, including
                // partly checked, is written as 否.
                cells.append(state.isNull() ? QVariant() : state.toInt() == Qt::Checked ? yes : no);
                continue;
            }
            const QVariant edited = model.data(index, Qt::EditRole);
            // The edit role wins when it is valid, so a grid that shows formatted text still hands
            // the number to an Amount column.
            cells.append(edited.isValid() ? edited : model.data(index, Qt::DisplayRole));
        }
        sheet.writeRow(cells);
    }
}

} // namespace ModelSheet
