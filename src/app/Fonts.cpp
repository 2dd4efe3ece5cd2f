#include "app/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyleFactory>

void installSplashFonts(QApplication& app)
{
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9);
    app.setFont(font);
}

void installRemainingFonts()
{
    for (const char* file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/DancingScript-Bold.otf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
}

void installFonts(QApplication& app)
{
    installSplashFonts(app);
    installRemainingFonts();
}
