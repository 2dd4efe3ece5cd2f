#include "app/Dialogs.h"
#include "app/Program.h"
#include "app/Fonts.h"
#include "media/SdlPlayer.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tolvank"));
    installSplashFonts(app);
    SdlPlayerFactory players;
    QtDialogs dialogs;
    Program program(players, dialogs);
    program.begin();
    // The splash is painted within the first turns of the event loop; the
    // start screen follows 3000 ms later.
    QTimer::singleShot(500, &installRemainingFonts);
    const int code = app.exec();
    sdlaudio::close();
    return code;
}
