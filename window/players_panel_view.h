// SPDX-License-Identifier: GPL-3.0-or-later
// What the player panel shows now, row by row, so that any part of it can
// be put back exactly: the panel picture and every row's text, each drawn
// once (window/players_panel.cpp draws from it).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/roster_format.h"

namespace glomb {

struct PanelView {
  struct Row {
    bool shown = false;
    std::string name;
    std::int16_t score = 0;
    bool black = true;  // plain; false: marked, in reds
  };
  std::array<Row, kMaxPlayers + 1> rows{};  // 1..8; [0] unused
};

}  // namespace glomb
