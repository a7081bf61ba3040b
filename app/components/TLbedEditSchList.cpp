/*
 * An edit that opens a list window beside it as the user types and runs a prefix search of SchSQL
 * on SchField, narrowed by SchFilterField = SchFilterValue when both are set. Up and Down move the
 * list's current row while the focus stays in the edit. Enter on a chosen row, or a double click
 * in the list, copies that row's SchField into the edit and hides the list. m_rowChosen records
 * whether the arrows have picked a row of the current result; each search clears it. The list also
 * hides after a focus change or its deactivation when neither edit nor list is in use, checked
 * once the event loop comes round again.
 */
#include "TLbedEditSchList.h"

#include "TDBGridAuto.h"
#include "TForm_SchList.h"
#include "ui/Application.h"
#include "ui/MsgBox.h"

#include <QKeyEvent>
#include <QScreen>
#include <QTimer>
#include <algorithm>

TLbedEditSchList::TLbedEditSchList(const QString &objectName, const QString &labelText, QWidget *parent)
    : LabeledEdit(objectName, labelText, parent), FListWin(std::make_unique<TForm_SchList>())
{
    // showAndSearch resizes the list again each time, so sizes changed later, e.g. by
    // lookUpCustomers, still take effect.
    FListWin->resize(ListWinWidth, ListWinHeight);
    // Lets eventFilter see the list window's deactivation.
    FListWin->installEventFilter(this);
    connect(FListWin->DBGridAuto_List, &TDBGridAuto::doubleClicked, this, &TLbedEditSchList::ListDblClick);
}

TLbedEditSchList::~TLbedEditSchList() = default;

// Example: edit top 700, height 22, list 300, screen height 900. Since 700 + 300 > 900, y = 700 +
// 22 − 300 = 422, which lines the list's bottom up with the edit's bottom. Otherwise the tops line
// up. x is two pixels right of the edit.
QPoint TLbedEditSchList::listWindowPosition(const QRect &editOnScreen, int listHeight, int screenHeight)
{
    const int left = editOnScreen.left() + editOnScreen.width() + 2;
    if (screenHeight < editOnScreen.top() + listHeight)
        return {left, editOnScreen.top() + editOnScreen.height() - listHeight};
    return {left, editOnScreen.top()};
}

void TLbedEditSchList::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Arrow keys are used up here while the list shows, so they never move the edit's cursor.
    if (FListWin->isVisible() && (key == Qt::Key_Down || key == Qt::Key_Up)) {
        chooseListRow(key == Qt::Key_Down ? 1 : -1);
        return;
    }
    // Enter picks a row only after the arrows chose one; without that it only closes the list.
    if (enter && FListWin->isVisible() && m_rowChosen)
        ListDblClick();
    LabeledEdit::keyPressEvent(event);
    const bool closingKey = enter || key == Qt::Key_Escape;
    if (closingKey && !event->isAutoRepeat()) {
        FListWin->hide();
        return;
    }
    // Only typed characters search, Backspace included; moving the cursor or deleting forward does not.
    if (event->text().isEmpty() && key != Qt::Key_Backspace)
        return;
    showAndSearch();
}

void TLbedEditSchList::inputMethodEvent(QInputMethodEvent *event)
{
    LabeledEdit::inputMethodEvent(event);
    // Text committed by an input method comes as this event, not as key presses, so it has to
    // search too.
    if (!event->commitString().isEmpty())
        showAndSearch();
}

void TLbedEditSchList::showAndSearch()
{
    FListWin->resize(ListWinWidth, ListWinHeight);
    const QRect onScreen(mapToGlobal(QPoint(0, 0)), size());
    // Without a screen, the height falls back to the edit's bottom, so any list taller than the
    // edit is placed bottom-aligned.
    const int screenHeight = screen() ? screen()->geometry().height() : onScreen.bottom();
    FListWin->move(listWindowPosition(onScreen, ListWinHeight, screenHeight));
    if (!FListWin->isVisible())
        FListWin->show();
    Application::Guarded(this, [this] { SearchList(); });
    // Keeps the focus in the edit after showing the list.
    setFocus();
}

