#pragma once
#include "app/Screen.h"

class QLineEdit;

// The start screen: the child types a name. There is one for the whole run;
// it holds the fields that all screens share and the music player.
class frmStart : public Screen {
    Q_OBJECT
public:
    explicit frmStart(Program& program);

    // Shared fields.
    QPointer<Screen> eenForm;
    QLineEdit* txtNaam;
    QLineEdit* txtKeuze;
    QLineEdit* txtInfo;
    MediaPlayer* MediaPlayer1;

protected:
    void Form_Load() override;

private:
    void cmdVerder_Click();
    void cmdInfo_Click();
    void cmdKorvex_Click();
    void cmdEinde_Click();
};
