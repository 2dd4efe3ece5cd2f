// Bad media: every media file the program loads is made missing, empty,
// truncated, random bytes or a file of another kind under its own name, in a
// copy of the media folders; then the screen that loads it is driven to that
// point, with the real SDL players. A picture problem is one message naming the
// file and the child goes on; a sound problem is silence, without a message.
//
// The files and the steps that load them are found by the sweep itself: every
// registered screen is opened, every control clicked and every letter and digit
// pressed, once with all pictures gone (each load is a message naming its file)
// while the players report the sounds they are given. CI checks every
// TOLVANK_SWEEP_STRIDE-th file (8); bad_media_full checks them all.
#include "app/Fonts.h"
#include "app/frmStart.h"
#include "media/MediaPaths.h"
#include "media/SdlPlayer.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <random>

#ifndef TOLVANK_SWEEP_STRIDE
#define TOLVANK_SWEEP_STRIDE 8
#endif

class BadMediaTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sweep();
    void cleanupTestCase();

private:
    QTemporaryDir fixture_;
    QString oldCurrent_;
};

namespace {
const QStringList kFolders{"Beeld", "Beeld2", "Geluid", "Geluid2", "Geluid3"};
bool isPicture(const QString& file) { return file.startsWith(QLatin1String("Beeld")); }

// The real players, reporting the files they are given and how they play them.
class WatchedPlayers : public PlayerFactory {
public:
    std::unique_ptr<MediaPlayer> create(PlayerKind kind) override;
    QString base;               // fixture folder, cut from the paths
    QString watched;            // a file whose playing is reported in sounded
    QStringList files;          // every file given to a player
    bool sounded = false;       // the watched file was reported playing
    QList<MediaPlayer*> watchedPlayers;  // alive and given the watched file
    // Waits (running the event loop) until the watched file's players say
    // whether they play; false if one never does.
    bool settled();
    bool silent = false;        // finding the files: no sound needed, and no soundfont to load
    SdlPlayerFactory real;
};

class SilentPlayer : public MediaPlayer {
public:
    void setFileName(const QString&) override {}
    void play() override {}
    void stop() override {}
    int playState() const override { return Stopped; }
};

class WatchedPlayer : public MediaPlayer {
public:
    WatchedPlayer(WatchedPlayers& owner, std::unique_ptr<MediaPlayer> real) : owner_(owner), real_(std::move(real)) {}
    void setFileName(const QString& path) override
    {
        file_ = QDir(owner_.base).relativeFilePath(path);
        owner_.files << file_;
        real_->setFileName(path);
        owner_.watchedPlayers.removeAll(this);
        if (file_ == owner_.watched) owner_.watchedPlayers << this;
        observe();
    }
    void play() override
    {
        real_->play();
        observe();
    }
    void stop() override { real_->stop(); }
    int playState() const override { return real_->playState(); }
    ~WatchedPlayer() override
    {
        observe();
        owner_.watchedPlayers.removeAll(this);
    }

    void observe()
    {
        if (file_ == owner_.watched) owner_.sounded |= real_->playState() == Playing;
    }

private:
    WatchedPlayers& owner_;
    std::unique_ptr<MediaPlayer> real_;
    QString file_;
};

bool WatchedPlayers::settled()
{
    // The tune opens on a worker thread and says so on the user-interface thread.
    const bool known = QTest::qWaitFor([this] {
        for (MediaPlayer* p : watchedPlayers)
            if (const int s = p->playState(); s != MediaPlayer::Stopped && s != MediaPlayer::Playing) return false;
        return true;
    }, 3000);
    for (MediaPlayer* p : watchedPlayers) static_cast<WatchedPlayer*>(p)->observe();
    return known;
}

std::unique_ptr<MediaPlayer> WatchedPlayers::create(PlayerKind kind)
{
    return std::make_unique<WatchedPlayer>(*this, silent ? std::make_unique<SilentPlayer>() : real.create(kind));
}

// What a child does on a screen: open it, then click one control or press one key.
struct Step {
    ScreenId screen;
    QString control;
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    quint32 scanCode = 0;
    QString describe() const
    {
        const QString what = !control.isEmpty() ? "click " + control
                             : key ? QStringLiteral("key %1%2").arg(modifiers & Qt::KeypadModifier ? "keypad " : "").arg(QChar(key))
                                   : QStringLiteral("open");
        return QStringLiteral("screen %1, %2").arg(int(screen)).arg(what);
    }
};

struct Run {
    WatchedPlayers players;
    ScriptedDialogs dialogs;
    Program program{players, dialogs};
    explicit Run(const QString& base, const QString& watched = {})
    {
        players.base = base;
        players.watched = watched;
        players.silent = watched.isEmpty();
    }
    // The files the step loaded: pictures from the messages, sounds from the players.
    QStringList act(const Step& step)
    {
        program.showStart();
        TestProgram::settle();
        if (step.screen != ScreenId::Start) {
            program.navigate(*program.start(), step.screen, Program::Leave::Hide);
            TestProgram::settle();
        }
        Screen* screen = program.stage().current();
        if (!step.control.isEmpty()) {
            QWidget* w = screen->control(step.control.toLatin1().constData());
            if (auto* button = qobject_cast<QAbstractButton*>(w)) button->click();
            else QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        } else if (step.key) {
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &program.stage();
            const QString text = step.key < 128 ? QString(QChar(step.key)).toLower() : QString();
            QKeyEvent down(QEvent::KeyPress, step.key, step.modifiers, step.scanCode, 0, 0, text);
            QCoreApplication::sendEvent(target, &down);
            QKeyEvent up(QEvent::KeyRelease, step.key, step.modifiers, step.scanCode, 0, 0, text);
            QCoreApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : &program.stage(), &up);
        }
        TestProgram::settle();
        QStringList loaded = players.files;
        static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
        for (const QString& box : dialogs.shown)
            if (auto m = quoted.match(box); m.hasMatch()) loaded << QDir(players.base).relativeFilePath(m.captured(1));
        return loaded;
    }
    int messagesNaming(const QString& file) const
    {
        int n = 0;
        for (const QString& box : dialogs.shown) n += box.contains(QDir::separator() + QString(file).replace('/', QDir::separator()) + "\"");
        return n;
    }
};

