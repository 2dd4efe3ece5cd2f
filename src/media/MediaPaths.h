#pragma once
#include <QString>
#include <QStringList>

// The media folders. Only folderName() spells their names on disk, so a
// misspelt folder does not build.
enum class Folder { Beeld, Beeld2, Geluid, Geluid2, Geluid3 };

// Where media files live: pictures in the data roots, sounds under the
// process's current directory (or, when not there, in the data roots) unless
// a grown-up recorded one of their own, read afresh for every path. The parts
// are joined by plain concatenation, nothing trimmed.
namespace mediapaths {
QString folderName(Folder folder);
QString picture(Folder folder, const QString& file);
QString sound(Folder folder, const QString& file);
// The folders that hold the program's media, in the order they are searched:
// the program's own directory (the build tree), then the data folder of an
// installed program (<prefix>/share/games/tolvank for <prefix>/games/tolvank).
QStringList dataRoots();
// A file of the program's (a picture, the soundfont) in the first data root
// that holds it; empty when none does.
QString dataFile(const QString& path);
QString programDirectory();
// Tests point the program directory at a fixture folder.
void setProgramDirectory(const QString& dir);
}
