#include "media/SdlPlayer.h"

#include "media/AudioThread.h"
#include "media/GuiCalls.h"
#include "media/Log.h"
#include "media/MediaFile.h"
#include "media/MediaPaths.h"
#include "media/SdlLibrary.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

// Every SDL call runs on the audio thread (AudioThread.h). A player posts its
// commands there and returns; what it says of its state comes from the
// numbers of the commands done and from SDL_mixer's end-of-sound callbacks.
namespace {

constexpr int kSampleRate = 44100;
constexpr int kPeriodFrames = 512;  // ~12 ms: a word starts within one period
constexpr int kChannels = 32;       // allocated at first; more as players come
constexpr int kMostChannels = 256;

int volumeBelowFull(double dB) { return int(std::lround(MIX_MAX_VOLUME * std::pow(10.0, -dB / 20.0))); }

AudioThread& audio();
const SdlLibrary* sdl = nullptr;

// What the players and SDL_mixer's callbacks (on SDL's own mixing thread) share.
std::array<std::atomic<bool>, kMostChannels> g_channelSounding{};
std::atomic<const void*> g_musicSounding{nullptr};  // the tune whose music sounds

// The rest of the device's state is the audio thread's own.
bool g_open = false;
bool g_tried = false;
bool g_resting = false;
int g_channels = 0;
QByteArray g_soundFont;

// The audio driver whose subsystem is up: the one SDL chooses (or the user
// set), or SDL's silent dummy when that one would not open.
enum class Driver { None, Chosen, Silent };
Driver g_driver = Driver::None;
using Clock = AudioThread::Clock;
// The chosen driver failed to open, or its device failed while open (a
// sound server gone, a full disk under SDL's disk driver): the sounds go on
// with the same timing, unheard, and the device is opened again by the next
// sound (or, while the tune plays, by itself) once the back-off has passed:
// a failing open can take milliseconds. The back-off doubles up to a minute,
// and starts again once the device has worked for that long.
constexpr auto kFirstRetry = std::chrono::seconds(1), kLastRetry = std::chrono::seconds(60);
Clock::duration g_retryAfter{};
Clock::time_point g_retryAt{};
Clock::time_point g_openedAt{};
bool g_degraded = false;
std::atomic<bool> g_lost{false};  // set on SDL's mixing thread

// After some seconds of silence the device is closed: an open device wakes
// SDL's mixing thread every period to feed it silence, which costs CPU while
// the child only looks. The next sound opens it again (a few milliseconds).
constexpr auto kRestAfter = std::chrono::seconds(5);
void keepAwake()
{
    Clock::time_point at = Clock::now() + kRestAfter;
    if (g_degraded) at = std::min(at, std::max(g_retryAt, Clock::now()));
    audio().idleAt(at);
}

// The players on the GUI thread learn of what happened on the audio side by
// looking again at their state, asked for by one queued call however many
// sounds ended meanwhile.
class TellingPlayer;
std::vector<TellingPlayer*> g_players;  // the GUI thread's
std::atomic<int> g_playersAlive{0};
std::atomic<bool> g_tellAsked{false};
void tellPlayers();
void wakePlayers()
{
    if (g_playersAlive == 0 || g_tellAsked.exchange(true)) return;
    guicalls::post(tellPlayers);
}

void report(const char* what, const QString& path)
{
    qCWarning(lcMedia, "%s %s: %s", what, qPrintable(path), sdl->SDL_GetError());
}

// A named pipe or a device in place of a sound is refused, not waited on.
std::optional<QByteArray> readSound(const QString& path)
{
    QString why;
    std::optional<QByteArray> bytes = readMediaFile(path, mediafile::kSoundCap, &why);
    if (!bytes) qCWarning(lcMedia, "geluid %s: %s", qPrintable(path), qPrintable(why));
    return bytes;
}

// SDL tells of a device that failed through its event queue, which nobody
// reads: the filter notes an output device's failure and drops every event.
int watchEvents(void*, SDL_Event* event)
{
    if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture && !g_lost.exchange(true))
        audio().post([] {
            if (!g_open || !g_lost) return;
            if (Clock::now() - g_openedAt >= kLastRetry) g_retryAfter = {};
            g_retryAfter = std::clamp<Clock::duration>(2 * g_retryAfter, kFirstRetry, kLastRetry);
            g_retryAt = Clock::now() + g_retryAfter;
            if (!g_degraded) qCWarning(lcMedia, "het geluid viel weg; het programma speelt stil verder en probeert later opnieuw");
            g_degraded = true;
            keepAwake();
        });
    return 0;
}

