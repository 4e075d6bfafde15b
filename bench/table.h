// SPDX-License-Identifier: GPL-3.0-or-later
// The benchmarks' common ending: each figure in one row beside its budget,
// with PASS or FAIL. Every benchmark program prints its own rows as a table;
// when GLOMB_BENCH_ROWS names a file it also appends them there, one row a
// line with the cells separated by tabs, so bench/run.sh can print the rows
// of all the programs as one table at the end.
#pragma once

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace glomb::bench {

struct Row {
  std::string figure;    // what was measured, and how often
  std::string measured;  // the game's value
  std::string floor;     // the bare SDL program's value, "-" where none applies
  std::string ratio;     // measured / floor, "-" where none applies
  std::string budget;
  bool pass = false;
  bool info = false;     // shown beside the budgets, held to none
};

// "12.34" with the given digits after the point.
inline std::string Fixed(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", digits, v);
  return buf;
}

inline const std::array<std::string, 6> kHeader = {"figure", "measured", "floor", "ratio", "budget", "verdict"};

inline std::array<std::string, 6> Cells(const Row& r) {
  return {r.figure, r.measured, r.floor, r.ratio, r.budget, r.info ? "info" : r.pass ? "PASS" : "FAIL"};
}

inline void PrintTable(const std::vector<Row>& rows, std::FILE* out = stdout) {
  std::array<std::size_t, 6> width{};
  for (std::size_t c = 0; c < 6; ++c) width[c] = kHeader[c].size();
  for (const Row& r : rows) {
    const auto cells = Cells(r);
    for (std::size_t c = 0; c < 6; ++c) width[c] = std::max(width[c], cells[c].size());
  }
  auto line = [&](const std::array<std::string, 6>& cells) {
    for (std::size_t c = 0; c < 6; ++c)
      std::fprintf(out, "%-*s%s", static_cast<int>(width[c]), cells[c].c_str(), c + 1 < 6 ? "  " : "\n");
  };
  line(kHeader);
  for (const Row& r : rows) line(Cells(r));
  std::fflush(out);
}

// Appends the rows to the file GLOMB_BENCH_ROWS names, if it names one.
inline void AppendRows(const std::vector<Row>& rows) {
  const char* path = std::getenv("GLOMB_BENCH_ROWS");
  if (!path || !*path) return;
  std::FILE* f = std::fopen(path, "a");
  if (!f) {
    std::fprintf(stderr, "cannot append the rows to %s\n", path);
    return;
  }
  for (const Row& r : rows) {
    const auto cells = Cells(r);
    for (std::size_t c = 0; c < 6; ++c) std::fprintf(f, "%s%c", cells[c].c_str(), c + 1 < 6 ? '\t' : '\n');
  }
  std::fclose(f);
}

}  // namespace glomb::bench
