#include "ShowHelpPage.h"

#include "settings/InterfaceLanguage.h"
#include "util/InstallPaths.h"

#include <QApplication>
#include <QFile>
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

// With an English interface "html/x.htm" is shown from "html/en/x.htm", while that page exists.
QString localisedPage(const QString &page)
{
    const QLatin1String folder("html/");
    if (!InterfaceLanguage::englishInterface() || !page.startsWith(folder))
        return page;
    const QString english = folder + QStringLiteral("en/") + page.mid(folder.size());
    const QString file = english.section(QLatin1Char('#'), 0, 0);
    return QFile::exists(QLatin1Char(':') + kHelpRoot + QLatin1Char('/') + file) ? english : page;
}

} // namespace

void SetHelpFile(const QString &path)
{
    helpFile() = path;
}

QString HelpFile()
{
    if (helpFile().isEmpty())
        helpFile() = InstallPaths::dataFile(QStringLiteral("VoraQuarrow.rcc"));
    return helpFile();
}

QWidget *ShowHelpPage(const QString &page)
{
    // Closing only hides the window, for the next page. It is destroyed with the dialog it may belong to;
    // the pointer then turns null and a new window is made.
    static QPointer<QTextBrowser> window;
    registerHelpFile();
    // While a modal dialog runs, every other window is blocked: the help window then belongs to that
    // dialog, as a window of its own, and takes input. Otherwise it stands alone.
    QWidget *owner = QApplication::activeModalWidget();
    if (window && window->parentWidget() != owner)
        window->setParent(owner, window->windowFlags());
    if (!window) {
        window = new QTextBrowser(owner);
        window->setWindowFlags(Qt::Window);
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(QCoreApplication::translate("ShowHelpPage", "帮助"));
        window->setOpenLinks(true);
        window->resize(640, 520);
    }
    window->setSource(QUrl(QStringLiteral("qrc:") + kHelpRoot + QLatin1Char('/') + localisedPage(page)));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
