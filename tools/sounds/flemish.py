#!/usr/bin/python3
"""Flemish rules over the MBROLA phoneme list espeak-ng writes (--pho), and the voice that says it.

espeak-ng's Dutch is Netherlandic and the MBROLA Dutch diphones were recorded by speakers
from the Netherlands. What the rules change, each for a reason a Flemish listener hears:
  - the dark l [ɫ] after a vowel (L) is the clear l Flemish speakers keep everywhere;
  - g stays the voiced G wherever espeak wrote it (before a vowel), apart from ch x; a
    final g is devoiced, as in Flanders ("oog" [o:x]);
  - z, v, G and the zj of the letter names G and J are voiced: the diphones were recorded
    devoiced (Northern speakers say "son", "seven", "sjee"), so the renderer lays a murmur
    at the voice's pitch under each one (add_murmur);
  - ee, eu, oo, ou, ij/ei and ui are said with the voice's units that come nearest the
    Southern Standard Dutch vowels and hold still (SPLITS: measured with
    tools/sounds/measure);
  - an unknown phoneme stops the run (the caller then fails loudly).

Usage: flemish.py [--plain] [--keep N] VOICE IN.pho OUT.wav   (VOICE nl1, nl2 or nl3)
renders IN.pho with the rules (or, with --plain, as espeak wrote it) and MBROLA -e; a
missing diphone (MBROLA's warning) or an unknown phoneme makes it fail and write nothing.
"""
import math
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

VOWELS = {"@", "A", "E", "I", "O", "Y", "i", "u", "y", "a", "e", "o", "2",
          "Ei", "9y", "Au", "ai", "oi", "ui", "Ai", "Oi", "E:", "9:", "O:"}
CONSONANTS = {"p", "t", "k", "b", "d", "g", "c", "tj", "f", "v", "s", "z", "S", "Z", "x", "G", "h",
              "m", "n", "N", "J", "nj", "r", "l", "L", "j", "w", "W", "?"}
PAUSE = "_"
VOICED_FRICATIVES = {"z", "v", "G", "Z"}

VOICES = ("nl1", "nl2", "nl3")


class PhoError(Exception):
    pass


def parse(text):
    """Rows of [phoneme, duration ms, [(percent, hz), ...]]; comments and blank lines dropped."""
    rows = []
    for n, line in enumerate(text.splitlines(), 1):
        line = line.split(";", 1)[0].strip()
        if not line:
            continue
        fields = line.split()
        name = fields[0]
        if name != PAUSE and name not in VOWELS and name not in CONSONANTS:
            raise PhoError(f"line {n}: unknown phoneme {name!r}")
        try:
            dur = int(fields[1])
            values = [int(v) for v in fields[2:]]
        except (IndexError, ValueError):
            raise PhoError(f"line {n}: not a phoneme row: {line!r}")
        if len(values) % 2:
            raise PhoError(f"line {n}: pitch targets come in pairs: {line!r}")
        rows.append([name, dur, list(zip(values[::2], values[1::2]))])
    return rows


def write(rows):
    out = []
    for name, dur, targets in rows:
        out.append(" ".join([name, str(dur)] + [f"{p} {hz}" for p, hz in targets]))
    return "\n".join(out) + "\n"


def split(name, dur, targets, parts):
    """One vowel said as a sequence of the voice's vowels, [(name, share), ...]; the pitch
    targets (percent of the whole) go to the part they fall in."""
    out = []
    begin = 0.0
    for k, (part, share) in enumerate(parts):
        end = 1.0 if k == len(parts) - 1 else begin + share
        ms = int(round(dur * end)) - int(round(dur * begin))
        mine = [(int(round((p / 100 - begin) / (end - begin) * 100)), hz)
                for p, hz in targets if begin * 100 <= p <= end * 100]
        if not mine and targets:  # hold the nearest pitch
            near = min(targets, key=lambda t: abs(t[0] / 100 - (begin + end) / 2))
            mine = [(50, near[1])]
        out.append([part, ms, mine])
        begin = end
    return out


# The voice's vowel -> how a Flemish speaker says it, in the voice's own units.
SPLITS = {
    # oo: the voice's o glides towards oe and sits too open; its long open-mid
    # variant is the purer, closer Flemish oo.
    "o": [("O:", 1.0)],
    # ee and eu: the voice's start open and close towards ie and uu as they go, as in the
    # Netherlands; begun at its closer short i and u they hold one quality, as in Flanders.
    "e": [("I", 0.4), ("e", 0.6)],
    "2": [("Y", 0.3), ("2", 0.7)],
    # ou starts at o, not at a.
    "Au": [("O", 0.65), ("u", 0.35)],
    # ij/ei and ui are narrow in Flanders: from e to i, from eu to u (short), not from a.
    "Ei": [("E", 0.5), ("I", 0.5)],
    "9y": [("2", 0.5), ("Y", 0.5)],
}


def apply(rows):
    """The Flemish rules; returns new rows."""
    out = []
    for name, dur, targets in rows:
        if name == "L":
            out.append(["l", dur, list(targets)])
        elif name in SPLITS:
            out += split(name, dur, targets, SPLITS[name])
        else:
            out.append([name, dur, list(targets)])
    return out


def flemish_pho(text):
    return write(apply(parse(text)))


