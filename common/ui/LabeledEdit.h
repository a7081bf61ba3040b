#pragma once

#include <QLineEdit>

class QLabel;

// A line edit with its own caption label beside it. The label is a sibling in the same parent, so the
// layout places both; its mnemonic ("&U") moves the focus to the edit.
class LabeledEdit : public QLineEdit
{
    Q_OBJECT
public:
    LabeledEdit(const QString &objectName, const QString &labelText, QWidget *parent);

    QLabel *label() const { return m_label; }

private:
    QLabel *m_label;
};
