#pragma once
#include "app/Screen.h"

// Information for the grown-up: how the program works. Returns to the screen
// that opened it.
class frmInfo : public Screen {
    Q_OBJECT
public:
    explicit frmInfo(Program& program);
    static QString text();
private:
    void cmdEinde_Click();
};
