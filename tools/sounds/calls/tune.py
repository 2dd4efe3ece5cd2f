"""Write the background tune as a format 0 MIDI file from a small text score.

    tune.py SCORE.txt OUT.mid

The score format is described at the top of the score itself
(assets/source/sounds/tune/kortjakje.txt). The output depends only on the
score: the same score gives the same bytes.
"""

import re
import struct
import sys

TICKS = 480  # per quarter note
NOTE_NAMES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}
NOTE_RE = re.compile(r"^([a-g])(#|b)?(-?\d)$")


class ScoreError(Exception):
    pass


def midi_key(token):
    """c4 is middle C (60); also a plain drum key number such as 42."""
    if token.isdigit():
        key = int(token)
    else:
        m = NOTE_RE.match(token)
        if not m:
            raise ScoreError(f"not a note: {token!r}")
        name, accidental, octave = m.groups()
        key = 12 * (int(octave) + 1) + NOTE_NAMES[name] + {"#": 1, "b": -1, None: 0}[accidental]
    if not 0 <= key <= 127:
        raise ScoreError(f"note out of range: {token!r}")
    return key


def parse(text):
    score = {"tempo": 120, "voices": {}, "sections": {}, "play": []}
    section = None
    for lineno, raw in enumerate(text.splitlines(), 1):
        # "#" also writes a sharp (f#3): only a "#" at the start or after a space starts a comment.
        line = re.split(r"(?:^|\s)#", raw, maxsplit=1)[0].strip()
        if not line:
            continue
        try:
            words = line.split()
            if words[0] == "tempo":
                score["tempo"] = float(words[1])
            elif words[0] == "voice":
                name, opts = words[1], words[2:]
                voice = {"drums": False, "pan": 64}
                i = 0
                while i < len(opts):
                    if opts[i] == "drums":
                        voice["drums"] = True
                        i += 1
                    else:
                        voice[opts[i]] = int(opts[i + 1])
                        i += 2
                for need in ("channel", "volume", "velocity"):
                    if need not in voice:
                        raise ScoreError(f"voice {name} needs {need}")
                if not voice["drums"] and "program" not in voice:
                    raise ScoreError(f"voice {name} needs a program or 'drums'")
                score["voices"][name] = voice
            elif words[0] == "section":
                section = words[1]
                score["sections"][section] = {}
            elif words[0] == "play":
                score["play"] = words[1:]
            elif ":" in words[0] and words[0].endswith(":"):
                vname = words[0][:-1]
                if section is None:
                    raise ScoreError("voice line outside a section")
                if vname not in score["voices"]:
                    raise ScoreError(f"unknown voice {vname}")
                events = []
                for tok in words[1:]:
                    if tok == "|":
                        continue
                    body, _, beats = tok.partition(":")
                    length = float(beats) if beats else 1.0
                    keys = [] if body == "r" else [midi_key(k) for k in body.split("+")]
                    events.append((keys, length))
                score["sections"][section][vname] = events
            else:
                raise ScoreError(f"cannot read {line!r}")
        except (ScoreError, ValueError, IndexError) as e:
            raise ScoreError(f"line {lineno}: {e}") from None
    for name in score["play"]:
        if name not in score["sections"]:
            raise ScoreError(f"play: unknown section {name}")
    for name, sec in score["sections"].items():
        lengths = {v: sum(l for _, l in ev) for v, ev in sec.items()}
        if len(set(lengths.values())) > 1:
            raise ScoreError(f"section {name}: voices differ in length {lengths}")
    return score


def velocity(base, beat_in_bar, drums):
    """A light pulse: the first beat of a bar leans, off-beats are softer."""
    if abs(beat_in_bar) < 1e-9:
        v = base + 8
    elif abs(beat_in_bar - 2.0) < 1e-9:
        v = base + 3
    elif abs(beat_in_bar - round(beat_in_bar)) > 1e-9:
        v = base - (2 if drums else 6)
    else:
        v = base
    return max(1, min(127, v))


def varlen(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def build(score):
    events = []  # (tick, order, bytes): note-offs sort before note-ons at the same tick
    meta = [
        b"\xff\x03" + varlen(len(b"Kortjakje")) + b"Kortjakje",
        b"\xff\x51\x03" + struct.pack(">I", round(60_000_000 / score["tempo"]))[1:],
        b"\xff\x58\x04\x04\x02\x18\x08",
    ]
    for m in meta:
        events.append((0, 0, m))
    for voice in score["voices"].values():
        ch = voice["channel"]
        if not voice["drums"]:
            events.append((0, 1, bytes([0xC0 | ch, voice["program"]])))
        events.append((0, 1, bytes([0xB0 | ch, 7, voice["volume"]])))
        events.append((0, 1, bytes([0xB0 | ch, 10, voice["pan"]])))
        events.append((0, 1, bytes([0xB0 | ch, 91, 40])))  # a little reverb
        events.append((0, 1, bytes([0xB0 | ch, 93, 0])))   # no chorus
    start = 0.0
    for name in score["play"]:
        section = score["sections"][name]
        for vname, notes in section.items():
            voice = score["voices"][vname]
            ch = voice["channel"]
            t = start
            for keys, length in notes:
                on = round(t * TICKS)
                off = round((t + length * (0.5 if voice["drums"] else 0.92)) * TICKS)
                vel = velocity(voice["velocity"], (t - start) % 4.0, voice["drums"])
                for k in keys:
                    events.append((on, 3, bytes([0x90 | ch, k, vel])))
                    events.append((off, 2, bytes([0x80 | ch, k, 0])))
                t += length
        start += max(sum(l for _, l in notes) for notes in section.values())
    end = round(start * TICKS)
    events.append((end, 4, b"\xff\x2f\x00"))
    events.sort(key=lambda e: (e[0], e[1]))
    track = bytearray()
    now = 0
    for tick, _, data in events:
        track += varlen(tick - now) + data
        now = tick
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS)
    return header + b"MTrk" + struct.pack(">I", len(track)) + bytes(track), start * 60.0 / score["tempo"]


def main(argv):
    if len(argv) != 3:
        sys.stderr.write("usage: tune.py SCORE.txt OUT.mid\n")
        return 2
    with open(argv[1], encoding="utf-8") as f:
        try:
            data, seconds = build(parse(f.read()))
        except ScoreError as e:
            sys.stderr.write(f"{argv[1]}: {e}\n")
            return 1
    with open(argv[2], "wb") as f:
        f.write(data)
    print(f"{argv[2]}: {len(data)} bytes, {seconds:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
