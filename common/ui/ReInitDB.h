#pragma once

class QWidget;
class TAppReg;

// After the user's confirmation, spoils the stored database password so that the next start cannot
// connect and opens the initialisation window, and asks the program to end. Returns false when the
// user cancelled.
bool ReInitDB(QWidget *parent, TAppReg &settings);
