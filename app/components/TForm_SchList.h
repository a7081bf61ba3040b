#pragma once

#include <QWidget>

class TDBGridAuto;

// The small list window of a lookup edit: no caption, above other windows, no task-bar entry, and
// shown without taking the activation from the window being typed in.
class TForm_SchList : public QWidget
{
    Q_OBJECT
public:
    TForm_SchList();

    TDBGridAuto *DBGridAuto_List;
};
