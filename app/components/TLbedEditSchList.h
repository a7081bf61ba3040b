#pragma once

#include "ui/LabeledEdit.h"

#include <memory>

class DbConnection;
class TForm_SchList;

// A labelled edit that looks keys up while the user types: every typed character lists, in a small
// window beside the edit, the rows of SchSQL whose SchField begins with the text (optionally only those
// whose SchFilterField equals SchFilterValue). A double click on a row puts its key into the edit; from
// the keyboard, Down and Up choose a row of the shown list and Enter puts the chosen row's key in.
class TLbedEditSchList : public LabeledEdit
{
    Q_OBJECT
public:
    TLbedEditSchList(const QString &objectName, const QString &labelText, QWidget *parent);
    ~TLbedEditSchList() override;

    int ListWinWidth = 50;
    int ListWinHeight = 80;
    DbConnection *ADOCn = nullptr;
    QString SchSQL;
    QString SchField;
    QString SchFilterField;
    QString SchFilterValue;

    TForm_SchList *listWindow() const { return FListWin.get(); }

    // Sets the edit up as the program's customer lookup: the ID and name of the customers owned by the
    // user that SchFilterValue names, in a list of 250 × 300.
    void lookUpCustomers(DbConnection &connection);

    // Runs the list query for the current text. Missing configuration is told in a message box.
    void SearchList();

    // Top-left corner of the list window beside an edit: right of it, top edges aligned, or bottom edges
    // aligned when the list would reach below the screen.
    static QPoint listWindowPosition(const QRect &editOnScreen, int listHeight, int screenHeight);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ListDblClick();
    void chooseListRow(int step);
    void showAndSearch();
    void hideUnlessInUse();

    std::unique_ptr<TForm_SchList> FListWin;
    bool m_rowChosen = false; // a row of the list was chosen with Down or Up since the last search
};
