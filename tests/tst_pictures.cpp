// The picture loader and the WMF player over good and broken files.
#include "media/Picture.h"
#include "media/PictureStore.h"
#include "media/Wmf.h"

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// Feeds good, empty, cut-off, random and misnamed files to the picture loader and checks the
// picture or the message that comes back. initTestCase() writes these files once into a temporary
// folder, and load() picks one by name for each data row. Two further tests go deeper into WMF:
// one compares pixels of a stretched drawing, the other plays records with damaged parameters. The
// random data comes from fixed seeds, so a failure can be repeated.
class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void load_data();
    void load();
    void wmfDrawsItsShapesStretched();
    void wmfSurvivesDamagedRecords();

private:
    QString write(const QString& name, const QByteArray& bytes);
    QByteArray fixture(const QString& name);
    QTemporaryDir dir;
};

QByteArray PicturesTest::fixture(const QString& name)
{
    QFile f(QStringLiteral(TOLVANK_FIXTURES "/") + name);
    // Without its fixtures no result here would mean anything, so the whole run is aborted.
    if (!f.open(QIODevice::ReadOnly)) qFatal("fixture %s missing", qPrintable(name));
    return f.readAll();
}

// The QFile closes itself on return, so the bytes are on file before a test reads the path.
QString PicturesTest::write(const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
}

void PicturesTest::initTestCase()
{
    QVERIFY(dir.isValid());
    QRandomGenerator random(42);
    QByteArray noise(3000, 0);
    for (char& c : noise) c = char(random.bounded(256));
    for (const char* name : {"good.gif", "good.jpg", "good.wmf"}) {
        const QByteArray good = fixture(name);
        // Everything after the first dot: "good.gif" gives "gif", which names the damaged
        // variants, such as "empty.gif".
        const QString ext = QString(name).section('.', 1);
        write(name, good);
        write("empty." + ext, {});
        // The first two thirds, so the start of the file is intact and only the end is lost; 900
        // bytes would leave 600.
        write("truncated." + ext, good.left(good.size() * 2 / 3));
        write("random." + ext, noise);
    }
    // Content and name disagree in these two: the PNG must be refused despite its name, the JPEG
    // must load despite its name.
    write("png-named.gif", fixture("good.png"));
    write("jpeg-named.wmf", fixture("good.jpg"));
    // A metafile header that promises records and then stops.
    write("header-only.wmf", fixture("good.wmf").left(22 + 18));
}

void PicturesTest::load_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("size");      // natural size of a good picture
    QTest::addColumn<QString>("message"); // expected words in the message of a bad one
    QTest::addColumn<bool>("ahead");      // prepared by the store's worker first (a picture pressed)

    // Every file runs twice, through the worker and directly, and must give the same outcome both
    // ways.
    for (const bool ahead : {true, false}) {
        const char* how = ahead ? ", read ahead" : "";
        QTest::addRow("gif%s", how) << "good.gif" << QSize(40, 30) << "" << ahead;
        QTest::addRow("jpeg%s", how) << "good.jpg" << QSize(40, 30) << "" << ahead;
        // An invalid QSize means that the size is not checked; an empty message means that the
        // file must load.
        QTest::addRow("wmf%s", how) << "good.wmf" << QSize() << "" << ahead;
        QTest::addRow("jpeg content under another name%s", how) << "jpeg-named.wmf" << QSize(40, 30) << "" << ahead;
        QTest::addRow("missing%s", how) << "nowhere.gif" << QSize() << "werd niet gevonden" << ahead;
        for (const char* ext : {"gif", "jpg", "wmf"}) {
            QTest::addRow("empty %s%s", ext, how) << QString("empty.%1").arg(ext) << QSize() << "geen geldige afbeelding" << ahead;
            QTest::addRow("truncated %s%s", ext, how) << QString("truncated.%1").arg(ext) << QSize() << "onvolledig" << ahead;
            QTest::addRow("random %s%s", ext, how) << QString("random.%1").arg(ext) << QSize() << "geen geldige afbeelding" << ahead;
        }
        QTest::addRow("png under a gif name%s", how) << "png-named.gif" << QSize() << "geen geldige afbeelding" << ahead;
        QTest::addRow("wmf header only%s", how) << "header-only.wmf" << QSize() << "onvolledig" << ahead;
    }
}

