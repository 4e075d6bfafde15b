// SPDX-License-Identifier: GPL-3.0-or-later
// The layers of the program, held to their order: every source file of the
// game belongs to one layer, and includes only headers of its own layer or
// of the layers it stands on. A new file must be given its layer here.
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

// Each file's layer, by its path without the extension (a header and its
// source share one), or "folder/form_*" for the window's method files.
const std::map<std::string, Layer> kLayerOf = {
    {"game/rules", Core},
    {"game/command_line", Core},
    {"game/number_forms", Core},
    {"players/roster_format", Core},
    {"players/roster_rules", Core},
    {"players/savegame_format", Core},
    {"game/settings_format", Core},
    {"players/files", Files},
    {"players/old_files", Files},
    {"players/settings_file", Files},
    {"screen/image", DisplayServices},
    {"screen/executable_file", DisplayServices},
    {"screen/transparent", DisplayServices},
    {"screen/display", DisplayServices},
    {"screen/text", DisplayServices},
    {"screen/font_cache", DisplayServices},
    {"screen/window_scale", DisplayServices},
    {"screen/embedded_face", DisplayServices},
    {"screen/beep_tone", DisplayServices},
    {"screen/platform_headless", DisplayServices},
    {"screen/catalogue", Layout},
    {"screen/assets", Layout},
    {"screen/embedded_pixels", Layout},
    {"screen/controls", Layout},
    {"screen/layout", Layout},
    {"screen/window_areas", Layout},
    {"screen/board_marks", Layout},
    {"game/form", Window},
    {"game/state", Window},
    {"game/random_source", Window},
    {"players/roster", Window},
    {"players/name_entry", Window},
    {"screen/score_display", Window},
    {"screen/exit_animation", Window},
    {"screen/platform_sdl", RealWindow},
    {"main", Program},
};

std::optional<Layer> LayerOf(const std::string& path) {
  const fs::path p(path);
  std::string key = (p.parent_path() / p.stem()).string();
  if (key.starts_with("./")) key = key.substr(2);
  if (p.filename().string().starts_with("form_") && p.extension() == ".cpp") return Window;
  const auto it = kLayerOf.find(key);
  if (it == kLayerOf.end()) return std::nullopt;
  return it->second;
}

TEST(Layers, EveryIncludeStaysWithinItsLayerOrBelow) {
  const fs::path root = GLOMB_SOURCE_DIR;
  std::vector<std::string> files = {"main.cpp"};
  for (const char* dir : {"game", "players", "screen", "keys"})
    for (const auto& e : fs::directory_iterator(root / dir)) {
      const std::string ext = e.path().extension().string();
      if (ext == ".cpp" || ext == ".h") files.push_back((fs::path(dir) / e.path().filename()).string());
    }
  const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  int checked = 0;
  for (const std::string& file : files) {
    const std::optional<Layer> mine = LayerOf(file);
    if (!mine) {
      ADD_FAILURE() << file << " has no layer: give it one in this test";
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
        ADD_FAILURE() << file << " includes " << header << ", which has no layer";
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
