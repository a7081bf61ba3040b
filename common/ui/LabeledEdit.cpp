#include "LabeledEdit.h"

#include <QLabel>

LabeledEdit::LabeledEdit(const QString &objectName, const QString &labelText, QWidget *parent)
    : QLineEdit(parent), m_label(new QLabel(labelText, parent))
{
    setObjectName(objectName);
    m_label->setObjectName(objectName + QStringLiteral("_Label"));
    m_label->setBuddy(this);
}
