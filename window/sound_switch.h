// SPDX-License-Identifier: GPL-3.0-or-later
// The sound switch: M or the speaker mark on the marble turns every sound
// off and on, and the choice is remembered between starts in a small
// settings file of the game's own.
#pragma once

#include <filesystem>
#include <optional>

#include "core/settings_format.h"
#include "display/display.h"
#include "layout/catalogue.h"
#include "window/notices.h"

namespace glomb {

class SoundSwitch {
 public:
  SoundSwitch(Display& d, const Sprites& sp, Notices& notices) : d_(d), sp_(sp), notices_(notices) {}

  // Takes the player's settings from `file` and sets the sound as they say
  // (a missing or damaged file: sound on); an empty path keeps nothing.
  // Called before the window opens, so a sound switched off never opens
  // the audio device.
  void UseFile(const std::filesystem::path& file);
  // Every sound off, or on again, and the mark drawn to match. The choice
  // is written to the settings file when it differs from what the file
  // holds, and only where the file is the game's own; a file that cannot
  // be written is told of once.
  void Toggle();
  // The speaker mark as the sound is now.
  void PaintMark();

 private:
  Display& d_;
  const Sprites& sp_;
  Notices& notices_;
  std::filesystem::path file_;      // empty: the settings are not kept
  std::optional<Settings> onDisk_;  // what the file holds, where it is the game's
  bool refused_ = false;            // the player has been told the file cannot be written
};

}  // namespace glomb
