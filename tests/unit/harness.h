// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game window over the headless platform, with the real sprite
// sheets, a seeded or scripted random source and helpers that act and look
// as a player would: click a cell, let time pass, read the pixels.
#pragma once

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "window/form.h"
#include "window/game_random_source.h"
#include "core/roster_format.h"
#include "core/savegame_format.h"
#include "display/platform_headless.h"
#include "tests/unit/print_rect.h"
#include "tests/unit/scratch.h"
#include "display/text.h"
#include "display/transparent.h"

namespace glomb::testing {

// A fresh directory for one test's roster and saved games, removed after.
struct DataDir {
  std::filesystem::path path;
  DataDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "glomb-test-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~DataDir() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path, ec);
  }
  DataDir(const DataDir&) = delete;
  DataDir& operator=(const DataDir&) = delete;
  std::filesystem::path operator/(const std::string& name) const { return path / name; }
  // The bytes of a file, or "<missing>".
  std::string Read(const std::string& name) const {
    std::ifstream in(path / name, std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path / name, std::ios::binary) << bytes;
  }
  // The files that `act` wrote in this directory, in the order it wrote them.
  template <typename Act>
  std::vector<std::string> WritesDuring(Act act) const {
    return glomb::testing::WritesDuring(path, act);
  }
};

// A board from nine strings of digits and dots, row 1 first.
inline Board BoardOf(const std::array<const char*, 9>& rows) {
  Board b;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x)
      b(x, y) = rows[y - 1][x - 1] == '.' ? 0 : static_cast<std::int16_t>(rows[y - 1][x - 1] - '0');
  return b;
}

// The bytes of a saved game of that board, next colours and score.
inline std::string GameFile(const std::array<const char*, 9>& rows, std::array<std::int16_t, 4> next,
                            std::int16_t score) {
  return FormatSavedGame(BoardOf(rows), next, score);
}

// A ball in each corner and one in the middle.
inline const std::array<const char*, 9> kCorners = {"1.......2", ".........", ".........", ".........", "....5....",
                                                    ".........", ".........", ".........", "3.......4"};

struct Game {
  DataDir dir;  // the game's own directory, unless it is handed another
  const std::filesystem::path data;
  HeadlessPlatform p;
  Display d;
  Sprites sp;
  Form f{d, sp, data};
  ScriptedRandom* rnd = nullptr;

  // `dataDir`: where the roster and saved games live; empty: `dir`.
  // `fontCache`: where the system's answer about the game's face is kept.
  explicit Game(const std::filesystem::path& dataDir = {}, const std::filesystem::path& fontCache = {})
      : data(dataDir.empty() ? dir.path : dataDir),
        d(p, std::make_unique<TextRenderer>(Display::kFontFamily, fontCache)) {
    LoadSprites(sp, d);
    auto r = std::make_unique<ScriptedRandom>(std::deque<double>{});
    rnd = r.get();
    f.UseRandom(std::move(r));
    d.Attach(f);
    // Whenever the program waits, inside a walk's pauses too, the screen
    // shows what was drawn.
    p.onWait = [this] {
      if (!d.TooltipShown() && !ShowsBackImage()) ++staleWaits;
    };
  }
  // Waits that began with an older frame on the screen.
  int staleWaits = 0;
  // The presented frame is the back image, except where an overlay (a
  // notice) lies over it.
  bool ShowsBackImage() const {
    const Image& back = d.BackImage();
    if (p.frame == back) return true;
    const std::vector<Rect> over = d.OverlayAreas();
    if (over.empty() || p.frame.w != back.w || p.frame.h != back.h) return false;
    for (int y = 0; y < back.h; ++y)
      for (int x = 0; x < back.w; ++x)
        if (p.frame.At(x, y) != back.At(x, y) &&
            std::none_of(over.begin(), over.end(), [&](const Rect& r) { return r.w && Intersection(r, Rect{x, y, 1, 1}).w; }))
          return false;
    return true;
  }
  // Start-up, which ends on the player panel. The window lends its pixels,
  // as the real one does, so the back image lives in them.
  void Start() {
    f.Form_Load();
    p.lendCanvas = true;
    d.ShowWindow();
    EXPECT_TRUE(d.OnCanvas());
    f.Form_Activate();
    f.FirstFrameShown();
  }
  // The pointer on row r of the panel, as a click would put it.
  static std::pair<int, int> RowPoint(int r) { return {300, 30 * r + 85}; }
  void ClickRow(int r, std::int16_t button = kLeftButton) {
    auto [x, y] = RowPoint(r);
    p.Click(x, y, button);
  }
  // Picks the player of row r and lets the first new balls appear.
  void PickPlayer(int r) {
    ClickRow(r);
    Advance(250);
  }
  // Lets time pass; then, at rest, the screen shows what was drawn.
  void Advance(double ms) {
    d.RunUntil(d.Now() + ms);
    EXPECT_TRUE(d.Ended() || d.TooltipShown() || ShowsBackImage())
        << "the presented frame is not the back image";
    EXPECT_EQ(staleWaits, 0) << "the program waited with an older frame on screen";
  }

