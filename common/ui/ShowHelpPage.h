#pragma once

#include <QString>

class QWidget;

// Opens a page of the help file ("html/login.htm") in the program's help window and returns that window.
QWidget *ShowHelpPage(const QString &page);

// The help file: "VoraQuarrow.rcc" beside the program, unless set otherwise.
void SetHelpFile(const QString &path);
QString HelpFile();
