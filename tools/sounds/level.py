"""Loudness, true peak and audible onset of a mono signal (floats, full scale 1.0).

Loudness is ITU-R BS.1770 / EBU R 128 integrated loudness (K-weighting, 400 ms
blocks with 75 % overlap, absolute gate -70 LUFS, relative gate -10 LU), the
K-weighting filters computed for the signal's own sample rate. A signal shorter
than one block is measured as one block of its own length.
"""
import math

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


_decoder = {}


def played(path, tmp, rate=22050):
    """The file's samples as the program's player decodes them (SDL2_mixer's
    Mix_LoadWAV; mono, at the files' own rate so nothing is resampled), and the rate."""
    import subprocess
    import wave
    import os
    exe = _decoder.get(tmp)
    if exe is None:
        exe = os.path.join(tmp, "decode")
        flags = subprocess.run(["pkg-config", "--cflags", "--libs", "SDL2_mixer"], capture_output=True, text=True,
                               check=True).stdout.split()
        subprocess.run(["cc", "-O2", "-o", exe, os.path.join(os.path.dirname(os.path.abspath(__file__)), "decode.c")]
                       + flags, check=True)
        _decoder[tmp] = exe
    out = os.path.join(tmp, "played.wav")
    subprocess.run([exe, path, out, str(rate), "1"], check=True)
    with wave.open(out, "rb") as w:
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0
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


def main(argv):
    """level.py finish IN.wav OUT.wav LUFS LEAD TRAIL: loudness, limit, 3 ms fade in, 40 ms out, pads."""
    import wave
    if len(argv) != 7 or argv[1] != "finish":
        raise SystemExit(main.__doc__)
    with wave.open(argv[2], "rb") as w:
        rate = w.getframerate()
        if (w.getnchannels(), w.getsampwidth()) != (1, 2):
            raise SystemExit(f"{argv[2]}: expected 16-bit mono")
        x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(float) / 32768.0
    # Loudness is measured over the whole file, pads included, as it is played.
    lead = float(argv[5])
    y = to_loudness(fade_and_pad(x, rate, 0.003, 0.04, lead, float(argv[6])), rate, float(argv[4]))
    y = lift_onset(y, rate, lead)
    with wave.open(argv[3], "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(np.clip(np.round(y * 32767.0), -32768, 32767).astype("<i2").tobytes())


if __name__ == "__main__":
    import sys
    main(sys.argv)
