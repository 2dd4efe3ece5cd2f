// Files that are not what they seem: a named pipe, an endless device, a file
// far too large, a picture of huge dimensions, a drawing that would take
// seconds. Each is refused at once with a Dutch reason; a real large photo
// still loads.
#include "media/MediaFile.h"
#include "media/Picture.h"
#include "media/Wmf.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

class HostileFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void reading_data();
    void reading();
    void pictures_data();
    void pictures();
    void largePhotoLoads();

private:
    QString make(const QString& kind, const QByteArray& bytes = {});
    QTemporaryDir dir_;
};

// Makes a file of a kind in the scratch folder; returns its path.
QString HostileFilesTest::make(const QString& kind, const QByteArray& bytes)
{
    static int n = 0;
    const QString path = dir_.filePath(QStringLiteral("f%1").arg(++n));
    if (kind == "pipe") mkfifo(QFile::encodeName(path).constData(), 0600);
    else if (kind == "zero") QFile::link("/dev/zero", path);
    else if (kind == "folder") QDir().mkdir(path);
    else if (kind == "file") {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    }
    return path;
}

void HostileFilesTest::reading_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("cap");
    QTest::addColumn<QString>("why");   // empty: read whole
    QTest::newRow("regular file") << "file" << 1000 << 4096 << "";
    QTest::newRow("exactly the cap") << "file" << 4096 << 4096 << "";
    QTest::newRow("empty file") << "file" << 0 << 4096 << "";
    QTest::newRow("one byte over the cap") << "file" << 4097 << 4096 << "te groot: 1 MB, hoogstens 1 MB";
    QTest::newRow("named pipe, no writer") << "pipe" << 0 << 4096 << "geen gewoon bestand";
    QTest::newRow("link to /dev/zero") << "zero" << 0 << 4096 << "geen gewoon bestand";
    QTest::newRow("folder") << "folder" << 0 << 4096 << "geen gewoon bestand";
    QTest::newRow("missing") << "none" << 0 << 4096 << "niet gevonden";
}

void HostileFilesTest::reading()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(int, cap);
    QFETCH(QString, why);
    const QByteArray bytes(size, 'x');
    QString reason;
    const std::optional<QByteArray> read = readMediaFile(make(kind, bytes), cap, &reason);
    QCOMPARE(reason, why);
    QCOMPARE(read.has_value(), why.isEmpty());
    if (read) QCOMPARE(*read, bytes);
}

void HostileFilesTest::pictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");  // after the path; empty: the picture loads

    QByteArray hugeGif("GIF89a\xFF\xFF\xFF\xFF\x80\x00\x00\x00\x00\x00\xFF\xFF\xFF", 19);
    hugeGif += QByteArray("\x2C\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x02\x02\x44\x01\x00\x3B", 16);
    const QByteArray brokenJpeg = QByteArray("\xFF\xD8\xFF\xE0", 4) + " nothing of a photo " + QByteArray("\xFF\xD9", 2);

    QTest::newRow("named pipe") << "pipe" << QByteArray() << "kan niet gelezen worden (geen gewoon bestand).";
    QTest::newRow("link to /dev/zero") << "zero" << QByteArray() << "kan niet gelezen worden (geen gewoon bestand).";
    QTest::newRow("over the size cap") << "file" << QByteArray(mediafile::kPictureCap + 1, '\0')
                                       << "kan niet gelezen worden (te groot: 49 MB, hoogstens 48 MB).";
    QTest::newRow("GIF of 65535 x 65535") << "file" << hugeGif << "is geen geldige afbeelding (te groot: 65535 x 65535 beeldpunten).";
    QTest::newRow("JPEG with broken data, in Dutch") << "file" << brokenJpeg << "is geen geldige afbeelding (beschadigde gegevens).";
    const QString tooMuch = "is geen geldige afbeelding (de tekening is te groot om te tonen).";
    QTest::newRow("WMF of 10,000 wide lines") << "file" << linesWmf(10000, 2000) << tooMuch;
    QTest::newRow("WMF of 101 wide lines") << "file" << linesWmf(101, 20) << tooMuch;
    QTest::newRow("WMF of 100 wide lines") << "file" << linesWmf(100, 20) << "";
    QTest::newRow("WMF of 5,000 thin lines") << "file" << linesWmf(5000, 1) << "";
    QTest::newRow("WMF of 10,000 thin lines (20,004 records)") << "file" << linesWmf(10000, 1) << tooMuch;
}

void HostileFilesTest::pictures()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = make(kind, bytes);
    QString error;
    const Picture picture = Picture::read(path, &error);
    QCOMPARE(picture.isNull(), !message.isEmpty());
    if (!message.isEmpty()) QCOMPARE(error.section('"', 2).trimmed(), message);
    if (!message.isEmpty()) QVERIFY(error.contains('"' + path + '"'));
}

void HostileFilesTest::largePhotoLoads()
{
    QByteArray jpeg;
    {
        QImage photo(8000, 8000, QImage::Format_RGB888);
        photo.fill(QColor(200, 120, 40));
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(photo.save(&buffer, "JPEG", 30));
    }
    QString error;
    const Picture picture = Picture::read(make("file", jpeg), &error);
    QVERIFY2(!picture.isNull(), qPrintable(error));
    QCOMPARE(picture.naturalSize(), QSize(8000, 8000));
}

QTEST_MAIN(HostileFilesTest)
#include "tst_hostile_files.moc"
