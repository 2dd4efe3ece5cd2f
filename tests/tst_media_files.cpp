// Every media file the program names: present under its exact name, in the
// format its name promises, decodable by the program's own loader and player,
// not blank or silent, and of a sane size or length.
#include "media/Picture.h"
#include "media/SdlPlayer.h"
#include "media/Wmf.h"

#include <SDL_mixer.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRegularExpression>
#include <QTest>
#include <cmath>
#include <vector>

namespace {

QStringList withSuffix(const QStringList& names, const QString& suffix)
{
    QStringList out;
    for (const QString& n : names) out << n + suffix;
    return out;
}

const QStringList kAnimals = QString("aap beer bij duif eend ezel gans hond haan kikker koe leeuw muis merel olifant "
                                     "paard reiger schaap tijger uil varken wesp wolf zwaan").split(' ');
const QStringList kRecorded = QString("kat beer bij duif eend ezel kikker hond koe leeuw muis merel olifant paard "
                                      "haan schaap varken mus wolf geit").split(' ');
const QStringList kThings = QString(
    "appel bed clown deur emmer friet hand jurk kaas lamp mes noot oor pet raam schip trommel voet wekker zon "
    "anker boek cd duim eskimo fles hoed jas kast ladder melk oog pols ring stoel trein vaas wip xylofoon zetel "
    "ajuin boer broek cactus druif fiets heks kaars krant lepel plank riem schoen slot tas vat vuist wafel wolk zwaard "
    "ananas asbak bord brief bril brood cirkel citroen gitaar hark kam kers pijp schaats soep tomaat veer vork vuur wortel")
    .split(' ');
const QStringList kColours = QString("rood groen blauw geel roze oranje wit bruin paars zwart").split(' ');
const QStringList kWords = kColours + QString("maandag dinsdag woensdag donderdag vrijdag zaterdag zondag januari "
                                              "februari maart april mei juni juli augustus september oktober "
                                              "november december lente zomer herfst winter").split(' ');

QStringList letterFiles()
{
    QStringList out;
    for (char c = 'A'; c <= 'Z'; ++c) out << QString("%1.mp3").arg(c);
    for (char c = '0'; c <= '9'; ++c) out << QString("%1.mp3").arg(c);
    return out;
}

QStringList beeld()
{
    QStringList out = QStringList{"lezen.gif", "klas1.gif", "klas2.gif", "pijl.gif", "schilder3.gif"} +
                      withSuffix(kColours, ".gif");
    for (int i = 0; i <= 7; ++i) out << QString("zicht%1.jpg").arg(i);
    out << "vakantie.wmf" << "vakantie2.wmf";
    for (int i = 0; i <= 12; ++i) out << QString("maand%1.wmf").arg(i);
    out << "landschap.jpg" << "seizoen2.wmf" << "lente.wmf" << "zomer.wmf" << "herfst.wmf" << "winter.wmf";
    for (int i = 3; i <= 6; ++i) out << QString("Boom%1.wmf").arg(i);
    return out;
}

QStringList stored()
{
    QStringList out{"logo.svg", "logo-gebruik.svg", "icon.svg", "menu/achtergrond.svg", "menu/hand.png"};
    for (int i = 1; i <= 10; ++i) out << QString("menu/img%1.svg").arg(i);
    for (const char* n : {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}) out << QString("uitleg/uitleg%1.svg").arg(n);
    out += withSuffix(kAnimals, ".svg").replaceInStrings(QRegularExpression("^"), "foto1/");
    // The sounds screen's own animals, and grid animals drawn again for its cells of another shape.
    out += withSuffix(QStringList{"kat", "mus", "geit", "bij", "hond", "koe", "leeuw", "olifant", "wolf"}, ".svg")
               .replaceInStrings(QRegularExpression("^"), "dieren/");
    // The word exercise's animals, in the shape of its picture.
    out += withSuffix(QString("aap beer bij duif eend ezel gans hond haan koe leeuw muis merel paard uil wesp wolf zwaan").split(' '), ".svg")
               .replaceInStrings(QRegularExpression("^"), "woorden/");
    out += withSuffix(kThings + QStringList{"kleed", "ton"}, ".svg").replaceInStrings(QRegularExpression("^"), "foto2/");
    return out;
}

QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(QCoreApplication::applicationDirPath() + "/" + folder).entryList(QDir::Files);
    names.removeAll(".keep");
    return names;
}

