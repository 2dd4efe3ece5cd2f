"""Tests of the call synthesiser and the tune writer.

    /usr/bin/python3 -m unittest discover -s tools/sounds/calls -p 'test_*.py'
"""
import importlib.machinery
import importlib.util
import os
import unittest

import numpy as np

import synth
import tune
import level

HERE = os.path.dirname(os.path.abspath(__file__))


def load_make():
    loader = importlib.machinery.SourceFileLoader("calls_make", os.path.join(HERE, "make"))
    spec = importlib.util.spec_from_loader("calls_make", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def spectrum_db(x):
    mag = np.abs(np.fft.rfft(x * np.hanning(len(x))))
    freqs = np.fft.rfftfreq(len(x), 1.0 / synth.RATE)
    return freqs, 20 * np.log10(mag / mag.max() + 1e-12)


VOWEL = {"seed": 5, "notes": [
    {"dur": 0.5, "f0": [[0, 200], [1, 300]], "jitter": 0.03, "rough": 0.3, "noise": 0.1, "vib": [6, 0.02],
     "formants": [{"f": [[0, 300], [1, 800]], "bw": 80}, {"f": 1500, "bw": 120}],
     "repeat": {"n": 2, "every": 0.6, "f0": [1.0, 0.9], "gain": [0, -3]}}]}


class SynthTest(unittest.TestCase):
    def test_same_seed_same_samples_other_seed_differs(self):
        a = synth.make_call(VOWEL)
        self.assertTrue(np.array_equal(a, synth.make_call(VOWEL)))
        other = dict(VOWEL, seed=6)
        self.assertFalse(np.array_equal(a, synth.make_call(other)))

    def test_source_has_no_aliases(self):
        # A sawtooth that jumps from 2 kHz to 2.9 kHz: the harmonics that were
        # below Nyquist at 2 kHz must fade out, not fold back between the
        # harmonics of 2.9 kHz.
        n = synth.RATE // 2
        f0 = np.concatenate([np.full(n, 2000.0), np.full(n, 2900.0)])
        x = synth.harmonic_source(np.cumsum(2 * np.pi * f0 / synth.RATE), f0, "saw", 1.0, 0.3, 400)
        freqs, db = spectrum_db(x[n:])
        off_harmonic = np.abs(freqs / 2900.0 - np.round(freqs / 2900.0)) * 2900.0 > 60
        self.assertLess(db[off_harmonic].max(), -60)
        self.assertLess(db[freqs > 0.96 * synth.NYQ].max(), -60)

    def test_resonator_peaks_at_its_frequency(self):
        for centre in (400.0, 1500.0, 3500.0):
            noise = np.random.default_rng(1).standard_normal(synth.RATE)
            y = synth.resonator(noise, np.full(len(noise), centre), np.full(len(noise), 60.0))
            freqs, db = spectrum_db(y)
            smooth = np.convolve(db, np.ones(41) / 41, mode="same")
            self.assertAlmostEqual(freqs[np.argmax(smooth)], centre, delta=40)

    def test_finish_levels_and_never_exceeds_the_ceiling(self):
        t = np.arange(synth.RATE) / synth.RATE
        tame = 0.1 * np.sin(2 * np.pi * 300 * t)
        spiky = tame.copy()
        spiky[5000:5010] = 3.0  # a crest far above the rest
        for x in (tame, spiky):
            y = synth.finish(x, target_lufs=-20.0, peak_db=-1.0)
            self.assertLessEqual(level.true_peak_db(y), -1.0)
            self.assertAlmostEqual(level.lufs(y, synth.RATE), -20.0, delta=0.2)
            self.assertLessEqual(level.onset_ms(y, synth.RATE), 10.0)

    def test_silent_call_is_refused(self):
        with self.assertRaises(ValueError):
            synth.finish(np.zeros(1000))


SCORE = """
tempo 100  # a comment after a value
voice m channel 0 program 9 volume 100 velocity 80
voice h channel 9 drums volume 90 velocity 30
section S
m: c4 f#4:0.5 r:0.5 | c4+e4+g4:2
h: 42:2 r:2
play S S
"""


class SentenceTest(unittest.TestCase):
    def test_a_sentence_word_read_otherwise_than_the_word_list_is_named(self):
        words = {"het": "h@t", "schaap": "sx'a:p", "blaat": "bl'a:t", "olifanten": "_|,o:lif'Ant@n"}
        drift = load_make().sentence_drift
        cases = {
            "same as the list": ("het schaap blaat", "h@t sx'a:p bl'a:t", []),
            "a joint is not part of the word": ("het schaap blaat", "h@t sx'a:p _|bl'a:t", []),
            "espeak's own glottal mark is": ("olifanten", "_|,o:lif'Ant@n", []),
            "merged across words": ("het schaap blaat", "h@t sx'a:! pl'a:t", ["schaap", "blaat"]),
            "a word missing": ("het schaap blaat", "h@t sx'a:p", ["2 words"]),
        }
        for name, (text, printed, named) in cases.items():
            with self.subTest(name):
                found = drift(text, printed, words)
                self.assertEqual(len(found), len(named))
                for word, message in zip(named, found):
                    self.assertIn(word, message)


class TuneTest(unittest.TestCase):
    def test_score_to_midi_bytes(self):
        data, seconds = tune.build(tune.parse(SCORE))
        self.assertEqual(data[:14], b"MThd\x00\x00\x00\x06\x00\x00\x00\x01\x01\xe0")  # format 0, 1 track, 480
        self.assertIn(b"\xff\x51\x03\x09\x27\xc0", data)  # 600000 us a quarter = 100 bpm
        self.assertIn(b"\xc0\x09", data)                   # glockenspiel on channel 0
        self.assertNotIn(b"\xc9", data)                     # the drum channel gets no program
        self.assertIn(bytes([0x90, 66]), data)              # f#4 = 66
        self.assertEqual(data.count(bytes([0x90, 60])), 4)  # c4 twice a pass, two passes
        self.assertTrue(data.endswith(b"\xff\x2f\x00"))
        self.assertAlmostEqual(seconds, 8 * 60 / 100)
        self.assertAlmostEqual(load_make().midi_seconds_of(data), seconds, places=6)

    def test_bad_scores_are_refused(self):
        cases = {
            "voices of unequal length": SCORE.replace("h: 42:2 r:2", "h: 42:2"),
            "unknown section": SCORE.replace("play S S", "play S T"),
            "unknown voice": SCORE.replace("h: 42", "x: 42"),
            "bad note": SCORE.replace("f#4", "h4"),
            "note out of range": SCORE.replace("f#4", "c10"),
            "voice without program": SCORE.replace("program 9 ", ""),
        }
        for name, text in cases.items():
            with self.subTest(name), self.assertRaises(tune.ScoreError):
                tune.parse(text)


if __name__ == "__main__":
    unittest.main()