bool openOn(Driver driver)
{
    if (g_driver != driver && g_driver != Driver::None) sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS), g_driver = Driver::None;
    if (g_driver == Driver::None) {
        // A hint, not the environment: other threads read the environment.
        if (driver == Driver::Silent) sdl->SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        else sdl->SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS) != 0) return false;
        sdl->SDL_SetEventFilter(watchEvents, nullptr);
        g_driver = driver;
    }
    g_lost = false;
    return sdl->Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kPeriodFrames) == 0;
}

// Opens the device on the chosen driver, else on the silent one with the
// same timing.
bool openDevice()
{
    if (g_degraded && Clock::now() < g_retryAt) return openOn(Driver::Silent);
    if (openOn(Driver::Chosen)) {
        if (g_degraded) qCInfo(lcMedia, "het geluid is terug");
        g_degraded = false;
        g_openedAt = Clock::now();
        return true;
    }
    if (!g_degraded)
        qCWarning(lcMedia, "geen geluidskaart (%s); het programma speelt stil verder en probeert later opnieuw",
                  sdl->SDL_GetError());
    g_degraded = true;
    g_retryAfter = std::clamp<Clock::duration>(2 * g_retryAfter, kFirstRetry, kLastRetry);
    g_retryAt = Clock::now() + g_retryAfter;
    return openOn(Driver::Silent);
}

void channelDone(int channel)
{
    if (channel >= 0 && channel < kMostChannels) g_channelSounding[size_t(channel)] = false;
    wakePlayers();
}
std::atomic<bool> g_reopening{false};
void musicDone()
{
    // A tune cut by the device opening again plays on from the same place.
    if (g_reopening) return;
    g_musicSounding = nullptr;
    wakePlayers();
}

void reopen();

bool openAudio()
{
    if (g_open && g_degraded && Clock::now() >= g_retryAt) reopen();
    if (g_open) return true;
    if (!g_tried) {
        g_tried = true;
        sdl = sdlLibrary();
        if (!sdl) {
            qCWarning(lcMedia, "geen geluid; het programma speelt stil verder");
            return false;
        }
        // The synthesiser only for a MIDI file without its rendering: SDL_mixer starts it then.
        sdl->Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
        sdl->Mix_SetSoundFonts(g_soundFont.constData());
        // SDL would turn SIGTERM and SIGINT into events nobody reads: the
        // program must end on them as any program does.
        sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        g_channels = kChannels;
        g_resting = true;
    }
    // The device opens for the first sound and again after each rest, with
    // the channels it had. When it will not open, it stays at rest and the
    // next sound tries again.
    if (!g_resting) return false;
    g_open = openDevice();
    if (!g_open) return false;
    g_resting = false;
    sdl->Mix_AllocateChannels(g_channels);
    sdl->Mix_ChannelFinished(channelDone);
    sdl->Mix_HookMusicFinished(musicDone);
    keepAwake();
    return true;
}

// What a player shares with the audio thread: the number of its latest
// command and of the last one done. A command that would start a sound does
// so only while it is the latest: a stop or a new file asked meanwhile wins.
struct Commands {
    std::atomic<unsigned> latest{0}, done{0};
};

// What a player of the GUI thread does when the audio side asks it to look again.
class TellingPlayer : public MediaPlayer {
public:
    TellingPlayer() { guicalls::prepare(), g_players.push_back(this), ++g_playersAlive; }
    ~TellingPlayer() override { std::erase(g_players, this), --g_playersAlive; }
    // Tells a state that differs from the one told before.
    virtual void tell() = 0;
};

void tellPlayers()
{
    g_tellAsked = false;
    // A player told may end others (a screen that goes).
    const std::vector<TellingPlayer*> players = g_players;
    for (TellingPlayer* p : players)
        if (std::find(g_players.begin(), g_players.end(), p) != g_players.end()) p->tell();
}