  // The next free-cell searches hit these cells on their first try.
  void ScriptCells(std::initializer_list<std::pair<int, int>> cells) {
    for (auto [x, y] : cells) {
      rnd->Push(ScriptedRandom::For(x, 9));
      rnd->Push(ScriptedRandom::For(y, 9));
    }
  }

  void ClickCell(int x, int y, std::int16_t button = kLeftButton) {
    p.Click(CellLeft(x) + 18, CellTop(y) + 18, button);
  }

  // Lays out a board from nine strings of digits and dots (row 1 first) and
  // draws it, after the first game's new balls have appeared.
  void SetBoard(const std::array<const char*, 9>& rows) {
    f.game.Pole = BoardOf(rows);
    f.PaintPole();
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x)
        if (f.game.Pole(x, y)) f.PaintShar(x, y, f.game.Pole(x, y), 0);
  }

  // What cell (x, y) must look like with frame Poza of colour Cvet over its
  // tile (Cvet 0: the bare tile).
  Image ExpectedCell(int x, int y, int Cvet, int Poza) const {
    Image cell(kCell, kCell);
    CopyRect(cell, 0, 0, kCell, kCell, sp.pbPole, kCell * (x - 1), kCell * (y - 1));
    if (Cvet) PaintTransparentPicture(cell, 0, 0, kCell, kCell, sp.pbShar[Cvet], 0, kCell * Poza, kKeyColor, 0);
    return cell;
  }
  // Cell (x, y) as the player sees it: in the frame last put on screen.
  Image ShownCell(int x, int y) const {
    Image cell(kCell, kCell);
    CopyRect(cell, 0, 0, kCell, kCell, p.frame, CellLeft(x), CellTop(y));
    return cell;
  }
  // Every cell of the board shows exactly the ball that Pole holds, at rest.
  ::testing::AssertionResult BoardMatchesPole() const {
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x)
        if (!(ShownCell(x, y) == ExpectedCell(x, y, f.game.Pole(x, y), 0)))
          return ::testing::AssertionFailure() << "cell (" << x << ", " << y << ") holding " << f.game.Pole(x, y)
                                               << " is not drawn as such";
    return ::testing::AssertionSuccess();
  }
  int BallCount() const { return 81 - f.game.Pole.EmptyCount(); }
};

// The w x h rectangle at (x, y) of a picture, as a picture of its own.
inline Image Crop(Picture src, int x, int y, int w, int h) {
  Image out(w, h);
  CopyRect(out, 0, 0, w, h, src, x, y);
  return out;
}

// The roster the window holds, in the bytes of its file.
inline std::string RosterOf(const Game& g) { return FormatRoster(g.f.roster.Players, g.f.roster.PlayerCount); }

inline std::string FirstDifference(const Image& a, const Image& b) {
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x)
      if (a.At(x, y) != b.At(x, y)) return std::to_string(x) + "," + std::to_string(y);
  return "none";
}

