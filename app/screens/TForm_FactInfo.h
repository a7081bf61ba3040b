/*
 * Declares the screen that edits the factory's name, address, phone and fax through a
 * TObj_FactoryInfo it owns, reading them on first show and writing them back when save is clicked.
 */
#pragma once

#include "components/TForm_Root.h"

#include <memory>

class LabeledEdit;
class QPushButton;
class TObj_FactoryInfo;

// The factory's letterhead data, printed on every document.
class TForm_FactInfo : public TForm_Root
{
    Q_OBJECT
public:
    explicit TForm_FactInfo(DbConnection &connection, QWidget *parent = nullptr);
    ~TForm_FactInfo() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void saveClick();

    LabeledEdit *LabeledEdit_FactoryName;
    LabeledEdit *LabeledEdit_Address;
    LabeledEdit *LabeledEdit_Phone;
    LabeledEdit *LabeledEdit_Fax;
    QPushButton *saveButton;
    std::unique_ptr<TObj_FactoryInfo> m_info;
    bool m_loaded = false;
};
