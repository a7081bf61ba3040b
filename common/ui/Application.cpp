/*
 * Holds the program-wide termination flag, set together with quitting the event loop. It also runs
 * user actions so that an escaping error becomes an error box.
 */
#include "Application.h"

#include "MsgBox.h"
#include "db/DbError.h"

#include <QCoreApplication>

namespace {
bool g_terminationRequested = false;
} // namespace

namespace Application {

QString Title()
{
    return QCoreApplication::translate("Application", "沐垣  销售系统");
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
