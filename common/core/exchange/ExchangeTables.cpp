/*
 * Builds the fixed descriptions of the seven tables, each pairing a database table with its
 * exchange-file table and listing the columns with kind, character width and whether a null is
 * refused. all() builds the list once and hands every caller the same list; firstImportedColumn()
 * and columnList() turn one description into the range of columns an import copies and the
 * comma-separated names for a statement.
 */
#include "ExchangeTables.h"

#include "db/ColumnWidths.h"

namespace {

// A text column is limited to `width` characters; `required` makes a null refused.
ExchangeColumn text(const char *name, int width, bool required = false)
{
    return {QString::fromUtf8(name), ColumnKind::Text, width, required};
}

// Width stays 0 because only text columns are limited by characters.
ExchangeColumn typed(const char *name, ColumnKind kind, bool required = false)
{
    return {QString::fromUtf8(name), kind, 0, required};
}

// Mirrors the creation scripts; widths count characters.
QList<ExchangeTable> definitions()
{
    namespace W = ColumnWidths;
    // Derives the file table from the database name, so "users" becomes "dbo_users".
    const auto table = [](const char *name, QList<ExchangeColumn> columns) {
        const QString databaseTable = QString::fromUtf8(name);
        return ExchangeTable{QStringLiteral("dbo_") + databaseTable, databaseTable, std::move(columns)};
    };
    // The order is the copy order, with referenced tables first. FactoryInfo is written out
    // because its file table "dbo_factoryInfo" differs in case from what the lambda would make,
    // and its column names differ from the width constants' names.
    return {
        table("users", {text("userID", W::users::userID, true), typed("userPwd", ColumnKind::Password, true),
                        typed("admin", ColumnKind::Flag, true), text("userName", W::users::userName)}),
        table("cust",
              {text("CustID", W::cust::CustID, true), text("CustName", W::cust::CustName),
               text("userID", W::users::userID), text("Address", W::cust::Address),
               text("phone", W::cust::phone), text("fax", W::cust::fax), text("email", W::cust::email),
               text("postnumber", W::cust::postnumber), text("contactor", W::cust::contactor),
               text("memo", W::cust::memo), text("WWW", W::cust::WWW)}),
        {QStringLiteral("dbo_factoryInfo"),
         QStringLiteral("FactoryInfo"),
         {text("工厂名称", W::FactoryInfo::FactoryName), text("地址", W::FactoryInfo::Address),
          text("电话", W::FactoryInfo::Phone), text("传真", W::FactoryInfo::Fax)}},
        table("SignGlbl", {text("SignName", 50, true), typed("SignValue", ColumnKind::Integer, true)}),
        table("SendNoteHeads",
              {text("送货单号", 20, true), text("数量单位", W::SendNoteHeads::CountUnit),
               text("重量单位", W::SendNoteHeads::WeightUnit), text("计价单位", 10),
               text("货币", W::SendNoteHeads::HuoBi), text("用户ID", W::SendNoteHeads::UserID),
               typed("货款已收", ColumnKind::Flag, true), text("说明", W::SendNoteHeads::Memo),
               typed("日期", ColumnKind::DateTime, true), text("客户编号", W::SendNoteHeads::CustID),
               text("送货人", W::SendNoteHeads::Sendor)}),
        table("SendNoteItems",
              {typed("id", ColumnKind::Identity), text("送货单号", 20),
               text("订单号码", W::SendNoteItems::OrderNum), text("货品名称", W::SendNoteItems::HuoPinName),
               text("规格", W::SendNoteItems::GuiGe), typed("数量", ColumnKind::Integer),
               typed("重量", ColumnKind::Real), typed("单价", ColumnKind::Real),
               typed("件数", ColumnKind::Integer), text("备注", W::SendNoteItems::Memo)}),
        table("SendNoteFee", {typed("id", ColumnKind::Identity), text("送货单号", 20),
                              text("费用说明", W::SendNoteFee::FeeMemo), typed("金额", ColumnKind::Real)}),
    };
}

} // namespace

// Gives 1 for SendNoteItems and SendNoteFee, so their `id` is skipped and the database assigns it;
// 0 for the other five tables.
int ExchangeTable::firstImportedColumn() const
{
    return ExchangeTables::HasIdentityID(databaseTable) ? 1 : 0;
}

// Starting at or beyond the column count gives an empty string; SendNoteFee from 1 gives "送货单号,
// 费用说明, 金额".
QString ExchangeTable::columnList(int first) const
{
    QStringList names;
    for (int column = first; column < columns.size(); ++column)
        names.append(columns.at(column).name);
    return names.join(QStringLiteral(", "));
}

const QList<ExchangeTable> &ExchangeTables::all()
{
    // A function-local static is built once, on first call, and lives until the program ends, so
    // the returned reference never dangles.
    static const QList<ExchangeTable> tables = definitions();
    return tables;
}

bool ExchangeTables::HasIdentityID(const QString &databaseTable)
{
    // Compared without case, so "sendnoteitems" counts as well.
    return databaseTable.compare(QStringLiteral("SendNoteItems"), Qt::CaseInsensitive) == 0 ||
           databaseTable.compare(QStringLiteral("SendNoteFee"), Qt::CaseInsensitive) == 0;
}
