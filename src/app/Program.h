#pragma once
#include "app/ScreenId.h"

#include <QCursor>
#include <QPointer>
#include <memory>

class Dialogs;
class MediaPlayer;
class PictureStore;
class PlayerFactory;
class Screen;
class Stage;
class frmIntro;
class frmStart;

// What every screen reaches: the stage, the one start screen with the shared
// fields, the player factory and the message boxes, and the one navigation step.
class Program {
public:
    Program(PlayerFactory& players, Dialogs& dialogs);
    ~Program();

    // Shows the splash screen; 3000 ms later it hands over to the start screen.
    void begin();

    PlayerFactory& players() { return players_; }
    Dialogs& dialogs() { return dialogs_; }
    PictureStore& pictures() { return *pictures_; }
    Stage& stage() { return *stage_; }
    // The one start screen of the run (null before the splash made it and
    // after the stop).
    frmStart* start() const;
    // The start screen's music player, or null once it is gone.
    MediaPlayer* music() const;
    // Toggles the background music (a no-op once the start screen is gone).
    void MuziekAanUit();

    // Makes a new screen; null for a screen this build does not have.
    Screen* create(ScreenId id);

    enum class Leave { Unload, Hide };
    // The navigation step: create the next screen, store it in eenForm, show
    // it (its load handler runs now), then unload or hide the current one.
    // Does nothing when the next screen does not exist.
    void navigate(Screen& from, ScreenId next, Leave leave = Leave::Unload);
    // The same step onto an existing screen (the start screen, a hidden menu).
    void navigate(Screen& from, Screen& next, Leave leave = Leave::Unload, bool store = true);
    void unload(Screen& screen);

    // Called by the splash screen's timer.
    void showStart();
    // "&Stoppen" on the start screen, and closing the stage: asks, then ends.
    void askStop();
    // The closing screen's timer: the program ends, without questions.
    void end();
    bool ending() const { return ending_; }

    static QCursor handCursor();

private:
    PlayerFactory& players_;
    Dialogs& dialogs_;
    std::unique_ptr<PictureStore> pictures_;
    std::unique_ptr<Stage> stage_;
    QPointer<frmStart> start_;
    QPointer<frmIntro> intro_;
    bool ending_ = false;
};
