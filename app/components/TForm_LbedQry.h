#pragma once

#include "db/QueryConditions.h"

#include <QDialog>

class DbConnection;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QToolButton;
class QTreeWidget;
class TDBGridAuto;

// The query builder: the user collects conditions "attribute, comparison, value" on the columns of
// TableName, searches, and double-clicks a result row to take its KeyField as ResultKey. The attribute
// list is learnt from the table the first time it drops down.
class TForm_LbedQry : public QDialog
{
    Q_OBJECT
public:
    TForm_LbedQry();

    // One direction for every window and column: each title click sorts the other way than the last.
    static inline bool SortDescending = true;

    QString TableName;
    QString KeyField;
    QString ResultKey;

    void setConnection(DbConnection &db) { m_db = &db; }

    QComboBox *ComboBox_ShuXing;
    QComboBox *ComboBox_Compare;
    QLineEdit *Edit_Value;
    QPushButton *BitBtn_Add;
    QTreeWidget *ListView_SchVar;
    QSplitter *Splitter1;
    QToolButton *SpeedButton_Sch;
    TDBGridAuto *DBGrid_Sch;

private:
    DbConnection &connection() const;
    void ComboBox_ShuXingDropDown();
    void BitBtn_AddClick();
    void removeSelectedCondition();
    void SpeedButton_SchClick();
    void DBGrid_SchDblClick();
    void DBGrid_SchTitleClick(int column);

    DbConnection *m_db = nullptr;
    QueryConditions m_conditions;
};
