/*
 * Declares the user-account screen, whose grid row drives the edits, whose buttons add, change or
 * delete from them, and whose list loads on the first show.
 */
#pragma once

#include "components/TForm_Root.h"

class LabeledEdit;
class QCheckBox;
class QPushButton;
class TDBGridAuto;

// The user accounts: add, change and delete (the administrator account is never deleted).
class TForm_UserAdm : public TForm_Root
{
    Q_OBJECT
public:
    explicit TForm_UserAdm(DbConnection &connection, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BitBtn_FreshClick();
    void ADOQuery1AfterScroll();
    void addNewClick();
    void modifyClick();
    void deleteClick();

    DbConnection &m_connection;
    TDBGridAuto *userGrid;
    QPushButton *BitBtn_Fresh;
    LabeledEdit *LabeledEdit_userID;
    LabeledEdit *LabeledEdit_userName;
    LabeledEdit *LabeledEdit_userPwd;
    QCheckBox *CheckBox_Admin;
    QPushButton *addNewButton;
    QPushButton *modifyButton;
    QPushButton *deleteButton;
    // Set on the first show so that the list loads once; later shows leave the grid as it is.
    bool m_shown = false;
};
