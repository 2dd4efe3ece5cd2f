// From a key press on the letters-and-digits exercise to its letter painted
// on the stage and to the first AUDIBLE sample of its word in the mixer's
// output (above -40 dBFS: what a child hears), with the real SDL players.
//
// Method: under an X server (tools/bench.sh: Xvfb with openbox) each key goes
// down through XTest, as a real keyboard's would, and travels the X server, Qt's
// xcb plugin and the event loop; without one (offscreen) the key event is sent
// to the focus widget in process. The audio device runs in real time (SDL's
// dummy driver, which keeps a sound card's pace, or the one SDL_AUDIODRIVER
// names; the disk driver only with its default delay), so the mixer wakes once
// per period as a sound card would have it. A post-mix hook notes the moment of
// the first pass that mixes an audible sample of the word. Latency = that
// moment - the moment the key press was sent. Between presses the channel is
// halted and the output is left to go silent, and each press falls at a random
// point of the period.
#include "KeyPresses.h"
#include "support/BenchRow.h"
#include "support/PaintClock.h"
#include "app/Controls.h"
#include "app/Program.h"
#include "app/Stage.h"
#include "media/SdlPlayer.h"
#include "screens/KeyCodes.h"
#include "support/TestSupport.h"
#include "support/XTestKeys.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QApplication>
#include <QDir>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

constexpr int kAudible = 328;  // -40 dBFS of 16-bit samples

std::mutex g_lock;
std::vector<Clock::time_point> g_passes;  // when each mixing pass ran
bool g_armed = false;
std::optional<Clock::time_point> g_heard;  // the pass that mixed the first audible sample

void postMix(void*, Uint8* stream, int len)
{
    const auto now = Clock::now();
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    const int count = len / int(sizeof(Sint16));
    std::lock_guard lock(g_lock);
    g_passes.push_back(now);
    if (g_armed && !g_heard)
        for (int i = 0; i < count; ++i)
            if (std::abs(int(samples[i])) >= kAudible) {
                g_heard = now;
                break;
            }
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
    const bool x11 = QGuiApplication::platformName() == "xcb";
    if (x11 && !xtest::open()) {
        std::fprintf(stderr, "bench_keys: no X server with XTest at $DISPLAY\n");
        return 1;
    }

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
    Mix_SetPostMix(postMix, nullptr);
    Screen* screen = program.create(ScreenId::Toetsenbord);
    program.stage().show(*screen);
    program.stage().activateWindow();
    // Nothing is painted until the window is on the screen, and X keys go to the focused window.
    for (int i = 0; i < 500 && !(program.stage().windowHandle() && program.stage().windowHandle()->isExposed() &&
                                 (!x11 || QGuiApplication::focusWindow())); ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(10);
    }
    QWidget* focus = program.stage().focusWidget();
    PaintClock letterPainted(screen->label("lblLetter"));

    struct Letter { int scan; int key; const char* text; };
    const std::vector<Letter> letters = {
        {38, Qt::Key_A, "a"}, {56, Qt::Key_B, "b"}, {41, Qt::Key_F, "f"}, {46, Qt::Key_L, "l"},
        {39, Qt::Key_S, "s"}, {52, Qt::Key_Z, "z"}, {10, Qt::Key_1, "1"}, {16, Qt::Key_7, "7"},
    };

    std::mt19937 random(20261214);
    const int periodMs = std::max(1, int(1000.0 * 512 / freq));
    std::vector<double> heard, shown;
    int missed = 0;
    for (int i = 0; i < presses; ++i) {
        const Letter& l = letters[size_t(i) % letters.size()];
        Mix_HaltChannel(-1);
        QThread::msleep(3 * periodMs);  // silence out of the mixer
        QThread::usleep(std::uniform_int_distribution<int>(0, periodMs * 1000)(random));
        {
            std::lock_guard lock(g_lock);
            g_armed = true;
            g_heard.reset();
        }
        // A space first, so that every press changes the letter shown.
        screen->label("lblLetter")->setText(" ");
        QCoreApplication::sendPostedEvents(&program.stage(), QEvent::UpdateRequest);
        letterPainted.painted.reset();
        const auto sent = Clock::now();
        if (x11) {
            xtest::key(unsigned(l.scan), true);
        } else {
            QKeyEvent down = presses::key(unsigned(l.scan), l.key, l.text).event(QEvent::KeyPress);
            QApplication::sendEvent(focus, &down);
        }
        // The event loop runs as it does in the program until the word is heard.
        std::optional<Clock::time_point> when;
        for (auto until = sent + std::chrono::seconds(1); !when && Clock::now() < until;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            QThread::usleep(200);
            std::lock_guard lock(g_lock);
            when = g_heard;
        }
        if (x11) {
            xtest::key(unsigned(l.scan), false);
            QCoreApplication::processEvents();
        }
        std::lock_guard lock(g_lock);
        g_armed = false;
        if (letterPainted.painted) shown.push_back(ms(*letterPainted.painted - sent));
        if (!when && ++missed >= 5) break;
        if (when) heard.push_back(ms(*when - sent));
    }

    double load[3] = {};
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf %lf %lf", &load[0], &load[1], &load[2]) != 3) load[0] = -1;
        std::fclose(f);
    }
    double periodSeen = 0;
    if (g_passes.size() > 2)
        periodSeen = ms(g_passes.back() - g_passes.front()) / double(g_passes.size() - 1);
    std::printf("bench_keys: keys %s; audio driver %s, %d Hz, period 512 frames (%.1f ms nominal, %.1f ms between "
                "mixing passes)\n", x11 ? "through the X server (XTest)" : "sent in process (no X server)",
                SDL_GetCurrentAudioDriver(), freq, 512000.0 / freq, periodSeen);
    std::printf("presses measured: %zu of %d (%d missed)\n", heard.size(), presses, missed);
    if (heard.empty() || shown.empty()) return 1;
    std::printf("key press -> first audible mixed sample (> -40 dBFS): median %.1f ms, p90 %.1f ms, max %.1f ms\n",
                percentile(heard, 0.5), percentile(heard, 0.9), percentile(heard, 1.0));
    std::printf("key press -> letter painted on the stage:   median %.2f ms, p90 %.2f ms, max %.2f ms\n",
                percentile(shown, 0.5), percentile(shown, 0.9), percentile(shown, 1.0));
    std::printf("goal: heard within 30 ms (median), 50 ms at worst; load average %.2f on %d cores\n", load[0],
                QThread::idealThreadCount());
    benchRow("key -> letter painted (frmToetsenbord)", percentile(shown, 0.5), percentile(shown, 1.0), "ms", 2);
    benchRow(x11 ? "key through the X server -> first audible mixed sample of its word (> -40 dBFS)"
                 : "key in process -> first audible mixed sample of its word (> -40 dBFS)",
             percentile(heard, 0.5), percentile(heard, 1.0), "ms", 30);
    return 0;
}
