// SPDX-License-Identifier: GPL-3.0-or-later
// Small drawing helpers shared by the sprite half of the asset tool: marble
// surfaces, colour mixing and a few Cairo shortcuts for
// carved (bevelled) shapes.
#pragma once

#include <cairo.h>

#include "tools/art/common.h"
#include "tools/art/marble.h"

namespace art::sp {

// A w x h opaque image surface filled with marble; the caller destroys it.
cairo_surface_t* MarbleSurface(int w, int h, const MarbleStyle& s);

Rgb Mix(Rgb a, Rgb b, double t);  // a at t = 0, b at t = 1
inline void SetRgb(cairo_t* cr, Rgb c, double a = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, a); }


// Writes an opaque picture of exactly the canvas (no key colour, no alpha).
inline void Opaque(Canvas& c, const char* name, Rgb behind) { SaveOpaque(c, std::string(name) + ".png", behind); }

// The marbles of a tablet laid over the board (the panel, the notice, the
// key card): a veined grey frame and a pale field to print on. Each tablet
// gives its own seed, so no two share a pattern.
MarbleStyle TabletFrameMarble(int seed);
MarbleStyle TabletFieldMarble(int seed);

// A tablet's rim, w x h: lit along the top and left, shaded below and
// right, a dark line all round so it stands off the board's black square,
// and a groove 6 pixels in.
void TabletRim(cairo_t* cr, double w, double h);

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

// A sunken field of `field` marble at fx, fy (fw x fh) inside a raised
// moulding `mould` pixels wide, its upper-left edge in shade and a lit lip
// below and right; `outlined` draws a thin dark line round the moulding.
void SunkenField(cairo_t* cr, cairo_surface_t* field, double fx, double fy, double fw, double fh, double mould,
                 bool outlined);

// The marbles of a tablet laid over the board (the panel, the notice, the
// key card): a veined grey frame and a pale field to print on. Each tablet
// gives its own seed, so no two share a pattern.
MarbleStyle TabletFrameMarble(int seed);
MarbleStyle TabletFieldMarble(int seed);

// A tablet's rim, w x h: lit along the top and left, shaded below and
// right, a dark line all round so it stands off the board's black square,
// and a groove 6 pixels in.
void TabletRim(cairo_t* cr, double w, double h);

}  // namespace art::sp
