/*
 * Synthesises the demo disc's tracks from a fixed score. ComposeDemoTracks walks kPieces in order
 * and hands each one to Render, which computes every stereo frame from its time alone: plucked
 * melody notes, a three-voice pad chord, then a closing fade. No state passes from one frame or
 * piece to the next.
 */
#include "tools/mkdemodisc/DemoMusic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace demodisc {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kSamplesPerSector = 588;  // 2,352 bytes of 16-bit stereo

struct Piece {
  const char* title;
  double tempoBpm;
  int rootMidi;
  // Scale degrees of the melody, one a beat; -1 is a rest.
  std::array<int, 16> melody;
  // Chord roots as scale degrees, one a bar of four beats.
  std::array<int, 4> chords;
  int bars;
  double brightness;  // 0..1, how much of the upper partials sounds
};

constexpr std::array<int, 7> kMajorScale = {0, 2, 4, 5, 7, 9, 11};

double MidiToHertz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

// Floors the octave for negative degrees too, so step stays within 0..6 and can index the scale.
// Degree 9 gives octave 1, step 2 and root + 16; degree -1 gives octave -1, step 6 and root - 1.
int DegreeToMidi(int root, int degree) {
  int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  int step = degree - octave * 7;
  return root + octave * 12 + kMajorScale[static_cast<std::size_t>(step)];
}

// A plucked tone: a few partials with a fast attack and an exponential decay.
double Pluck(double hertz, double t, double brightness) {
  if (t < 0.0) {
    return 0.0;
  }
  double attack = std::min(1.0, t / 0.005);
  double envelope = attack * std::exp(-3.2 * t);
  double value = 0.0;
  double amplitude = 1.0;
  for (int partial = 1; partial <= 5; ++partial) {
    value += amplitude * std::sin(2.0 * std::numbers::pi * hertz * partial * t);
    // Each partial is a fixed fraction of the one below it: 0.59 at brightness 0.6, and still only
    // 0.75 at brightness 1.
    amplitude *= 0.35 + 0.4 * brightness;
  }
  return value * envelope * 0.5;
}

// A soft pad: two detuned sines that swell over the bar.
double Pad(double hertz, double t, double barSeconds) {
  // Half a sine wave, zero at both ends of the bar, so the chord can change at the bar line
  // without a click.
  double swell = std::sin(std::numbers::pi * std::clamp(t / barSeconds, 0.0, 1.0));
  return swell * 0.18 *
         (std::sin(2.0 * std::numbers::pi * hertz * t) + std::sin(2.0 * std::numbers::pi * hertz * 1.003 * t));
}

std::vector<std::int16_t> Render(const Piece& piece) {
  double beatSeconds = 60.0 / piece.tempoBpm;
  double barSeconds = beatSeconds * 4.0;
  double lengthSeconds = barSeconds * piece.bars + 1.5;  // a short tail to ring out
  auto frames = static_cast<std::size_t>(lengthSeconds * kSampleRate);
  // Rounds up to whole sectors, which the cue sheet's sector arithmetic relies on. At 96 bpm, 4
  // bars and the tail last 11.5 s, or 507,150 frames; that is 862.5 sectors, so 863 sectors or
  // 507,444 frames are made.
  frames = (frames + kSamplesPerSector - 1) / kSamplesPerSector * kSamplesPerSector;
  std::vector<std::int16_t> samples(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    auto beat = static_cast<int>(t / beatSeconds);
    int bar = static_cast<int>(t / barSeconds);
    double left = 0.0;
    double right = 0.0;
    // The melody note now sounding and the one before it, still ringing.
    for (int back = 0; back < 2; ++back) {
      // A note sounds during its own beat and the next one, so a rest adds nothing but does not
      // cut off the note before it.
      int b = beat - back;
      if (b < 0 || b >= piece.bars * 4) {
        continue;
      }
      int degree = piece.melody[static_cast<std::size_t>(b % 16)];
      if (degree < 0) {
        continue;
      }
      double tone =
          Pluck(MidiToHertz(DegreeToMidi(piece.rootMidi + 12, degree)), t - b * beatSeconds, piece.brightness);
      // Depends on the beat number only, so a note keeps its place between 0.2 and 0.8 while it
      // rings on.
      double pan = 0.5 + 0.3 * std::sin(b * 1.7);
      left += tone * (1.0 - pan);
      right += tone * pan;
    }
    if (bar < piece.bars) {
      int chord = piece.chords[static_cast<std::size_t>(bar % 4)];
      double barTime = t - bar * barSeconds;
      for (int voice : {0, 2, 4}) {
        double pad = Pad(MidiToHertz(DegreeToMidi(piece.rootMidi - 12, chord + voice)), barTime, barSeconds);
        left += pad;
        right += pad;
      }
    }
    // Falls to 0 at lengthSeconds; the frames added by the sector rounding lie beyond that and are
    // silent.
    double fade = std::clamp((lengthSeconds - t) / 1.0, 0.0, 1.0);
    samples[2 * i] = static_cast<std::int16_t>(std::clamp(left * fade * 9000.0, -32767.0, 32767.0));
    samples[2 * i + 1] = static_cast<std::int16_t>(std::clamp(right * fade * 9000.0, -32767.0, 32767.0));
  }
  return samples;
}

constexpr std::array<Piece, 5> kPieces = {{
    {"Morning Signal", 112, 60, {0, 2, 4, 7, 4, 2, 0, -1, 5, 4, 2, 4, 0, -1, 0, -1}, {0, 5, 3, 4}, 4, 0.6},
    {"Tape Hiss Waltz", 96, 57, {4, -1, 2, 0, 2, -1, 4, 5, 7, -1, 5, 4, 2, -1, 0, -1}, {0, 3, 4, 0}, 4, 0.4},
    {"Laser Garden", 128, 62, {7, 4, 0, 4, 7, 9, 7, 4, 5, 2, 5, 7, 4, 2, 0, -1}, {0, 4, 5, 3}, 5, 0.8},
    {"Red Book Blues", 88, 55, {0, 2, 3, 4, -1, 4, 2, 0, 2, -1, 0, -2, 0, -1, -1, -1}, {0, 3, 0, 4}, 3, 0.5},
    {"Lead-Out", 104, 64, {4, 2, 0, -1, 2, 0, -2, -1, 0, -2, -3, -1, -3, -1, -1, -1}, {0, 5, 3, 0}, 4, 0.3},
}};

}  // namespace

std::vector<DemoTrack> ComposeDemoTracks() {
  std::vector<DemoTrack> tracks;
  for (const Piece& piece : kPieces) {
    tracks.push_back({piece.title, "The Vantor Ensemble", Render(piece)});
  }
  return tracks;
}

}  // namespace demodisc
