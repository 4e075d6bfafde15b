// SPDX-License-Identifier: GPL-3.0-or-later
// The beep's samples against the same tone computed with the maths library.
#include "display/beep_tone.h"

#include <gtest/gtest.h>

#include <cmath>

namespace glomb {
namespace {

TEST(BeepTone, ASineWithItsOctaveFadedInAndOut) {
  const struct {
    int rate;
    double ms, fadeMs, hz;
  } cases[] = {{48000, 70, 5, 880}, {48000, 70, 5, 440}, {44100, 30, 2, 1000}};
  for (const auto& c : cases) {
    const std::vector<float> tone = BeepTone(c.rate, c.ms, c.fadeMs, c.hz);
    // Both counts truncate, as the tone's length must: 44100 Hz for 30 ms gives 1323 samples, and
    // a 2 ms fade gives 88 (88.2 rounded down).
    const int n = static_cast<int>(c.rate * c.ms / 1000), fade = static_cast<int>(c.rate * c.fadeMs / 1000);
    ASSERT_EQ(static_cast<int>(tone.size()), n) << c.hz;
    const double w = 2 * M_PI * c.hz / c.rate;
    for (int i = 0; i < n; ++i) {
      double env = 1.0;
      // The fade-in starts at 0 on the first sample; the fade-out applies only past n - fade, so
      // the last sample is left at 1/fade, not 0.
      if (i < fade) env = static_cast<double>(i) / fade;
      else if (i > n - fade) env = static_cast<double>(n - i) / fade;
      const double want = 0.25 * env * (std::sin(w * i) + 0.3 * std::sin(2 * w * i));
      ASSERT_NEAR(tone[static_cast<std::size_t>(i)], want, 1e-6) << c.hz << " Hz, sample " << i;
    }
  }
}

}  // namespace
}  // namespace glomb
