// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel mapping and the choice of scale for the real window.
#include "display/window_scale.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "display/display.h"

namespace glomb {

int ToGamePixel(int windowPixel, int k) {
  // A k of 1 or less maps one to one, which also keeps a zero or negative k from being divided by.
  if (k <= 1) return windowPixel;
  // Negative pixels round toward minus infinity, not toward zero as C++ division does: with k = 3,
  // -1 gives -((1+2)/3) = -1 and -4 gives -2.
  return windowPixel >= 0 ? windowPixel / k : -((-windowPixel + k - 1) / k);
}

int ChooseScale(int asked, const char* gdkScale, int xftDpi, int usableW, int usableH) {
  int k = 1;
  if (asked > 0) {
    k = asked;
  } else if (gdkScale && *gdkScale && std::strlen(gdkScale) <= 3 &&
             std::all_of(gdkScale, gdkScale + std::strlen(gdkScale),
                         [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
             std::atoi(gdkScale) >= 1) {
    // Only one to three digits and nothing else count, so "2.5" or "-1" falls through to Xft.dpi.
    k = std::atoi(gdkScale);
  } else if (xftDpi > 0) {
    // 144 dpi gives 1 and 192 gives 2; below 96 gives 0, which the end lifts to 1.
    k = xftDpi / 96;
  }
  // The fit caps an asked scale too, and a display smaller than the picture gives 0 here.
  if (usableW > 0 && usableH > 0) k = std::min({k, usableW / Display::kWidth, usableH / Display::kHeight});
  return std::max(k, 1);
}

int XftDpiFrom(const char* resources) {
  if (!resources) return 0;
  constexpr std::string_view kName = "Xft.dpi";
  std::string_view rest = resources;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    // On the last line without a newline, the clamp keeps end + 1 from passing the end.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.substr(0, kName.size()) != kName) continue;
    line.remove_prefix(kName.size());
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.empty() || line.front() != ':') continue;
    line.remove_prefix(1);
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    // Whole dots per inch; a fraction ("96.0", "144.5") is cut off.
    int dpi = 0, digits = 0;
    while (digits < static_cast<int>(line.size()) && digits < 5 &&
           std::isdigit(static_cast<unsigned char>(line[digits])))
      dpi = dpi * 10 + (line[digits++] - '0');
    // The first Xft.dpi line decides: a bad value returns 0 without looking at later lines.
    if (digits == 0) return 0;
    const std::string_view after = line.substr(digits);
    // "96px" reads as 0, while "96.0" and "96\r" read as 96.
    if (!after.empty() && after.front() != '.' && after.front() != ' ' && after.front() != '\t' &&
        after.front() != '\r')
      return 0;
    return dpi;
  }
  return 0;
}

}  // namespace glomb
