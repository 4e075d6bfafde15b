// SPDX-License-Identifier: GPL-3.0-or-later
// Polished marble for the asset tool: a smooth, deterministic pattern of
// cloudy tone and thin branching veins, the same at a given spot for a given
// seed, so two pictures cut from one slab line up pixel for pixel.
#pragma once

#include <cairo.h>

#include "tools/art/common.h"

namespace art {

struct MarbleStyle {
  Rgb base;            // body colour of the stone
  Rgb vein;            // colour of the veins
  unsigned seed = 1;   // which slab
  double scale = 1.0;  // larger = finer pattern
  double veins = 1.0;  // strength of the veins, 0 for a calm surface
  double cloud = 1.0;  // strength of the cloudy tone changes
};

// Colour of the marble at a point (in pixels of the picture being drawn).
Rgb MarbleAt(double x, double y, const MarbleStyle& style);

// Paints the rectangle x, y, w x h of `cr` (user space, current clip
// respected) with marble. The pattern is tied to user coordinates, so the
// same seed gives the same stone wherever the rectangle lies.
void FillMarble(cairo_t* cr, double x, double y, double w, double h, const MarbleStyle& style);
void FillMarble(cairo_t* cr, double x, double y, double w, double h, Rgb base, Rgb vein, unsigned seed);

}  // namespace art
