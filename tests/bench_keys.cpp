// From a key press on the letters-and-digits exercise to its letter painted
// on the stage and to the first samples of its sound in the mixer's output,
// with the real SDL players.
//
// Method: the audio device runs in real time (SDL's dummy driver, or the one
// SDL_AUDIODRIVER names; the disk driver only with its default delay), so the
// mixer wakes once per period as a sound card would have it. A post-mix hook
// stamps every mixing pass with the clock and its place in the output stream.
// For each press the hook finds the first non-zero sample; the decoded file's
// own leading zeros (measured beforehand) are subtracted, which gives the
// stream position of the sound's first sample and so the pass that mixed it.
// Latency = that pass's stamp - the moment the key press was sent. Between
// presses the channel is halted and the output is left to go silent, and each
// press falls at a random point of the period.
#include "KeyPresses.h"
#include "support/BenchRow.h"
#include "support/PaintClock.h"
#include "app/Controls.h"
#include "app/Program.h"
#include "app/Stage.h"
#include "media/SdlPlayer.h"
#include "screens/KeyCodes.h"
#include "support/TestSupport.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

struct Pass {
    long long firstFrame = 0;
    int frames = 0;
    Clock::time_point when;
};

std::mutex g_lock;
std::vector<Pass> g_passes;  // every mixing pass since the start
long long g_framesMixed = 0;
int g_channels = 2;
bool g_armed = false;
long long g_firstSoundFrame = -1;  // stream frame of the first non-zero sample

void postMix(void*, Uint8* stream, int len)
{
    const auto now = Clock::now();
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int frames = len / int(sizeof(Sint16)) / g_channels;
    std::lock_guard lock(g_lock);
    g_passes.push_back({g_framesMixed, frames, now});
    if (g_armed && g_firstSoundFrame < 0)
        for (int i = 0; i < frames * g_channels; ++i)
            if (samples[i] != 0) {
                g_firstSoundFrame = g_framesMixed + i / g_channels;
                break;
            }
    g_framesMixed += frames;
}

