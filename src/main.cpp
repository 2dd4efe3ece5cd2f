#include "app/Dialogs.h"
#include "app/Program.h"
#include "app/Fonts.h"
#include "media/MediaPaths.h"
#include "media/SdlPlayer.h"
#include "screens/frmStart.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

// Qt ends the program when the platform it is told to use has no plugin. On a
// Wayland desktop without Qt's Wayland plugin (or without a compositor to talk
// to), X11 through XWayland still shows the program.
static void fallBackToX11()
{
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() && qgetenv("XDG_SESSION_TYPE") == "wayland") platform = "wayland";
    if (platform.startsWith("wayland") && !platform.contains("xcb")) qputenv("QT_QPA_PLATFORM", platform + ";xcb");
}

// Every text is drawn with the fonts the program carries: fontconfig gets a
// configuration without the system's fonts, so that it need not read their
// list (hundreds of files on a desktop) before the first window.
static void bundledFontsOnly()
{
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE")) return;
    const QString conf = mediapaths::dataFile(QStringLiteral("fonts.conf"));
    if (!conf.isEmpty()) qputenv("FONTCONFIG_FILE", QFile::encodeName(conf));
}

int main(int argc, char** argv)
{
    fallBackToX11();
    bundledFontsOnly();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tolvank"));
    installSplashFonts(app);
    SdlPlayerFactory players;
    QtDialogs dialogs;
    Program program(players, dialogs, [](Program& p) -> Screen* { return new frmStart(p); });
    program.begin();
    // The splash is painted within the first turns of the event loop; the
    // start screen follows 3000 ms later.
    QTimer::singleShot(500, &installRemainingFonts);
    const int code = app.exec();
    sdlaudio::close();
    return code;
}
