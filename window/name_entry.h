// SPDX-License-Identifier: GPL-3.0-or-later
// The name entry over the player panel: the name being typed (`NewName`),
// the field it is drawn in, the pause while a typed name is confirmed, and
// the rules of which names the roster can take.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/roster_rules.h"
#include "display/display.h"
#include "layout/catalogue.h"
#include "window/player_files.h"

namespace glomb {

class NameEntry {
 public:
  // The panel is drawn with `d` from the sprites' pictures; a name's file
  // is looked for in `files`.
  NameEntry(Display& d, Sprites& sp, const PlayerFiles& files) : d_(d), sp_(sp), files_(files) {}

  // The panel over the middle of the window, what lay under it kept to put
  // back; the name empty.
  void Open();
  // What lay under the panel put back.
  void Close();

  // The name typed so far, as typed; kept after the panel closes.
  const std::string& NewName() const { return newName_; }
  // The field holds `name` as it is, as no key types it (a name pasted).
  void PutName(std::string name) { newName_ = std::move(name); }
  // The name typed so far, without the blanks around it.
  std::string TypedName() const;

  // A key: a digit or a blank typed, Backspace, or a letter typed with
  // Ctrl held. True when the name changed.
  bool TypeKey(std::int16_t KeyCode, std::int16_t Shift);
  // Text from the keyboard or an input method, in any script. True when
  // the name changed.
  bool TypeText(std::string_view utf8, std::int16_t Shift, std::int16_t KeyCode);
  // Prints the name at the field's place and gives the rectangle its ink
  // may have touched.
  using NamePrinter = std::function<Rect(const std::string& name)>;
  // The field drawn again with the name: wiped back to the panel as drawn,
  // wherever the last name inked too, then the name printed by `print`.
  void Show(const NamePrinter& print);

  // The pause of a confirmed name, with its key shown pressed: nothing
  // more is typed meanwhile, and leaving adds the name.
  void ConfirmPause();
  bool Confirming() const { return confirming_; }

  // A name `roster` can take: no blanks around it, not empty, not already
  // a player's, not the name of a file the program keeps for itself, and
  // not the name of a file that is not the game's. `why` says what the
  // player should hear of a refusal (empty for the ones that go silently).
  bool Allowed(const std::string& name, const Roster& roster, std::string* why = nullptr) const;

 private:
  Display& d_;
  Sprites& sp_;
  const PlayerFiles& files_;
  std::string newName_;      // the name being typed; kept after the panel closes
  bool confirming_ = false;  // a confirmed name is in its pause: nothing more is taken
  Rect ink_{};               // where the name shown last may have inked, to wipe it whole
};

}  // namespace glomb
