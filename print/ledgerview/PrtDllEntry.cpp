/*
 * Exports a C entry point that hands PrintEntry a factory. On the connection PrintEntry supplies,
 * the factory builds the trade statistics form and sets its year and month.
 */
#include "PrintEntry.h"
#include "TForm_TradeStat.h"

#include <QWidget>

// Prints the trade statistics of one month.
extern "C" __attribute__((visibility("default"))) void PrtDllEntry(QWidget *appWindow, qint32 year,
                                                                   qint32 month)
{
    PrintEntry::run(appWindow, [year, month](DbConnection &connection) {
        auto form = std::make_unique<TForm_TradeStat>(connection);
        form->Year = year;
        form->Month = month;
        return form;
    });
}
