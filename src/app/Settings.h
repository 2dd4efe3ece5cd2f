#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <span>
#include <vector>

// What a grown-up set in the corner for grown-ups. A school's defaults come
// from tolvank/tolvank.conf in the system configuration folders
// ($XDG_CONFIG_DIRS, /etc/xdg when unset; read only), the user's own file
// ($XDG_CONFIG_HOME/tolvank/tolvank.conf) overrides them key by key. Reading
// writes nothing; each setter writes its one key to the user's file only.
class Settings {
public:
    static constexpr const char* AllLetters = "abcdefghijklmnopqrstuvwxyz";

    // Reads the files now; later changes to them are not seen.
    Settings();

    bool musicAtStart() const;          // default true
    bool spokenInstructions() const;    // default true
    QString lettersLearned() const;     // the learned letters a-z, sorted, each once; default all
    QStringList wordsOff() const;       // words switched off, small letters; default none

    // Each returns false (and keeps the value for this run) when the user's
    // file cannot be written; `error()` then says why.
    bool setMusicAtStart(bool on);
    bool setSpokenInstructions(bool on);
    bool setLettersLearned(const QString& letters);  // anything but a-z is dropped
    bool setWordsOff(const QStringList& words);
    QString error() const { return error_; }

    // Where a change goes.
    static QString userFile();

private:
    bool write(const QString& key, const QVariant& value);
    QVariantMap values_;
    QString error_;
};

namespace learnedletters {
// The learned letters of `text`: a-z only (either case), sorted, each once.
QString normalised(const QString& text);
// Whether every letter of `word` is one of `letters` (an empty word is not).
bool canSpell(const char* word, const QString& letters);
// The words of the list that use only those letters, in the list's order;
// empty when none is left for that list.
std::vector<const char*> spellable(std::span<const char* const> words, const QString& letters);
}
