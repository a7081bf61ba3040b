#pragma once

#include "components/TForm_Root.h"

#include <memory>

class LabeledEdit;
class QLabel;
class QPushButton;
class TDBGridAuto;
class TObj_Cust;

// The customers the current user may see (all of them for an administrator); adds customers and
// changes or deletes the user's own ones.
class TForm_CustAdm : public TForm_Root
{
    Q_OBJECT
public:
    explicit TForm_CustAdm(DbConnection &connection, QWidget *parent = nullptr);
    ~TForm_CustAdm() override;

    // Shows the screen and reads the list afresh.
    void ShowAndRefresh();

private:
    void BitBtn_FreshClick();
    bool editsAcceptable();
    void addNewClick();
    void BitBtn_ModifyClick();
    void BitBtn_DelClick();
    void ADOQuery1AfterScroll();
    void fillObjectFromEdits();

    DbConnection &m_connection;
    TDBGridAuto *custGrid;
    LabeledEdit *LabeledEdit_custID;
    LabeledEdit *LabeledEdit_custName;
    LabeledEdit *LabeledEdit_Address;
    LabeledEdit *LabeledEdit_phone;
    LabeledEdit *LabeledEdit_fax;
    LabeledEdit *LabeledEdit_email;
    LabeledEdit *LabeledEdit_post;
    LabeledEdit *LabeledEdit_contactor;
    LabeledEdit *LabeledEdit_www;
    LabeledEdit *LabeledEdit_memo;
    QPushButton *addNewButton;
    QPushButton *BitBtn_Modify;
    QPushButton *BitBtn_Del;
    QPushButton *BitBtn_Fresh;
    QLabel *Label_Count;
    std::unique_ptr<TObj_Cust> m_cust;
};
