#pragma once
#include "app/Screen.h"

// One animal of the grid, large, with its name twice; says the name at once
// and plays the animal's call on "geluid ?". "&Sluiten" goes back to a new grid.
class frmFoto1b : public Screen {
    Q_OBJECT
public:
    explicit frmFoto1b(Program& program);
    // Where the large picture of grid picture `number` lies.
    static QString photoPath(const QString& number);
protected:
    void Form_Load() override;
private:
    void LaadFoto();
    void ToonNaam();
    void KopieerNaam();
    void SpeelNaam();
    void Command1_Click();
    void cmdEinde_Click();
    MediaPlayer& MediaPlayer1;
};
