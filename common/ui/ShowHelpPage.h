#pragma once

#include <QString>

class QWidget;

// Opens a page of the help file ("html/login.htm") in the program's help window and returns that window.
// Opened from a modal dialog, the window belongs to that dialog, so that it takes input while the dialog
// runs, and closes with it.
QWidget *ShowHelpPage(const QString &page);

// The help file: the program's own "VoraQuarrow.rcc", unless set otherwise.
void SetHelpFile(const QString &path);
QString HelpFile();
