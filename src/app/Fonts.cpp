#include "app/Fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QResource>
#include <QStyleFactory>

// The font's bytes where the program's file is mapped (stored uncompressed):
// adding it by name would copy it onto the heap.
static void addFont(const char* resource)
{
    const QResource font(QString::fromLatin1(resource));
    if (font.isValid() && font.compressionAlgorithm() == QResource::NoCompression)
        QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(font.data()), qsizetype(font.size())));
    else
        QFontDatabase::addApplicationFont(font.fileName());
}

void installSplashFonts(QApplication& app)
{
    addFont(":/fonts/LiberationSans-Bold.ttf");
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(9);
    app.setFont(font);
}

void installRemainingFonts()
{
    for (const char* file : {":/fonts/LiberationSans-Regular.ttf", ":/fonts/DancingScript-Bold.otf", ":/fonts/Andika-Bold.ttf"}) addFont(file);
}

void installFonts(QApplication& app)
{
    installSplashFonts(app);
    installRemainingFonts();
}
