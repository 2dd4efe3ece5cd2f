#pragma once
#include "app/Screen.h"
#include "app/ScreenId.h"

// The four pages of things (frmFoto2, frmFoto2b, frmFoto2c, frmFoto2d): twenty
// pictures each; a click writes the thing's name twice and says it. They
// differ only in their names and pictures and in where cmdEinde leads.
class frmFoto2 : public Screen {
    Q_OBJECT
public:
    frmFoto2(Program& program, ScreenId id);
private:
    void ToonDing();
    void ToonNaam();
    void KopieerNaam();
    void SpeelNaam();
    void cmdEinde_Click();
    const struct ThingsPage& page_;
    MediaPlayer& MediaPlayer1;
};
