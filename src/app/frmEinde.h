#pragma once
#include "app/Screen.h"

class QLineEdit;

// The closing screen: thanks the child by name; the program ends 3500 ms
// after it loaded, whatever the child does.
class frmEinde : public Screen {
    Q_OBJECT
public:
    explicit frmEinde(Program& program);
    QLineEdit* txtNaam2;
protected:
    void Form_Load() override;
private:
    void Timer1_Timer();
};
