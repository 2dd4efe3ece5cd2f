#include "media/SdlPlayer.h"

#include "media/Log.h"

#include "media/MediaFile.h"
#include "media/MediaPaths.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QCoreApplication>
#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <dlfcn.h>
#include <future>
#include <cmath>
#include <vector>

namespace {

// SDL2_mixer and what it brings (the MIDI synthesiser, the codecs, the sound
// servers' clients: some forty libraries, 15-20 ms of loading) are loaded
// with the first sound, after the splash is on the screen, not before it.
#define TOLVANK_AUDIO_FUNCTIONS(X) \
    X(Mix_AllocateChannels) \
    X(Mix_CloseAudio) \
    X(Mix_FreeChunk) \
    X(Mix_FreeMusic) \
    X(Mix_HaltChannel) \
    X(Mix_HaltMusic) \
    X(Mix_Init) \
    X(Mix_LoadMUS_RW) \
    X(Mix_LoadWAV_RW) \
    X(Mix_OpenAudio) \
    X(Mix_PlayChannel) \
    X(Mix_PlayMusic) \
    X(Mix_Playing) \
    X(Mix_PlayingMusic) \
    X(Mix_SetSoundFonts) \
    X(Mix_Volume) \
    X(Mix_VolumeMusic) \
    X(SDL_GetError) \
    X(SDL_InitSubSystem) \
    X(SDL_QuitSubSystem) \
    X(SDL_RWFromConstMem) \
    X(SDL_SetHint)
struct AudioLibrary {
#define TOLVANK_POINTER(f) decltype(&::f) f = nullptr;
    TOLVANK_AUDIO_FUNCTIONS(TOLVANK_POINTER)
#undef TOLVANK_POINTER
};
AudioLibrary sdl;

bool loadAudioLibrary()
{
    static const bool loaded = [] {
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
        if (!lib) {
            qCWarning(lcMedia, "%s", dlerror());
            return false;
        }
        bool all = true;
#define TOLVANK_LOOKUP(f) all = (sdl.f = reinterpret_cast<decltype(sdl.f)>(dlsym(lib, #f))) && all;
        TOLVANK_AUDIO_FUNCTIONS(TOLVANK_LOOKUP)
#undef TOLVANK_LOOKUP
        if (!all) qCWarning(lcMedia, "libSDL2_mixer-2.0.so.0 lacks a function the program uses");
        return all;
    }();
    return loaded;
}

constexpr int kSampleRate = 44100;
constexpr int kPeriodFrames = 512;  // ~12 ms: a word starts within one period
constexpr int kChannels = 32;

int volumeBelowFull(double dB) { return int(std::lround(MIX_MAX_VOLUME * std::pow(10.0, -dB / 20.0))); }

bool g_open = false;
bool g_tried = false;
std::vector<bool> g_channelTaken;

// The audio driver whose subsystem is up: the one SDL chooses (or the user
// set), or SDL's silent dummy when that one would not open.
enum class Driver { None, Chosen, Silent };
Driver g_driver = Driver::None;
std::optional<QByteArray> g_chosenDriver;  // SDL_AUDIODRIVER as the program found it
// After the chosen driver failed, it is tried again only this much later
// (doubling up to a minute): a failing open can take milliseconds.
constexpr qint64 kFirstRetryMs = 1000, kLastRetryMs = 60000;
qint64 g_retryMs = 0;
QDeadlineTimer g_retryAt;

// After some seconds of silence the device is closed: an open device wakes
// the audio thread every period to feed it silence, which costs CPU while the
// child only looks. The next sound opens it again (a few milliseconds).
constexpr int kRestAfterMs = 5000;
QPointer<QTimer> g_rest;
bool g_resting = false;
void keepAwake();

void report(const char* what, const QString& path)
{
    qCWarning(lcMedia, "%s %s: %s", what, qPrintable(path), sdl.SDL_GetError());
}

// A named pipe or a device in place of a sound is refused, not waited on.
std::optional<QByteArray> readSound(const QString& path)
{
    QString why;
    std::optional<QByteArray> bytes = readMediaFile(path, mediafile::kSoundCap, &why);
    if (!bytes) qCWarning(lcMedia, "geluid %s: %s", qPrintable(path), qPrintable(why));
    return bytes;
}

// SDL_mixer's loaders run on worker threads (a tune's soundfont, a long
// recording: tens of milliseconds and more) while this thread plays. What the
// two share inside SDL_mixer is set when the library starts and the device
// opens, so the device is never closed or opened again while a load runs:
// its rest waits for the loads.
int g_loads = 0;
template <class F> auto startLoad(F&& f)
{
    ++g_loads;
    return std::async(std::launch::async, std::forward<F>(f));
}
template <class T> T finishLoad(std::future<T>& load)
{
    --g_loads;
    return load.get();
}

int takeChannel()
{
    for (size_t i = 0; i < g_channelTaken.size(); ++i)
        if (!g_channelTaken[i]) { g_channelTaken[i] = true; return int(i); }
    const int ch = int(g_channelTaken.size());
    g_channelTaken.push_back(true);
    sdl.Mix_AllocateChannels(int(g_channelTaken.size()));
    return ch;
}

// Loading a MIDI file loads the whole soundfont (30-150 ms), so it happens on
// a worker thread; until it is done the player is "opening" (neither stopped
// nor playing) and a Play waits for it.
class MusicPlayer final : public MediaPlayer {
public:

