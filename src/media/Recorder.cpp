#include "media/Recorder.h"

#include "media/Log.h"
#include "media/SdlLibrary.h"
#include "media/SdlPlayer.h"

#include <QtGlobal>
#include <cstring>

namespace {

constexpr size_t kMaxSamples = size_t(Recorder::SampleRate) * Recorder::MaxMs / 1000;
const QString kNoMicrophone = QStringLiteral("Geen microfoon gevonden. Opnemen kan pas met een microfoon.");

}  // namespace

Recorder::Recorder(QObject* parent) : QObject(parent)
{
    poll_.setInterval(33);
    connect(&poll_, &QTimer::timeout, this, &Recorder::report);
}

Recorder::~Recorder() { close(); }

bool Recorder::start()
{
    close();
    {
        std::lock_guard guard(lock_);
        samples_.clear();
        samples_.reserve(kMaxSamples);
        full_ = false;
        peak_ = 0;
    }
    status_.clear();
    bool opened = false;
    // SDL is called on the audio thread only; opening a microphone takes milliseconds.
    sdlaudio::run([this, &opened] { opened = openCapture(); });
    if (!opened) return status_ = kNoMicrophone, false;
    poll_.start();
    return true;
}

bool Recorder::openCapture()
{
    const SdlLibrary* sdl = sdlLibrary();
    if (!sdl) return false;
    sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // The silent stand-in driver would "record" silence.
    const char* driver = sdl->SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = SampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Recorder::capture;
    want.userdata = this;
    device_ = sdl->SDL_OpenAudioDevice(nullptr, 1, &want, nullptr, 0);
    if (device_ == 0) {
        qCWarning(lcMedia, "geen microfoon: %s", sdl->SDL_GetError());
        sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    sdl->SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Recorder::stop()
{
    if (!recording()) return;
    close();
    emit level(0.0);
    emit finished();
}

std::vector<qint16> Recorder::samples() const
{
    std::lock_guard guard(lock_);
    return samples_;
}

void Recorder::capture(void* self, unsigned char* stream, int len)
{
    auto* r = static_cast<Recorder*>(self);
    const auto* s = reinterpret_cast<const qint16*>(stream);
    const size_t n = size_t(len) / 2;
    int peak = 0;
    std::lock_guard guard(r->lock_);
    const size_t take = std::min(n, kMaxSamples - r->samples_.size());
    for (size_t i = 0; i < take; ++i) peak = std::max(peak, std::abs(int(s[i])));
    r->samples_.insert(r->samples_.end(), s, s + take);
    r->peak_ = std::max(r->peak_, peak);
    r->full_ = r->samples_.size() >= kMaxSamples;
}

void Recorder::report()
{
    int peak = 0;
    bool full = false;
    {
        std::lock_guard guard(lock_);
        std::swap(peak, peak_);
        full = full_;
    }
    emit level(peak / 32768.0);
    if (full) stop();
}

void Recorder::close()
{
    poll_.stop();
    if (device_ == 0) return;
    // Closing waits for SDL's capture thread to leave the callback.
    sdlaudio::run([this] {
        const SdlLibrary* sdl = sdlLibrary();
        sdl->SDL_CloseAudioDevice(device_);
        sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    });
    device_ = 0;
}