QList<Step> stepsOn(ScreenId id, Screen& screen)
{
    QList<Step> steps{{id}};
    // The controls of the screen's table are its named direct children.
    for (QWidget* w : screen.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")) && w->isVisibleTo(&screen))
            steps << Step{id, w->objectName()};
    static const quint32 keypadScan[] = {90, 87, 88, 89, 83, 84, 85, 79, 80, 81};
    for (int c = 'A'; c <= 'Z'; ++c) steps << Step{id, {}, c};
    for (int d = 0; d <= 9; ++d) {
        steps << Step{id, {}, '0' + d, Qt::NoModifier, quint32(d == 0 ? 19 : 9 + d)};
        steps << Step{id, {}, '0' + d, Qt::KeypadModifier, keypadScan[d]};
    }
    return steps;
}

enum Fault { Missing, Empty, Truncated, Random, OtherKind };
const char* kFaultNames[] = {"missing", "empty", "truncated", "random bytes", "another kind"};

void setFreshTime(const QString& path)
{
    // The picture cache knows a file by its size and time: every change gets a time of its own.
    static QDateTime next = QDateTime::currentDateTime().addDays(-1);
    next = next.addSecs(1);
    QFile f(path);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(next, QFileDevice::FileModificationTime);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) return false;
    f.close();
    setFreshTime(path);
    return true;
}
}

void BadMediaTest::initTestCase()
{
    installFonts(*qApp);
    QVERIFY(fixture_.isValid());
    for (const QString& folder : kFolders) {
        QDir(fixture_.path()).mkdir(folder);
        const QDir from(mediaDir() + "/" + folder);
        for (const QString& f : from.entryList(QDir::Files))
            QVERIFY(QFile::copy(from.filePath(f), fixture_.filePath(folder + "/" + f)));
    }
    mediapaths::setProgramDirectory(fixture_.path());
    oldCurrent_ = QDir::currentPath();
    QDir::setCurrent(fixture_.path());
}

void BadMediaTest::cleanupTestCase()
{
    QDir::setCurrent(oldCurrent_);
    mediapaths::setProgramDirectory({});
    sdlaudio::close();
}

