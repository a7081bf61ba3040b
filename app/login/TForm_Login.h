/*
 * Declares the login dialog, which owns its user object, holds the environment it fills on success
 * and counts refused attempts for as long as the dialog exists.
 */
#pragma once

#include "settings/TEnviron.h"

#include <QDialog>
#include <memory>

class DbConnection;
class LabeledEdit;
class QPushButton;
class QToolButton;
class TObj_User;

// The login dialog. The fourth refused login ends it as cancelled.
class TForm_Login : public QDialog
{
    Q_OBJECT
public:
    explicit TForm_Login(DbConnection &connection, QWidget *parent = nullptr);
    ~TForm_Login() override;

    bool Execute();

private:
    void XP_Button_LoginClick();
    void XP_Button_CancleClick();
    void FlatSpeedButton_HelpClick();

    LabeledEdit *LabeledEdit_userID;
    LabeledEdit *LabeledEdit_userPwd;
    QPushButton *XP_Button_Login;
    QPushButton *XP_Button_Cancle;
    QToolButton *FlatSpeedButton_Help;
    std::unique_ptr<TObj_User> m_user;
    TEnviron m_environ;
    int m_failures = 0;
};
