// How much of a sound lies in a band of frequencies: Hann-windowed blocks, the band's DFT bins
// by Goertzel, as a fraction of the windowed energy (Parseval), so no FFT is needed.
#pragma once

#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "platform/audio/wav.h"

namespace wisp::testing {

// The sound's first channel, or the mean of both, as floats in -1..1.
inline std::vector<float> MonoOf(const PcmSound& pcm) {
  std::vector<float> out(static_cast<size_t>(pcm.frames()));
  for (size_t i = 0; i < out.size(); ++i) {
    float sum = 0;
    for (int c = 0; c < pcm.channels; ++c) sum += pcm.samples[i * pcm.channels + c];
    out[i] = sum / static_cast<float>(pcm.channels) / 32768.0f;
  }
  return out;
}

// Mean square of the samples in [from, to) seconds.
inline double Power(std::span<const float> x, int rate, double from, double to) {
  const size_t a = static_cast<size_t>(std::max(0.0, from * rate));
  const size_t b = std::min(x.size(), static_cast<size_t>(std::max(0.0, to * rate)));
  if (b <= a) return 0;
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += static_cast<double>(x[i]) * x[i];
  return sum / static_cast<double>(b - a);
}

// The share of the energy at frequencies in [low, high] Hz (0 for silence).
inline double BandShare(std::span<const float> x, int rate, double low, double high, int block = 2048) {
  double band = 0, total = 0;
  std::vector<double> w(block);
  for (int i = 0; i < block; ++i) w[i] = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * i / block);
  const int first = static_cast<int>(std::ceil(low * block / rate));
  const int last = std::min(block / 2 - 1, static_cast<int>(std::floor(high * block / rate)));
  for (size_t at = 0; at + block <= x.size(); at += block) {
    double energy = 0;
    for (int i = 0; i < block; ++i) energy += w[i] * x[at + i] * w[i] * x[at + i];
    total += energy * block;
    for (int k = first; k <= last; ++k) {
      const double c = 2 * std::cos(2 * std::numbers::pi * k / block);
      double s1 = 0, s2 = 0;
      for (int i = 0; i < block; ++i) {
        const double s0 = w[i] * x[at + i] + c * s1 - s2;
        s2 = s1;
        s1 = s0;
      }
      band += 2 * (s1 * s1 + s2 * s2 - c * s1 * s2);  // bins k and block − k
    }
  }
  return total > 0 ? band / total : 0;
}

// Mean square of the tones at `freqs` in [from, to) seconds (Goertzel at each exact frequency).
inline double TonePower(std::span<const float> x, int rate, double from, double to, std::span<const double> freqs) {
  const size_t a = static_cast<size_t>(std::max(0.0, from * rate));
  const size_t b = std::min(x.size(), static_cast<size_t>(std::max(0.0, to * rate)));
  if (b <= a) return 0;
  const double n = static_cast<double>(b - a);
  double sum = 0;
  for (double f : freqs) {
    const double c = 2 * std::cos(2 * std::numbers::pi * f / rate);
    double s1 = 0, s2 = 0;
    for (size_t i = a; i < b; ++i) {
      const double s0 = x[i] + c * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    sum += 2 * (s1 * s1 + s2 * s2 - c * s1 * s2) / (n * n);
  }
  return sum;
}

}  // namespace wisp::testing
