// Feeds arbitrary bytes to the WMF player: load, and when it accepts the file,
// draw it onto a small image, as the picture loader does for a picture box.
#include "media/Wmf.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Text records need a font database, which needs a GUI application.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Wmf wmf;
    QString error;
    if (!wmf.load(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), &error)) return 0;
    QImage image(64, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    wmf.draw(painter, QRectF(0, 0, image.width(), image.height()));
    return 0;
}
