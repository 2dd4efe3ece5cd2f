#include "app/Dialogs.h"
#include "app/Program.h"
#include "app/Fonts.h"
#include "media/SdlPlayer.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tolvank"));
    installFonts(app);
    SdlPlayerFactory players;
    QtDialogs dialogs;
    Program program(players, dialogs);
    program.begin();
    const int code = app.exec();
    sdlaudio::close();
    return code;
}
