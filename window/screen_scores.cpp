// SPDX-License-Identifier: GPL-3.0-or-later
// The name and score slots at the top and the two marble columns at the
// bottom, as the game names their drawing: each is the slots view's
// (window/score_slots_view.cpp), told what to show.
#include "window/form.h"

namespace glomb {

void Form::UpdateScores() { slots.UpdateScores(game.Score); }

void Form::PrintName(std::int16_t i, const std::string& N) { slots.PrintName(i, N); }

void Form::PrintScore(std::int16_t i, std::int16_t S) { slots.PrintScore(i, S); }

void Form::PaintKolonna(std::int16_t i, float High) { slots.PaintKolonna(i, High); }

}  // namespace glomb