// Frames of silence at the start of a decoded file.
long long leadingZeroFrames(const QString& path)
{
    Mix_Chunk* chunk = Mix_LoadWAV(QFile::encodeName(path).constData());
    if (!chunk) return -1;
    const auto* s = reinterpret_cast<const Sint16*>(chunk->abuf);
    const long long n = chunk->alen / sizeof(Sint16);
    long long i = 0;
    while (i < n && s[i] == 0) ++i;
    Mix_FreeChunk(chunk);
    return i / g_channels;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}
}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    if (qgetenv("SDL_AUDIODRIVER") == "disk" && qgetenv("SDL_DISKAUDIODELAY") == "0") {
        std::fprintf(stderr, "bench_keys: SDL_DISKAUDIODELAY=0 mixes faster than real time; unset it\n");
        return 2;
    }
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());  // the sounds lie beside the executable
    const int presses = argc > 1 ? std::max(10, atoi(argv[1])) : 200;

    SdlPlayerFactory players;
    ScriptedDialogs dialogs;
    Program program(players, dialogs);
    if (!sdlaudio::open()) {
        std::fprintf(stderr, "bench_keys: no audio device\n");
        return 1;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    g_channels = channels;
    Mix_SetPostMix(postMix, nullptr);
    Screen* screen = program.create(ScreenId::Toetsenbord);
    program.stage().show(*screen);
    // Nothing is painted until the window is on the screen.
    for (int i = 0; i < 500 && !(program.stage().windowHandle() && program.stage().windowHandle()->isExposed()); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    QWidget* focus = program.stage().focusWidget();
    PaintClock letterPainted(screen->label("lblLetter"));

    struct Letter { int scan; int key; const char* text; const char* file; long long zeros; };
    std::vector<Letter> letters = {
        {38, Qt::Key_A, "a", "A.mp3"}, {56, Qt::Key_B, "b", "B.mp3"}, {41, Qt::Key_F, "f", "F.mp3"},
        {46, Qt::Key_L, "l", "L.mp3"}, {39, Qt::Key_S, "s", "S.mp3"}, {52, Qt::Key_Z, "z", "Z.mp3"},
        {10, Qt::Key_1, "1", "1.mp3"}, {16, Qt::Key_7, "7", "7.mp3"},
    };
    for (Letter& l : letters) {
        l.zeros = leadingZeroFrames(QDir::currentPath() + "/Geluid2/" + l.file);
        if (l.zeros < 0) {
            std::fprintf(stderr, "bench_keys: cannot decode Geluid2/%s\n", l.file);
            return 1;
        }
    }

    std::mt19937 random(20261214);
    const int periodMs = std::max(1, int(1000.0 * 512 / freq));
    std::vector<double> total, handler, waiting, shown;
    int aligned = 0, missed = 0;
    for (int i = 0; i < presses; ++i) {
        const Letter& l = letters[size_t(i) % letters.size()];
        Mix_HaltChannel(-1);
        QThread::msleep(3 * periodMs);  // silence out of the mixer
        QThread::usleep(std::uniform_int_distribution<int>(0, periodMs * 1000)(random));
        {
            std::lock_guard lock(g_lock);
            g_armed = true;
            g_firstSoundFrame = -1;
        }
        // A space first, so that every press changes the letter shown.
        screen->label("lblLetter")->setText(" ");
        QCoreApplication::sendPostedEvents(&program.stage(), QEvent::UpdateRequest);
        letterPainted.painted.reset();
        const KeyPress k = presses::key(unsigned(l.scan), l.key, l.text);
        QKeyEvent down = k.event(QEvent::KeyPress);
        const auto sent = Clock::now();
        QApplication::sendEvent(focus, &down);
        const auto handled = Clock::now();
        // Whatever the handler left unpainted is painted next by the event loop.
        QCoreApplication::sendPostedEvents(&program.stage(), QEvent::UpdateRequest);
        if (letterPainted.painted) shown.push_back(ms(*letterPainted.painted - sent));
        // Wait for the sound's first samples (a word has some after its silence).
        long long first = -1;
        for (int waited = 0; waited < 1000 && first < 0; ++waited) {
            QThread::usleep(1000);
            std::lock_guard lock(g_lock);
            first = g_firstSoundFrame;
        }
        std::lock_guard lock(g_lock);
        g_armed = false;
        if (first < 0 && ++missed >= 5) break;
        if (first < 0) continue;
        const long long start = first - l.zeros;
        const auto pass = std::find_if(g_passes.rbegin(), g_passes.rend(),
                                       [&](const Pass& p) { return p.firstFrame <= start; });
        if (pass == g_passes.rend() || pass->when < sent) { ++missed; continue; }
        aligned += pass->firstFrame == start ? 1 : 0;
        total.push_back(ms(pass->when - sent));
        handler.push_back(ms(handled - sent));
        waiting.push_back(ms(pass->when - handled));
    }

    double load[3] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1;
        std::fclose(f);
    }
    double periodSeen = 0;
    if (g_passes.size() > 2)
        periodSeen = ms(g_passes.back().when - g_passes.front().when) / double(g_passes.size() - 1);
    std::printf("bench_keys: audio driver %s, %d Hz, period 512 frames (%.1f ms nominal, %.1f ms between mixing passes)\n",
                SDL_GetCurrentAudioDriver(), freq, 512000.0 / freq, periodSeen);
    std::printf("presses measured: %zu of %d (%d missed); sound started at the start of a pass: %d\n", total.size(),
                presses, missed, aligned);
    if (total.empty()) return 1;
    std::printf("key press -> first samples in the mixer: median %.1f ms, p90 %.1f ms, max %.1f ms\n",
                percentile(total, 0.5), percentile(total, 0.9), percentile(total, 1.0));
    std::printf("  of which in the key handler (decode + start): median %.1f ms, p90 %.1f ms, max %.1f ms\n",
                percentile(handler, 0.5), percentile(handler, 0.9), percentile(handler, 1.0));
    std::printf("  of which waiting for the next mixing pass:     median %.1f ms, p90 %.1f ms, max %.1f ms\n",
                percentile(waiting, 0.5), percentile(waiting, 0.9), percentile(waiting, 1.0));
    if (shown.empty()) return 1;
    std::printf("key press -> letter painted on the stage:   median %.2f ms, p90 %.2f ms, max %.2f ms\n",
                percentile(shown, 0.5), percentile(shown, 0.9), percentile(shown, 1.0));
    std::printf("goal: median at most one audio period (~20 ms); load average %.2f on %d cores\n", load[0],
                QThread::idealThreadCount());
    benchRow("key -> letter painted (frmToetsenbord)", percentile(shown, 0.5), percentile(shown, 1.0), "ms", 2);
    benchRow("key -> first mixed samples of its word", percentile(total, 0.5), percentile(total, 1.0), "ms", 20);
    return 0;
}