    ~MusicPlayer() override
    {
        if (owner == this) { sdl.Mix_HaltMusic(); owner = nullptr; }
        release();
        std::erase(all, this);
    }
    void setFileName(const QString& path) override
    {
        if (owner == this) { sdl.Mix_HaltMusic(); owner = nullptr; }
        release();
        file_ = path;
        // A device that will not open now may open for the next play.
        rested = !sdlaudio::open();
        if (rested) return;
        wantPlay = false;
        // The stream reads from these bytes as long as it plays: kept until released.
        loading = startLoad([this, path]() -> Mix_Music* {
            std::optional<QByteArray> read = readSound(path);
            if (!read) return nullptr;
            bytes = std::move(*read);
            Mix_Music* m = sdl.Mix_LoadMUS_RW(sdl.SDL_RWFromConstMem(bytes.constData(), int(bytes.size())), 1);
            if (!m) report("muziek niet afspeelbaar:", path);
            return m;
        });
        poll.start();
    }
    void play() override
    {
        if (rested) {
            rested = false;
            setFileName(file_);
        }
        if (loading.valid()) { wantPlay = true; return; }
        if (!music || playState() == Playing) return;
        sdl.Mix_VolumeMusic(volume());
        if (sdl.Mix_PlayMusic(music, 10) == 0) owner = this, keepAwake();
    }
    // The device goes to rest: the tune is let go (it belongs to the device's
    // synthesiser) and loaded again by the next play.
    static void restAll()
    {
        for (MusicPlayer* p : all)
            if (p->music || p->loading.valid()) p->release(), p->rested = true;
    }
    void stop() override
    {
        wantPlay = false;
        if (owner == this) { sdl.Mix_HaltMusic(); owner = nullptr; }
    }
    void lower(bool on) override
    {
        lowered = on;
        if (owner == this && g_open) sdl.Mix_VolumeMusic(volume());
    }
    // 2 dB below full; 14 dB below under a voice, which stays well above it.
    int volume() const { return volumeBelowFull(lowered ? 14.0 : 2.0); }
    bool lowered = false;
    PlayState playState() const override
    {
        if (loading.valid()) return Opening;
        return owner == this && g_open && sdl.Mix_PlayingMusic() ? Playing : Stopped;
    }
    MusicPlayer()
    {
        all.push_back(this);
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (loading.valid() && loading.wait_for(std::chrono::seconds(0)) == std::future_status::ready) finish();
        });
    }

