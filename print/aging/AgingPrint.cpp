/*
 * Opens the aging report through PrintEntry::run, giving it a factory that builds the form on the
 * supplied connection with the user and date set.
 */
#include "AgingPrint.h"

#include "PrintEntry.h"
#include "TForm_AgingRpt.h"

void AgingPrint::preview(QWidget *parent, const QString &userId, const QDate &asOf)
{
    PrintEntry::run(parent, [&userId, &asOf](DbConnection &connection) {
        auto form = std::make_unique<TForm_AgingRpt>(connection);
        form->UserId = userId;
        form->AsOf = asOf;
        return form;
    });
}
