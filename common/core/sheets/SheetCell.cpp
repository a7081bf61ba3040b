/*
 * Turns a raw value into a typed cell for both writers. A null value gives Empty. A number or date
 * column tries its conversion first, and any value that fails falls back to its text.
 */
#include "SheetCell.h"

#include <cmath>

namespace {

// The embedded engine hands dates over as their stored text.
QDateTime dateOf(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    default:
        // Any other value is parsed as ISO 8601 text. Text that does not parse gives an invalid
        // date, and the cell then falls back to text.
        return QDateTime::fromString(value.toString(), Qt::ISODate);
    }
}

} // namespace

SheetCell SheetCell::of(const QVariant &value, SheetCellKind kind)
{
    SheetCell cell;
    if (value.isNull())
        return cell;
    switch (kind) {
    case SheetCellKind::Amount:
    case SheetCellKind::Number: {
        bool ok = false;
        cell.number = value.toDouble(&ok);
        // NaN and infinity are not written as numbers; they take the text path below.
        if (ok && std::isfinite(cell.number)) {
            cell.type = Type::Number;
            return cell;
        }
        break;
    }
    case SheetCellKind::Date:
        cell.date = dateOf(value);
        if (cell.date.isValid()) {
            cell.type = Type::Date;
            return cell;
        }
        break;
    case SheetCellKind::Text:
        break;
    }
    cell.text = value.toString();
    // A value whose text is empty, such as an empty string, still gives an empty cell.
    cell.type = cell.text.isEmpty() ? Type::Empty : Type::Text;
    return cell;
}
