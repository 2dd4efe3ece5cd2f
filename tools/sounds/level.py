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


def true_peak_db(x, oversample=4):
    """Peak of the signal between its samples too (FFT interpolation), dBFS."""
    x = np.asarray(x, dtype=float)
    if not len(x):
        return -math.inf
    n = len(x)
    spec = np.fft.rfft(x, 2 * n)
    up = np.fft.irfft(spec, 2 * n * oversample) * oversample
    return 20 * math.log10(max(float(np.max(np.abs(up))), 1e-12))


def onset_ms(x, rate, threshold_db=ONSET_DB):
    """Time of the first sample above the threshold, ms (None if none is)."""
    loud = np.flatnonzero(np.abs(np.asarray(x, dtype=float)) > 10 ** (threshold_db / 20))
    return 1000.0 * loud[0] / rate if len(loud) else None
