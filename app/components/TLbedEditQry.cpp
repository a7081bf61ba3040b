#include "TLbedEditQry.h"

#include "TForm_LbedQry.h"
#include "ui/MsgBox.h"

#include <QFocusEvent>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>

TLbedEditQry::TLbedEditQry(const QString &objectName, const QString &labelText, QWidget *parent)
    : LabeledEdit(objectName, labelText, parent), FQryButton(new QToolButton(parent)),
      FQryWin(std::make_unique<TForm_LbedQry>())
{
    FQryButton->setObjectName(objectName + QStringLiteral("_QryButton"));
    FQryButton->setFixedSize(23, 22);
    FQryButton->setAutoRaise(true);
    FQryButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // Clicking the button must not take the focus from the edit, which would hide the button.
    FQryButton->setFocusPolicy(Qt::NoFocus);
    FQryButton->hide();
    connect(FQryButton, &QToolButton::clicked, this, &TLbedEditQry::QryButtonClick);
    FQryButton->setAccessibleName(tr("打开查询窗口"));
    // the keyboard opens the query builder as a drop-down list is opened
    for (const QKeySequence &key :
         {QKeySequence(Qt::Key_F4), QKeySequence(Qt::AltModifier | Qt::Key_Down)}) {
        auto *open = new QShortcut(key, this, nullptr, nullptr, Qt::WidgetShortcut);
        connect(open, &QShortcut::activated, this, &TLbedEditQry::QryButtonClick);
    }
}

// The button lives in the parent beside the edit; it goes with the edit.
TLbedEditQry::~TLbedEditQry()
{
    delete FQryButton.data();
}

void TLbedEditQry::focusInEvent(QFocusEvent *event)
{
    LabeledEdit::focusInEvent(event);
    FQryButton->move(x() + width(), y());
    FQryButton->raise();
    FQryButton->show();
}

// The button stays while the edit remains its window's focus widget, e.g. while the query builder or a
// menu is in front.
void TLbedEditQry::focusOutEvent(QFocusEvent *event)
{
    LabeledEdit::focusOutEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason)
        FQryButton->hide();
}

void TLbedEditQry::QryButtonClick()
{
    if (!ADOCn || SchTable.isEmpty() || SchField.isEmpty()) {
        MsgBox::show(parentWidget(), tr("查询参数设置不完整！"), tr("错误"), QMessageBox::Warning);
    } else {
        const QRect mainWindow = window()->frameGeometry();
        FQryWin->move(mainWindow.center() - FQryWin->rect().center());
        FQryWin->setConnection(*ADOCn);
        FQryWin->TableName = SchTable;
        FQryWin->KeyField = SchField;
        FQryWin->ResultKey.clear();
        FQryWin->exec();
        if (!FQryWin->ResultKey.isEmpty())
            setText(FQryWin->ResultKey);
    }
    setFocus();
}
