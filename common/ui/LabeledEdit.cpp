/*
 * Builds a line edit that makes its own caption label in the same parent and derives a field name
 * from that caption. It limits input by code points with a validator and masks passwords with a
 * shared proxy style; EditsAcceptable then checks a list of such edits against TextRules.
 */
#include "LabeledEdit.h"

#include "MsgBox.h"
#include "util/TextRules.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QProxyStyle>
#include <QRegularExpression>
#include <QValidator>

namespace {

class CharacterLimit : public QValidator
{
public:
    CharacterLimit(int maxChars, QObject *parent) : QValidator(parent), m_maxChars(maxChars) {}

    State validate(QString &input, int &) const override
    {
        // The result is never Intermediate, so an edit that would pass the limit is refused
        // outright and the text already there stays.
        return TextRules::characterCount(input) > m_maxChars ? Invalid : Acceptable;
    }

private:
    int m_maxChars;
};

// The platform's password bullet becomes "*".
class AsteriskPasswordStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle *asteriskPasswordStyle()
{
    // owned by the application, which outlives every widget
    static QPointer<QStyle> style;
    // The style is made once and parented to the application; the QPointer makes a new one if that
    // object is ever deleted.
    if (!style) {
        style = new AsteriskPasswordStyle;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

LabeledEdit::LabeledEdit(const QString &objectName, const QString &labelText, QWidget *parent)
    : QLineEdit(parent), m_label(new QLabel(labelText, parent))
{
    setObjectName(objectName);
    m_label->setObjectName(objectName + QStringLiteral("_Label"));
    m_label->setBuddy(this);
}

QString LabeledEdit::fieldName() const
{
    // Removes a bracketed mnemonic such as "(&U)", any other "&", and a trailing ASCII or
    // full-width colon with the spaces after it.
    static const QRegularExpression decoration(QStringLiteral("\\(&.\\)|&|[:：]\\s*$"));
    return m_label->text().remove(decoration).trimmed();
}

void LabeledEdit::setMaxChars(int maxChars)
{
    m_maxChars = maxChars;
    setValidator(new CharacterLimit(maxChars, this));
}

void LabeledEdit::setPasswordEcho()
{
    setStyle(asteriskPasswordStyle());
    setEchoMode(QLineEdit::Password);
}

bool EditsAcceptable(QWidget *parent, const QList<LabeledEdit *> &edits)
{
    for (LabeledEdit *edit : edits) {
        // The check uses each edit's own limit, and multi-line is not passed, so a line break
        // counts as a control character.
        const QString message = TextRules::problemMessage(edit->fieldName(), edit->text(), edit->maxChars());
        if (message.isEmpty())
            continue;
        MsgBox::warning(parent, message, QCoreApplication::translate("LabeledEdit", "提示"));
        edit->setFocus();
        return false;
    }
    return true;
}
