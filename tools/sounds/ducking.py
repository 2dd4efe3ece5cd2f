#!/usr/bin/python3
"""How far a spoken instruction stands above the lowered tune where s, f, t and k are heard.

    tools/sounds/ducking.py [--below DB] [SOUNDFONT]

Plays the tune as the player does (its rendering assets/Geluid/zorba.ogg, or without one
assets/Geluid/zorba.mid with the program's soundfont: build/default/bin/tolvank-tune.sf2
unless given) at DB below full (default: the player's lowered level, read
from src/media/SdlPlayer.cpp) and every instruction (assets/Geluid2/uitleg*.mp3, welkom, menu and stoppen) at full
volume through SDL2_mixer's disk driver, as the program mixes them: 44,100 Hz stereo
16-bit. Each instruction is mixed twice: with the tune, and alone (lined up with the first
by cross-correlation: the speech's samples are the same in both, at full volume). The
margin is measured on the mixed output, in the 2.5-8 kHz band, over the 50 ms frames where
the speech is within 15 dB of its loudest in that band: the speech's power against that of the rest of
the mixed output (the tune as it sounded under the speech) in those frames. Prints the mean margin and the margin that 90 % of
those frames reach, per instruction and the worst.
"""
import ctypes
import math
import os
import re
import sys
import tempfile

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
RATE = 44100
BAND = (2500.0, 8000.0)
FRAME_S = 0.05
ACTIVE_DB = 15.0  # the frames that carry the hiss and bursts of s, f, t, k


def lowered_db():
    src = open(os.path.join(ROOT, "src", "media", "SdlPlayer.cpp")).read()
    m = re.search(r"volumeBelowFull\(lowered \? ([\d.]+) :", src)
    return float(m.group(1))


def tune_file():
    """What the player plays: the tune's rendering where it has one, else the MIDI file."""
    geluid = os.path.join(ROOT, "assets", "Geluid")
    ogg = os.path.join(geluid, "zorba.ogg")
    return ogg if os.path.exists(ogg) else os.path.join(geluid, "zorba.mid")


def mix(tune, speech, below_db, soundfont, out):
    """One run of SDL's disk driver in a child process (SDL reads its driver at start)."""
    pid = os.fork()
    if pid == 0:
        try:
            # Paced as a sound card would be (the driver's default delay), so that the
            # run's length in samples follows the wait below.
            os.environ.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=out)
            os.environ.pop("SDL_DISKAUDIODELAY", None)
            os.dup2(os.open(os.devnull, os.O_WRONLY), 2)  # the driver's notice on stderr
            sdl = ctypes.CDLL("libSDL2-2.0.so.0")
            mixer = ctypes.CDLL("libSDL2_mixer-2.0.so.0")
            mixer.Mix_LoadMUS.restype = ctypes.c_void_p
            mixer.Mix_LoadWAV_RW.restype = ctypes.c_void_p
            sdl.SDL_RWFromFile.restype = ctypes.c_void_p
            mixer.Mix_PlayMusic.argtypes = [ctypes.c_void_p, ctypes.c_int]
            mixer.Mix_LoadWAV_RW.argtypes = [ctypes.c_void_p, ctypes.c_int]
            mixer.Mix_PlayChannelTimed.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
            sdl.SDL_Init(0x10)
            mixer.Mix_Init(0x20 | 0x08)  # MIDI, MP3
            mixer.Mix_SetSoundFonts(soundfont.encode())
            if mixer.Mix_OpenAudio(RATE, 0x8010, 2, 1024) != 0:
                os._exit(3)
            chunk = mixer.Mix_LoadWAV_RW(sdl.SDL_RWFromFile(speech.encode(), b"rb"), 1)
            length = None
            if tune:
                music = mixer.Mix_LoadMUS(tune_file().encode())
                mixer.Mix_VolumeMusic(int(round(128 * 10 ** (-below_db / 20))))
                mixer.Mix_PlayMusic(music, 1)
            if tune != "alone":
                mixer.Mix_PlayChannelTimed(0, chunk, 0, -1)
            # The speech's length decides the run's for all three.
            length = float(os.environ["DUCK_SECONDS"])
            sdl.SDL_Delay(int(length * 1000) + 300)
            mixer.Mix_CloseAudio()
            os._exit(0)
        except Exception:
            os._exit(4)
    _, status = os.waitpid(pid, 0)
    if status:
        raise SystemExit(f"mixing failed ({status})")
    x = np.fromfile(out, "<i2").astype(float).reshape(-1, 2).mean(axis=1) / 32768.0
    return x


