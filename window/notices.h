// SPDX-License-Identifier: GPL-3.0-or-later
// Notices: what the player should hear of (a save that failed, a name
// refused, a file put aside), and the one path every failure of the disk
// takes. While the window is up a notice is a tablet over the board and a
// line on standard error; once the program is on its way out only the line
// is left, and the failure makes the exit a failed one.
#pragma once

#include <string>
#include <vector>

#include "core/language.h"
#include "display/display.h"
#include "layout/catalogue.h"

namespace glomb {

// A failed write as the player reads it: what did not happen, then why.
// TRANSLATORS: what did not happen (a whole phrase), then why; a place
// for the punctuation of your language.
inline constexpr const char* kWhatAndWhy = N_("%s: %s.");

class Notices {
 public:
  // The tablet is drawn with `d`'s text from the sprites' notice picture.
  Notices(Display& d, const Sprites& sp) : d_(d), sp_(sp) {}

  // Told once the window is up (ShowStartNotices).
  void AtStart(const std::string& text) { startNotices_.push_back(text); }
  // The notices kept for the start, told in the order they came.
  void ShowStartNotices();

  // Tells the player `text`: a tablet over the board with the text on up
  // to three lines, and the text on standard error after "glomb: ". The
  // game goes on under it; the next click or key only closes it. A notice
  // given while one is up replaces it.
  void Notify(const std::string& text);
  bool Shown() const;
  // The notice on show laid out again (the face has changed).
  void Redraw();

  // A failed write: a notice in the window, or while leaving one line on
  // standard error; either way the failure is counted (Failed).
  void ReportFailure(const std::string& text);
  // The program is on its way out: failures from now on are told on
  // standard error alone, and Failed counts from here.
  void BeginLeaving();
  bool Leaving() const { return leaving_; }
  // A failure was reported since leaving began.
  bool Failed() const { return failed_; }

 private:
  void Show(const std::string& text);

  Display& d_;
  const Sprites& sp_;
  std::vector<std::string> startNotices_;  // told once the window is up
  std::string text_;                       // the notice last shown
  bool leaving_ = false;                   // the program is on its way out
  bool failed_ = false;                    // a write failed since leaving began
};

}  // namespace glomb
