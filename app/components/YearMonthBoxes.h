#pragma once

#include <QWidget>

class QComboBox;

// The year and month of a month filter: two editable drop-downs ("ComboBox_Year", "ComboBox_Month"),
// each followed by its unit "年" / "月". The years run from 2000 to this year, at least to 2025; any
// other text may be typed, and the search that uses them decides what it means.
class YearMonthBoxes : public QWidget
{
    Q_OBJECT
public:
    explicit YearMonthBoxes(QWidget *parent);

    QComboBox *year() const { return m_year; }
    QComboBox *month() const { return m_month; }

    // Today's year and month.
    void showToday();

private:
    QComboBox *m_year;
    QComboBox *m_month;
};