// The GUI side of a player: numbers its commands and says its state from them.
template <class Sound> class ThreadPlayer : public TellingPlayer {
public:
    PlayState playState() const override
    {
        if (stopped_) return Stopped;
        if (sound_->done != asked_) return Opening;
        return sound_->sounding() ? Playing : Stopped;
    }

    // A start still waiting on the audio thread will not start: the sound goes with its player.
    ~ThreadPlayer() override
    {
        sound_->latest = ++asked_;
        audio().post([sound = sound_] { sound->end(); });
    }

    void tell() override
    {
        const PlayState now = playState();
        if (now == told_) return;
        told_ = now;
        const bool byItself = now == Stopped && started_;
        if (byItself) started_ = false;
        emit stateChanged(now);
        if (byItself) emit finished();
    }

protected:
    ThreadPlayer() = default;
    enum class Asks { Start, Stop, Neither };
    // f(sound, latest) runs on the audio thread; latest() says, when it is
    // asked, whether no later command has come meanwhile.
    template <class F> void ask(F f, Asks what)
    {
        stopped_ = what == Asks::Stop;
        started_ = what == Asks::Start;
        const unsigned n = ++asked_;
        sound_->latest = n;
        audio().post([sound = sound_, n, f = std::move(f)] {
            f(*sound, [&] { return sound->latest == n; });
            sound->done = n;
            wakePlayers();
        });
        tell();
    }
    // Outlives the player while the audio thread still has its commands.
    std::shared_ptr<Sound> sound_ = std::make_shared<Sound>();

private:
    unsigned asked_ = 0;
    bool stopped_ = true;
    bool started_ = false;  // asked to sound, and not yet told that it stopped
    PlayState told_ = Stopped;
};

// The tune as the build's generator rendered it (tools/sounds/tune/render):
// the OGG beside the MIDI file, made from these very bytes (its comment holds
// their SHA-256), plays instead of a synthesiser. Any other MIDI file (a
// teacher's own tune) is synthesised.
std::optional<QByteArray> rendering(const QString& path, const QByteArray& midi)
{
    if (!path.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive)) return std::nullopt;
    const QString ogg = path.chopped(4) + QLatin1String(".ogg");
    if (!QFileInfo(ogg).isFile()) return std::nullopt;
    std::optional<QByteArray> bytes = readSound(ogg);
    const QByteArray made = "TOLVANK_MIDI_SHA256=" + QCryptographicHash::hash(midi, QCryptographicHash::Sha256).toHex();
    if (!bytes || !bytes->left(4096).contains(made)) return std::nullopt;
    return bytes;
}

// The tune: the one Mix_Music stream. Loading a MIDI file loads the whole
// soundfont and starts a synthesiser (about 17 ms, on the tune's first play);
// meanwhile the player is "opening" (neither stopped nor playing).
struct Tune : Commands {
    static inline const Tune* owner = nullptr;  // whose music the stream holds
    static inline std::vector<Tune*> all;
    QString path;
    bool tried = false;  // loaded, or failed, on this opening of the device
    Mix_Music* music = nullptr;
    QByteArray bytes;  // the stream reads from them as long as it plays
    bool lowered = false;

    bool sounding() const { return g_musicSounding == this; }
    void halt()
    {
        if (owner == this) sdl->Mix_HaltMusic(), owner = nullptr;
    }
    void release()
    {
        halt();
        if (music) sdl->Mix_FreeMusic(music), music = nullptr;
        bytes.clear();
        tried = false;
    }
    void load()
    {
        release();
        if (path.isEmpty() || !openAudio()) return;
        tried = true;
        if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
        std::optional<QByteArray> read = readSound(path);
        if (!read) return;
        const auto open = [this](QByteArray b) {
            bytes = std::move(b);
            music = sdl->Mix_LoadMUS_RW(sdl->SDL_RWFromConstMem(bytes.constData(), int(bytes.size())), 1);
            if (!music) bytes.clear();
        };
        // A broken rendering (no sound after its headers) leaves it to the synthesiser.
        if (std::optional<QByteArray> rendered = rendering(path, *read)) {
            open(std::move(*rendered));
            if (music && sdl->Mix_MusicDuration(music) <= 0) sdl->Mix_FreeMusic(music), music = nullptr, bytes.clear();
        }
        if (music) return;
        // The synthesiser holds every event of a MIDI file at once.
        if (const std::optional<qint64> events = midiEvents(*read); events && *events > mediafile::kMostMidiEvents) {
            qCWarning(lcMedia, "muziek %s: te veel noten: %lld, hoogstens %lld", qPrintable(path), *events, mediafile::kMostMidiEvents);
            return;
        }
        open(std::move(*read));
        if (!music) report("muziek niet afspeelbaar:", path);
    }
    // 2 dB below full; 36 dB below under a voice: where the hiss and bursts of s, f, t
    // and k are heard (2.5-8 kHz) the glockenspiel is loud, and a child needs the speech
    // 15 dB above it there in nearly every frame (tools/sounds/ducking.py measures it).
    // SDL_mixer's volume has 128 steps: 36 dB is step 2, the next above is 32.6 dB.
    int volume() const { return volumeBelowFull(lowered ? 36.0 : 2.0); }
    void play()
    {
        // After a rest the tune is loaded again: it belonged to the device's synthesiser.
        if (!tried) load();
        if (!music || (owner == this && sdl->Mix_PlayingMusic())) return;
        sdl->Mix_VolumeMusic(volume());
        sdl->Mix_HaltMusic();
        g_musicSounding = this;
        if (sdl->Mix_PlayMusic(music, 10) == 0) owner = this, keepAwake();
        else g_musicSounding = nullptr;
    }
    void end()
    {
        release();
        std::erase(all, this);
    }
};

