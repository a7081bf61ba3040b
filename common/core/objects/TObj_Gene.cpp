/*
 * Runs each of the four operations through guarded. guarded turns any thrown error into a failure
 * report and a false result, and records whether the refusal was a RecordChanged.
 */
#include "TObj_Gene.h"

#include "RecordChanged.h"
#include "util/FailureHandler.h"

#include <QCoreApplication>

bool TObj_Gene::guarded(void (TObj_Gene::*operation)())
{
    QString message;
    // The flag is reset on every call, so refusedAsChanged always describes the latest operation
    // only.
    m_refusedAsChanged = false;
    try {
        (this->*operation)();
        return true;
    } catch (const RecordChanged &e) {
        m_refusedAsChanged = true;
        message = e.message();
    } catch (const DbError &e) {
        message = e.message();
    } catch (const std::exception &e) {
        message = QString::fromLocal8Bit(e.what());
    }
    FailureHandler::current().operationFailed(
        QCoreApplication::translate("TObj_Gene", "操作发生错误，错误内容为：") + message,
        QCoreApplication::translate("TObj_Gene", "有错误发生 :("));
    return false;
}

bool TObj_Gene::Open()
{
    return guarded(&TObj_Gene::DoOpen);
}

bool TObj_Gene::Modify()
{
    return guarded(&TObj_Gene::DoModify);
}

bool TObj_Gene::Delete()
{
    return guarded(&TObj_Gene::DoDelete);
}

bool TObj_Gene::AddNew()
{
    return guarded(&TObj_Gene::DoAddNew);
}