private:
    void finish()
    {
        poll.stop();
        music = finishLoad(loading);
        if (wantPlay) play();
    }
    void release()
    {
        poll.stop();
        if (loading.valid()) music = finishLoad(loading);
        if (music) { sdl.Mix_FreeMusic(music); music = nullptr; }
        bytes.clear();
    }
    static inline const MusicPlayer* owner = nullptr;
    static inline std::vector<MusicPlayer*> all;
    QString file_;
    bool rested = false;
    Mix_Music* music = nullptr;
    QByteArray bytes;
    std::future<Mix_Music*> loading;
    bool wantPlay = false;
    QTimer poll;
};

Mix_Chunk* decode(const QByteArray& bytes, const QString& path)
{
    Mix_Chunk* chunk = sdl.Mix_LoadWAV_RW(sdl.SDL_RWFromConstMem(bytes.constData(), int(bytes.size())), 1);
    if (!chunk) report("geluid niet afspeelbaar:", path);
    return chunk;
}

// A word decodes in milliseconds and starts at once; a longer recording is
// decoded on a worker thread (tens of milliseconds), and until it is ready
// the player is "opening", as the tune's is.
constexpr double kDecodeAtOnceSeconds = 6.0;

class WordPlayer final : public MediaPlayer {
public:
    explicit WordPlayer(double dBBelowFull) : volume(volumeBelowFull(dBBelowFull))
    {
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [this] {
            if (decoding.valid() && decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
                poll.stop();
                chunk = finishLoad(decoding);
                if (chunk && !stopped) start();
            }
        });
    }
    ~WordPlayer() override
    {
        release();
        if (channel >= 0 && size_t(channel) < g_channelTaken.size()) g_channelTaken[size_t(channel)] = false;
    }
    void setFileName(const QString& path) override
    {
        release();
        if (!sdlaudio::open()) return;
        if (channel < 0) channel = takeChannel();
        std::optional<QByteArray> bytes = readSound(path);
        if (!bytes) return;
        // The length is checked before anything is decoded.
        const std::optional<double> seconds = soundSeconds(*bytes);
        if (!seconds || *seconds > mediafile::kLongestSound) {
            qCWarning(lcMedia, "geluid %s: %s", qPrintable(path),
                         seconds ? qPrintable(QStringLiteral("te lang: %1 s, hoogstens %2 s").arg(std::ceil(*seconds)).arg(mediafile::kLongestSound))
                                 : "geen WAV-, MP3- of Ogg-geluid");
            return;
        }
        if (*seconds <= kDecodeAtOnceSeconds) {
            chunk = decode(*bytes, path);
            if (chunk) start();
            return;
        }
        stopped = false;
        decoding = startLoad([bytes = std::move(*bytes), path] { return decode(bytes, path); });
        poll.start();
    }
    // While the device rests no channel exists: nothing plays.
    void play() override
    {
        stopped = false;
        if (chunk && !playing()) start();
    }
    void stop() override
    {
        stopped = true;
        if (playing()) sdl.Mix_HaltChannel(channel);
    }
    PlayState playState() const override
    {
        if (decoding.valid()) return Opening;
        return chunk && playing() ? Playing : Stopped;
    }

private:
    void start()
    {
        if (!sdlaudio::open()) return;
        sdl.Mix_Volume(channel, volume);
        sdl.Mix_PlayChannel(channel, chunk, 0);
        keepAwake();
    }
    bool playing() const { return g_open && channel >= 0 && sdl.Mix_Playing(channel); }
    void release()
    {
        stop();
        poll.stop();
        if (decoding.valid()) chunk = finishLoad(decoding);
        if (chunk) { sdl.Mix_FreeChunk(chunk); chunk = nullptr; }
    }
    int volume;
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
    std::future<Mix_Chunk*> decoding;
    bool stopped = false;  // stopped while decoding: not started when ready
    QTimer poll;
};

bool openOn(Driver driver)
{
    if (g_driver != driver && g_driver != Driver::None) sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO), g_driver = Driver::None;
    if (g_driver == Driver::None) {
        if (driver == Driver::Silent) qputenv("SDL_AUDIODRIVER", "dummy");
        else if (g_chosenDriver) qputenv("SDL_AUDIODRIVER", *g_chosenDriver);
        else qunsetenv("SDL_AUDIODRIVER");
        if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        g_driver = driver;
    }
    return sdl.Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kPeriodFrames) == 0;
}

