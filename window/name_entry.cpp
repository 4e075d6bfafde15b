// SPDX-License-Identifier: GPL-3.0-or-later
// The name entry's typing, field and rules. Letters come as text, in
// whatever script the keyboard or input method types; digits, blanks and
// Backspace come as keys.
#include "window/name_entry.h"

#include <filesystem>
#include <system_error>

#include "core/language.h"
#include "core/player_name.h"
#include "core/roster_format.h"
#include "display/transparent.h"

namespace glomb {
namespace {
// With Ctrl held a letter key types no text, so its letter (A-Z) is taken
// from its key code; the text such a key might still bring is then its
// key's, already taken.
bool LetterFromKeyCode(std::int16_t KeyCode, std::int16_t Shift) {
  return KeyCode >= 'A' && KeyCode <= 'Z' && (Shift & kCtrlMask) != 0;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}
}  // namespace

void NameEntry::Open() {
  // What lies under the panel (the pressed key included) and the panel's
  // empty field, to put back later.
  if (sp_.pbEYNBack.px.empty()) sp_.pbEYNBack = Image(kEYN.w, kEYN.h);
  CopyRect(sp_.pbEYNBack, 0, 0, kEYN.w, kEYN.h, d_.BackImage(), kEYN.x, kEYN.y);
  PaintTransparentPicture(d_, kEYN, sp_.pbEYN, 0, 0);
  ink_ = Rect{};
  newName_.clear();
}

void NameEntry::Close() { d_.PaintPicture(sp_.pbEYNBack, kEYN.x, kEYN.y); }

// Blanks around a name would not survive the roster file.
std::string NameEntry::TypedName() const { return Trimmed(newName_); }

bool NameEntry::TypeKey(std::int16_t KeyCode, std::int16_t Shift) {
  const std::string before = newName_;
  if ((KeyCode >= '0' && KeyCode <= '9') || KeyCode == kSpace) {
    TypeKeyCharacter(newName_, static_cast<char>(KeyCode));
  } else if (LetterFromKeyCode(KeyCode, Shift)) {
    // Ctrl is a modifier: even a first letter comes out small.
    glomb::TypeText(newName_, std::string(1, static_cast<char>(KeyCode)), true);
  } else if (KeyCode == kBackspace) {
    DropLastCharacter(newName_);
  }
  return newName_ != before;
}

bool NameEntry::TypeText(std::string_view utf8, std::int16_t Shift, std::int16_t KeyCode) {
  if (LetterFromKeyCode(KeyCode, Shift)) return false;
  const std::string before = newName_;
  // AltGr types letters on many keyboards and is no modifier here; the
  // platform leaves it out of Shift.
  glomb::TypeText(newName_, utf8, (Shift & (kShiftMask | kCtrlMask | kAltMask)) != 0);
  return newName_ != before;
}

void NameEntry::Show(const NamePrinter& print) {
  // The field, and wherever the last name inked beyond it, back as the
  // panel was drawn: what lay under it with the panel keyed over that.
  const Rect wipe = Intersection(Union(kEYNField, ink_), kEYN);
  d_.PaintPicture(sp_.pbEYNBack, wipe.x, wipe.y, wipe.w, wipe.h, wipe.x - kEYN.x, wipe.y - kEYN.y);
  PaintTransparentPicture(d_, wipe, sp_.pbEYN, wipe.x - kEYN.x, wipe.y - kEYN.y);
  ink_ = print(newName_);
}

void NameEntry::ConfirmPause() {
  confirming_ = true;
  d_.Delay(7000);
  confirming_ = false;
}

bool NameEntry::Allowed(const std::string& name, const Roster& roster, std::string* why) const {
  const auto refuse = [&](const std::string& text) {
    if (why) *why = text;
    return false;
  };
  if (why) why->clear();
  if (name.empty() || name != Trimmed(name)) return false;
  // A player already there, whichever way their letters were written.
  for (int i = 1; i <= roster.PlayerCount; ++i)
    if (SameName(roster.Players[i].Name, name)) return false;
  // The game's own files, and the program itself (wherever its files are).
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!IsPlainFileName(name) || (!ec && exe.filename() == name))
    return refuse(Fill(Tr("\"%s\" is a name the game keeps for itself; please choose another."), {name}));
  if (!files_.MayWrite(name))
    return refuse(Fill(Tr("\"%s\" is taken by a file that is not the game's: %s."), {name, files_.File(name).string()}));
  return true;
}

}  // namespace glomb
