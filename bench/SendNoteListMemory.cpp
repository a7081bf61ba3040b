// Opens the delivery-note screen as the user named by the only argument, lists every note that user
// may see and prints "<peak resident KiB> <resident KiB> <rows listed>" as the kernel counts this
// process (VmHWM and VmRSS). The database is the one the settings name: the benchmark that starts this
// program passes its own settings folder down in the environment. It does nothing else, so that what
// it reports is the program's memory with that list open.

#include "db/DbConnection.h"
#include "db/DbError.h"
#include "notes/SendNoteListModel.h"
#include "screens/TForm_SendNote.h"
#include "settings/StoredConnection.h"
#include "settings/TAppReg.h"
#include "settings/TEnviron.h"
#include "ui/MsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <cstdio>

namespace {

// A "Vm…:   1234 kB" line of /proc/self/status, in KiB; -1 when missing.
long statusKiB(const QByteArray &status, const QByteArray &field)
{
    for (const QByteArray &line : status.split('\n'))
        if (line.startsWith(QByteArray(field + ':')))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("VoraQuarrow"));
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s USER\n", argv[0]);
        return 2;
    }
    std::unique_ptr<DbConnection> db;
    try {
        TAppReg settings;
        settings.OpenKey(TAppReg::AppRegPath());
        db = DbConnection::open(StoredConnection::fromSettings(settings), DbCatalog::Application);
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    TEnviron().SetUser(QString::fromLocal8Bit(argv[1]));
    MsgBox::Recorder boxes;
    TForm_SendNote form(*db, [](const QString &) {});
    form.show();
    form.findChild<QAbstractButton *>(QStringLiteral("FlatSpeedButton1"))->click(); // the list unfolded
    form.findChild<QAbstractButton *>(QStringLiteral("BitBtn2"))->click();
    QCoreApplication::processEvents(); // and painted
    if (!boxes.shown().isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(boxes.last().text));
        return 1;
    }
    QFile file(QStringLiteral("/proc/self/status"));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray status = file.readAll();
    std::printf("%ld %ld %d\n", statusKiB(status, "VmHWM"), statusKiB(status, "VmRSS"),
                form.listModel()->rowCount());
    return 0;
}
