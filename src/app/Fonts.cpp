#include "app/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStyleFactory>

void installFonts(QApplication& app)
{
    for (const char* file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/LiberationSans-Bold.ttf",
                             ":/fonts/DancingScript-Bold.otf"})
        QFontDatabase::addApplicationFont(QString::fromLatin1(file));
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9);
    app.setFont(font);
}