def pitch_track(rows):
    """(start s, end s, phoneme, f0 Hz at its middle) per row: the timing MBROLA renders."""
    spans = []
    t = 0.0
    last_hz = None
    for name, dur, targets in rows:
        if targets:
            mid = min(targets, key=lambda pt: abs(pt[0] - 50))
            last_hz = mid[1]
        spans.append((t, t + dur / 1000, name, last_hz))
        t += dur / 1000
    # Consonants carry no pitch targets: take the next vowel's pitch, or the last one heard.
    nxt = None
    for k in range(len(spans) - 1, -1, -1):
        s = spans[k]
        if rows[k][2]:
            nxt = s[3]
        elif nxt is not None:
            spans[k] = (s[0], s[1], s[2], nxt)
    return spans


# The murmur under a voiced fricative: the voice's pitch, its harmonics below 500 Hz,
# this far below the loudness of the nearest vowel, in and out over 15 ms.
MURMUR_DB = -10.0
MURMUR_TOP_HZ = 500.0
MURMUR_RAMP_S = 0.015


def mbrola(voice, pho_text, out_wav):
    path = f"/usr/share/mbrola/{voice}/{voice}"
    if not os.access(path, os.R_OK):
        raise PhoError(f"MBROLA voice {voice} missing: run tools/sounds/voice/setup")
    with tempfile.TemporaryDirectory() as tmp:
        pho = os.path.join(tmp, "in.pho")
        with open(pho, "w") as f:
            f.write(pho_text)
        p = subprocess.run(["mbrola", "-e", path, pho, out_wav], capture_output=True, text=True)
    said = (p.stdout + p.stderr).strip()
    if p.returncode != 0 or "warning" in said.lower() or said:
        if os.path.exists(out_wav):
            os.remove(out_wav)
        raise PhoError(f"MBROLA ({voice}): {said or 'failed'}")


def read_wav(path):
    with wave.open(path) as w:
        return np.frombuffer(w.readframes(w.getnframes()), "<i2").astype(float) / 32768.0, w.getframerate()


def write_wav(path, x, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(np.clip(np.round(x * 32767), -32768, 32767).astype("<i2").tobytes())


def add_murmur(x, rate, spans):
    """Lay a periodic low murmur under every voiced fricative (deterministic: no noise)."""
    y = x.copy()
    vowel_rms = []
    for start, end, name, hz in spans:
        if name in VOWELS:
            seg = x[int(start * rate):int(end * rate)]
            if len(seg):
                vowel_rms.append(((start + end) / 2, math.sqrt(float(np.mean(seg ** 2)))))
    loudest = max((r for _, r in vowel_rms), default=0.05)
    for start, end, name, hz in spans:
        if name not in VOICED_FRICATIVES:
            continue
        a, b = int(start * rate), int(end * rate)
        n = b - a
        if n <= 0:
            continue
        mid = (start + end) / 2
        near = min(vowel_rms, key=lambda v: abs(v[0] - mid))[1] if vowel_rms else loudest
        f0 = float(hz or 120)
        t = np.arange(n) / rate
        wave_ = np.zeros(n)
        k = 1
        while k * f0 < MURMUR_TOP_HZ:
            wave_ += np.sin(2 * math.pi * k * f0 * t) / k
            k += 1
        wave_ /= math.sqrt(float(np.mean(wave_ ** 2))) or 1.0
        ramp = min(int(MURMUR_RAMP_S * rate), n // 2)
        env = np.ones(n)
        if ramp:
            r = 0.5 - 0.5 * np.cos(np.linspace(0, math.pi, ramp))
            env[:ramp] = r
            env[-ramp:] = r[::-1]
        y[a:b] += wave_ * env * near * 10 ** (MURMUR_DB / 20)
    return y


# A sound kept without what follows it ends this long before the next phoneme begins:
# the join of two diphones already leans towards the next sound.
KEEP_MARGIN_S = 0.02


def render(voice, pho_text, out_wav, plain=False, keep=None):
    """Render; with keep=N only the first N phonemes (pauses not counted) are kept: an h
    is a full breath only before a vowel, so the klank h is said with one and cut off."""
    rows = parse(pho_text)
    if not plain:
        rows = apply(rows)
    mbrola(voice, write(rows), out_wav)
    spans = pitch_track(rows)
    if plain and keep is None:
        return spans
    x, rate = read_wav(out_wav)
    if not plain:
        x = add_murmur(x, rate, spans)
    if keep is not None:
        sounding = [s for s in spans if s[2] != PAUSE]
        if not 0 < keep < len(sounding):
            raise PhoError(f"keep {keep} of {len(sounding)} phonemes")
        x = x[:int((sounding[keep - 1][1] - KEEP_MARGIN_S) * rate)]
    write_wav(out_wav, x, rate)
    return spans


if __name__ == "__main__":
    args = sys.argv[1:]
    plain = bool(args) and args[0] == "--plain"
    args = args[1:] if plain else args
    keep = None
    if len(args) >= 2 and args[0] == "--keep" and args[1].isdigit():
        keep = int(args[1])
        args = args[2:]
    if len(args) != 3 or args[0] not in VOICES:
        raise SystemExit(__doc__)
    try:
        with open(args[1]) as f:
            render(args[0], f.read(), args[2], plain, keep)
    except PhoError as e:
        raise SystemExit(f"flemish.py: {e}")
