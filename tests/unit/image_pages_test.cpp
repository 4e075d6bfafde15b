// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet built into the executable, drawn whole, is read from the
// executable's file: the pixels are the sheet's, and none of its pages is
// mapped into the game for it. Where the file cannot serve the read, the
// pixels still come, through the mapping.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "layout/catalogue.h"
#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

const std::size_t kPage = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));

// Whether each page of [at, at + bytes) is mapped into this process now.
std::vector<bool> PresentPages(const void* at, std::size_t bytes) {
  std::vector<bool> present;
  const int fd = open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return present;
  const auto first = reinterpret_cast<std::uintptr_t>(at) / kPage;
  const auto last = (reinterpret_cast<std::uintptr_t>(at) + bytes + kPage - 1) / kPage;
  for (std::uintptr_t page = first; page < last; ++page) {
    std::uint64_t entry = 0;
    if (pread(fd, &entry, sizeof entry, static_cast<off_t>(page * sizeof entry)) != sizeof entry) break;
    present.push_back((entry >> 63) != 0);
  }
  close(fd);
  return present;
}

int CountPresent(const std::vector<bool>& pages) {
  int n = 0;
  for (bool p : pages) n += p;
  return n;
}

std::size_t Bytes(Picture p) { return static_cast<std::size_t>(p.w) * p.h * sizeof(Pixel); }

// Takes the sheet's whole pages out of this process (they are read-only
// pages of a file, so nothing is lost): what a draw maps afterwards shows.
void Unmap(Picture p) {
  const auto begin = (reinterpret_cast<std::uintptr_t>(p.px) + kPage - 1) / kPage * kPage;
  const auto end = (reinterpret_cast<std::uintptr_t>(p.px) + Bytes(p)) / kPage * kPage;
  ASSERT_EQ(madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED), 0);
}

struct WholeSheet {
  const char* name;
  bool keyed;  // drawn through the key colour rather than as an opaque copy
};

void PrintTo(const WholeSheet& c, std::ostream* os) { *os << c.name; }

class DrawnWhole : public ::testing::TestWithParam<WholeSheet> {};

TEST_P(DrawnWhole, ComesFromTheExecutablesFileAndMapsNoneOfIt) {
  const WholeSheet& c = GetParam();
  const Picture sheet = EmbeddedPicture(c.name);
  ASSERT_FALSE(sheet.Empty());
  ASSERT_TRUE(sheet.inExecutable);
  const Image png = AssetPng(c.name);
  ASSERT_EQ(png.w, sheet.w);
  Unmap(sheet);
  const int before = CountPresent(PresentPages(sheet.px, Bytes(sheet)));
  ASSERT_LE(before, 2) << "pages that share the sheet's first or last page may stay";

  constexpr Pixel kUnder = 0x123456;
  Image drawn(sheet.w, sheet.h, kUnder);
  if (c.keyed)
    PaintTransparentDC(drawn, 0, 0, sheet.w, sheet.h, sheet, 0, 0, kKeyColor, 0);
  else
    CopyRect(drawn, 0, 0, sheet.w, sheet.h, sheet, 0, 0);

  const Pixel key = PixelFromColor(kKeyColor);
  for (int y = 0; y < sheet.h; ++y)
    for (int x = 0; x < sheet.w; ++x) {
      const Pixel want = c.keyed && png.At(x, y) == key ? kUnder : png.At(x, y);
      ASSERT_EQ(drawn.At(x, y), want) << x << "," << y;
    }
  EXPECT_LE(CountPresent(PresentPages(sheet.px, Bytes(sheet))), before)
      << "drawing the sheet mapped its pages into the game";
}

INSTANTIATE_TEST_SUITE_P(Sheets, DrawnWhole,
                         ::testing::Values(WholeSheet{"pbForm", false}, WholeSheet{"pbGameOver", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell's worth is read through the mapping, where a walk's many small
// reads cost no calls: its pages show up, so the check above can see them.
TEST(DrawnInPart, ACellIsReadThroughTheMapping) {
  const Picture pole = EmbeddedPicture("pbPole");
  Unmap(pole);
  const int before = CountPresent(PresentPages(pole.px, Bytes(pole)));
  Image cell(kCell, kCell);
  CopyRect(cell, 0, 0, kCell, kCell, pole, 4 * kCell, 4 * kCell);
  EXPECT_EQ(cell, Crop(AssetPng("pbPole"), 4 * kCell, 4 * kCell, kCell, kCell));
  EXPECT_GT(CountPresent(PresentPages(pole.px, Bytes(pole))), before);
}

// Pixels said to be in the executable that are not in its file (here a
// file of our own, mapped as the executable is) still draw right.
TEST(DrawnWhole, FromPixelsTheExecutablesFileDoesNotHold) {
  constexpr int kW = 324, kH = 324;
  const std::size_t bytes = static_cast<std::size_t>(kW) * kH * sizeof(Pixel);
  const auto pattern = [](int x, int y) { return static_cast<Pixel>((x * 7919 + y * 104729) & 0xFFFFFF); };
  std::string name = (std::filesystem::temp_directory_path() / "glomb-sheet-XXXXXX").string();
  const int fd = mkstemp(name.data());
  ASSERT_GE(fd, 0);
  unlink(name.c_str());
  std::vector<Pixel> px;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) px.push_back(pattern(x, y));
  ASSERT_EQ(write(fd, px.data(), bytes), static_cast<ssize_t>(bytes));
  void* m = mmap(nullptr, bytes, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  ASSERT_NE(m, MAP_FAILED);
  const Picture sheet{kW, kH, static_cast<const Pixel*>(m), true};
  Image drawn(kW, kH);
  CopyRect(drawn, 0, 0, kW, kH, sheet, 0, 0);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) ASSERT_EQ(drawn.At(x, y), pattern(x, y)) << x << "," << y;
  munmap(m, bytes);
}

}  // namespace
}  // namespace glomb::testing
