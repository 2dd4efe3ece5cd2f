#pragma once
#include "app/Screen.h"

struct Exercise;

// The eleven explanation screens: one sentence telling the child what the next
// screen asks, a man with a magnifying glass, and "&Verder".
class frmUitleg : public Screen {
    Q_OBJECT
public:
    frmUitleg(Program& program, const Exercise& exercise);
private:
    void cmdEinde_Click();
    const Exercise& exercise_;
};