// Opens the device on the chosen driver, else on the silent one with the
// same timing. A sound server restarting or a busy device may be there again
// for a later sound: the chosen driver is tried again after a while.
bool openDevice()
{
    if (!g_retryAt.hasExpired()) return openOn(Driver::Silent);
    if (openOn(Driver::Chosen)) {
        if (g_retryMs) qCInfo(lcMedia, "het geluid is terug");
        g_retryMs = 0;
        return true;
    }
    if (!g_retryMs)
        qCWarning(lcMedia, "geen geluidskaart (%s); het programma speelt stil verder en probeert later opnieuw",
                     sdl.SDL_GetError());
    g_retryMs = std::clamp(2 * g_retryMs, kFirstRetryMs, kLastRetryMs);
    g_retryAt.setRemainingTime(g_retryMs);
    return openOn(Driver::Silent);
}

void keepAwake()
{
    if (!g_rest) {
        g_rest = new QTimer(QCoreApplication::instance());
        g_rest->setSingleShot(true);
        g_rest->setInterval(kRestAfterMs);
        QObject::connect(g_rest, &QTimer::timeout, &sdlaudio::rest);
    }
    g_rest->start();
}

}  // namespace

namespace sdlaudio {

QString soundFont()
{
    // The build cuts the tune's instruments out of TimGM6mb: the synthesiser
    // then holds kilobytes of samples instead of megabytes.
    const QString tune = mediapaths::dataFile(QStringLiteral("tolvank-tune.sf2"));
    return tune.isEmpty() ? QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2") : tune;
}

bool open()
{
    if (g_open) return true;
    if (!g_tried) {
        g_tried = true;
        if (!loadAudioLibrary()) {
            qCWarning(lcMedia, "geen geluid; het programma speelt stil verder");
            return false;
        }
        sdl.Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
        sdl.Mix_SetSoundFonts(QFile::encodeName(soundFont()).constData());
        // SDL would turn SIGTERM and SIGINT into events nobody reads: the
        // program must end on them as any program does.
        sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (qEnvironmentVariableIsSet("SDL_AUDIODRIVER")) g_chosenDriver = qgetenv("SDL_AUDIODRIVER");
        g_channelTaken.assign(kChannels, false);
        g_resting = true;
    }
    // The device opens for the first sound and again after each rest, with
    // the channels it had. When it will not open, it stays at rest and the
    // next sound tries again.
    if (!g_resting) return false;
    g_open = openDevice();
    if (!g_open) return false;
    g_resting = false;
    sdl.Mix_AllocateChannels(int(g_channelTaken.size()));
    keepAwake();
    return true;
}

void rest()
{
    if (!g_open) return;
    if (g_loads > 0 || sdl.Mix_Playing(-1) > 0 || sdl.Mix_PlayingMusic()) return keepAwake();
    MusicPlayer::restAll();
    sdl.Mix_CloseAudio();
    g_open = false;
    g_resting = true;
}

void close()
{
    delete g_rest.data();
    if (g_open) sdl.Mix_CloseAudio();
    if (g_driver != Driver::None) sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (g_chosenDriver) qputenv("SDL_AUDIODRIVER", *g_chosenDriver);
    else if (g_tried) qunsetenv("SDL_AUDIODRIVER");
    g_open = g_tried = g_resting = false;
    g_driver = Driver::None;
    g_chosenDriver.reset();
    g_retryMs = 0;
    g_retryAt = QDeadlineTimer();
    g_channelTaken.clear();
}

}  // namespace sdlaudio

std::unique_ptr<MediaPlayer> SdlPlayerFactory::create(PlayerKind kind)
{
    switch (kind) {
    case PlayerKind::Music: return std::make_unique<MusicPlayer>();
    case PlayerKind::Word: return std::make_unique<WordPlayer>(0.0);
    case PlayerKind::QuietWord: return std::make_unique<WordPlayer>(9.5);
    }
    return nullptr;
}
