// Draws a picture file through the program's own loader (GIF, JPEG, WMF, or
// an SVG/PNG as stored with the screens) into a PNG, stretched to WxH, so that
// the people who make our pictures see what the program will show.
//   picrender IN OUT.png WIDTH HEIGHT
#include "media/Picture.h"
#include "media/Wmf.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: picrender IN OUT.png WIDTH HEIGHT\n");
        return 2;
    }
    const QString in = QString::fromLocal8Bit(argv[1]);
    QString error;
    const bool stored = in.endsWith(".svg") || in.endsWith(".png");
    const Picture picture = stored ? Picture::stored(in) : Picture::read(in, &error);
    if (picture.isNull()) {
        std::fprintf(stderr, "picrender: %s\n", qPrintable(error.isEmpty() ? "cannot draw " + in : error));
        return 1;
    }
    if (in.endsWith(".wmf", Qt::CaseInsensitive)) {
        QFile f(in);
        f.open(QIODevice::ReadOnly);
        Wmf wmf;
        wmf.load(f.readAll(), nullptr);
        for (quint16 fn : wmf.functions())
            if (!Wmf::isSupported(fn)) std::fprintf(stderr, "picrender: record 0x%04X is not drawn\n", fn);
    }
    QImage out(QSize(atoi(argv[3]), atoi(argv[4])), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    {
        QPainter painter(&out);
        picture.draw(painter, QRectF(out.rect()));
    }
    return out.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