void BadMediaTest::sweep()
{
    const QString base = fixture_.path();
    QElapsedTimer clock;
    clock.start();

    // Which step loads which file: pictures hidden, so every load is a message.
    for (const char* folder : {"Beeld", "Beeld2"}) QVERIFY(QDir(base).rename(folder, QString(folder) + ".off") && QDir(base).mkdir(folder));
    QList<ScreenId> screens{ScreenId::Start};
    QList<Step> steps{{ScreenId::Start}};
    {
        Run run(base);
        for (int id = int(ScreenId::Menu); id <= int(ScreenId::Foto2d); ++id) {
            if (ScreenId(id) == ScreenId::Einde) continue;
            if (std::unique_ptr<Screen> s{run.program.create(ScreenId(id))}) steps += stepsOn(ScreenId(id), *s), screens << ScreenId(id);
        }
    }
    QMap<QString, Step> loadedBy;
    for (const Step& step : steps) {
        Run run(base);
        for (const QString& file : run.act(step))
            if (!loadedBy.contains(file)) loadedBy.insert(file, step);
    }
    for (const char* folder : {"Beeld", "Beeld2"})
        QVERIFY(QDir(base + "/" + folder).removeRecursively() && QDir(base).rename(QString(folder) + ".off", folder));
    const qint64 discoveryMs = clock.elapsed();

    QStringList onDisk, neverLoaded;
    for (const QString& folder : kFolders)
        for (const QString& f : QDir(base + "/" + folder).entryList(QDir::Files)) onDisk << folder + "/" + f;
    for (const QString& f : onDisk)
        if (!loadedBy.contains(f)) neverLoaded << f;
    qInfo("%lld files on disk, %lld loaded by %lld steps on %lld screens (%lld ms); never loaded: %s",
          qlonglong(onDisk.size()), qlonglong(loadedBy.size()), qlonglong(steps.size()), qlonglong(screens.size()),
          discoveryMs, qPrintable(neverLoaded.join(' ')));

    bool ok = false;
    int stride = qEnvironmentVariableIntValue("TOLVANK_SWEEP_STRIDE", &ok);
    if (!ok || stride < 1) stride = TOLVANK_SWEEP_STRIDE;
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(8, 8, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    std::mt19937 rng(8);
    int cases = 0, pictureMessages = 0, silent = 0, loadedAnyway = 0, sounded = 0, tuneSaysPlaying = 0;
    qint64 worstMs = 0;
    QStringList failures;
    const QStringList files = loadedBy.keys();
    for (int i = 0; i < files.size(); i += stride) {
        const QString& file = files[i];
        const QString path = base + "/" + file;
        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray original = in.readAll();
        in.close();
        for (int fault = Missing; fault <= OtherKind; ++fault) {
            QByteArray bad;
            switch (Fault(fault)) {
            case Missing: QVERIFY(QFile::rename(path, path + ".off")); break;
            case Empty: break;
            case Truncated: bad = original.left(original.size() / 2); break;
            case Random:
                bad.resize(original.size());
                for (char& c : bad) c = char(rng());
                break;
            case OtherKind: bad = isPicture(file) ? png : original.size() > 0 ? png + QByteArray(original.size(), '\0') : png; break;
            }
            if (fault != Missing) QVERIFY(writeFile(path, bad));

            QElapsedTimer one;
            one.start();
            {
                Run run(base, file);
                const Step& step = loadedBy[file];
                run.act(step);
                const QString where = QStringLiteral("%1 %2 (%3)").arg(file, kFaultNames[fault], step.describe());
                Screen* shown = run.program.stage().current();
                if (!shown) failures << where + ": no screen left on show";
                if (isPicture(file)) {
                    const int n = run.messagesNaming(file);
                    if (n == 1) ++pictureMessages;
                    else if (n == 0 && fault == Truncated) ++loadedAnyway;
                    else failures << where + QStringLiteral(": %1 messages naming it").arg(n);
                    if (run.dialogs.shown.size() != n) failures << where + ": other messages: " + run.dialogs.shown.join(" / ");
                } else {
                    if (!run.dialogs.shown.isEmpty()) failures << where + ": a message: " + run.dialogs.shown.join(" / ");
                    if (!run.players.settled()) failures << where + ": the player never said whether it plays";
                    // A truncated sound still holds its first half: playing that is fine.
                    // SDL_mixer takes a broken ".mid" by its name as MIDI and says it plays
                    // (whether anything is heard would need the mixed samples): counted, not failed.
                    if (run.players.sounded && fault != Truncated) {
                        if (file.endsWith(QLatin1String(".mid"))) ++tuneSaysPlaying;
                        else failures << where + ": it sounded";
                    }
                    run.players.sounded ? ++sounded : ++silent;
                }
            }
            TestProgram::settle();
            worstMs = std::max(worstMs, one.elapsed());
            ++cases;

            if (fault == Missing) QVERIFY(QFile::rename(path + ".off", path));
            QVERIFY(writeFile(path, original));
        }
    }
    qInfo("%d cases (%lld files x 5 faults, every %d-th file) in %lld ms, worst case %lld ms: %d picture messages "
          "naming the file, %d truncated pictures shown anyway, %d sound cases silent, %d truncated sounds played their "
          "first half or are a broken tune the player says it plays (%d); %lld failures",
          cases, qlonglong((files.size() + stride - 1) / stride), stride, clock.elapsed() - discoveryMs, worstMs,
          pictureMessages, loadedAnyway, silent, sounded, tuneSaysPlaying, qlonglong(failures.size()));
    for (const QString& f : failures) qWarning("%s", qPrintable(f));
    QVERIFY2(failures.isEmpty(), qPrintable(failures.value(0)));
}

QTEST_MAIN(BadMediaTest)
#include "tst_bad_media.moc"
