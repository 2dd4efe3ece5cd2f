#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <span>
#include <vector>

// A grown-up's recording made to sound as the generated words do: silence
// trimmed, a 5 ms lead and a 3 ms fade in (so it is heard within 10 ms of its
// start), 40 ms fade out and 0.25 s of silence after it, loudness to the
// words' -20.5 LUFS (ITU-R BS.1770: K-weighting, 400 ms blocks, absolute and
// relative gates; pads included, as it is played) and true peaks limited to
// -1 dBFS by a smooth look-ahead gain dip.
namespace voicelevel {
constexpr double TargetLufs = -20.5;
// The animal recordings (Geluid/<animal>2.mp3), which their player plays 9.5 dB below full.
constexpr double AnimalRecordingLufs = -12.0;
constexpr double CeilingDb = -1.0;
constexpr double AudibleDb = -40.0;  // a sample above this is heard
constexpr double LeadSeconds = 0.005, FadeInSeconds = 0.003, FadeOutSeconds = 0.04, TailSeconds = 0.25;
// Below this peak a recording holds nothing but silence or hiss.
constexpr double NothingHeardDb = -60.0;

// Integrated loudness, LUFS (-infinity for silence); samples full scale 1.0.
double loudness(std::span<const double> x, int rate);
// Peak between the samples too (4x oversampled), dBFS.
double truePeakDb(std::span<const double> x);
// Milliseconds to the first sample above AudibleDb; negative when none is.
double onsetMs(std::span<const qint16> x, int rate);

std::vector<double> toDouble(std::span<const qint16> x);
// The recording finished as above, 16-bit mono at the same rate; empty when
// nothing was heard (peak below NothingHeardDb). `lufs` is the loudness to
// reach: the words' own, or AnimalRecordingLufs in place of an animal recording.
std::vector<qint16> finish(std::span<const qint16> recorded, int rate, double lufs = TargetLufs);
// A 16-bit mono PCM WAV file.
QByteArray wav(std::span<const qint16> samples, int rate);
}
