// SPDX-License-Identifier: GPL-3.0-or-later
// The beep's samples, from a phase turned by one rotation per sample.
#include "display/beep_tone.h"

namespace glomb {
namespace {

constexpr double kTwoPi = 6.283185307179586;

// Sine and cosine of a small angle by their series; a beep's step is a
// tenth of a radian, where a dozen terms are exact to the last bit.
double SeriesSin(double x) {
  double term = x, sum = x;
  for (int k = 1; k < 12; ++k) {
    term *= -x * x / ((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}

double SeriesCos(double x) {
  double term = 1, sum = 1;
  for (int k = 1; k < 12; ++k) {
    term *= -x * x / ((2 * k - 1) * (2 * k));
    sum += term;
  }
  return sum;
}

}  // namespace

std::vector<float> BeepTone(int rate, double ms, double fadeMs, double hz) {
  const int n = static_cast<int>(rate * ms / 1000);
  const int fade = static_cast<int>(rate * fadeMs / 1000);
  const double step = kTwoPi * hz / rate;
  const double cosStep = SeriesCos(step), sinStep = SeriesSin(step);
  std::vector<float> tone(static_cast<std::size_t>(n > 0 ? n : 0));
  double c = 1, s = 0;  // cosine and sine of the phase
  for (int i = 0; i < n; ++i) {
    double env = 1.0;
    if (i < fade) env = static_cast<double>(i) / fade;
    else if (i > n - fade) env = static_cast<double>(n - i) / fade;
    // The octave's sine is twice the sine times the cosine.
    tone[static_cast<std::size_t>(i)] = static_cast<float>(0.25 * env * (s + 0.3 * 2 * s * c));
    const double nc = c * cosStep - s * sinStep;
    s = s * cosStep + c * sinStep;
    c = nc;
  }
  return tone;
}

}  // namespace glomb
