// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/language.h"

#include <libintl.h>

#include <vector>

namespace glomb {

// dgettext names the domain on every call, so the lookup does not depend on which domain
// textdomain() last selected.
const char* Tr(const char* english) { return ::dgettext(kTextDomain, english); }

const char* TrN(const char* one, const char* many, unsigned long n) {
  return ::dngettext(kTextDomain, one, many, n);
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> list(args);
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%' || i + 1 == pattern.size()) {
      out += pattern[i];
      continue;
    }
    if (pattern[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    if (pattern[i + 1] == 's') {
      // A missing argument gives nothing, but next still advances, so a later %s keeps its place:
      // Fill("%s-%s", {"a"}) gives "a-".
      if (next < list.size()) out += list[next];
      ++next;
      ++i;
      continue;
    }
    // "%N$s"
    std::size_t j = i + 1, n = 0;
    while (j < pattern.size() && pattern[j] >= '0' && pattern[j] <= '9' && n < 100) n = n * 10 + (pattern[j++] - '0');
    if (n > 0 && j + 1 < pattern.size() && pattern[j] == '$' && pattern[j + 1] == 's') {
      if (n <= list.size()) out += list[n - 1];
      i = j + 1;
      continue;
    }
    // Any other '%' is kept and the characters after it are copied on the next passes, so "%d"
    // stays "%d".
    out += '%';
  }
  return out;
}

}  // namespace glomb