void TLbedEditSchList::lookUpCustomers(DbConnection &connection)
{
    // Presets for a customer lookup; SchFilterValue is left to the caller, and while it is blank
    // no filter is added.
    ListWinWidth = 250;
    ListWinHeight = 300;
    ADOCn = &connection;
    SchSQL = QStringLiteral("select 客户ID,客户姓名 from VIEW_Cust_ListQuery");
    SchField = QStringLiteral("客户ID");
    SchFilterField = QStringLiteral("用户ID");
}

void TLbedEditSchList::SearchList()
{
    if (!ADOCn) {
        MsgBox::show(this, QStringLiteral("Please Assign AdoCN."), Application::Title(),
                     QMessageBox::NoIcon);
        return;
    }
    if (SchSQL.trimmed().isEmpty() || SchField.trimmed().isEmpty()) {
        MsgBox::show(this, QStringLiteral("Please Assign SQL and SchField!"), Application::Title(),
                     QMessageBox::NoIcon);
        return;
    }
    // The typed text and the filter value are bound: a quote cannot end the statement, while the user's
    // own % and _ still act as wildcards.
    QString sql = SchSQL + QStringLiteral(" where ") + SchField + QStringLiteral(" like :pattern");
    QVariantMap params;
    // Typing "12" binds "12%", which matches every SchField value that starts with 12.
    params.insert(QStringLiteral("pattern"), QString(text() + QLatin1Char('%')));
    if (!SchFilterField.trimmed().isEmpty() && !SchFilterValue.trimmed().isEmpty()) {
        sql += QStringLiteral(" and ") + SchFilterField + QStringLiteral(" = :filter");
        params.insert(QStringLiteral("filter"), SchFilterValue);
    }
    // A new result has no chosen row, so the next arrow key starts from an end.
    m_rowChosen = false;
    FListWin->DBGridAuto_List->open(*ADOCn, sql, params);
}

// The list never takes the focus from the edit, so the edit's arrow keys move the list's current row.
void TLbedEditSchList::chooseListRow(int step)
{
    TDBGridAuto *list = FListWin->DBGridAuto_List;
    const int rows = list->model() ? list->model()->rowCount() : 0;
    if (rows == 0)
        return;
    const int current = list->currentIndex().row();
    // The first Down picks row 0 and the first Up the last row. After that, steps are clamped: on
    // row 4 of 5, Down stays on row 4.
    const int row =
        m_rowChosen && current >= 0 ? std::clamp(current + step, 0, rows - 1) : (step > 0 ? 0 : rows - 1);
    list->setCurrentIndex(list->model()->index(row, 0));
    list->scrollTo(list->currentIndex());
    m_rowChosen = true;
}

void TLbedEditSchList::ListDblClick()
{
    // value throws DbError when SchField is not a result column; the list hides either way.
    Application::Guarded(this, [this] { setText(FListWin->DBGridAuto_List->value(SchField).toString()); });
    FListWin->hide();
}

void TLbedEditSchList::focusOutEvent(QFocusEvent *event)
{
    LabeledEdit::focusOutEvent(event);
    // Where the focus went is known only once the change is complete.
    QTimer::singleShot(0, this, &TLbedEditSchList::hideUnlessInUse);
}

bool TLbedEditSchList::eventFilter(QObject *watched, QEvent *event)
{
    // Deactivation is checked on the next loop turn, when the new active window is known.
    if (watched == FListWin.get() && event->type() == QEvent::WindowDeactivate)
        QTimer::singleShot(0, this, &TLbedEditSchList::hideUnlessInUse);
    return LabeledEdit::eventFilter(watched, event);
}

// The list stays while the user types in the edit or works in the list, and goes otherwise.
void TLbedEditSchList::hideUnlessInUse()
{
    if (hasFocus() || FListWin->isActiveWindow() || FListWin->DBGridAuto_List->hasFocus())
        return;
    FListWin->hide();
}
