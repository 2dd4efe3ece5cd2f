#pragma once
// The moment a child hears a word after an input: under an X server (tools/bench.sh:
// Xvfb with openbox) the key or click goes through XTest, as a real keyboard's or
// mouse's would, and travels the X server, Qt's xcb plugin and the event loop;
// without one (offscreen) it is sent to the widget in process. The audio device
// runs in real time (SDL's dummy driver, which keeps a sound card's pace, or the
// one SDL_AUDIODRIVER names; the disk driver only with its default delay), so the
// mixer wakes once per period as a sound card would have it. A post-mix hook
// notes the first mixing pass with an audible sample (above -40 dBFS). Before
// each input the channels are halted, the output is left to go silent, and the
// input falls at a random point of the period.
#include <QByteArray>
#include <chrono>
#include <optional>
#include <random>
#include <vector>

class Program;
class QWidget;

class HeardClock {
public:
    using Clock = std::chrono::steady_clock;
    // Before the QApplication: picks a real-time audio driver; false (with a
    // message) for one that mixes faster than real time.
    static bool chooseDriver(const char* bench);
    // After the players exist: connects to the X server when Qt runs on one,
    // opens the audio device and hooks its output; false (with a message) when
    // either is missing.
    bool open();
    bool x11() const { return x11_; }
    // Waits until the start screen's music has loaded and switches it off, as
    // entering an exercise does: it would be heard for the word.
    static void musicOff(Program& program);
    // Silence, a random part of a period, then watching for the next audible
    // sample; false (with a message) when the output does not go silent.
    bool quiet();
    // Silence long enough for the audio device to rest (the program closes
    // it after a few seconds), the event loop running meanwhile; then
    // watching for the next audible sample as quiet() does.
    void rest(int ms);
    // A left click (press and release at once) on the widget's centre; returns when the press was sent.
    Clock::time_point click(QWidget* widget);
    // Runs the event loop until an audible sample has been mixed (at most a
    // second) and notes the time from `sent`; false after five misses.
    bool wait(Clock::time_point sent);
    // The lines on the device and the figures, and the table row; false when nothing was heard.
    bool report(const char* input, const char* figure);

    std::vector<double> heard;  // milliseconds
    int missed = 0;

private:
    QByteArray bench_;
    bool x11_ = false;
    std::mt19937 random_{20261214};
    int freq_ = 0;
};

double percentile(std::vector<double> v, double p);
double ms(HeardClock::Clock::duration d);
