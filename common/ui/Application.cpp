#include "Application.h"

#include "MsgBox.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {
bool g_terminationRequested = false;
} // namespace

namespace Application {

QString Title()
{
    return QCoreApplication::translate("Application", "沐垣  销售系统");
}

bool LoadQtTranslation()
{
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    auto loaded = std::make_unique<QTranslator>(qApp);
    if (!loaded->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    translator = loaded.release();
    QCoreApplication::installTranslator(translator);
    return true;
}

void RequestTermination()
{
    g_terminationRequested = true;
    QCoreApplication::quit();
}

bool TerminationRequested()
{
    return g_terminationRequested;
}

void ResetTermination()
{
    g_terminationRequested = false;
}

void Guarded(QWidget *parent, const std::function<void()> &action)
{
    try {
        action();
    } catch (const DbError &e) {
        MsgBox::error(parent, e.message(), Title());
    } catch (const std::exception &e) {
        MsgBox::error(parent, QString::fromLocal8Bit(e.what()), Title());
    }
}

} // namespace Application
