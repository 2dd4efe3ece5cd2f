// The longest stall of the user-interface thread (the largest gap between
// turns of its event loop, ticking every millisecond; and, as a shared
// machine delays any thread, the most CPU time the thread spent between two
// ticks, which only our own work fills) and the peak resident
// memory while a hostile file is shown or played as a screen does it: the
// picture asked of the store at full HD and painted, the sound assigned to a
// word player. Each file runs in a process of its own, stopped after 60 s.
//   bench_hostile            every file
//   bench_hostile NAME       one file, in this process
#include "app/Controls.h"
#include "media/MediaPlayer.h"
#include "media/PictureStore.h"
#include "media/SdlPlayer.h"
#include "support/BenchRow.h"
#include "support/HostileFiles.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

struct Row {
    const char* name;
    bool sound;
    std::function<QByteArray()> make;
};

QByteArray ownFile(const QString& name)
{
    QFile f(QStringLiteral(TOLVANK_ASSETS "/") + name);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

const QList<Row>& rows()
{
    static const QList<Row> all{
        {"nothing (the same wait with no file: the machine's own delays)", false, [] { return QByteArray(); }},
        {"WMF, 300 filled polygons of 4,000 points", false, [] { return hostile::filledPolygons(300, 4000); }},
        {"WMF, 10,000 lines of a wide pen back from RestoreDC", false, [] { return hostile::penBackFromSaveDC(40, 1, 10000, false); }},
        {"WMF, 19,000 dashed lines of a wide pen back from RestoreDC", false, [] { return hostile::penBackFromSaveDC(40, 1, 19000, true); }},
        {"JPEG, 8000 x 8000", false, [] { return hostile::jpeg(8000, 8000); }},
        {"JPEG, 1600 x 1200", false, [] { return hostile::jpeg(1600, 1200); }},
        {"MP3, 7.8 MB at 8 kbit/s (2 h)", true, [] { return hostile::slowMp3(7800.0); }},
        {"WAV, 7.9 MB at 1000 Hz (2 h)", true, [] { return hostile::slowWav(1000, 7900 * 1024); }},
        {"MP3, 60 s at 8 kbit/s (the longest allowed)", true, [] { return hostile::slowMp3(59.9); }},
        {"WAV, 45 s at 44100 Hz stereo (7.6 MB)", true, [] { return hostile::riffWav(44100, 2, 16, QByteArray(44100 * 4 * 45, '\0')); }},
        {"WMF, 100 lines of a pen 20 wide (accepted, 0.6 s to draw)", false, [] { return linesWmf(100, 20); }},
        {"WMF, our costliest drawing (zomer.wmf)", false, [] { return ownFile("Beeld/zomer.wmf"); }},
        {"GIF, our biggest picture (klas1.gif, 1423 x 861)", false, [] { return ownFile("Beeld/klas1.gif"); }},
    };
    return all;
}

double cpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
    return 0;
}

int runOne(const Row& row)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(row.sound ? QStringLiteral("sound") : QStringLiteral("picture"));
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(row.make());
    }
    PictureStore store;
    QWidget window;
    window.resize(1920, 1080);
    auto* box = new PictureBox(store, &window);
    box->setGeometry(window.rect());
    window.show();
    SdlPlayerFactory players;
    std::unique_ptr<MediaPlayer> word = players.create(PlayerKind::Word);
    sdlaudio::open();

    QElapsedTimer clock, since;
    double longest = 0, busiest = 0, cpuThen = 0;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const double cpu = cpuMs();
        if (since.isValid()) longest = std::max(longest, since.nsecsElapsed() / 1e6), busiest = std::max(busiest, cpu - cpuThen);
        since.start();
        cpuThen = cpu;
    });
    QString outcome;
    QTimer::singleShot(300, [&] {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (clear.open(QIODevice::WriteOnly)) clear.write("5");
        longest = busiest = 0;
        clock.start();
        since.start();
        if (!QFileInfo(path).size()) {
            outcome = QStringLiteral("(no file)");
        } else if (row.sound) {
            word->setFileName(path);
        } else {
            QString error;
            const Picture picture = store.file(path, box->pixelSize(), &error);
            box->setFile(path, picture);
            if (picture.isNull()) outcome = error.section('(', 1).chopped(2);
        }
    });
    QObject::connect(&store, &PictureStore::failed, [&](const QString&, const QString& error) { outcome = error.section('(', 1).chopped(2); });
    tick.start();
    // Done when the picture is ready (or refused) or the sound is decoded (or refused), then 300 ms more.
    QTimer done;
    done.setInterval(10);
    qint64 readyAt = -1;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (!clock.isValid()) return;
        if (readyAt < 0) {
            const bool ready = row.sound ? word->playState() != 1 : !outcome.isEmpty() || store.holds(path, box->pixelSize());
            if (ready) readyAt = clock.elapsed();
        } else if (clock.elapsed() > readyAt + 300) {
            QApplication::quit();
        }
    });
    done.start();
    QApplication::exec();
    if (outcome.isEmpty()) outcome = row.sound ? (word->playState() == MediaPlayer::Playing ? "plays" : "refused (silent)")
                                               : QStringLiteral("shown after %1 ms").arg(readyAt);
    std::printf("| %s | %.1f ms | %.1f ms | %.1f MiB | %s |\n", row.name, longest, busiest, peakKiB() / 1024.0, qPrintable(outcome));
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1) {
        QApplication app(argc, argv);
        for (const Row& row : rows())
            if (QString::fromUtf8(argv[1]) == QLatin1String(row.name)) return runOne(row);
        return 1;
    }
    QCoreApplication app(argc, argv);
    std::printf("| file | longest GUI stall | most GUI CPU between ticks | peak resident memory | outcome |\n|---|---|---|---|---|\n");
    std::fflush(stdout);
    // The worst of all files, for the summary: stall, CPU between ticks, memory.
    double worst[3] = {0, 0, 0};
    for (const Row& row : rows()) {
        QProcess one;
        one.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        one.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(row.name)});
        if (!one.waitForFinished(60000)) {
            one.kill();
            one.waitForFinished();
            std::printf("| %s | > 60 s (stopped) | | | |\n", row.name);
            worst[0] = 60000;
        }
        const QByteArray line = one.readAllStandardOutput();
        std::fputs(line.constData(), stdout);
        std::fflush(stdout);
        const QList<QByteArray> cells = line.split('|');
        for (int i = 0; i < 3 && cells.size() > 5; ++i)
            worst[i] = std::max(worst[i], cells[2 + i].trimmed().split(' ').value(0).toDouble());
    }
    benchRow("longest GUI stall, worst hostile file", worst[0], -1, "ms", 50);
    benchRow("most GUI CPU between ticks, worst hostile file", worst[1], -1, "ms", 50);
    benchRow("peak resident memory, worst hostile file", worst[2], -1, "MiB", 200);
    return 0;
}
