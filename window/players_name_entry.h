// SPDX-License-Identifier: GPL-3.0-or-later
// State of the name entry that adds a player over the player panel.
#pragma once

#include <string>

#include "display/image.h"

namespace glomb {

struct NameEntry {
  std::string NewName;      // the name being typed; kept after the panel closes
  bool Confirming = false;  // a confirmed name is in its pause: nothing more is taken
  Rect NameInk{};           // where the name shown last may have inked, to wipe it whole
};

}  // namespace glomb
