// One copy a session: a later start asks the running copy to come forward
// and ends; what a copy that crashed left behind does not stop the next one.
#include "app/OneCopy.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class OneCopyTest : public QObject {
    Q_OBJECT
private slots:
    void laterStartCallsTheRunningCopy_data();
    void laterStartCallsTheRunningCopy();
    void secondProgramEnds();
};

namespace {
// A socket file with no one listening, as a copy that crashed leaves it.
void leaveDeadSocket(const QString& path)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    qstrncpy(a.sun_path, QFile::encodeName(path).constData(), sizeof a.sun_path);
    QVERIFY(::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0);
    ::close(s);
}
}  // namespace

void OneCopyTest::laterStartCallsTheRunningCopy_data()
{
    QTest::addColumn<bool>("leftovers");
    QTest::newRow("empty runtime folder") << false;
    QTest::newRow("lock and socket left by a crashed copy") << true;
}

void OneCopyTest::laterStartCallsTheRunningCopy()
{
    QFETCH(bool, leftovers);
    QTemporaryDir runtime;
    if (leftovers) {
        QFile lock(runtime.filePath("tolvank.lock"));
        QVERIFY(lock.open(QIODevice::WriteOnly));
        leaveDeadSocket(runtime.filePath("tolvank.socket"));
    }
    {
        OneCopy running(runtime.path());
        QVERIFY(running.first());
        QSignalSpy calls(&running, &OneCopy::anotherStart);
        for (int i = 1; i <= 2; ++i) {
            OneCopy later(runtime.path());
            QVERIFY(!later.first());
            QTRY_COMPARE(calls.size(), i);
        }
    }
    OneCopy afterTheEnd(runtime.path());
    QVERIFY(afterTheEnd.first());
}

// Two starts of the program itself, offscreen: the second ends at once and
// the first runs on; after the first is killed, a new start runs.
void OneCopyTest::secondProgramEnds()
{
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtime.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    const QString program = QCoreApplication::applicationDirPath() + "/tolvank";
    auto start = [&](QProcess& p) {
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(program, {});
        QVERIFY(p.waitForStarted());
    };
    QProcess first, second, third;
    start(first);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.filePath("tolvank.socket")), 5000);
    start(second);
    QVERIFY(second.waitForFinished(5000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    first.kill();
    QVERIFY(first.waitForFinished());
    start(third);
    QVERIFY(!third.waitForFinished(1500));
    third.kill();
    third.waitForFinished();
}

QTEST_MAIN(OneCopyTest)
#include "tst_onecopy.moc"
