#pragma once
// Test doubles behind the program's two small interfaces (media players and
// message boxes) and a program on real widgets that starts at the start screen.
#include "app/Dialogs.h"
#include "app/Program.h"
#include "app/Screen.h"
#include "app/Stage.h"
#include "media/MediaPlayer.h"
#include "activities/shell/frmMenu.h"
#include "activities/shell/frmStart.h"

#include <QByteArray>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <memory>

// Every call on every player, in order, as text: "P1 create Word",
// "P1 file <path>", "P1 play", "P1 stop", "P1 state". Paths are shown relative
// to the current directory ("Geluid2/A.mp3") to keep the tables short.
class RecordingPlayers : public PlayerFactory {
public:
    std::unique_ptr<MediaPlayer> create(PlayerKind kind) override;
    QStringList log;
    // What the next reads of the music player's state return (the real state
    // follows play/stop unless a script is set).
    QList<int> scriptedStates;
    // Calls of player n only (1-based, in creation order), without its prefix.
    QStringList callsOf(int n) const;
    // The files assigned to any player since the log was cleared.
    QStringList files() const;
    int created = 0;
    int alive = 0;
    // Players alive that are playing now.
    int sounding() const;
    // Whether the tune plays; its ten plays coming to an end.
    bool musicPlaying() const;
    // Whether the tune is lowered under a voice now.
    bool musicLowered() const;
    void runOutMusic();
    QList<MediaPlayer*> players;
    // The guidance players (start screen, menu, stop question) apart, so the
    // numbers of the others stay: "G1 create", "G1 file Geluid2/menu.mp3", ...
    QStringList guidance;
    int guides = 0;
};

// Answers message boxes from a script, at once, and records them as "title | text".
class ScriptedDialogs : public Dialogs {
public:
    void askYesNo(const QString& title, const QString& text, std::function<void(Answer)> then) override;
    void tell(const QString& title, const QString& text, std::function<void()> then = {}) override;
    // The gate's answers, in order (false when empty); each ask is shown as "gate".
    void askGrownUp(std::function<void(bool)> then) override;
    QList<bool> gateAnswers;
    QList<Answer> answers;           // Yes/No answers, in order; No when empty
    QStringList shown;            // every box, "title | text"
    std::function<void()> onShow; // runs while a box is "open"
};

inline Screen* startScreen(Program& program) { return new frmStart(program); }
inline Screen* menuScreen(Program& program) { return new frmMenu(program); }

struct TestProgram {
    RecordingPlayers players;
    ScriptedDialogs dialogs;
    Program program{players, dialogs, startScreen, menuScreen};
    // Skips the splash: the start screen is on the stage, as after 3000 ms.
    TestProgram();
    Screen* current() { return program.stage().current(); }
    frmStart* start() { return qobject_cast<frmStart*>(program.start()); }
    template <class T> T* currentAs() { return qobject_cast<T*>(current()); }
    // Lets deleteLater() run, as the event loop does after a handler.
    static void settle();
    // Clicks a button, label or picture of the current screen by name.
    void click(const char* control);
};

// The program with the real message boxes (drawn inside the stage), on the start screen.
struct RealBoxes {
    RecordingPlayers players;
    QtDialogs dialogs;
    Program program{players, dialogs, startScreen, menuScreen};
    RealBoxes();
    Stage& stage() { return program.stage(); }
    // The box open now (one answered may still wait to be deleted), or null.
    QWidget* box();
    bool boxOpen() { return box() != nullptr; }
    QPushButton* button(const QString& text);
    QString text();
};

// Where the test binary finds committed media (the build copies them beside it).
QString mediaDir();

// A metafile whose frame is 1000 x 1000 units, with `lines` lines of a pen `width` wide across it.
inline QByteArray linesWmf(int lines, int width)
{
    QByteArray wmf;
    auto word = [&wmf](int v) { wmf.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto record = [&](int function, std::initializer_list<int> params) {
        const int words = 3 + int(params.size());
        word(words & 0xFFFF), word(words >> 16), word(function);
        for (int p : params) word(p);
    };
    word(1), word(9), word(0x0300), word(0), word(0), word(1), word(0), word(0), word(0);
    record(0x020C, {1000, 1000});        // SetWindowExt
    record(0x02FA, {0, width, 0, 0, 0}); // CreatePenIndirect
    record(0x012D, {0});                 // SelectObject
    for (int i = 0; i < lines; ++i) {
        record(0x0214, {0, 0});          // MoveTo
        record(0x0213, {1000, 1000});    // LineTo
    }
    record(0x0000, {});
    return wmf;
}
