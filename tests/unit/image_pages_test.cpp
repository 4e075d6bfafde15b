// SPDX-License-Identifier: GPL-3.0-or-later
// Sheets built into the executable are read from its pages and those pages
// handed back once a large read is done. Here a file mapped read-only
// stands in for the executable: what is drawn must be the file's pixels,
// the pages must leave the process, and nothing outside the picture may be
// touched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "screen/image.h"
#include "screen/transparent.h"

namespace glomb {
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

// A pixel no drawing code could make up: a function of its place only.
Pixel Pattern(int x, int y) { return static_cast<Pixel>((x * 7919 + y * 104729) & 0xFFFFFF); }

// A w x h picture of Pattern written to a file and mapped read-only, as the
// executable's pages are.
class MappedSheet {
 public:
  MappedSheet(int w, int h) : w_(w), h_(h), bytes_(static_cast<std::size_t>(w) * h * sizeof(Pixel)) {
    char name[] = "/tmp/glomb-sheet-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) return;
    unlink(name);
    std::vector<Pixel> px;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px.push_back(Pattern(x, y));
    if (write(fd, px.data(), bytes_) == static_cast<ssize_t>(bytes_)) {
      void* m = mmap(nullptr, bytes_, PROT_READ, MAP_PRIVATE, fd, 0);
      if (m != MAP_FAILED) map_ = m;
    }
    close(fd);
  }
  ~MappedSheet() {
    if (map_) munmap(map_, bytes_);
  }
  Picture View(bool inExecutable) const {
    return Picture{w_, h_, static_cast<const Pixel*>(map_), inExecutable};
  }
  // Reads every page, as an earlier draw would have.
  void Touch() const {
    volatile Pixel sum = 0;
    for (std::size_t i = 0; i < bytes_ / sizeof(Pixel); i += kPage / sizeof(Pixel))
      sum = sum + static_cast<const Pixel*>(map_)[i];
  }
  bool Ok() const { return map_ != nullptr; }
  std::vector<bool> Pages() const { return PresentPages(map_, bytes_); }

 private:
  int w_, h_;
  std::size_t bytes_;
  void* map_ = nullptr;
};

struct ReadCase {
  const char* name;
  bool keyed;  // drawn through the key colour rather than as an opaque copy
};

class LargeRead : public ::testing::TestWithParam<ReadCase> {};

// A whole sheet drawn from the executable's pages: the pixels are the
// file's, and the sheet's pages leave the process with the read. The same
// read of pixels kept elsewhere keeps its pages: the check sees pages.
TEST_P(LargeRead, DrawsTheFilesPixelsAndHandsThePagesBack) {
  constexpr int kW = 324, kH = 324;  // a board-sized sheet, 410 kB
  MappedSheet sheet(kW, kH);
  ASSERT_TRUE(sheet.Ok());
  for (bool inExecutable : {false, true}) {
    SCOPED_TRACE(inExecutable ? "in the executable" : "elsewhere");
    sheet.Touch();
    const std::vector<bool> before = sheet.Pages();
    ASSERT_FALSE(before.empty()) << "this system does not show which pages are mapped";
    ASSERT_EQ(CountPresent(before), static_cast<int>(before.size()));

    Image dst(kW + 20, kH + 20, 0x123456);
    if (GetParam().keyed)
      PaintTransparentDC(dst, 10, 10, kW, kH, sheet.View(inExecutable), 0, 0, kKeyColor, 0);
    else
      CopyRect(dst, 10, 10, kW, kH, sheet.View(inExecutable), 0, 0);

    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) ASSERT_EQ(dst.At(x + 10, y + 10), Pattern(x, y)) << x << "," << y;
    EXPECT_EQ(dst.At(5, 5), 0x123456u);

    const int left = CountPresent(sheet.Pages());
    if (inExecutable)
      EXPECT_LE(left, 1) << "pages of the sheet still mapped after it was drawn";  // a last, partial page may stay
    else
      EXPECT_EQ(left, static_cast<int>(before.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Reads, LargeRead,
                         ::testing::Values(ReadCase{"Opaque", false}, ReadCase{"Keyed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A cell's worth read from a sheet keeps its pages: a walk erases cells
// one after another, and each would otherwise fault its pages in again.
TEST(SmallRead, KeepsItsPages) {
  MappedSheet sheet(324, 324);
  ASSERT_TRUE(sheet.Ok());
  sheet.Touch();
  Image dst(36, 36);
  CopyRect(dst, 0, 0, 36, 36, sheet.View(true), 144, 144);
  EXPECT_EQ(dst.At(0, 0), Pattern(144, 144));
  EXPECT_EQ(CountPresent(sheet.Pages()), static_cast<int>(sheet.Pages().size()));
}

// A keyed draw may ask for rows above and below the sheet (they are
// skipped); the pages handed back must still be the sheet's own. Here the
// "sheet" lies between written pages of private memory, which a hand-back
// would wipe to zero.
TEST(LargeReadOutsideTheSheet, NeverHandsBackAPageBeyondIt) {
  constexpr int kW = 1024, kH = 64;  // a page a row, 256 kB
  const std::size_t guard = 128 * kPage, sheetBytes = static_cast<std::size_t>(kW) * kH * sizeof(Pixel);
  const std::size_t total = guard + sheetBytes + guard;
  void* m = mmap(nullptr, total, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(m, MAP_FAILED);
  auto* bytes = static_cast<unsigned char*>(m);
  for (std::size_t i = 0; i < total; ++i) bytes[i] = 0xA5;
  const Picture sheet{kW, kH, reinterpret_cast<const Pixel*>(bytes + guard), true};

  Image dst(kW, kH + 200);
  PaintTransparentDC(dst, 0, 0, kW, kH + 200, sheet, 0, -100, kKeyColor, 0);

  int wiped = 0;
  for (std::size_t i = 0; i < guard; ++i) wiped += (bytes[i] != 0xA5) + (bytes[guard + sheetBytes + i] != 0xA5);
  EXPECT_EQ(wiped, 0) << "bytes around the sheet were lost";
  munmap(m, total);
}

}  // namespace
}  // namespace glomb
