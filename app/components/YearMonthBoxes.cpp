/*
 * Builds the year and month drop-downs side by side, each followed by its unit label, and lets
 * showToday fill both with the current date.
 */
#include "YearMonthBoxes.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>

namespace {

constexpr int kFirstListedYear = 2000;
constexpr int kLastListedYear = 2025;

QComboBox *dropDown(const char *name, const QStringList &items, QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    // Typed text stays in the box but is never added to its list, so the lists keep only the years
    // and months built here.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->addItems(items);
    // Both boxes start blank instead of showing their first item, so nothing is chosen until the
    // user picks or types a value or showToday is called.
    box->setCurrentText(QString());
    return box;
}

QLabel *unitFor(QWidget *buddy, const QString &text)
{
    auto *label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

} // namespace

YearMonthBoxes::YearMonthBoxes(QWidget *parent) : QWidget(parent)
{
    QStringList years;
    // The upper bound grows with the clock: in 2031 the list runs from 2000 to 2031, 32 items,
    // while before 2025 it still reaches 2025.
    for (int year = kFirstListedYear; year <= qMax(kLastListedYear, QDate::currentDate().year()); ++year)
        years.append(QString::number(year));
    m_year = dropDown("ComboBox_Year", years, this);
    QStringList months;
    for (int month = 1; month <= 12; ++month)
        months.append(QString::number(month));
    m_month = dropDown("ComboBox_Month", months, this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Equal stretch factors split spare width between the two boxes; the unit labels keep their
    // natural width.
    layout->addWidget(m_year, 1);
    layout->addWidget(unitFor(m_year, tr("年")));
    layout->addWidget(m_month, 1);
    layout->addWidget(unitFor(m_month, tr("月")));
}

void YearMonthBoxes::showToday()
{
    const QDate today = QDate::currentDate();
    m_year->setCurrentText(QString::number(today.year()));
    m_month->setCurrentText(QString::number(today.month()));
}
