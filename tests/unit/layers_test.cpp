// SPDX-License-Identifier: GPL-3.0-or-later
// The layers of the program, held to their order: every source file of the
// game lives in the folder of its layer, and includes only headers of its
// own layer or of the layers it stands on. A file's folder is its layer, so
// a new file needs nothing here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace glomb {
namespace {

namespace fs = std::filesystem;

enum Layer { Core, Files, DisplayServices, Layout, Window, RealWindow, Program };
const char* const kLayerNames[] = {"core", "files", "display services", "layout", "window", "real window", "program"};

// What each layer may include besides itself. The real window stands on the
// display services alone: it knows nothing of the game's layout or window.
const std::map<Layer, std::set<Layer>> kStandsOn = {
    {Core, {}},
    {Files, {Core}},
    {DisplayServices, {Core, Files}},
    {Layout, {Core, Files, DisplayServices}},
    {Window, {Core, Files, DisplayServices, Layout}},
    {RealWindow, {Core, Files, DisplayServices}},
    {Program, {Core, Files, DisplayServices, Layout, Window, RealWindow}},
};

// The folder of each layer; main.cpp stands alone at the top.
const std::map<std::string, Layer> kFolderOf = {
    {"core", Core},       {"files", Files},   {"display", DisplayServices},
    {"layout", Layout},   {"window", Window}, {"platform", RealWindow},
};

std::optional<Layer> LayerOf(const std::string& path) {
  fs::path p(path);
  if (p.string().starts_with("./")) p = p.string().substr(2);
  if (p == "main.cpp") return Program;
  const auto it = kFolderOf.find(p.begin()->string());
  if (it == kFolderOf.end() || std::distance(p.begin(), p.end()) != 2) return std::nullopt;
  return it->second;
}

TEST(Layers, EveryIncludeStaysWithinItsLayerOrBelow) {
  const fs::path root = GLOMB_SOURCE_DIR;
  std::vector<std::string> files = {"main.cpp"};
  for (const auto& [dir, layer] : kFolderOf)
    for (const auto& e : fs::directory_iterator(root / dir)) {
      const std::string ext = e.path().extension().string();
      if (ext == ".cpp" || ext == ".h") files.push_back((fs::path(dir) / e.path().filename()).string());
    }
  const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  int checked = 0;
  for (const std::string& file : files) {
    const std::optional<Layer> mine = LayerOf(file);
    if (!mine) {
      ADD_FAILURE() << file << " has no layer";
      continue;
    }
    std::ifstream in(root / file);
    std::string line;
    while (std::getline(in, line)) {
      std::smatch m;
      if (!std::regex_search(line, m, include)) continue;
      const std::string header = m[1];
      const std::optional<Layer> theirs = LayerOf(header);
      if (!theirs) {
        ADD_FAILURE() << file << " includes " << header << ", which is in no layer's folder";
        continue;
      }
      ++checked;
      EXPECT_TRUE(*theirs == *mine || kStandsOn.at(*mine).contains(*theirs))
          << file << " (" << kLayerNames[*mine] << ") includes " << header << " (" << kLayerNames[*theirs] << ")";
    }
  }
  EXPECT_GT(checked, 50);  // the sources were found and read
}

}  // namespace
}  // namespace glomb
