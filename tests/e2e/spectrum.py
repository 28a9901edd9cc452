#!/usr/bin/env python3
"""The spectrum of a tone in SDL's disk-audio output (16-bit mono, 48 kHz).

  spectrum.py RAW high    the 15000 Hz tone: its strongest component within 50 Hz of it,
                          nothing below 14 kHz within 40 dB of it
  spectrum.py RAW beep    the 1000 Hz beep: odd harmonics up to 24 kHz, nothing else
                          (no aliased pitch) within 40 dB of the fundamental
Prints the figures; exit status 0 when the tone passes, 1 when not, 2 when there is none.
"""
import sys

import numpy as np

RATE = 48000


def spectrum(samples):
    window = np.blackman(len(samples))
    magnitude = np.abs(np.fft.rfft(samples * window))
    decibels = 20 * np.log10(np.maximum(magnitude, 1e-9))
    return np.fft.rfftfreq(len(samples), 1 / RATE), decibels


def main():
    raw = np.fromfile(sys.argv[1], dtype="<i2").astype(np.float64)
    sounding = np.flatnonzero(raw != 0)
    if len(sounding) < 1000:
        print("no tone in", sys.argv[1])
        return 2
    samples = raw[sounding[0]:sounding[-1] + 1]
    freqs, db = spectrum(samples)
    peak = int(np.argmax(db))
    top = db[peak]
    # Bins within this many hertz of a wanted component belong to it (the window's main lobe
    # and the tone's own start and end).
    lobe = 60.0
    print(f"{len(samples)} samples ({len(samples) / RATE * 1000:.0f} ms); strongest {freqs[peak]:.1f} Hz")
    if sys.argv[2] == "high":
        below = freqs < 14000
        worst = int(np.argmax(np.where(below, db, -1e9)))
        print(f"strongest below 14 kHz: {freqs[worst]:.1f} Hz at {db[worst] - top:.1f} dB")
        return 0 if abs(freqs[peak] - 15000) <= 50 and db[worst] - top < -40 else 1
    harmonics = np.arange(1000, RATE / 2, 2000)
    near = np.zeros(len(freqs), dtype=bool)
    for h in harmonics:
        near |= np.abs(freqs - h) <= lobe
    levels = []
    for h in harmonics:
        level = np.max(db[np.abs(freqs - h) <= lobe]) - top
        levels.append(level)
        print(f"harmonic {h / 1000:.0f} kHz: {level:.1f} dB (square wave: {20 * np.log10(1000 / h):.1f} dB)")
    worst = int(np.argmax(np.where(near, -1e9, db)))
    print(f"strongest elsewhere: {freqs[worst]:.1f} Hz at {db[worst] - top:.1f} dB")
    harmonics_ok = all(abs(level - 20 * np.log10(1000 / h)) < 3 for h, level in zip(harmonics, levels))
    return 0 if abs(freqs[peak] - 1000) <= 50 and harmonics_ok and db[worst] - top < -40 else 1


if __name__ == "__main__":
    sys.exit(main())
