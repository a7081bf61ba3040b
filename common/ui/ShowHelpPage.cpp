#include "ShowHelpPage.h"

#include <QCoreApplication>
#include <QPointer>
#include <QResource>
#include <QTextBrowser>
#include <QUrl>

namespace {

QString &helpFile()
{
    static QString file;
    return file;
}

const QString kHelpRoot = QStringLiteral("/VoraQuarrowHelp");

// The help file is registered once per file; pages are then read from the resource tree.
void registerHelpFile()
{
    static QString registered;
    if (registered == HelpFile())
        return;
    if (!registered.isEmpty())
        QResource::unregisterResource(registered, kHelpRoot);
    QResource::registerResource(HelpFile(), kHelpRoot);
    registered = HelpFile();
}

} // namespace

void SetHelpFile(const QString &path)
{
    helpFile() = path;
}

QString HelpFile()
{
    if (helpFile().isEmpty())
        helpFile() = QCoreApplication::applicationDirPath() + QStringLiteral("/VoraQuarrow.rcc");
    return helpFile();
}

QWidget *ShowHelpPage(const QString &page)
{
    static QPointer<QTextBrowser> window;
    registerHelpFile();
    if (!window) {
        window = new QTextBrowser;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(QCoreApplication::translate("ShowHelpPage", "帮助"));
        window->setOpenLinks(true);
        window->resize(640, 520);
    }
    window->setSource(QUrl(QStringLiteral("qrc:") + kHelpRoot + QLatin1Char('/') + page));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
