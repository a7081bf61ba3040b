#pragma once

#include "components/TForm_Root.h"
#include "notes/SendNoteContent.h"

#include <functional>
#include <memory>
#include <optional>

class EntryGrid;
class LabeledEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class SendNoteEntry;
class SendNoteListModel;
class SendNoteWriter;
class TLbedEditQry;
class TLbedEditSchList;
class TObj_Cust;
class TObj_SendNoteFee;
class TObj_SendNoteHead;
class TObj_SendNoteItem;
class YearMonthBoxes;

// Delivery notes: on the left a list of the user's notes with filters and the bulk closing, on the
// right the editor that finds, adds, changes, deletes, closes and prints one note.
class TForm_SendNote : public TForm_Root
{
    Q_OBJECT
public:
    // Shows the print preview of a note.
    using NotePrinter = std::function<void(const QString &noteNumber)>;

    TForm_SendNote(DbConnection &connection, NotePrinter printNote, QWidget *parent = nullptr);
    ~TForm_SendNote() override;

    // The note the editor holds; empty before a note is found or added.
    QString loadedNote() const;
    SendNoteListModel *listModel() const { return m_list; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createListPanel(QWidget *parent);
    QWidget *createEditor(QWidget *parent);

    void FormShow();
    void LbedEditSchList_custID2Change();
    void BitBtn_AddNewClick();
    void BitBtn_ModifyClick();
    void BitBtn_DelClick();
    void BitBtn2Click();
    void ListView_SdntClick(const QModelIndex &index);
    void BitBtn_FindClick();
    void BitBtn_JieDanClick();
    void BitBtn1Click();
    void FlatSpeedButton1Click();
    void BitBtn8Click();

    bool headerComplete() const;
    bool CheckGridNumbers(const SendNoteEntry &entry);
    bool inputFits(const SendNoteEntry &entry);
    std::optional<SendNoteContent> acceptedContent(const QString &question);
    void fillHeadObject();
    void showContent(const SendNoteContent &content);
    void setNoteButtonsEnabled(bool enabled);

    DbConnection &m_connection;
    NotePrinter m_printNote;
    std::unique_ptr<TObj_SendNoteHead> HeadObj;
    std::unique_ptr<TObj_SendNoteItem> ItemObj;
    std::unique_ptr<TObj_SendNoteFee> FeeObj;
    std::unique_ptr<TObj_Cust> CustObj;
    std::unique_ptr<SendNoteWriter> m_writer; // writes whole notes through the three objects above
    bool m_shown = false;

    // list panel
    QWidget *Panel1;
    QRadioButton *RadioButton_ChcAll;
    QRadioButton *RadioButton_ChcCust;
    TLbedEditSchList *LbedEditSchList_custID1;
    QPushButton *goButton;
    QCheckBox *CheckBox_ChcDate;
    YearMonthBoxes *dateBoxes;
    QCheckBox *CheckBox_ChcJieDan;
    QRadioButton *RadioButton_ChcYiJieDan;
    QRadioButton *openNotesRadio;
    QTableView *ListView_Sdnt;
    SendNoteListModel *m_list;
    QLabel *Label_SchCount;
    QPushButton *bulkClosingButton;
    QToolButton *listToggle;

    // editor
    TLbedEditQry *LbedEditQry_SendNote;
    QPushButton *BitBtn_Find;
    TLbedEditSchList *LbedEditSchList_custID2;
    QComboBox *ComboBox_CountUnit;
    QComboBox *ComboBox_WeightUnit;
    QComboBox *ComboBox_HuoBi;
    EntryGrid *StringGrid_Item;
    EntryGrid *StringGrid_Fee;
    LabeledEdit *LabeledEdit_Sender;
    QRadioButton *RadioButton_JiJiaUnitCount;
    QRadioButton *RadioButton_JiJiaUnitWeight;
    LabeledEdit *LabeledEdit_Memo;
    QPushButton *BitBtn_AddNew;
    QPushButton *BitBtn_Modify;
    QPushButton *BitBtn_Del;
    QPushButton *printButton;
    QPushButton *BitBtn_JieDan;
};
