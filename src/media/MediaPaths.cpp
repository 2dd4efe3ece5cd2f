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
    if (!g_programDir.isEmpty()) return g_programDir;
    // Before the application object exists (the font settings are read then)
    // the kernel still knows where the program is.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir::toNativeSeparators(dir);
}
void setProgramDirectory(const QString& dir) { g_programDir = dir; }
QString folderName(Folder folder)
{
    switch (folder) {
    case Folder::Beeld: return QStringLiteral("Beeld");
    case Folder::Beeld2: return QStringLiteral("Beeld2");
    case Folder::Geluid: return QStringLiteral("Geluid");
    case Folder::Geluid2: return QStringLiteral("Geluid2");
    case Folder::Geluid3: return QStringLiteral("Geluid3");
    }
    return {};
}
QStringList dataRoots()
{
    const QString program = programDirectory();
    return {program, QDir::toNativeSeparators(QDir::cleanPath(program + QStringLiteral("/../share/games/tolvank")))};
}
QString dataFile(const QString& path)
{
    for (const QString& root : dataRoots()) {
        const QString found = root + QDir::separator() + path;
        if (QFileInfo::exists(found)) return found;
    }
    return {};
}
QString picture(Folder folder, const QString& file)
{
    const QString installed = dataFile(folderName(folder) + QDir::separator() + file);
    return installed.isEmpty() ? join(programDirectory(), folderName(folder), file) : installed;
}
QString sound(Folder folder, const QString& file)
{
    if (QString own = ownvoice::recording(folder, file); !own.isEmpty()) return own;
    // Started from elsewhere (the menu, a shell in another folder), the sounds
    // are still found with the program's media.
    const QString here = join(QDir::toNativeSeparators(QDir::currentPath()), folderName(folder), file);
    if (QFileInfo::exists(here)) return here;
    const QString installed = dataFile(folderName(folder) + QDir::separator() + file);
    return installed.isEmpty() ? here : installed;
}
}
