// SPDX-License-Identifier: GPL-3.0-or-later
// The samples of the beep: a short soft tone, made without the maths
// library, whose sine code would otherwise be paged in for this alone.
#pragma once

#include <vector>

namespace glomb {

// `ms` milliseconds at `rate` samples a second of a sine of `hz` with a
// little of its octave (0.3 of it), at a quarter of full scale, faded in
// and out over `fadeMs`.
std::vector<float> BeepTone(int rate, double ms, double fadeMs, double hz);

}  // namespace glomb
