#include "PrintEntry.h"
#include "TForm_Haulslip.h"

#include <QWidget>

// Prints one delivery note; the number is UTF-8 and belongs to the caller.
extern "C" __attribute__((visibility("default"))) void PrtDllEntry(QWidget *appWindow,
                                                                   const char *noteNumber)
{
    const QString number = QString::fromUtf8(noteNumber);
    PrintEntry::run(appWindow, [&number](DbConnection &connection) {
        auto form = std::make_unique<TForm_Haulslip>(connection);
        form->NoteNum = number;
        return form;
    });
}
