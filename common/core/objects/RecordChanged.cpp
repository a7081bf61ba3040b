/*
 * Builds the refusal with its translated message for the user.
 */
#include "RecordChanged.h"

#include <QCoreApplication>

RecordChanged::RecordChanged()
    : DbError(QCoreApplication::translate("RecordChanged", "该记录已被其他用户修改，请重新查找后再修改。"))
{
}
