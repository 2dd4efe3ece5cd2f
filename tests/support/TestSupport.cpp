#include "support/TestSupport.h"

#include "app/Controls.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QTest>

namespace {
QString shortPath(const QString& path)
{
    const QString cwd = QDir::currentPath() + QDir::separator();
    return path.startsWith(cwd) ? path.mid(cwd.size()) : path;
}

class RecordingPlayer : public MediaPlayer {
public:
    RecordingPlayer(RecordingPlayers& owner, int id, PlayerKind kind) : owner_(owner), id_(id), kind_(kind)
    {
        if (kind_ == PlayerKind::Guidance) return;
        ++owner_.alive;
        owner_.players << this;
    }
    ~RecordingPlayer() override
    {
        log("gone");
        if (kind_ == PlayerKind::Guidance) return;
        --owner_.alive;
        owner_.players.removeOne(this);
    }
    void setFileName(const QString& path) override
    {
        log("file " + shortPath(path));
        set(kind_ != PlayerKind::Music);
    }
    void play() override
    {
        log("play");
        set(true);
    }
    void stop() override
    {
        log("stop");
        set(false);
    }
    void lower(bool lowered) override
    {
        log(lowered ? "lower" : "raise");
        lowered_ = lowered;
    }
    bool lowered() const { return lowered_; }
    PlayState playState() const override
    {
        const_cast<RecordingPlayer*>(this)->log("state");
        if (kind_ == PlayerKind::Music && !owner_.scriptedStates.isEmpty()) return PlayState(owner_.scriptedStates.takeFirst());
        return playing_ ? Playing : Stopped;
    }
    bool playing() const { return playing_; }
    // The sound came to its end by itself.
    void runOut()
    {
        if (!playing_) return;
        set(false);
        emit finished();
    }
    PlayerKind kind() const { return kind_; }

private:
    void log(const QString& what)
    {
        if (kind_ == PlayerKind::Guidance)
            owner_.guidance << QStringLiteral("G%1 %2").arg(id_).arg(what);
        else
            owner_.log << QStringLiteral("P%1 %2").arg(id_).arg(what);
    }
    void set(bool playing)
    {
        if (playing == playing_) return;
        playing_ = playing;
        emit stateChanged(playing ? Playing : Stopped);
    }
    RecordingPlayers& owner_;
    int id_;
    PlayerKind kind_;
    bool playing_ = false;
    bool lowered_ = false;
};
}

std::unique_ptr<MediaPlayer> RecordingPlayers::create(PlayerKind kind)
{
    if (kind == PlayerKind::Guidance) {
        guidance << QStringLiteral("G%1 create").arg(++guides);
        return std::make_unique<RecordingPlayer>(*this, guides, kind);
    }
    ++created;
    static const char* names[] = {"Music", "Word", "QuietWord"};
    log << QStringLiteral("P%1 create %2").arg(created).arg(names[int(kind)]);
    return std::make_unique<RecordingPlayer>(*this, created, kind);
}

QStringList RecordingPlayers::callsOf(int n) const
{
    const QString prefix = QStringLiteral("P%1 ").arg(n);
    QStringList out;
    for (const QString& line : log)
        if (line.startsWith(prefix)) out << line.mid(prefix.size());
    return out;
}

QStringList RecordingPlayers::files() const
{
    QStringList out;
    for (const QString& line : log)
        if (const int at = line.indexOf(QLatin1String(" file ")); at >= 0) out << line.mid(at + 6);
    return out;
}

int RecordingPlayers::sounding() const
{
    int n = 0;
    for (MediaPlayer* p : players) n += static_cast<RecordingPlayer*>(p)->playing() ? 1 : 0;
    return n;
}

bool RecordingPlayers::musicPlaying() const
{
    for (MediaPlayer* p : players)
        if (auto* r = static_cast<RecordingPlayer*>(p); r->kind() == PlayerKind::Music) return r->playing();
    return false;
}

bool RecordingPlayers::musicLowered() const
{
    for (MediaPlayer* p : players)
        if (auto* r = static_cast<RecordingPlayer*>(p); r->kind() == PlayerKind::Music) return r->lowered();
    return false;
}

void RecordingPlayers::runOutMusic()
{
    for (MediaPlayer* p : players)
        if (auto* r = static_cast<RecordingPlayer*>(p); r->kind() == PlayerKind::Music) r->runOut();
}

void ScriptedDialogs::askYesNo(const QString& title, const QString& text, std::function<void(Answer)> then)
{
    shown << title + " | " + text;
    if (onShow) onShow();
    const Answer answer = answers.isEmpty() ? No : answers.takeFirst();
    if (then) then(answer);
}

void ScriptedDialogs::tell(const QString& title, const QString& text, std::function<void()> then)
{
    shown << title + " | " + text;
    if (onShow) onShow();
    if (then) then();
}

void ScriptedDialogs::askGrownUp(std::function<void(bool)> then)
{
    shown << QStringLiteral("gate");
    if (onShow) onShow();
    const bool right = !gateAnswers.isEmpty() && gateAnswers.takeFirst();
    if (then) then(right);
}

TestProgram::TestProgram()
{
    program.showStart();
    settle();
}

RealBoxes::RealBoxes()
{
    program.showStart();
    TestProgram::settle();
}

QWidget* RealBoxes::box()
{
    for (QWidget* w : stage().findChildren<QWidget*>(QStringLiteral("messageBox"), Qt::FindDirectChildrenOnly))
        if (w->isVisible()) return w;
    return nullptr;
}

QPushButton* RealBoxes::button(const QString& text)
{
    for (auto* b : box()->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

QString RealBoxes::text() { return box()->findChild<QLabel*>(QStringLiteral("messageText"))->text(); }

void TestProgram::settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void TestProgram::click(const char* name)
{
    QWidget* w = current()->control(name);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) button->click();
    else QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    settle();
}

QString mediaDir() { return QCoreApplication::applicationDirPath(); }
