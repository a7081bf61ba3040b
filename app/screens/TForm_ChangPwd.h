#pragma once

#include "components/TForm_Root.h"

class LabeledEdit;
class QPushButton;

// The logged-in user changes the own password after giving the old one.
class TForm_ChangPwd : public TForm_Root
{
    Q_OBJECT
public:
    explicit TForm_ChangPwd(DbConnection &connection, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void BitBtn_ModifyClick();

    LabeledEdit *LabeledEdit_userID;
    LabeledEdit *LabeledEdit_OldPwd;
    LabeledEdit *LabeledEdit_NewPwd;
    LabeledEdit *LabeledEdit_NewPwdConfirm;
    QPushButton *BitBtn_Modify;
    QPushButton *BitBtn_Cancel;
};
