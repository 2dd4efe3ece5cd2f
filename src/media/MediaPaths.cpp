#include "media/MediaPaths.h"

#include "media/OwnVoice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString g_programDir;
QString join(const QString& base, const QString& folder, const QString& file)
{
    const QChar sep = QDir::separator();
    return base + sep + folder + sep + file;
}
}

namespace mediapaths {
QString programDirectory()
{
    return g_programDir.isEmpty() ? QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) : g_programDir;
}
void setProgramDirectory(const QString& dir) { g_programDir = dir; }
QString picture(const QString& folder, const QString& file) { return join(programDirectory(), folder, file); }
QString sound(const QString& folder, const QString& file)
{
    if (QString own = ownvoice::recording(folder, file); !own.isEmpty()) return own;
    // Started from elsewhere (a link, a shell in another folder), the sounds
    // are still found beside the program.
    const QString here = join(QDir::toNativeSeparators(QDir::currentPath()), folder, file);
    if (QFileInfo::exists(here)) return here;
    const QString besideProgram = join(programDirectory(), folder, file);
    return QFileInfo::exists(besideProgram) ? besideProgram : here;
}
}
