"""Seeded source-filter synthesiser for the animal calls.

A call is a list of notes mixed into one buffer.  Each note is:

  source   band-limited harmonic series (sawtooth, pulse, or any spectral
           slope) at a time-varying pitch f0, with vibrato, jitter,
           tremolo, roughness and an optional subharmonic, plus noise;
  filter   a cascade (vowel-like) or parallel bank of two-pole resonators
           whose centre frequencies and bandwidths glide over the note;
  envelope breakpoints over the note plus attack and release ramps.

Times inside a note are fractions of the note (0 = start, 1 = end), so a
recipe reads like a small score.  Every random draw comes from one
generator seeded per call: the same recipe gives the same samples.

Keys of a recipe: "seed" (random generator), "notes" (the list below),
"level" (dB, optional, moves the call's loudness target of -20 LUFS); "what", "word"
and "word_phonemes" are read by tools/sounds/calls/make.

Keys of a note (all optional except dur):
  t, dur          start and length in seconds
  f0              Hz, a number or [[frac, Hz], ...] (glides in log pitch)
  wave            "saw" (default), "pulse", "sine"
  slope           harmonic amplitude ~ k**-slope (saw = 1, softer > 1)
  duty            pulse width for "pulse" (0..0.5)
  harmonics       cap on the number of harmonics
  vib             [rate Hz, depth as a fraction of f0 (number or breakpoints)]
  jitter          random pitch wander, fraction of f0 (jitter_rate Hz)
  trem            [rate Hz, depth 0..1 (number or breakpoints)] amplitude modulation
  rough           random amplitude wobble depth 0..1 (rough_rate Hz)
  sub             level of a subharmonic at f0/2 (growl, creak)
  voice           level of the harmonic source, number or breakpoints
  noise           level of white noise, number or breakpoints
  formants        [{"f": Hz|[[frac,Hz]..], "bw": Hz|[[frac,Hz]..], "g": dB}]
  mode            "cascade" (default) or "parallel" formant bank
  air             level (default 0.1) of the unfiltered, high-passed voiced
                  source added to a cascade (brightness above the formants)
  env             [[frac, level], ...]   (default flat 1)
  a, r            attack and release ramps in seconds
  gain            note level in dB
  repeat          {"n": N, "every": s, "f0": [scales], "gain": [dB]}
"""

import json
import math
import os
import sys
import wave

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import level  # noqa: E402

RATE = 22050
NYQ = RATE / 2.0


def curve(spec, frac, log=False):
    """A number or [[frac, value], ...] breakpoints sampled at frac."""
    if isinstance(spec, (int, float)):
        return np.full(frac.shape, float(spec))
    xs = np.array([p[0] for p in spec], dtype=float)
    ys = np.array([p[1] for p in spec], dtype=float)
    if log:
        return np.exp(np.interp(frac, xs, np.log(ys)))
    return np.interp(frac, xs, ys)


def wander(rng, n, dur, rate):
    """Smooth random signal, unit spread, changing at about rate Hz."""
    points = max(2, int(math.ceil(dur * rate)) + 2)
    knots = rng.standard_normal(points)
    x = np.arange(n) / RATE * rate
    return np.interp(x, np.arange(points), knots)


def ramp(n, attack, release):
    env = np.ones(n)
    a = min(n, int(attack * RATE))
    r = min(n, int(release * RATE))
    if a > 0:
        env[:a] *= 0.5 - 0.5 * np.cos(np.pi * np.arange(a) / a)
    if r > 0:
        env[n - r:] *= 0.5 + 0.5 * np.cos(np.pi * np.arange(r) / r)
    return env


def harmonic_source(phase, f0, wave_kind, slope, duty, max_harm):
    """Sum of harmonics below Nyquist, each faded out as it nears it."""
    if wave_kind == "sine":
        return np.sin(phase)
    lowest = max(float(f0.min()), 20.0)
    count = int(min(max_harm, NYQ / lowest))
    out = np.zeros(phase.shape)
    for k in range(1, count + 1):
        if wave_kind == "pulse":
            w = math.sin(math.pi * k * duty) / k ** slope
        else:
            w = 1.0 / k ** slope
        if abs(w) < 1e-6:
            continue
        fk = k * f0
        # Full weight below 0.8 Nyquist, fading to nothing at 0.95.
        taper = np.clip((0.95 * NYQ - fk) / (0.15 * NYQ), 0.0, 1.0)
        if not taper.any():
            break
        out += w * taper * np.sin(k * phase)
    return out


