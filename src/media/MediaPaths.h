#pragma once
#include <QString>

// Where media files live: pictures under the program's own directory, sounds
// under the process's current directory (or, when not there, the program's),
// read afresh for every path. The
// parts are joined by plain concatenation, nothing trimmed or tested.
namespace mediapaths {
QString picture(const QString& folder, const QString& file);
QString sound(const QString& folder, const QString& file);
QString programDirectory();
// Tests point the program directory at a fixture folder.
void setProgramDirectory(const QString& dir);
}
