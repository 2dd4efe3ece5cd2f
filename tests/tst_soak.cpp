// Round trips through every screen this build has, with the real SDL players:
// every screen object is gone once it is unloaded, no picture or sound is
// reported missing, and resident memory is printed after a warm-up and at the
// end. CI makes a few trips; TOLVANK_SOAK_TRIPS=1000 is the long soak.
// tests/privacy.sh runs this tour under strace.
#include "app/Fonts.h"
#include "app/frmStart.h"
#include "media/SdlPlayer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <unistd.h>

class SoakTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installFonts(*qApp); }
    void roundTrips();
    void cleanupTestCase() { sdlaudio::close(); }
};

namespace {
double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

int screensOnStage(Stage& stage) { return int(stage.findChildren<Screen*>(Qt::FindDirectChildrenOnly).size()); }
}

void SoakTest::roundTrips()
{
    bool ok = false;
    int trips = qEnvironmentVariableIntValue("TOLVANK_SOAK_TRIPS", &ok);
    if (!ok) trips = 5;

    SdlPlayerFactory players;
    ScriptedDialogs dialogs;
    Program program(players, dialogs);
    program.showStart();
    TestProgram::settle();
    frmStart* start = program.start();
    QVERIFY(start);

    QList<ScreenId> ids;
    for (int id = int(ScreenId::Menu); id <= int(ScreenId::Foto2d); ++id)
        if (ScreenId(id) != ScreenId::Einde)
            if (std::unique_ptr<Screen> s{program.create(ScreenId(id))}) ids << ScreenId(id);

    const int warmTrip = std::max(1, trips / 10);
    double warm = 0;
    QElapsedTimer clock;
    clock.start();
    for (int trip = 1; trip <= trips; ++trip) {
        for (ScreenId id : ids) {
            QPointer<Screen> from = program.stage().current();
            program.navigate(*from, id, from == start ? Program::Leave::Hide : Program::Leave::Unload);
            TestProgram::settle();
            QVERIFY2(from == start || !from, qPrintable(QStringLiteral("trip %1: a screen survived its unload").arg(trip)));
            QVERIFY(screensOnStage(program.stage()) == 2);
        }
        QPointer<Screen> last = program.stage().current();
        program.navigate(*last, *start);
        TestProgram::settle();
        QVERIFY2(!last, qPrintable(QStringLiteral("trip %1: the last screen survived its unload").arg(trip)));
        QCOMPARE(screensOnStage(program.stage()), 1);
        if (trip == warmTrip) warm = residentMiB();
    }
    QCOMPARE(dialogs.shown, QStringList{});
    const double end = residentMiB();
    qInfo("%d round trips through %lld screens in %lld ms; resident %.1f MiB after trip %d, %.1f MiB at the end, drift %+.2f MiB",
          trips, qlonglong(ids.size()), clock.elapsed(), warm, warmTrip, end, end - warm);
}

QTEST_MAIN(SoakTest)
#include "tst_soak.moc"