def resonator(x, freq, bw):
    """Two-pole resonator with unity gain at 0 Hz; freq and bw per sample."""
    T = 1.0 / RATE
    c = -np.exp(-2.0 * np.pi * bw * T)
    b = 2.0 * np.exp(-np.pi * bw * T) * np.cos(2.0 * np.pi * freq * T)
    a = 1.0 - b - c
    y = np.empty_like(x)
    y1 = y2 = 0.0
    for i, (xi, ai, bi, ci) in enumerate(zip(x.tolist(), a.tolist(), b.tolist(), c.tolist())):
        yi = ai * xi + bi * y1 + ci * y2
        y[i] = yi
        y2 = y1
        y1 = yi
    return y


def render_note(note, rng):
    dur = float(note["dur"])
    tail = 0.06 if note.get("formants") else 0.0
    n = int(round(dur * RATE))
    frac = np.arange(n) / max(n - 1, 1)
    t = np.arange(n) / RATE

    f0 = curve(note.get("f0", 200.0), frac, log=True)
    if "vib" in note:
        rate, depth = note["vib"]
        f0 = f0 * (1.0 + curve(depth, frac) * np.sin(2 * np.pi * rate * t + rng.uniform(0, 2 * np.pi)))
    if note.get("jitter", 0):
        f0 = f0 * (1.0 + note["jitter"] * wander(rng, n, dur, note.get("jitter_rate", 40.0)))
    f0 = np.maximum(f0, 15.0)
    phase = np.cumsum(2 * np.pi * f0 / RATE) + rng.uniform(0, 2 * np.pi)

    src = harmonic_source(phase, f0, note.get("wave", "saw"), note.get("slope", 1.0),
                          note.get("duty", 0.3), note.get("harmonics", 400))
    if note.get("sub", 0):
        src = src + note["sub"] * harmonic_source(phase / 2, f0 / 2, "saw", 1.2, 0.3, 400)
    src = src * curve(note.get("voice", 1.0), frac)
    noise = curve(note.get("noise", 0.0), frac) * rng.standard_normal(n)

    amp = curve(note.get("env", 1.0), frac) * ramp(n, note.get("a", 0.01), note.get("r", 0.02))
    if "trem" in note:
        rate, depth = note["trem"]
        amp = amp * (1.0 - curve(depth, frac) * (0.5 + 0.5 * np.sin(2 * np.pi * rate * t)))
    if note.get("rough", 0):
        # Log-normal wobble: rough, never a hard drop-out.
        depth = note["rough"]
        amp = amp * np.exp(depth * wander(rng, n, dur, note.get("rough_rate", 35.0)) - depth * depth / 2)
    dry = src * amp
    x = dry + noise * amp

    formants = note.get("formants")
    if formants:
        m = n + int(tail * RATE)
        x = np.concatenate([x, np.zeros(m - n)])
        ffrac = np.minimum(np.arange(m) / max(n - 1, 1), 1.0)
        if note.get("mode", "cascade") == "cascade":
            dry = np.concatenate([dry, np.zeros(m - n)])
            for fm in formants:
                f = np.minimum(curve(fm["f"], ffrac, log=True), 0.45 * RATE)
                x = resonator(x, f, curve(fm.get("bw", 100.0), ffrac))
            # Lip radiation: +6 dB per octave, as in speech.
            x = np.diff(x, prepend=0.0) * 4.0
            if note.get("air", 0.1):
                # Unfiltered high part of the voiced source: brightness above the formants.
                x = x + note.get("air", 0.1) * np.diff(dry, prepend=0.0)
        else:
            acc = np.zeros(m)
            for fm in formants:
                f = np.minimum(curve(fm["f"], ffrac, log=True), 0.45 * RATE)
                bw = curve(fm.get("bw", 100.0), ffrac)
                # Peak gain of the unity-DC resonator is about f/bw; undo it so
                # each band's "g" is its own level.
                y = resonator(x, f, bw) * (bw / f)
                acc += 10 ** (fm.get("g", 0.0) / 20.0) * y
            x = acc
    return x * 10 ** (note.get("gain", 0.0) / 20.0)


