#include "media/VoiceLevel.h"

#include <QtEndian>
#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <limits>
#include <numbers>

namespace voicelevel {
namespace {
using std::numbers::pi;

double fromDb(double db) { return std::pow(10.0, db / 20.0); }
double toDb(double v) { return 20.0 * std::log10(std::max(v, 1e-12)); }

struct Biquad {
    double b0, b1, b2, a1, a2;
    void run(std::vector<double>& x) const
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
        for (double& v : x) {
            const double y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = v, y2 = y1, y1 = y;
            v = y;
        }
    }
};

// The two K-weighting stages designed for this rate (BS.1770's 48 kHz table is one case).
std::vector<double> kWeighted(std::span<const double> in, int rate)
{
    std::vector<double> x(in.begin(), in.end());
    {  // the head's high shelf, +4 dB above about 1.7 kHz
        const double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
        const double k = std::tan(pi * f0 / rate), vh = std::pow(10.0, gain / 20), vb = std::pow(vh, 0.4996667741545416);
        const double a0 = 1 + k / q + k * k;
        Biquad{(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
               2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0}.run(x);
    }
    {  // high pass around 38 Hz
        const double f0 = 38.13547087602444, q = 0.5003270373238773;
        const double k = std::tan(pi * f0 / rate), a0 = 1 + k / q + k * k;
        Biquad{1.0, -2.0, 1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0}.run(x);
    }
    return x;
}

// 4x oversampling by a Hann-windowed sinc, 16 taps either side.
constexpr int kTaps = 16, kOversample = 4;
using Phase = std::array<double, 2 * kTaps>;
const std::array<Phase, kOversample>& phases()
{
    static const auto table = [] {
        std::array<Phase, kOversample> t{};
        for (int p = 1; p < kOversample; ++p)
            for (int k = -kTaps + 1; k <= kTaps; ++k) {
                const double at = double(p) / kOversample - k;
                t[size_t(p)][size_t(k + kTaps - 1)] = std::sin(pi * at) / (pi * at) * 0.5 * (1 + std::cos(pi * at / kTaps));
            }
        return t;
    }();
    return table;
}

double between(std::span<const double> x, std::ptrdiff_t i, const Phase& phase)
{
    double sum = 0;
    const std::ptrdiff_t from = std::max<std::ptrdiff_t>(0, i - kTaps + 1), to = std::min<std::ptrdiff_t>(std::ptrdiff_t(x.size()) - 1, i + kTaps);
    for (std::ptrdiff_t j = from; j <= to; ++j) sum += x[size_t(j)] * phase[size_t(j - i + kTaps - 1)];
    return sum;
}

// The peak around each sample, between it and its neighbours included.
std::vector<double> peaksAround(std::span<const double> x)
{
    std::vector<double> around(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        double m = std::abs(x[i]);
        for (int p = 1; p < kOversample; ++p) m = std::max(m, std::abs(between(x, std::ptrdiff_t(i), phases()[size_t(p)])));
        around[i] = m;
    }
    for (size_t i = 0; i + 1 < around.size(); ++i) around[i] = std::max(around[i], around[i + 1]);
    return around;
}

// The gain that keeps (gain * x) below the ceiling: a dip of 5 ms either side
// of every sample that would go over, smoothed so nothing clicks. Each dip
// within reach is at most what its sample needs, so the smoothed gain is too.
std::vector<double> limiterGain(const std::vector<double>& around, double gain, double ceiling, int rate)
{
    const size_t n = around.size();
    std::vector<double> need(n);
    bool any = false;
    for (size_t i = 0; i < n; ++i) {
        need[i] = std::min(1.0, ceiling / std::max(gain * around[i], 1e-12));
        any = any || need[i] < 1.0;
    }
    std::vector<double> smooth(n, gain);
    if (!any) return smooth;
    const std::ptrdiff_t half = std::max(1, int(0.005 * rate)), sn = std::ptrdiff_t(n);
    // Sliding minimum over [i - half, i + half] (a monotone queue).
    std::vector<double> dip(n);
    std::deque<std::ptrdiff_t> q;
    for (std::ptrdiff_t j = 0; j < sn + half; ++j) {
        if (j < sn) {
            while (!q.empty() && need[size_t(q.back())] >= need[size_t(j)]) q.pop_back();
            q.push_back(j);
        }
        const std::ptrdiff_t i = j - half;
        if (i < 0) continue;
        while (q.front() < i - half) q.pop_front();
        dip[size_t(i)] = need[size_t(q.front())];
    }
    // Hann kernel over 2*half+1 samples, summing to one; applied to the
    // (sparse) shortfall 1 - dip.
    std::vector<double> kernel(size_t(2 * half + 1));
    double total = 0;
    for (std::ptrdiff_t k = 0; k <= 2 * half; ++k) total += kernel[size_t(k)] = std::sin(pi * (k + 1) / (2 * half + 2)) * std::sin(pi * (k + 1) / (2 * half + 2));
    for (double& v : kernel) v /= total;
    std::vector<double> shortfall(n, 0.0);
    for (std::ptrdiff_t j = 0; j < sn; ++j) {
        const double s = 1.0 - dip[size_t(j)];
        if (s <= 0) continue;
        for (std::ptrdiff_t k = -half; k <= half; ++k)
            if (j + k >= 0 && j + k < sn) shortfall[size_t(j + k)] += s * kernel[size_t(k + half)];
    }
    for (size_t i = 0; i < n; ++i) smooth[i] = gain * (1.0 - shortfall[i]);
    return smooth;
}

std::vector<double> scaled(std::span<const double> x, const std::vector<double>& gain)
{
    std::vector<double> y(x.size());
    for (size_t i = 0; i < x.size(); ++i) y[i] = x[i] * gain[i];
    return y;
}

// A faint recording is raised by at most this much (more would raise the room's hiss to a roar).
constexpr double kMostGainDb = 60.0;

// Gain to the target loudness with the true peak limited; the gain is found by
// the secant method, since limiting takes back part of each step.
std::vector<double> toLoudness(std::span<const double> x, int rate, double target)
{
    const std::vector<double> around = peaksAround(x);
    const double ceiling = fromDb(CeilingDb - 0.05);
    double gainDb = target - loudness(x, rate);
    double lastGain = 0, lastGot = 0;
    bool haveLast = false;
    // A sound that cannot reach the target below the ceiling (all peaks, no
    // body) ends as near to it as the ceiling allows.
    std::vector<double> best;
    double bestMiss = std::numeric_limits<double>::infinity();
    for (int round = 0; round < 30; ++round) {
        std::vector<double> out = scaled(x, limiterGain(around, fromDb(gainDb), ceiling, rate));
        const double got = loudness(out, rate);
        const double miss = std::abs(target - got);
        if (truePeakDb(out) <= CeilingDb && miss < bestMiss) best = out, bestMiss = miss;
        if (bestMiss <= 0.1) break;
        double slope = 1.0;
        if (haveLast && gainDb != lastGain) slope = std::clamp((got - lastGot) / (gainDb - lastGain), 0.05, 1.0);
        lastGain = gainDb, lastGot = got, haveLast = true;
        gainDb = std::min(gainDb + (target - got) / slope, kMostGainDb);
    }
    if (best.empty()) {  // not one round below the ceiling: the plain gain that is
        const double tp = fromDb(truePeakDb(x));
        best.assign(x.begin(), x.end());
        for (double& v : best) v *= ceiling / std::max(tp, 1e-12);
    }
    return best;
}

// Lead pad, fade in, the voice, fade out, tail.
std::vector<double> padded(std::span<const double> voice, int rate)
{
    const size_t lead = size_t(std::lround(LeadSeconds * rate)), tail = size_t(std::lround(TailSeconds * rate));
    const size_t in = std::min(voice.size(), size_t(FadeInSeconds * rate)), out = std::min(voice.size(), size_t(FadeOutSeconds * rate));
    std::vector<double> y(lead + voice.size() + tail, 0.0);
    for (size_t i = 0; i < voice.size(); ++i) {
        double env = 1.0;
        if (i < in) env *= double(i) / double(in);
        if (voice.size() - i <= out) env *= double(voice.size() - i) / double(out + 1);
        y[lead + i] = voice[i] * env;
    }
    return y;
}
}  // namespace

double loudness(std::span<const double> x, int rate)
{
    std::vector<double> y = kWeighted(x, rate);
    for (double& v : y) v *= v;
    const size_t block = size_t(0.4 * rate), step = block / 4;
    std::vector<double> powers;
    if (y.size() < block) {
        double sum = 0;
        for (double v : y) sum += v;
        powers.push_back(y.empty() ? 0.0 : sum / double(y.size()));
    } else {
        std::vector<double> csum(y.size() + 1, 0.0);
        for (size_t i = 0; i < y.size(); ++i) csum[i + 1] = csum[i] + y[i];
        for (size_t s = 0; s + block <= y.size(); s += step) powers.push_back((csum[s + block] - csum[s]) / double(block));
    }
    auto gatedMean = [&](double threshold) {
        double sum = 0;
        int n = 0;
        for (double p : powers)
            if (p > threshold) sum += p, ++n;
        return n ? sum / n : 0.0;
    };
    const double absolute = gatedMean(std::pow(10.0, (-70 + 0.691) / 10));
    if (absolute <= 0) return -std::numeric_limits<double>::infinity();
    const double relative = 10 * std::log10(absolute) - 0.691 - 10;
    return -0.691 + 10 * std::log10(gatedMean(std::pow(10.0, (relative + 0.691) / 10)));
}

double truePeakDb(std::span<const double> x)
{
    const std::vector<double> around = peaksAround(x);
    return around.empty() ? -std::numeric_limits<double>::infinity() : toDb(*std::ranges::max_element(around));
}

double onsetMs(std::span<const qint16> x, int rate)
{
    const double level = fromDb(AudibleDb) * 32768.0;
    const auto it = std::ranges::find_if(x, [&](qint16 v) { return std::abs(int(v)) > level; });
    return it == x.end() ? -1.0 : 1000.0 * double(it - x.begin()) / rate;
}

std::vector<double> toDouble(std::span<const qint16> x)
{
    std::vector<double> y(x.size());
    std::ranges::transform(x, y.begin(), [](qint16 v) { return v / 32768.0; });
    return y;
}

namespace {
// Where the voice is in a recording: 10 ms windows well above the room's
// hiss (the quietest window), the first from where a sample will be heard
// once levelled by `gain` (with `marginDb` to spare), the last where the
// voice has died away.
struct Voice {
    size_t begin = 0, end = 0;  // samples; begin == end: none
};
Voice findVoice(std::span<const double> x, int rate, double gain, double marginDb)
{
    const size_t window = std::max<size_t>(1, size_t(0.01 * rate)), windows = x.size() / window;
    std::vector<double> rms(windows);
    double loudest = 0;
    for (size_t w = 0; w < windows; ++w) {
        double sum = 0;
        for (size_t i = w * window; i < (w + 1) * window; ++i) sum += x[i] * x[i];
        rms[w] = std::sqrt(sum / double(window));
        loudest = std::max(loudest, rms[w]);
    }
    if (windows == 0) return {};
    // A recording with no pause at all has no hiss to measure.
    const double hiss = std::min(*std::ranges::min_element(rms), loudest * 0.03);
    const auto voiced = [&](double r, double db) { return r > 3 * hiss && r * gain > fromDb(db); };
    const auto first = std::ranges::find_if(rms, [&](double r) { return voiced(r, -50.0); });
    if (first == rms.end()) return {};
    const auto last = std::find_if(rms.rbegin(), rms.rend(), [&](double r) { return voiced(r, -60.0); }).base();
    // Within the first window (or the one before), the first sample that is heard.
    const size_t from = size_t(std::max<std::ptrdiff_t>(0, first - rms.begin() - 1)) * window;
    const double heard = std::max(fromDb(AudibleDb + marginDb) / gain, 4 * hiss);
    size_t begin = from;
    while (begin < x.size() && std::abs(x[begin]) <= heard) ++begin;
    const size_t end = size_t(last - rms.begin()) * window;
    return begin < end ? Voice{begin, end} : Voice{};
}

std::vector<qint16> toSamples(const std::vector<double>& y)
{
    std::vector<qint16> out(y.size());
    std::ranges::transform(y, out.begin(), [](double v) { return qint16(std::clamp(std::lround(v * 32767.0), -32768L, 32767L)); });
    return out;
}
}  // namespace

std::vector<qint16> finish(std::span<const qint16> recorded, int rate, double lufs)
{
    std::vector<double> x = toDouble(recorded);
    if (x.empty()) return {};
    // A microphone's offset would count as sound when trimming.
    double mean = 0;
    for (double v : x) mean += v;
    mean /= double(x.size());
    for (double& v : x) v -= mean;
    double peak = 0;
    for (double v : x) peak = std::max(peak, std::abs(v));
    if (toDb(peak) < NothingHeardDb) return {};

    // The fade in is laid over the 3 ms before the first sample that is heard,
    // so that sample is heard at once, 8 ms into the file. The gain guessed
    // from the raw loudness is checked, and the trim done again with the gain
    // that came out (limiting and pads change it a little).
    const size_t fadeIn = size_t(FadeInSeconds * rate), fadeOut = size_t(FadeOutSeconds * rate);
    double gain = fromDb(lufs - loudness(x, rate));
    std::vector<qint16> result;
    for (int round = 0; round < 4; ++round) {
        const Voice found = findVoice(x, rate, gain, 3.0 + 2.0 * round);
        if (found.begin == found.end) return {};
        const size_t begin = found.begin > fadeIn ? found.begin - fadeIn : 0;
        const size_t end = std::min(x.size(), found.end + fadeOut);
        const std::vector<double> voice = padded(std::span(x).subspan(begin, end - begin), rate);
        const std::vector<double> out = toLoudness(voice, rate, lufs);
        result = toSamples(out);
        const double onset = onsetMs(result, rate);
        if (onset >= 0 && onset <= 1000.0 * (LeadSeconds + FadeInSeconds) + 1.5) break;
        double voicePeak = 0, outPeak = 0;
        for (size_t i = 0; i < voice.size(); ++i) voicePeak = std::max(voicePeak, std::abs(voice[i])), outPeak = std::max(outPeak, std::abs(out[i]));
        gain = outPeak / std::max(voicePeak, 1e-12);
    }
    return result;
}

QByteArray wav(std::span<const qint16> samples, int rate)
{
    QByteArray out;
    out.reserve(44 + int(samples.size()) * 2);
    auto u32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); out.append(b, 4); };
    auto u16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); out.append(b, 2); };
    const quint32 bytes = quint32(samples.size() * 2);
    out += "RIFF";
    u32(36 + bytes);
    out += "WAVEfmt ";
    u32(16), u16(1), u16(1), u32(quint32(rate)), u32(quint32(rate) * 2), u16(2), u16(16);
    out += "data";
    u32(bytes);
    for (qint16 v : samples) u16(quint16(v));
    return out;
}
}  // namespace voicelevel