void PicturesTest::load()
{
    QFETCH(QString, file);
    QFETCH(QSize, size);
    QFETCH(QString, message);
    QFETCH(bool, ahead);
    QString error;
    const QString path = dir.filePath(file);
    PictureStore store;
    QObject screen;
    if (ahead) {
        store.prepare(&screen, {{path, {}}});
        // Wait for the worker, so that file() below meets a finished preparation and not one still
        // under way.
        store.waitUntilIdle();
    }
    const Picture picture = store.file(path, {}, &error);
    if (message.isEmpty()) {
        QVERIFY2(!picture.isNull(), qPrintable(error));
        QVERIFY(error.isEmpty());
        if (size.isValid()) QCOMPARE(picture.naturalSize(), size);
        return;
    }
    QVERIFY(picture.isNull());
    QVERIFY2(error.contains(message), qPrintable(error));
    // Holds for each bad file, also when the failure was met while reading ahead.
    QVERIFY2(error.contains(path), "the message names the file");
}

void PicturesTest::wmfDrawsItsShapesStretched()
{
    // The fixture: sky, a yellow sun at (300,300) r150, a green hill, a red
    // square with a black border at (600..800, 400..600), on a 1000x800 frame.
    const Picture picture = Picture::read(dir.filePath("good.wmf"), nullptr);
    // The first size keeps the frame's proportions, the second squashes it, so x and y must be
    // scaled separately.
    for (const QSize size : {QSize(500, 400), QSize(250, 100)}) {
        const QImage img = picture.render(size);
        // Turns frame coordinates into a pixel: (300, 300) at 250x100 is x 75 and y 37, cut down
        // from 37.5. The points lie well inside their shapes, so rounding and soft edges do not
        // change the colour.
        const auto at = [&](double x, double y) {
            return img.pixelColor(int(x * size.width() / 1000.0), int(y * size.height() / 800.0));
        };
        QCOMPARE(at(300, 300), QColor("#ffcc00"));
        QCOMPARE(at(700, 500), QColor("#c0392b"));
        QCOMPARE(at(900, 100), QColor("#8fd3ff"));
        QCOMPARE(at(100, 750), QColor("#4caf50"));
    }
}

void PicturesTest::wmfSurvivesDamagedRecords()
{
    // Every record's parameters overwritten with extreme values: the player
    // must skip or clamp them, never read or write out of bounds (the
    // sanitizers watch), and draw only inside its target.
    QByteArray bytes = fixture("good.wmf");
    // Seeded once, outside the loop, so each round does different damage while every run repeats
    // the same 200 rounds.
    QRandomGenerator random(7);
    int drawn = 0;
    for (int round = 0; round < 200; ++round) {
        QByteArray damaged = bytes;
        // Record by record after the placeable and standard headers: the size
        // and function stay, the parameters change.
        for (qsizetype at = 22 + 18; at + 6 <= damaged.size();) {
            // A record gives its size in 16-bit words, hence the doubling. It is read from the
            // undamaged bytes, so the walk stays on the record boundaries.
            const qsizetype size = 2 * qsizetype(qFromLittleEndian<quint32>(bytes.constData() + at));
            // Six bytes hold the size and the function, so a smaller record is not valid; a size
            // of zero would keep the loop in place for ever.
            if (size < 6) break;
            // About one parameter word in eight gets a new high byte, the second one in
            // little-endian order: 100 (0x0064) becomes -156 (0xFF64) or 32612 (0x7F64).
            for (qsizetype i = at + 6; i + 1 < std::min(at + size, damaged.size()); i += 2)
                if (random.bounded(8) == 0) damaged[i + 1] = char(random.bounded(2) ? 0xFF : 0x7F);
            at += size;
        }
        Wmf wmf;
        QString why;
        // Refusing a damaged file is allowed, provided a reason is given; such a round does not
        // count as drawn.
        if (!wmf.load(damaged, &why)) {
            QVERIFY2(!why.isEmpty(), "a refused file says why");
            continue;
        }
        QImage img(96, 72, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::magenta);
        QPainter painter(&img);
        // The target leaves a margin of 16 pixels left and right and 12 above and below, so a
        // corner that is no longer magenta shows drawing outside it.
        wmf.draw(painter, QRectF(16, 12, 64, 48));
        painter.end();
        for (const QPoint corner : {QPoint(0, 0), QPoint(95, 0), QPoint(0, 71), QPoint(95, 71)})
            QCOMPARE(img.pixelColor(corner), QColor(Qt::magenta));
        ++drawn;
    }
    // Guards against a test that passes because nearly every file was refused: more than 20 of the
    // 200 rounds must reach the corner checks.
    QVERIFY2(drawn > 20, "most damaged files still load and draw");
}

QTEST_MAIN(PicturesTest)
#include "tst_pictures.moc"
