#include "PrintEntry.h"
#include "TForm_PrtReward.h"

#include <QString>
#include <QStringList>
#include <QWidget>

// Prints a payment request over the listed delivery notes; the list and the author's ID belong to the
// caller and are only read.
extern "C" __attribute__((visibility("default"))) void
PrtDllEntry(QWidget *appWindow, const QStringList *noteNumbers, const QString *authorId)
{
    PrintEntry::run(appWindow, [&](DbConnection &connection) {
        auto form = std::make_unique<TForm_PrtReward>(connection);
        if (noteNumbers)
            form->NoteNums = *noteNumbers;
        if (authorId)
            form->AuthorID = *authorId;
        return form;
    });
}
