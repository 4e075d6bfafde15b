// SPDX-License-Identifier: GPL-3.0-or-later
// Text in lines: a measure of 6 pixels a character (a letter with a mark is
// two bytes and one character), so each case's lines can be checked by hand.
#include "layout/text_wrap.h"

#include <gtest/gtest.h>

namespace glomb {
namespace {

int Width(std::string_view s) {
  int chars = 0;
  for (char c : s) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return 6 * chars;
}

using Lines = std::vector<std::string>;

TEST(WrapText, BreaksAtBlanksInsidePathsAfterASlashAndCutsOnlyWhatCannotFit) {
  struct Case {
    const char* what;
    const char* text;
    int chars;  // the width, in characters
    Lines lines;
  } cases[] = {
      {"fits", "one two", 10, {"one two"}},
      {"at blanks", "one two three four", 10, {"one two", "three four"}},
      {"blanks run together", "one   two\nthree", 20, {"one two", "three"}},
      {"a line end", "one\n\ntwo", 20, {"one", "two"}},
      {"a path goes on from the line, broken after a slash", "kept as /home/lena/.local/GlombList.bad.", 20,
       {"kept as /home/lena/", ".local/", "GlombList.bad."}},
      {"a path part wider than a line is cut at the edge", "at /abcdefghijklmnop/x", 8,
       {"at /", "abcdefgh", "ijklmnop", "/x"}},
      {"a long word cut at the edge", "abcdefghijkl", 5, {"abcde", "fghij", "kl"}},
      {"never inside a character", "äöüäöüäö", 3, {"äöü", "äöü", "äö"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines got = WrapText(c.text, 6 * c.chars, Width);
    EXPECT_EQ(got, c.lines);
    for (const std::string& l : got) EXPECT_LE(Width(l), 6 * c.chars) << l;
  }
}

TEST(NoticeLines, TooLongNamesTheFileByItsLastPartAndKeepsTheReason) {
  struct Case {
    const char* what;
    const char* text;
    std::size_t maxLines;
    Lines lines;
  } cases[] = {
      {"fits whole", "Not saved (disk full): /a/b/Bob.", 4, {"Not saved (disk", "full): /a/b/Bob."}},
      {"the path by its last part", "Not saved (disk full): /home/lena/.local/share/glomb/Bob.", 2,
       {"Not saved (disk", "full): Bob."}},
      {"a path ending in a slash by its last folder", "Cannot lock /home/lena/.local/share/glomb/ now", 2,
       {"Cannot lock", "glomb/ now"}},
      {"still too long: the end goes, the reason stays", "Not saved (disk full) and more words here: /x/Bob.", 2,
       {"Not saved (disk", "full) and mor..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NoticeLines(c.text, 6 * 16, c.maxLines, Width), c.lines);
  }
}

}  // namespace
}  // namespace glomb
