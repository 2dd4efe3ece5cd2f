#pragma once
#include "app/Screen.h"
#include "app/ScreenId.h"

// The eleven explanation screens: one sentence telling the child what the next
// screen asks, a man with a magnifying glass, and "&Verder".
class frmUitleg : public Screen {
    Q_OBJECT
public:
    frmUitleg(Program& program, ScreenId id);
private:
    void cmdEinde_Click();
    const struct UitlegRow& row_;
};
