/*
 * Reads and writes the VoraUser and VoraAppReg variables of the process environment as UTF-8 text;
 * an unset variable reads as an empty string.
 */
#include "TEnviron.h"

#include <QtGlobal>

namespace {
const char kUser[] = "VoraUser";
const char kAppReg[] = "VoraAppReg";
} // namespace

QString TEnviron::GetUser() const
{
    return qEnvironmentVariable(kUser);
}

void TEnviron::SetUser(const QString &id)
{
    qputenv(kUser, id.toUtf8());
}

QString TEnviron::GetAppReg() const
{
    return qEnvironmentVariable(kAppReg);
}

void TEnviron::SetAppReg(const QString &path)
{
    qputenv(kAppReg, path.toUtf8());
}
