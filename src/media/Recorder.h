#pragma once
#include <QObject>
#include <QString>
#include <QTimer>
#include <mutex>
#include <vector>

// Records from the microphone (SDL2's capture device, the audio library the
// program already loads): 16-bit mono at SampleRate, at most MaxMs. The
// samples come on SDL's audio thread; the GUI thread reads the level and
// learns of the end through the signals.
class Recorder : public QObject {
    Q_OBJECT
public:
    static constexpr int SampleRate = 44100;
    static constexpr int MaxMs = 5000;

    explicit Recorder(QObject* parent = nullptr);
    ~Recorder() override;

    // Starts a new recording (the last one's samples are dropped). False when
    // there is no microphone or it cannot be opened; status() then says so.
    bool start();
    // Ends the recording early; the samples so far are kept. finished() follows.
    void stop();
    bool recording() const { return device_ != 0; }
    // What was recorded; complete once finished() came.
    std::vector<qint16> samples() const;
    // Empty while all is well, else a Dutch sentence for the grown-up
    // ("Geen microfoon gevonden." ...).
    QString status() const { return status_; }

signals:
    // The loudest sample since the last report, 0 ... 1, about 30 times a second while recording.
    void level(double peak);
    // The recording ended: by stop(), or MaxMs reached.
    void finished();

private:
    static void capture(void* self, unsigned char* stream, int len);
    void report();
    bool openCapture();  // on the audio thread
    void close();

    unsigned device_ = 0;
    QString status_;
    QTimer poll_;
    // Shared with SDL's audio thread.
    mutable std::mutex lock_;
    std::vector<qint16> samples_;
    int peak_ = 0;
    bool full_ = false;
};