// The top of the window as the player must see slot i holding `name` and
// `number`: the background, then each text's grey shadow (one point larger,
// 3 pixels left and down) and its black face, every glyph whole. The face is
// 20 points, or the largest quarter-point size at which the text ends before
// the slot's bevel: x 143 for slot 1, 623 for slot 2. The texts start at x
// 20 (slot 1) or 502 (slot 2), the name's face at y 48, the number's at 74.
inline Image ExpectedSlotArea(const Game& g, int i, const std::string& name, const std::string& number) {
  Image want = g.p.frame;
  const int x = i == 1 ? 20 : 502, right = i == 1 ? 143 : 623;
  const int nameY = 48, numberY = 74;
  CopyRect(want, x - 10, 30, right - x + 10, 100, g.sp.pbForm, x - 10, 30);
  TextRenderer text("PetersburgCTT");
  const bool bold = g.d.FontBold;
  const std::pair<const std::string*, int> lines[] = {{&name, nameY}, {&number, numberY}};
  for (const auto& [t, y] : lines) {
    double face = 20;
    while (std::max(x - 3 + text.TextWidth(*t, face + 1, bold), x + text.TextWidth(*t, face, bold)) > right)
      face -= 0.25;
    text.Draw(want, x - 3, y + 3, *t, face + 1, bold, RGB(100, 100, 100));
    text.Draw(want, x, y, *t, face, bold, 0);
  }
  return want;
}

// Every file of a data directory with its bytes.
using Files = std::map<std::string, std::string>;
inline Files FilesIn(const DataDir& dir) {
  Files files;
  for (const auto& e : std::filesystem::directory_iterator(dir.path)) {
    const std::string name = e.path().filename().string();
    files[name] = dir.Read(name);
  }
  return files;
}

// A game started over `roster`, on the panel.
inline void StartWith(Game& g, const std::string& roster) {
  g.dir.Write(std::string(kRosterFileName), roster);
  g.Start();
  g.Advance(0);
}

// The board square of the frame as the player must see the panel with
// `rows` (name, best score) and row `marked` in red (0: none), drawn here
// straight from the face files: the panel picture, then for each row a bold
// shadow a point larger (grey, or dark red when marked) 5 pixels left of and
// 2 below a regular 20-point face (black, or red), names at x 216, scores (a
// blank, the digits, a blank) at 361, the face's top at y = 30 r + 71.
inline Image ExpectedPanel(const Game& g, const std::vector<std::pair<std::string, int>>& rows, int marked = 0) {
  Image want(324, 324);
  CopyRect(want, 0, 0, 324, 324, g.sp.pbMenu, 0, 0);
  TextRenderer text("PetersburgCTT");
  for (int r = 1; r <= static_cast<int>(rows.size()); ++r) {
    const bool red = r == marked;
    const int top = 30 * r;
    for (const auto& [x, s] : {std::pair{216 - 161, rows[r - 1].first},
                               std::pair{361 - 161, " " + std::to_string(rows[r - 1].second) + " "}}) {
      text.Draw(want, x - 5, top + 2, s, 21, true, red ? RGB(150, 50, 50) : RGB(100, 100, 100));
      text.Draw(want, x, top, s, 20, false, red ? RGB(255, 0, 0) : RGB(0, 0, 0));
    }
  }
  return want;
}

// The same for the rows of a roster file's bytes, none marked.
inline Image ExpectedPanel(const Game& g, const std::string& roster) {
  std::vector<std::pair<std::string, int>> rows;
  if (const auto parsed = ParseRoster(roster))
    for (int r = 1; r <= parsed->PlayerCount; ++r) rows.emplace_back(parsed->Players[r].Name, parsed->Players[r].BestScore);
  return ExpectedPanel(g, rows);
}

// A picture of assets/, decoded here with SDL_image rather than through the
// game's own built-in pictures: what the game draws is held to the files.
// A PNG file as an image; empty when it cannot be read.
inline Image LoadPng(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return Image();
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(raw);
  Image img(s->w, s->h);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const auto* px = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + 4 * x;
      img.At(x, y) = MakePixel(px[0], px[1], px[2]);
    }
  SDL_FreeSurface(s);
  return img;
}

inline Image AssetPng(const std::string& name) {
  const Image img = LoadPng(std::string(GLOMB_ASSETS_DIR) + "/" + name + ".png");
  EXPECT_GT(img.w, 0) << name;
  return img;
}

// The game on the board ends: the board one cell short of full, no two
// balls of a colour in a row, and the next ball filling it. The game-over
// pause then shows `score`.
inline void FillTheBoard(Game& g, std::int16_t score) {
  g.SetBoard({"5672345..", "7234567.3", "345672345", "567234567", "723456723", "345672345", "567234567",
              "723456723", "345672345"});
  g.f.game.Score = score;
  g.f.game.Next3 = {0, 1, 1, 1};
  g.f.Add3Shara();
}

}  // namespace glomb::testing