class MusicPlayer final : public ThreadPlayer<Tune> {
public:
    void setFileName(const QString& path) override
    {
        // Loaded by its first play: with the music switched off, no synthesiser is held.
        ask([path](Tune& t, auto&&) { t.release(), t.path = path; }, Asks::Neither);
    }
    void play() override
    {
        ask([](Tune& t, auto&& latest) { if (latest()) t.play(); }, Asks::Start);
    }
    void stop() override
    {
        ask([](Tune& t, auto&&) { t.halt(); }, Asks::Stop);
    }
    void lower(bool on) override
    {
        audio().post([tune = sound_, on] {
            tune->lowered = on;
            if (Tune::owner == tune.get() && g_open) sdl->Mix_VolumeMusic(tune->volume());
        });
    }
};

// Each word player has a channel of its own, so that destroying one player
// never cuts another player's sound. Handed out here, on the GUI thread; the
// audio thread halts a player's channel before another player gets it.
std::vector<bool> g_channelTaken;
int takeChannel()
{
    for (size_t i = 0; i < g_channelTaken.size(); ++i)
        if (!g_channelTaken[i]) return g_channelTaken[i] = true, int(i);
    if (g_channelTaken.size() >= size_t(kMostChannels)) {
        qCWarning(lcMedia, "meer dan %d spelers tegelijk: deze blijft stil", kMostChannels);
        return -1;
    }
    g_channelTaken.push_back(true);
    return int(g_channelTaken.size()) - 1;
}

struct Word : Commands {
    int channel = -1;
    int volume = MIX_MAX_VOLUME;
    Mix_Chunk* chunk = nullptr;

    bool sounding() const { return channel >= 0 && g_channelSounding[size_t(channel)]; }
    bool playing() const { return g_open && sdl->Mix_Playing(channel); }
    void halt()
    {
        if (channel >= 0 && g_open) sdl->Mix_HaltChannel(channel);
    }
    void release()
    {
        halt();
        if (chunk) sdl->Mix_FreeChunk(chunk), chunk = nullptr;
    }
    void end() { release(); }
    // The length is checked before anything is decoded.
    void load(const QString& path)
    {
        release();
        if (channel < 0 || !openAudio()) return;
        std::optional<QByteArray> bytes = readSound(path);
        if (!bytes) return;
        const std::optional<double> seconds = soundSeconds(*bytes);
        if (!seconds || *seconds > mediafile::kLongestSound) {
            qCWarning(lcMedia, "geluid %s: %s", qPrintable(path),
                      seconds ? qPrintable(QStringLiteral("te lang: %1 s, hoogstens %2 s").arg(std::ceil(*seconds)).arg(mediafile::kLongestSound))
                              : "geen WAV-, MP3- of Ogg-geluid");
            return;
        }
        chunk = sdl->Mix_LoadWAV_RW(sdl->SDL_RWFromConstMem(bytes->constData(), int(bytes->size())), 1);
        if (!chunk) report("geluid niet afspeelbaar:", path);
    }
    // Opens a resting device again.
    void start()
    {
        if (!chunk || !openAudio()) return;
        if (channel >= g_channels) g_channels = std::max(channel + 1, 2 * g_channels), sdl->Mix_AllocateChannels(g_channels);
        sdl->Mix_HaltChannel(channel);
        g_channelSounding[size_t(channel)] = true;
        sdl->Mix_Volume(channel, volume);
        if (sdl->Mix_PlayChannel(channel, chunk, 0) < 0) g_channelSounding[size_t(channel)] = false;
        keepAwake();
    }
};

