// Small drawing helpers shared by the sprite half of the asset tool: a
// procedural marble texture, colour mixing and a few Cairo shortcuts for
// carved (bevelled) shapes.
#pragma once

#include <cairo.h>

#include "tools/art/common.h"

namespace art::sp {

// Smooth value noise in [0, 1] and its fractal sum; deterministic per seed.
double Noise(double x, double y, int seed);
double Fbm(double x, double y, int seed, int octaves = 5);

struct MarbleStyle {
  Rgb base;        // the stone's body colour
  Rgb vein;        // colour of the darker veins
  double scale;    // size of the cloudy variation, in pixels
  double veins;    // how many vein bands cross the picture
  double angle;    // direction of the veins, radians
  int seed;
};

// The marble colour at a pixel.
Rgb Marble(double x, double y, const MarbleStyle& s);

// A w x h opaque image surface filled with marble; the caller destroys it.
cairo_surface_t* MarbleSurface(int w, int h, const MarbleStyle& s);

Rgb Mix(Rgb a, Rgb b, double t);  // a at t = 0, b at t = 1
inline void SetRgb(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }

// Paths.
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);

// Writes an opaque picture of exactly the canvas (no key colour, no alpha).
inline void Opaque(Canvas& c, const char* name, Rgb behind) { SaveOpaque(c, std::string(name) + ".png", behind); }

}  // namespace art::sp

#include <functional>

namespace art::sp {

// An incised line along the path that `path` builds: a shadowed upper-left
// wall and a lit lower-right wall, for light from the upper left.
void Groove(cairo_t* cr, const std::function<void()>& path, double width, double depth = 1.0);

// A raised edge along a closed path: lit on its upper-left side and shaded on
// its lower-right side (or the other way round for a sunken edge).
void Ridge(cairo_t* cr, const std::function<void()>& path, double width, double depth = 1.0, bool sunk = false);

// Fills the current clip with marble of the given surface.
void PaintSurface(cairo_t* cr, cairo_surface_t* s, double alpha = 1.0);

}  // namespace art::sp
