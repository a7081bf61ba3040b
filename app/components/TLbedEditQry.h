#pragma once

#include "ui/LabeledEdit.h"

#include <QPointer>
#include <QToolButton>
#include <memory>

class DbConnection;
class TForm_LbedQry;

// A labelled edit for a key, with a small button beside it while it has the focus. The button opens
// the query builder over SchTable; the key (SchField) of the row picked there becomes the edit's text.
// The query builder is kept between openings, with its conditions and last result.
class TLbedEditQry : public LabeledEdit
{
    Q_OBJECT
public:
    TLbedEditQry(const QString &objectName, const QString &labelText, QWidget *parent);
    ~TLbedEditQry() override;

    DbConnection *ADOCn = nullptr;
    QString SchField;
    QString SchTable;

    TForm_LbedQry *queryWindow() const { return FQryWin.get(); }
    QToolButton *queryButton() const { return FQryButton; }

    void QryButtonClick();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QPointer<QToolButton> FQryButton; // in the edit's parent, beside the edit
    std::unique_ptr<TForm_LbedQry> FQryWin;
};