// A word starts as soon as it is decoded (milliseconds, or tens of them for
// a long recording).
class WordPlayer final : public ThreadPlayer<Word> {
public:
    explicit WordPlayer(double dBBelowFull) : channel_(takeChannel())
    {
        sound_->channel = channel_;
        sound_->volume = volumeBelowFull(dBBelowFull);
    }
    // The audio thread lets go of the sound (ThreadPlayer) before a later player gets the channel.
    ~WordPlayer() override
    {
        if (channel_ >= 0) g_channelTaken[size_t(channel_)] = false;
    }
    void setFileName(const QString& path) override
    {
        ask([path](Word& w, auto&& latest) {
            w.load(path);
            if (latest()) w.start();
        }, Asks::Start);
    }
    void play() override
    {
        ask([](Word& w, auto&& latest) { if (latest() && !w.playing()) w.start(); }, Asks::Start);
    }
    void stop() override
    {
        ask([](Word& w, auto&&) { w.halt(); }, Asks::Stop);
    }

private:
    const int channel_;
};

// The device goes to rest: the tunes are let go (each belongs to the device's
// synthesiser) and loaded again by their next play.
void closeDevice()
{
    for (Tune* t : Tune::all) t->release();
    sdl->Mix_CloseAudio();
    g_open = false;
    g_resting = true;
}

void rest()
{
    if (!g_open) return;
    if (sdl->Mix_Playing(-1) > 0 || sdl->Mix_PlayingMusic()) return keepAwake();
    closeDevice();
}

// The device failed, or only the silent driver opened: it is opened again,
// and the tune that was sounding plays on where it was.
void reopen()
{
    Tune* tune = nullptr;
    for (Tune* t : Tune::all)
        if (t->sounding()) tune = t;
    const double at = tune && tune->music ? sdl->Mix_GetMusicPosition(tune->music) : -1;
    g_reopening = true;
    closeDevice();
    openAudio();
    if (tune) {
        tune->play();
        if (at > 0 && Tune::owner == tune) sdl->Mix_SetMusicPosition(at);
        if (Tune::owner != tune) g_musicSounding = nullptr;
    }
    g_reopening = false;
    wakePlayers();
}

// When the thread has had nothing to do for a while: the device rests, or
// tries again while the tune plays on a device that failed.
void idle()
{
    if (g_open && g_degraded && Clock::now() >= g_retryAt && (sdl->Mix_Playing(-1) > 0 || sdl->Mix_PlayingMusic()))
        return reopen();
    rest();
}

AudioThread& audio()
{
    static AudioThread& thread = []() -> AudioThread& {
        // Found before the thread starts: it reads the path, and the program's folders are the GUI thread's.
        g_soundFont = QFile::encodeName(sdlaudio::soundFont());
        static AudioThread started(idle);
        return started;
    }();
    return thread;
}

}  // namespace

namespace sdlaudio {

QString soundFont()
{
    // For a MIDI file without its rendering: the build cuts the tune's
    // instruments out of TimGM6mb, so that the synthesiser holds kilobytes of
    // samples instead of megabytes.
    const QString tune = mediapaths::dataFile(QStringLiteral("tolvank-tune.sf2"));
    return tune.isEmpty() ? QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2") : tune;
}

bool open() { return audio().call(openAudio); }

void post(std::function<void()> f) { audio().post(std::move(f)); }


void run(const std::function<void()>& f) { audio().call(f); }

void rest() { audio().call(::rest); }

void close()
{
    audio().call([] {
        if (g_open) sdl->Mix_CloseAudio();
        if (g_driver != Driver::None) sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO | SDL_INIT_EVENTS);
        if (sdl) sdl->SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        g_open = g_tried = g_resting = g_degraded = false;
        g_driver = Driver::None;
        g_retryAfter = {};
        g_retryAt = {};
        audio().idleAt(std::nullopt);
    });
}

}  // namespace sdlaudio

std::unique_ptr<MediaPlayer> SdlPlayerFactory::create(PlayerKind kind)
{
    switch (kind) {
    case PlayerKind::Music: return std::make_unique<MusicPlayer>();
    case PlayerKind::Word:
    case PlayerKind::Guidance: return std::make_unique<WordPlayer>(0.0);
    case PlayerKind::QuietWord: return std::make_unique<WordPlayer>(9.5);
    }
    return nullptr;
}
