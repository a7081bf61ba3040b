#pragma once

#include <QString>

// The two process environment variables through which the login tells every window who is logged in
// and where the settings are.
class TEnviron
{
public:
    QString GetUser() const;
    void SetUser(const QString &id);
    QString GetAppReg() const;
    void SetAppReg(const QString &path);
};
