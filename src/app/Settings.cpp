#include "app/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>
#include <cstring>
#include <ranges>

namespace {
const QString kFile = QStringLiteral("tolvank/tolvank.conf");
const QString kMusic = QStringLiteral("muziek");
const QString kInstructions = QStringLiteral("uitleg");
const QString kLetters = QStringLiteral("letters");
const QString kWordsOff = QStringLiteral("woorden_uit");

// The configuration folders, most important first: the user's, then the
// system's. (QSettings' own fallbacks read only the first of XDG_CONFIG_DIRS
// and add organisation-wide files we do not want.)
QStringList configFolders() { return QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation); }
}

Settings::Settings()
{
    const QStringList folders = configFolders();
    for (const QString& folder : std::views::reverse(folders)) {
        const QString path = QDir(folder).filePath(kFile);
        if (!QFileInfo(path).isFile()) continue;
        const QSettings file(path, QSettings::IniFormat);
        for (const QString& key : file.allKeys()) values_.insert(key, file.value(key));
    }
}

QString Settings::userFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(kFile);
}

bool Settings::musicAtStart() const { return values_.value(kMusic, true).toBool(); }
bool Settings::spokenInstructions() const { return values_.value(kInstructions, true).toBool(); }
QString Settings::lettersLearned() const
{
    return learnedletters::normalised(values_.value(kLetters, QString::fromLatin1(AllLetters)).toString());
}
QStringList Settings::wordsOff() const
{
    QStringList words;
    for (const QString& w : values_.value(kWordsOff).toStringList())
        if (!w.trimmed().isEmpty()) words << w.trimmed().toLower();
    return words;
}

bool Settings::setMusicAtStart(bool on) { return write(kMusic, on); }
bool Settings::setSpokenInstructions(bool on) { return write(kInstructions, on); }
bool Settings::setLettersLearned(const QString& letters) { return write(kLetters, learnedletters::normalised(letters)); }
bool Settings::setWordsOff(const QStringList& words) { return write(kWordsOff, words); }

bool Settings::write(const QString& key, const QVariant& value)
{
    values_.insert(key, value);
    QSettings file(userFile(), QSettings::IniFormat);
    file.setValue(key, value);
    file.sync();
    error_ = file.status() == QSettings::NoError ? QString() : QStringLiteral("%1 kan niet bewaard worden").arg(userFile());
    return error_.isEmpty();
}

namespace learnedletters {
QString normalised(const QString& text)
{
    QString letters;
    for (char c = 'a'; c <= 'z'; ++c)
        if (text.contains(QLatin1Char(c), Qt::CaseInsensitive)) letters += QLatin1Char(c);
    return letters;
}

bool canSpell(const char* word, const QString& letters)
{
    if (!*word) return false;
    return std::all_of(word, word + std::strlen(word), [&](char c) { return letters.contains(QLatin1Char(c)); });
}

std::vector<const char*> spellable(std::span<const char* const> words, const QString& letters)
{
    std::vector<const char*> kept;
    std::ranges::copy_if(words, std::back_inserter(kept), [&](const char* w) { return canSpell(w, letters); });
    return kept;
}
}
