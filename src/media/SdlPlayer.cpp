#include "media/SdlPlayer.h"

#include "media/MediaFile.h"
#include "media/MediaPaths.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <dlfcn.h>
#include <future>
#include <cmath>
#include <cstdio>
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
    X(SDL_SetHint) \
    X(SDL_setenv)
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
            std::fprintf(stderr, "tolvank: %s\n", dlerror());
            return false;
        }
        bool all = true;
#define TOLVANK_LOOKUP(f) all = (sdl.f = reinterpret_cast<decltype(sdl.f)>(dlsym(lib, #f))) && all;
        TOLVANK_AUDIO_FUNCTIONS(TOLVANK_LOOKUP)
#undef TOLVANK_LOOKUP
        if (!all) std::fprintf(stderr, "tolvank: libSDL2_mixer-2.0.so.0 lacks a function the program uses\n");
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

// After some seconds of silence the device is closed: an open device wakes
// the audio thread every period to feed it silence, which costs CPU while the
// child only looks. The next sound opens it again (a few milliseconds).
constexpr int kRestAfterMs = 5000;
QPointer<QTimer> g_rest;
bool g_resting = false;
void keepAwake();

void report(const char* what, const QString& path)
{
    std::fprintf(stderr, "tolvank: %s %s: %s\n", what, qPrintable(path), sdl.SDL_GetError());
}

// A named pipe or a device in place of a sound is refused, not waited on.
std::optional<QByteArray> readSound(const QString& path)
{
    QString why;
    std::optional<QByteArray> bytes = readMediaFile(path, mediafile::kSoundCap, &why);
    if (!bytes) std::fprintf(stderr, "tolvank: geluid %s: %s\n", qPrintable(path), qPrintable(why));
    return bytes;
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
        if (!sdlaudio::open()) return;
        wantPlay = false;
        // The stream reads from these bytes as long as it plays: kept until released.
        loading = std::async(std::launch::async, [this, path]() -> Mix_Music* {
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
        music = loading.get();
        if (wantPlay) play();
    }
    void release()
    {
        poll.stop();
        if (loading.valid()) music = loading.get();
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

class WordPlayer final : public MediaPlayer {
public:
    explicit WordPlayer(double dBBelowFull) : volume(volumeBelowFull(dBBelowFull)) {}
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
        const std::optional<QByteArray> bytes = readSound(path);
        if (!bytes) return;
        chunk = sdl.Mix_LoadWAV_RW(sdl.SDL_RWFromConstMem(bytes->constData(), int(bytes->size())), 1);
        if (!chunk) { report("geluid niet afspeelbaar:", path); return; }
        start();
    }
    // While the device rests no channel exists: nothing plays.
    void play() override
    {
        if (chunk && !playing()) start();
    }
    void stop() override
    {
        if (playing()) sdl.Mix_HaltChannel(channel);
    }
    PlayState playState() const override { return chunk && playing() ? Playing : Stopped; }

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
        if (chunk) { sdl.Mix_FreeChunk(chunk); chunk = nullptr; }
    }
    int volume;
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
};

bool openDevice()
{
    // SDL would turn SIGTERM and SIGINT into events nobody reads: the program
    // must end on them as any program does.
    sdl.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (sdl.Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kPeriodFrames) == 0) return true;
    sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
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
    if (g_resting) {
        // Awake again, with the device and channels it had.
        g_resting = false;
        g_open = sdl.Mix_OpenAudio(kSampleRate, AUDIO_S16SYS, 2, kPeriodFrames) == 0;
        if (g_open) sdl.Mix_AllocateChannels(int(g_channelTaken.size()));
        keepAwake();
        return g_open;
    }
    if (g_tried) return g_open;
    g_tried = true;
    if (!loadAudioLibrary()) {
        std::fprintf(stderr, "tolvank: geen geluid; het programma speelt stil verder\n");
        return g_open = false;
    }
    sdl.Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
    sdl.Mix_SetSoundFonts(QFile::encodeName(soundFont()).constData());
    g_open = openDevice();
    if (!g_open) {
        // No sound device: play silently with the same timing.
        std::fprintf(stderr, "tolvank: geen geluidskaart (%s); het programma speelt stil verder\n", sdl.SDL_GetError());
        sdl.SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        g_open = openDevice();
    }
    if (g_open) sdl.Mix_AllocateChannels(kChannels), g_channelTaken.assign(kChannels, false), keepAwake();
    return g_open;
}

void rest()
{
    if (!g_open) return;
    if (sdl.Mix_Playing(-1) > 0 || sdl.Mix_PlayingMusic()) return keepAwake();
    MusicPlayer::restAll();
    sdl.Mix_CloseAudio();
    g_open = false;
    g_resting = true;
}

void close()
{
    delete g_rest.data();
    if (g_open) sdl.Mix_CloseAudio();
    if (g_open || g_resting) sdl.SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = g_tried = g_resting = false;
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
