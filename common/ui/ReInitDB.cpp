/*
 * Asks before reinitialising, then overwrites the stored password with a fixed value, tells the
 * user the program will exit, and requests termination.
 */
#include "ReInitDB.h"

#include "settings/TAppReg.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"

#include <QCoreApplication>

namespace {
// No usable password: only lower-case letters and digits, and never written by the initialisation.
const char kSpoiledPassword[] = "x7u0x0u8t1t6k7w5";
} // namespace

bool ReInitDB(QWidget *parent, TAppReg &settings)
{
    const auto answer = MsgBox::show(
        parent,
        QCoreApplication::translate("ReInitDB", "您需要重新初始化数据库吗？建议您先将数据导出保存。"),
        QCoreApplication::translate("ReInitDB", "警告"), QMessageBox::Warning,
        QMessageBox::Ok | QMessageBox::Cancel);
    if (answer != QMessageBox::Ok)
        return false;
    settings.setSaPwd(QString::fromLatin1(kSpoiledPassword));
    MsgBox::information(
        parent,
        QCoreApplication::translate(
            "ReInitDB", "系统已更改数据连接设置，重新启动本系统将进入数据库初始化窗口；系统即将退出。"),
        QCoreApplication::translate("ReInitDB", "提示"));
    // The flag is set before true is returned, so a caller can learn from TerminationRequested
    // that the program is ending.
    Application::RequestTermination();
    return true;
}