def expand(notes):
    """Unfold "repeat" into plain notes."""
    for note in notes:
        rep = note.get("repeat")
        if not rep:
            yield note
            continue
        for i in range(rep["n"]):
            copy = {k: v for k, v in note.items() if k != "repeat"}
            copy["t"] = note.get("t", 0.0) + i * rep["every"]
            scale = rep.get("f0", [1.0])[i % len(rep.get("f0", [1.0]))]
            f0 = note.get("f0", 200.0)
            copy["f0"] = f0 * scale if isinstance(f0, (int, float)) else [[p[0], p[1] * scale] for p in f0]
            copy["gain"] = note.get("gain", 0.0) + rep.get("gain", [0.0])[i % len(rep.get("gain", [0.0]))]
            yield copy


def render_call(recipe, seed):
    rng = np.random.default_rng(seed)
    notes = list(expand(recipe["notes"]))
    parts = []
    end = 0.0
    for note in notes:
        y = render_note(note, rng)
        start = int(round(note.get("t", 0.0) * RATE))
        parts.append((start, y))
        end = max(end, start + len(y))
    out = np.zeros(int(end))
    for start, y in parts:
        out[start:start + len(y)] += y
    return out


def make_call(recipe):
    """The finished call of a recipe: rendered, levelled, limited and padded.

    Calls sit at -20 LUFS; a recipe's "level" (dB) moves that, e.g. to keep
    thin, high whistles from sounding shrill.
    """
    return finish(render_call(recipe, recipe["seed"]), target_lufs=-20.0 + recipe.get("level", 0.0))


def finish(x, target_lufs=-20.0, peak_db=-1.0, lead=0.005, trail=0.08):
    """Remove DC, fade the ends, pad, then set the loudness with a true-peak limiter.

    The lead pad is short so that the call is heard within 10 ms of the file's start."""
    # One-pole DC blocker around 30 Hz.
    r = 1.0 - 2 * np.pi * 30.0 / RATE
    y = np.empty_like(x)
    prev_x = prev_y = 0.0
    for i, xi in enumerate(x.tolist()):
        prev_y = xi - prev_x + r * prev_y
        prev_x = xi
        y[i] = prev_y
    if not np.any(np.abs(y) > 1e-6):
        raise ValueError("silent call")
    y = y * ramp(len(y), 0.004, 0.02)
    start = int(lead * RATE)
    padded = np.concatenate([np.zeros(start), y, np.zeros(int(trail * RATE))])
    out = level.to_loudness(padded / np.max(np.abs(padded)), RATE, target_lufs, peak_db)
    # A slow swell is not heard until it passes -40 dBFS: drop what comes before,
    # but for 4 ms faded in, so that the call is heard at once.
    onset = int(level.onset_ms(out, RATE) / 1000.0 * RATE)
    keep = int(0.004 * RATE)
    if onset > start + keep:
        out = np.concatenate([out[:start], out[onset - keep:]])
        out[start:start + keep] *= np.arange(keep) / keep
    return out


def to_pcm16(x):
    return np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(to_pcm16(x).tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        if w.getnchannels() != 1 or w.getsampwidth() != 2 or w.getframerate() != RATE:
            raise ValueError(f"{path}: expected 16-bit mono {RATE} Hz")
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2")
    return data.astype(float) / 32767.0


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("usage: synth.py RECIPES.json NAME OUT.wav\n")
        return 2
    with open(argv[1], encoding="utf-8") as f:
        book = json.load(f)
    recipe = book["calls"][argv[2]]
    write_wav(argv[3], make_call(recipe))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
