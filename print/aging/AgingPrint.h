#pragma once

#include <QDate>
#include <QString>

class QWidget;

// Prints the receivables by age through the report preview: the program and the command-line tool
// link this directly, so it needs no entry of its own to be looked up.
namespace AgingPrint {

// The report of what customers owe as of the day, for the acting user (every user's notes for a
// 高级管理员 user), on its own connection as every print does. Shows nothing when no note is open.
void preview(QWidget *parent, const QString &userId, const QDate &asOf);

} // namespace AgingPrint
