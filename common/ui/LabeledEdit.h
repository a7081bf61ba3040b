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
    // The caption as a field name for messages: "用户名(&U)：" gives "用户名".
    QString fieldName() const;

    // Typing or pasting beyond this many characters (code points) is refused.
    void setMaxChars(int maxChars);
    int maxChars() const { return m_maxChars; }

    // Hides the typed text behind "*".
    void setPasswordEcho();

private:
    QLabel *m_label;
    int m_maxChars = 32767;
};

// Checks that every edit holds what its column can take (no control characters, not too long). The
// first that does not is named in a warning box and gets the focus; then the result is false.
bool EditsAcceptable(QWidget *parent, const QList<LabeledEdit *> &edits);