// Share of the most common colour among the pixels of a small rendering.
double dominantShare(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) | 0xFF000000];
    int most = 0;
    for (int c : counts) most = std::max(most, c);
    return double(most) / (image.width() * image.height());
}


// A sound file decoded as the player decodes it: 16-bit samples at the
// device's rate, channels interleaved. *error is set when it does not decode.
struct Decoded {
    std::vector<qint16> samples;
    int rate = 0, channels = 0;
};
Decoded decode(const QString& path, QString* error)
{
    Decoded out;
    Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
    if (!chunk) {
        *error = QString::fromUtf8(Mix_GetError());
        return out;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&out.rate, &format, &out.channels);
    const auto* samples = reinterpret_cast<const qint16*>(chunk->abuf);
    out.samples.assign(samples, samples + chunk->alen / 2);
    Mix_FreeChunk(chunk);
    return out;
}
}  // namespace

class MediaFilesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(sdlaudio::open()); }
    void cleanupTestCase() { sdlaudio::close(); }
    void folderHoldsExactlyTheNamedFiles_data();
    void folderHoldsExactlyTheNamedFiles();
    void picturesDecode_data();
    void picturesDecode();
    void storedPicturesDraw_data();
    void storedPicturesDraw();
    void soundsPlay_data();
    void soundsPlay();
    void soundsStartAtOnce_data() { soundsPlay_data(); }
    void soundsStartAtOnce();
    void tuneLastsAboutAMinute();
    void wordListCoversExactlyTheSpokenFiles();
};

void MediaFilesTest::folderHoldsExactlyTheNamedFiles_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("Beeld") << "Beeld" << beeld();
    QTest::newRow("Beeld2") << "Beeld2" << withSuffix(kAnimals, ".jpg");
    QTest::newRow("Geluid") << "Geluid"
                            << withSuffix(kAnimals, ".mp3") + withSuffix(kAnimals, ".wav") +
                                   withSuffix(kRecorded, "2.mp3") + QStringList{"zorba.mid", "bravo.wav"};
    QTest::newRow("Geluid2") << "Geluid2" << letterFiles() + withSuffix(kWords, ".mp3");
    QTest::newRow("Geluid3") << "Geluid3" << withSuffix(kThings, ".mp3");
}

void MediaFilesTest::folderHoldsExactlyTheNamedFiles()
{
    QFETCH(QString, folder);
    QFETCH(QStringList, names);
    QStringList present = filesIn(folder);
    names.sort();
    present.sort();
    QCOMPARE(present, names);
}

void MediaFilesTest::picturesDecode_data()
{
    QTest::addColumn<QString>("path");
    for (const QString& folder : {QString("Beeld"), QString("Beeld2")})
        for (const QString& name : filesIn(folder))
            QTest::newRow(qPrintable(folder + "/" + name)) << QCoreApplication::applicationDirPath() + "/" + folder + "/" + name;
}

void MediaFilesTest::picturesDecode()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const QString ext = path.section('.', -1).toLower();
    const PictureFormat expected = ext == "gif" ? PictureFormat::Gif : ext == "jpg" ? PictureFormat::Jpeg : PictureFormat::Wmf;
    QCOMPARE(pictureFormatOf(bytes), expected);
    QString error;
    const Picture picture = Picture::read(path, &error);
    QVERIFY2(!picture.isNull(), qPrintable(error));
    QVERIFY(dominantShare(picture.render(QSize(64, 48))) < 0.9);
    if (expected == PictureFormat::Wmf) {
        Wmf wmf;
        QVERIFY(wmf.load(bytes, nullptr));
        for (quint16 fn : wmf.functions()) QVERIFY2(Wmf::isSupported(fn), qPrintable(QString::number(fn, 16)));
    } else {
        // Drawn for a 1920x1080 screen: not a thumbnail blown up.
        QVERIFY2(picture.naturalSize().width() >= 300, qPrintable(path));
    }
}

void MediaFilesTest::storedPicturesDraw_data()
{
    QTest::addColumn<QString>("resource");
    for (const QString& name : stored()) QTest::newRow(qPrintable(name)) << ":/stored/" + name;
}

