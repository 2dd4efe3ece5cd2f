#pragma once
#include "app/Screen.h"

struct AnimalSentence;

// Twenty animals; a click writes the animal with its article and its sound
// verb, the plural and the plural verb, and plays the animal's recording.
class frmDieren : public Screen {
    Q_OBJECT
public:
    explicit frmDieren(Program& program);
private:
    void ToonDier();
    void ToonEnkelvoud();
    void ToonWerkwoord();
    void ToonMeervoud();
    void ToonMeervoudWerkwoord();
    void SpeelDierGeluid();
    void toon(const char* label, const char* const AnimalSentence::*text);
    void cmdEinde_Click();
    MediaPlayer& MediaPlayer1;
};