def band_frames(x):
    n = int(FRAME_S * RATE)
    frames = len(x) // n
    spec = np.fft.rfft(x[:frames * n].reshape(frames, n) * np.hanning(n), axis=1)
    f = np.fft.rfftfreq(n, 1 / RATE)
    sel = (f >= BAND[0]) & (f <= BAND[1])
    return (np.abs(spec[:, sel]) ** 2).sum(axis=1)


def first_sound(x):
    loud = np.flatnonzero(np.abs(x) > 1e-3)
    return loud[0] if len(loud) else 0


def align(both, alone):
    """Offset of the speech of ALONE within BOTH (the runs start a few periods apart)."""
    n = 1 << int(math.ceil(math.log2(len(both) + len(alone))))
    c = np.fft.irfft(np.fft.rfft(both, n) * np.conj(np.fft.rfft(alone, n)), n)
    lag = int(np.argmax(c))
    return lag if lag < n // 2 else lag - n


def measure(speech, below_db, soundfont, tmp):
    dur = float(os.popen(f"sox --i -D '{speech}'").read())
    os.environ["DUCK_SECONDS"] = f"{dur:.3f}"
    out = os.path.join(tmp, "o.raw")
    both = mix(True, speech, below_db, soundfont, out)
    alone = mix(False, speech, below_db, soundfont, out)
    lag = align(both, alone)
    if lag >= 0:
        alone = np.concatenate([np.zeros(lag), alone])
    else:
        alone = alone[-lag:]
    n = min(len(both), len(alone))
    # What is left of the mixed output without the speech is the tune as it sounded under it.
    s = band_frames(alone[:n])
    t = band_frames(both[:n] - alone[:n])
    active = s > s.max() * 10 ** (-ACTIVE_DB / 10)
    margins = 10 * np.log10(s[active] / np.maximum(t[active], 1e-20))
    mean = 10 * math.log10(s[active].mean() / max(t[active].mean(), 1e-20))
    return mean, float(np.percentile(margins, 10)), lag


def main(argv):
    below = lowered_db()
    if "--below" in argv:
        below = float(argv[argv.index("--below") + 1])
        argv = [a for i, a in enumerate(argv) if a != "--below" and (i == 0 or argv[i - 1] != "--below")]
    soundfont = argv[0] if argv else os.path.join(ROOT, "build", "default", "bin", "tolvank-tune.sf2")
    if not os.path.exists(soundfont):
        raise SystemExit(f"no soundfont {soundfont}: build the program first, or name one")
    folder = os.path.join(ROOT, "assets", "Geluid2")
    files = sorted(f for f in os.listdir(folder) if re.fullmatch(r"(uitleg\d+|welkom|menu|stoppen)\.mp3", f))
    print(f"tune ({os.path.basename(tune_file())}) {below:g} dB below full; speech over it in {BAND[0]:.0f}-{BAND[1]:.0f} Hz, mixed by SDL2_mixer")
    print("| instruction | mean margin (dB) | margin in 90 % of frames (dB) |\n|---|---|---|")
    worst = math.inf
    with tempfile.TemporaryDirectory() as tmp:
        for f in files:
            mean, p10, _ = measure(os.path.join(folder, f), below, soundfont, tmp)
            worst = min(worst, p10)
            print(f"| {f} | {mean:.1f} | {p10:.1f} |")
    print(f"\nworst: {worst:.1f} dB in 90 % of the speech's frames")


if __name__ == "__main__":
    main(sys.argv[1:])
