// MIDI files checked as the synthesiser (FluidSynth, under SDL2_mixer) reads and plays them.
#pragma once

#include <cstddef>
#include <cstdint>

// The synthesiser reads the file each time it starts it, and plays it, on the audio thread
// while the mixer holds the audio output, which IsPlaying waits for. A file it cannot read
// fails; told to play it without end, it then tries again for ever, and so it does with a
// song that has no length. With its voices sounding, each event it is given takes it about
// 165 µs, however short the ticks between them are made by a fast tempo. So a file is
// refused where the synthesiser's reader would fail, when it has more than kMostEvents
// events, when it lasts less than kBusiestSpan, or when any kBusiestSpan of it, played over
// and over, holds more than kMostEventsAtOnce events the synthesiser is given.
bool MidiPlayable(const uint8_t* data, size_t size);

// About one buffer of the mixer (2048 frames at 44.1 kHz), which the synthesiser renders
// at once.
constexpr double kBusiestSpan = 0.05;
// These keep it busy for about 0.2 s at the most (0.4 s if all are resets), each given
// with 256 voices sounding. The busiest moments of real songs hold a few hundred: the
// set-up of 16 channels and a chord on each, and where the song is played again, the
// notes let go at its end.
constexpr size_t kMostEventsAtOnce = 1024;
// Reading a million events takes the synthesiser 0.1 s and 50 MB.
constexpr size_t kMostEvents = 1000000;
