"""Loudness, true peak and audible onset of a mono signal (floats, full scale 1.0).

Loudness is ITU-R BS.1770 / EBU R 128 integrated loudness (K-weighting, 400 ms
blocks with 75 % overlap, absolute gate -70 LUFS, relative gate -10 LU), the
K-weighting filters computed for the signal's own sample rate. A signal shorter
than one block is measured as one block of its own length.
"""
import math
import threading

import numpy as np

ONSET_DB = -40.0  # a sample above this is audible


def _biquad(x, b, a):
    b0, b1, b2 = (v / a[0] for v in b)
    a1, a2 = a[1] / a[0], a[2] / a[0]
    y = np.empty(len(x))
    x1 = x2 = y1 = y2 = 0.0
    for i, xi in enumerate(x.tolist()):
        yi = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        y[i] = yi
        x2, x1, y2, y1 = x1, xi, y1, yi
    return y


def k_weighted(x, rate):
    """The two K-weighting stages, designed for this rate (the 48 kHz table of BS.1770 is one case)."""
    # Stage 1: the head's high shelf (+4 dB above about 1.7 kHz).
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    x = _biquad(x, ((vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0),
                (1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0))
    # Stage 2: high pass around 38 Hz.
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    return _biquad(x, (1.0, -2.0, 1.0), (1.0, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0))


def lufs(x, rate):
    """Integrated loudness in LUFS (-inf for silence)."""
    y = k_weighted(np.asarray(x, dtype=float), rate) ** 2
    block = int(0.4 * rate)
    step = block // 4
    if len(y) < block:
        powers = np.array([y.mean()]) if len(y) else np.array([0.0])
    else:
        csum = np.concatenate([[0.0], np.cumsum(y)])
        starts = np.arange(0, len(y) - block + 1, step)
        powers = (csum[starts + block] - csum[starts]) / block
    powers = powers[powers > 10 ** ((-70 + 0.691) / 10)]
    if not len(powers):
        return -math.inf
    relative = 10 * math.log10(powers.mean()) - 0.691 - 10
    powers = powers[powers > 10 ** ((relative + 0.691) / 10)]
    return -0.691 + 10 * math.log10(powers.mean())


def upsampled(x, oversample=4):
    """The signal between its samples too (FFT interpolation)."""
    n = len(x)
    return np.fft.irfft(np.fft.rfft(x, 2 * n), 2 * n * oversample)[:n * oversample] * oversample


def true_peak_db(x, oversample=4):
    """Peak of the signal between its samples too, dBFS."""
    x = np.asarray(x, dtype=float)
    if not len(x):
        return -math.inf
    return 20 * math.log10(max(float(np.max(np.abs(upsampled(x, oversample)))), 1e-12))


def onset_ms(x, rate, threshold_db=ONSET_DB):
    """Time of the first sample above the threshold, ms (None if none is)."""
    loud = np.flatnonzero(np.abs(np.asarray(x, dtype=float)) > 10 ** (threshold_db / 20))
    return 1000.0 * loud[0] / rate if len(loud) else None


_decoder = []
_decoder_lock = threading.Lock()


def played(path, tmp, rate=22050):
    """The file's samples as the program's player decodes them (SDL2_mixer's
    Mix_LoadWAV; mono, at `rate`: 22,050 Hz is the files' own, nothing resampled;
    44,100 Hz is the player's device), and the rate. The decoder is built once
    for the process; what it writes goes to tmp."""
    import os
    import subprocess
    import tempfile
    import wave
    if not _decoder:
        with _decoder_lock:
            if not _decoder:
                exe = os.path.join(tempfile.mkdtemp(prefix="tolvank-decode-"), "decode")
                flags = subprocess.run(["pkg-config", "--cflags", "--libs", "SDL2_mixer"], capture_output=True,
                                       text=True, check=True).stdout.split()
                subprocess.run(["cc", "-O2", "-o", exe,
                                os.path.join(os.path.dirname(os.path.abspath(__file__)), "decode.c")] + flags,
                               check=True)
                _decoder.append(exe)
    out = os.path.join(tmp, f"played-{threading.get_ident()}.wav")
    subprocess.run([_decoder[0], path, out, str(rate), "1"], check=True)
    with wave.open(out, "rb") as w:
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0
    os.remove(out)
    return data, rate


def limit(y, rate, ceiling_db=-1.0):
    """Look-ahead limiter: a smooth gain dip (5 ms either side) around every
    sample whose true peak is above the ceiling, so nothing is clipped and nothing clicks."""
    ceiling = 10 ** (ceiling_db / 20.0)
    # The peak around each sample, between the samples included (true peak).
    around = np.abs(upsampled(y)).reshape(len(y), 4).max(axis=1)
    around = np.maximum(around, np.concatenate([around[1:], [0.0]]))
    need = np.minimum(1.0, ceiling / np.maximum(around, 1e-12))
    if need.min() >= 1.0:
        return y
    half = int(0.005 * rate)
    padded = np.concatenate([np.ones(half), need, np.ones(half)])
    dip = np.lib.stride_tricks.sliding_window_view(padded, 2 * half + 1).min(axis=1)
    kernel = np.hanning(2 * half + 3)[1:-1]
    kernel /= kernel.sum()
    smooth = np.convolve(np.concatenate([np.ones(half), dip, np.ones(half)]), kernel, mode="valid")
    return y * smooth  # each dip value within reach is below need: smooth <= need


def to_loudness(y, rate, target_lufs, peak_db=-1.0):
    """Gain to the target loudness and limit the true peak to peak_db; the gain is
    found by the secant method, since limiting takes back part of each step."""
    gain_db = target_lufs - lufs(y, rate)
    last = None
    for _ in range(30):
        out = limit(y * 10 ** (gain_db / 20), rate, peak_db - 0.05)
        got = lufs(out, rate)
        if abs(target_lufs - got) <= 0.1 and true_peak_db(out) <= peak_db:
            return out
        slope = 1.0
        if last is not None and gain_db != last[0]:
            slope = min(1.0, max(0.05, (got - last[1]) / (gain_db - last[0])))
        last = (gain_db, got)
        gain_db += (target_lufs - got) / slope
    raise ValueError(f"cannot reach {target_lufs} LUFS below {peak_db} dBTP")


def fade_and_pad(y, rate, fade_in, fade_out, lead, trail):
    env = np.ones(len(y))
    a, r = min(len(y), int(fade_in * rate)), min(len(y), int(fade_out * rate))
    if a:
        env[:a] = np.arange(a) / a
    if r:
        env[len(y) - r:] *= np.arange(r, 0, -1) / r
    return np.concatenate([np.zeros(int(round(lead * rate))), y * env, np.zeros(int(round(trail * rate)))])


def lift_onset(y, rate, lead, within=0.004, target_db=-36.0):
    """Raise a quiet start (the voicing before a b's burst) so it is heard at once.

    When the first sample above ONSET_DB comes later than `within` after the lead
    pad, everything before it is raised until its loudest sample reaches target_db
    (at most 20 dB), easing back to unity over the next 5 ms: the consonant keeps
    its shape and is heard from the start."""
    start = int(round(lead * rate))
    onset = onset_ms(y, rate)
    if onset is None or onset / 1000.0 <= lead + within:
        return y
    stop = int(onset / 1000.0 * rate)
    # The murmur's level, not that of the burst rising just before the onset.
    murmur = y[start:max(start + 1, stop - int(0.003 * rate))]
    peak = float(np.max(np.abs(murmur)))
    if peak <= 0:
        return y
    gain = min(10 ** (target_db / 20) / peak, 10.0)
    ease = int(0.005 * rate)
    env = np.ones(len(y))
    env[start:stop] = gain
    env[stop:stop + ease] = gain + (1 - gain) * np.arange(len(env[stop:stop + ease])) / ease
    return y * env


def frame_db(x, rate, frame=0.005):
    """RMS level of consecutive frames, dBFS."""
    n = int(frame * rate)
    count = len(x) // n
    power = (np.asarray(x[:count * n], dtype=float).reshape(count, n) ** 2).mean(axis=1)
    return 10 * np.log10(np.maximum(power, 1e-12))


def release_balance_db(x, rate, window=0.06, threshold_db=-45.0):
    """Energy above 2.5 kHz against below 1 kHz in the last `window` seconds before
    the end of the audible sound: a stop's release (a burst of noise) gives a
    positive balance, a word that ends in a closure or a vowel a negative one."""
    loud = np.flatnonzero(np.abs(np.asarray(x, dtype=float)) > 10 ** (threshold_db / 20))
    if not len(loud):
        return -math.inf
    tail = np.asarray(x[max(0, loud[-1] + 1 - int(window * rate)):loud[-1] + 1], dtype=float)
    power = np.abs(np.fft.rfft(tail * np.hanning(len(tail)))) ** 2
    f = np.fft.rfftfreq(len(tail), 1.0 / rate)
    return 10 * math.log10(max(power[f > 2500].sum(), 1e-20) / max(power[f < 1000].sum(), 1e-20))


# The release of a final p or k: MBROLA's own is too weak to hear and the trailing
# trim takes what is left. A seeded noise burst shaped like the stop's release and
# its aspiration: centre and width of the noise band (Hz), decay (s), level below
# the loud part of the word (dB), length (s), seed.
RELEASES = {
    "p": (1900.0, 1300.0, 0.014, 17.0, 0.05, 1),
    "k": (2500.0, 800.0, 0.020, 15.0, 0.07, 2),
}
def release_burst(kind, rate, level_db):
    centre, width, decay, _, length, seed = RELEASES[kind]
    n = int(length * rate)
    noise = np.random.default_rng(seed).standard_normal(n)
    f = np.fft.rfftfreq(n, 1.0 / rate)
    band = np.exp(-0.5 * ((f - centre) / width) ** 2) + 0.15 * ((f > 1200) & (f < 7000))
    y = np.fft.irfft(np.fft.rfft(noise) * band, n)
    t = np.arange(n) / rate
    env = np.exp(-t / decay) * np.minimum(1.0, t / 0.001) * (1.0 + (t < 0.004))  # a sharp start, then the puff
    env[-int(0.005 * rate):] *= np.linspace(1.0, 0.0, int(0.005 * rate))
    y *= env
    head = y[:int(0.02 * rate)]
    return y * 10 ** (level_db / 20) / np.sqrt((head ** 2).mean())


CLOSURE = 0.05  # shortest silence before the release, s


def with_release(x, rate, kind):
    """The word with the release of its final p or k put where MBROLA's faint one
    starts, after the closure (the last stretch well below the word's loud part,
    made at least CLOSURE long); what MBROLA left after it is dropped. When the
    trim took MBROLA's release away, the release follows the closure at the end."""
    if not len(x) or np.max(np.abs(x)) < 10 ** (ONSET_DB / 20):
        return release_burst(kind, rate, -20.0)  # a lone p or k
    frame = 0.005
    levels = frame_db(np.diff(x, prepend=0.0), rate)  # the rumble under the closure left out
    quiet = levels < np.percentile(levels, 95) - 20.0
    start = len(levels)
    while start > 0 and not quiet[start - 1]:
        start -= 1  # back over MBROLA's release
    closure = start
    while closure > 0 and quiet[closure - 1]:
        closure -= 1
    if start == 0 or closure == 0:
        raise ValueError("no closure before the final stop")
    body = np.asarray(x if start == len(levels) else x[:int(start * frame * rate)], dtype=float)
    gap = np.zeros(max(0, int((CLOSURE - (len(body) / rate - closure * frame)) * rate)))
    burst = release_burst(kind, rate, float(np.percentile(frame_db(x, rate), 95)) - RELEASES[kind][3])
    return np.concatenate([body, gap, burst])


BURST_LUFS = 2.5  # a lone stop's own loudness above the target: what a short word's sounding part measures


def main(argv):
    """level.py finish IN.wav OUT.wav LUFS LEAD TRAIL [--release p|k] [--burst]

    Loudness (pads included) to LUFS, limit, 3 ms fade in, 40 ms out, pads. --release: the
    release of a final p or k (a lone one when IN holds nothing audible), no fade out.
    --burst: the loudness of the sound itself, pads left out, BURST_LUFS above LUFS."""
    import wave
    args, release, burst = argv[2:7], None, False
    rest = argv[7:]
    while rest:
        if rest[0] == "--release" and len(rest) > 1 and rest[1] in RELEASES:
            release, rest = rest[1], rest[2:]
        elif rest[0] == "--burst":
            burst, rest = True, rest[1:]
        else:
            raise SystemExit(main.__doc__)
    if len(argv) < 7 or argv[1] != "finish":
        raise SystemExit(main.__doc__)
    with wave.open(args[0], "rb") as w:
        rate = w.getframerate()
        if (w.getnchannels(), w.getsampwidth()) != (1, 2):
            raise SystemExit(f"{args[0]}: expected 16-bit mono")
        x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0
    target, lead, trail = float(args[2]), float(args[3]), float(args[4])
    fade_out = 0.04
    if release:
        x, fade_out = with_release(x, rate, release), 0.0
    if burst:
        # The sound alone to its loudness; then the pads, which change nothing but the measure.
        y = fade_and_pad(to_loudness(fade_and_pad(x, rate, 0.003, fade_out, 0, 0), rate, target + BURST_LUFS),
                         rate, 0, 0, lead, trail)
    else:
        # Loudness is measured over the whole file, pads included, as it is played.
        y = to_loudness(fade_and_pad(x, rate, 0.003, fade_out, lead, trail), rate, target)
    y = lift_onset(y, rate, lead)
    with wave.open(args[1], "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(np.clip(np.round(y * 32767.0), -32768, 32767).astype("<i2").tobytes())


if __name__ == "__main__":
    import sys
    main(sys.argv)