void MediaFilesTest::storedPicturesDraw()
{
    QFETCH(QString, resource);
    QVERIFY2(QFile::exists(resource), "held with the program");
    const Picture picture = Picture::stored(resource);
    QVERIFY(!picture.isNull());
    QImage out(96, 96, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter painter(&out);
    picture.draw(painter, QRectF(out.rect()));
    painter.end();
    QVERIFY(dominantShare(out) < 0.97);
}

void MediaFilesTest::soundsPlay_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("shortest");
    QTest::addColumn<double>("longest");
    const QString base = QCoreApplication::applicationDirPath() + "/";
    for (const QString& name : filesIn("Geluid2"))
        QTest::newRow(qPrintable("Geluid2/" + name)) << base + "Geluid2/" + name << 0.3 << (name.size() == 5 ? 1.5 : 2.0);
    for (const QString& name : filesIn("Geluid3"))
        QTest::newRow(qPrintable("Geluid3/" + name)) << base + "Geluid3/" + name << 0.3 << 2.0;
    for (const QString& name : filesIn("Geluid")) {
        if (name.endsWith(".mid")) continue;
        const bool call = name.endsWith(".wav"), recording = name.endsWith("2.mp3");
        QTest::newRow(qPrintable("Geluid/" + name)) << base + "Geluid/" + name << (recording ? 1.0 : call ? 0.4 : 0.3)
                                                   << (recording ? 8.0 : call ? 4.0 : 2.0);
    }
}

void MediaFilesTest::soundsPlay()
{
    QFETCH(QString, path);
    QFETCH(double, shortest);
    QFETCH(double, longest);
    QString error;
    const Decoded sound = decode(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const size_t count = sound.samples.size();
    double sum = 0;
    for (const qint16 s : sound.samples) sum += double(s) * s;
    const double seconds = double(count) / sound.channels / sound.rate;
    const double rmsDb = 10 * std::log10(sum / std::max<size_t>(count, 1) / (32768.0 * 32768.0));
    QVERIFY2(seconds >= shortest && seconds <= longest, qPrintable(QString("%1 s").arg(seconds)));
    QVERIFY2(rmsDb > -40, qPrintable(QString("%1 dB").arg(rmsDb)));
}

// A child hears the sound with the key press: the first audible sample
// (above -40 dBFS) of the decoded file, as the player gets it, comes within 10 ms.
void MediaFilesTest::soundsStartAtOnce()
{
    QFETCH(QString, path);
    QString error;
    const Decoded sound = decode(path, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const int audible = int(32768 * std::pow(10.0, -40 / 20.0));
    size_t first = 0;
    while (first < sound.samples.size() && std::abs(sound.samples[first]) <= audible) ++first;
    const double onsetMs = 1000.0 * double(first / size_t(sound.channels)) / sound.rate;
    QVERIFY2(onsetMs <= 10.0, qPrintable(QString("first audible sample at %1 ms").arg(onsetMs, 0, 'f', 1)));
}

void MediaFilesTest::tuneLastsAboutAMinute()
{
    Mix_Music* tune = Mix_LoadMUS(QFile::encodeName(QCoreApplication::applicationDirPath() + "/Geluid/zorba.mid").constData());
    QVERIFY2(tune, Mix_GetError());
    static qint64 frames = 0;
    Mix_SetPostMix([](void*, Uint8*, int len) { if (Mix_PlayingMusic()) frames += len / 4; }, nullptr);
    Mix_PlayMusic(tune, 1);
    QTRY_COMPARE_WITH_TIMEOUT(Mix_PlayingMusic(), 0, 120000);
    Mix_SetPostMix(nullptr, nullptr);
    Mix_FreeMusic(tune);
    const double seconds = frames / 44100.0;
    QVERIFY2(seconds >= 40 && seconds <= 120, qPrintable(QString("%1 s").arg(seconds)));
}

void MediaFilesTest::wordListCoversExactlyTheSpokenFiles()
{
    QFile list(QStringLiteral(TOLVANK_ASSETS "/source/sounds/words.tsv"));
    QVERIFY(list.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList listed;
    for (const QByteArray& line : list.readAll().split('\n'))
        if (!line.startsWith('#') && !line.trimmed().isEmpty())
            listed << QString::fromUtf8(line.split('\t').value(0) + "/" + line.split('\t').value(1));
    QStringList spoken = (letterFiles() + withSuffix(kWords, ".mp3")).replaceInStrings(QRegularExpression("^"), "Geluid2/") +
                         withSuffix(kAnimals, ".mp3").replaceInStrings(QRegularExpression("^"), "Geluid/") +
                         withSuffix(kThings, ".mp3").replaceInStrings(QRegularExpression("^"), "Geluid3/");
    listed.sort();
    spoken.sort();
    QCOMPARE(listed, spoken);
}

QTEST_MAIN(MediaFilesTest)
#include "tst_media_files.moc"
