// SPDX-License-Identifier: GPL-3.0-or-later
// Text in lines: a measure of 6 pixels a character (a letter with a mark is
// two bytes and one character), so each case's lines can be checked by hand.
#include "layout/text_wrap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

namespace glomb {
namespace {

// The bytes a UTF-8 character starting with `lead` has, 0 for a byte that
// starts none.
std::size_t SequenceLength(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 0;
}

// 6 pixels for each whole character; a character cut short, like a stray
// byte, draws nothing, as a face that skips what it cannot read.
int Width(std::string_view s) {
  int chars = 0;
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t n = SequenceLength(static_cast<unsigned char>(s[at]));
    std::size_t k = 1;
    while (n > 1 && k < n && at + k < s.size() && (static_cast<unsigned char>(s[at + k]) & 0xC0) == 0x80) ++k;
    chars += n > 0 && k == n;
    at += n > 0 ? k : 1;
  }
  return 6 * chars;
}

bool ValidUtf8(std::string_view s) {
  for (std::size_t at = 0; at < s.size();) {
    const std::size_t n = SequenceLength(static_cast<unsigned char>(s[at]));
    if (n == 0 || at + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[at + k]) & 0xC0) != 0x80) return false;
    at += n;
  }
  return true;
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
       {"at", "/abcdefg", "hijklmno", "p/x"}},
      {"never after a path's leading slash alone", "kept as /tmp/glomb/x", 12, {"kept as", "/tmp/glomb/x"}},
      {"nor after a slash behind a bracket", "see (/proc/1/glomb)", 10, {"see", "(/proc/1/", "glomb)"}},
      {"a path without a leading slash after its first part", "in glomb/GlombList.bad", 10,
       {"in glomb/", "GlombList.", "bad"}},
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
       {"Not saved (disk", "full) and more…"}},
      {"the lone slash of a path's start stays with the path", "Not saved: cannot make /proc/1/glomb.", 3,
       {"Not saved:", "cannot make", "/proc/1/glomb."}},
      {"cut right after a letter of two bytes, every letter before it whole", "Файл игрока Анны не сох.", 1,
       {"Файл игрока Анн…"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Lines got = NoticeLines(c.text, 6 * 16, c.maxLines, Width);
    EXPECT_EQ(got, c.lines);
    for (const std::string& l : got) {
      EXPECT_TRUE(ValidUtf8(l)) << l;
      EXPECT_LE(Width(l), 6 * 16) << l;
    }
  }
}

// A text is laid out measuring little more than the lines it makes: what
// is measured in all, counted in bytes, grows with the text's length, for
// a text of words, one long word, a path of many parts and slashes alone.
// Measuring prefix after prefix of a long word, or the rest of it after
// each line, would measure its length many times over.
TEST(WrapText, MeasuresTextInAllAboutAsLongAsTheTextItself) {
  struct Case {
    const char* what;
    std::function<std::string(std::size_t)> make;  // a text of about n bytes
  } cases[] = {
      {"words", [](std::size_t n) {
         std::string s;
         while (s.size() < n) s += "a line of short words, and some longer ones ";
         return s;
       }},
      {"one word", [](std::size_t n) { return std::string(n, 'a'); }},
      {"one word of two-byte letters", [](std::size_t n) {
         std::string s;
         while (s.size() < n) s += "\u0436";
         return s;
       }},
      {"a path", [](std::size_t n) {
         std::string s;
         while (s.size() < n) s += "/glomb";
         return s;
       }},
      {"slashes", [](std::size_t n) { return std::string(n, '/'); }},
      {"blanks", [](std::size_t n) { return "a" + std::string(n, ' ') + "b"; }},
  };
  for (const Case& c : cases)
    for (const std::size_t n : {std::size_t{20000}, std::size_t{80000}}) {
      SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(n) + " bytes");
      const std::string text = c.make(n);
      std::size_t measured = 0;
      const TextWidthFn counted = [&](std::string_view s) {
        measured += s.size();
        return Width(s);
      };
      const Lines lines = WrapText(text, 6 * 40, counted);
      EXPECT_LE(measured, 20 * text.size() + 2000);
      // Every line fits, and no character went missing.
      std::size_t kept = 0;
      for (const std::string& l : lines) {
        EXPECT_LE(Width(l), 6 * 40);
        kept += static_cast<std::size_t>(std::count_if(l.begin(), l.end(), [](char ch) { return ch != ' '; }));
      }
      EXPECT_EQ(kept, static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char ch) { return ch != ' '; })));
      // A notice lays out only what its lines show.
      measured = 0;
      const Lines notice = NoticeLines(text, 6 * 40, 12, counted);
      EXPECT_LE(notice.size(), 12u);
      EXPECT_LE(measured, 20000u);
    }
}

}  // namespace
}  // namespace glomb
