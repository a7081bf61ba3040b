#pragma once

#include "components/TForm_Root.h"

#include <functional>

class QCheckBox;
class QListWidget;
class QPushButton;
class TLbedEditSchList;
class YearMonthBoxes;

// Payment requests: lists a customer's open notes written by the user, lets the user move the ones to
// bill into the list on the right and prints the request for them. Nothing is written: billing a note
// does not close it.
class TForm_WantPay : public TForm_Root
{
    Q_OBJECT
public:
    // Shows the print preview of the request for the notes, drawn up by author.
    using RequestPrinter = std::function<void(const QStringList &numbers, const QString &author)>;

    TForm_WantPay(DbConnection &connection, RequestPrinter printRequest, QWidget *parent = nullptr);
    ~TForm_WantPay() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createSearchPanel(QWidget *parent);
    QWidget *createMovePanel(QWidget *parent);
    QWidget *createChosenPanel(QWidget *parent);

    void FormShow();
    void BitBtn2Click();
    void BitBtn_GeneratClick();

    DbConnection &m_connection;
    RequestPrinter m_printRequest;
    bool m_shown = false;

    TLbedEditSchList *LbedEditSchList_custID1;
    QPushButton *findButton;
    QCheckBox *CheckBox_ChcDate;
    YearMonthBoxes *dateBoxes;
    QListWidget *ListBox_SendNotes;
    QPushButton *backButton;
    QPushButton *allBackButton;
    QPushButton *chooseButton;
    QPushButton *allChosenButton;
    QListWidget *ListBox_WantPay;
    QPushButton *BitBtn_Generat;
};
