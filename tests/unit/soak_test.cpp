// SPDX-License-Identifier: GPL-3.0-or-later
// Random play as a careless person plays, over many games and restarts of
// the program in one directory, checking after every event what must always
// hold: the screen shows what was drawn, the board holds only balls that
// exist and shows them, scores never fall, saved games are whole and only a
// player's, the roster stays sorted, and nothing outside the directory moves.
//
// GLOMB_SOAK_SEED picks another seed (the seed is printed on failure, so a
// failure replays); GLOMB_SOAK_GAMES sets how many games to play (the test
// suite plays a few; the `soak` build target plays 200).
#include <cstdlib>
#include <map>
#include <random>

#include "core/roster_format.h"
#include "core/savegame_format.h"
#include "tests/unit/harness.h"

namespace glomb::testing {
namespace {

std::uint64_t EnvNumber(const char* name, std::uint64_t fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtoull(v, nullptr, 10) : fallback;
}

// Every file in `dir` with its bytes (a directory as "<dir>").
std::map<std::string, std::string> Listing(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.is_directory()) {
      files[e.path().filename().string()] = "<dir>";
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

class Soak {
 public:
  Soak(std::uint64_t seed, const std::filesystem::path& data) : rng_(seed), data_(data) {}

  // Plays until `games` games have ended; returns false at the first broken
  // rule, with `failure` saying which and after what.
  bool Play(int games) {
    StartProgram();
    while (gamesEnded < games) {
      if (++events > 400000) return Fail("no progress: too many events");
      if (!Step()) return false;
    }
    return true;
  }

  int gamesEnded = 0, gamesStarted = 0, gameOvers = 0, events = 0, restarts = 0;
  std::string failure;

 private:
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void StartProgram() {
    g_ = std::make_unique<Game>(data_);
    g_->p.onWait = nullptr;  // checked after every event instead, as a whole
    // The board as the program ends: what its last save must hold.
    g_->p.onEnd = [this] {
      endBoard_ = g_->f.game.Pole;
      endScore_ = g_->f.game.Score;
    };
    g_->Start();
    g_->d.RunUntil(g_->d.Now());
    ++restarts;
  }

  bool Fail(const std::string& what) {
    failure = what + " (event " + std::to_string(events) + ", " + lastAction_ + ")";
    return false;
  }

  // One careless action, then time passes; then every rule is checked.
  bool Step() {
    Game& g = *g_;
    const auto before = Listing(data_);
    const std::int16_t playerBefore = g.f.roster.CurPlayer;
    const bool boardBefore = !g.d.hotspot(HotspotId::imMenu).Visible;
    const std::string boardPlayer = boardBefore ? g.f.roster.Players[g.f.roster.CurPlayer].Name : "";
    const bool overBefore = g.d.timer(TimerId::tGameOver).Enabled();
    // Mostly the player waits for a move to end; now and then not.
    const bool moved = Act(g);
    g.d.RunUntil(g.d.Now() + (moved && Pick(5) ? 700 : Pick(4) * Pick(4) * 25));
    if (!g.d.Ended() && !boardBefore && !g.d.hotspot(HotspotId::imMenu).Visible) ++gamesStarted;
    if (boardBefore && (g.d.Ended() || g.d.hotspot(HotspotId::imMenu).Visible)) ++gamesEnded;
    if (!overBefore && !g.d.Ended() && g.d.timer(TimerId::tGameOver).Enabled()) ++gameOvers;
    // A close request may wait for a walk or new balls, never longer.
    if (quitAsked_ && !g.d.Ended()) g.d.RunUntil(g.d.Now() + 3000);
    if (quitAsked_ && !g.d.Ended()) return Fail("a close request was lost");
    quitAsked_ = false;
    if (!CheckFiles(before, playerBefore)) return false;
    if (g.d.Ended() && !boardPlayer.empty() && !CheckLastSave(boardPlayer)) return false;
    if (g.d.Ended()) {
      g_.reset();
      StartProgram();
      lastScore_ = 0;
      return true;
    }
    return CheckWindow();
  }

  // True when the action was a move.
  bool Act(Game& g) {
    const int what = Pick(1000);
    auto clickCell = [&](int x, int y, std::int16_t b = kLeftButton) { g.p.Click(CellLeft(x) + 18, CellTop(y) + 18, b); };
    if (what < 720) {
      // A move: a ball, then an empty cell, as someone who plays does.
      lastAction_ = "move";
      std::vector<std::pair<int, int>> balls, empty;
      for (int y = 1; y <= 9; ++y)
        for (int x = 1; x <= 9; ++x) (g.f.game.Pole(x, y) ? balls : empty).emplace_back(x, y);
      if (!balls.empty()) {
        auto [bx, by] = balls[Pick(static_cast<int>(balls.size()))];
        clickCell(bx, by);
      }
      if (!empty.empty()) {
        auto [ex, ey] = empty[Pick(static_cast<int>(empty.size()))];
        clickCell(ex, ey);
      }
      // Now and then something else comes while the ball is on its way.
      if (Pick(25) == 0) {
        const std::pair<int, int> spots[] = {{260, 435}, {320, 435}, {385, 430}, {300, 200}, {455, 235}};
        if (Pick(6) == 0) {
          lastAction_ = "move, then a close request";
          g.p.Quit();
          quitAsked_ = true;
        } else {
          auto [x, y] = spots[Pick(5)];
          lastAction_ = "move, then a click at " + std::to_string(x) + "," + std::to_string(y);
          g.p.Click(x, y);
        }
      }
      return true;
    } else if (what < 770) {
      lastAction_ = "click anywhere";
      const std::int16_t buttons[] = {kLeftButton, kRightButton, kMiddleButton};
      g.p.Click(Pick(640), Pick(480), buttons[Pick(3)]);
    } else if (what < 840) {
      lastAction_ = "pointer over a hotspot";
      const Hotspot& h = g.d.hotspot(static_cast<HotspotId>(Pick(kHotspotCount)));
      g.p.Move(h.Left + Pick(h.Width), h.Top + Pick(h.Height), static_cast<std::int16_t>(Pick(2)));
    } else if (what < 890) {
      lastAction_ = "a row of the panel";
      const std::int16_t buttons[] = {kLeftButton, kLeftButton, kRightButton};
      g.ClickRow(1 + Pick(9), buttons[Pick(3)]);
    } else if (what < 940) {
      lastAction_ = "keys";
      const std::int16_t codes[] = {'A', 'N', 'Z', 'Q', '0', '7', 32, 8, 13, 27, 112, 96, 65, 'E'};
      for (int n = 1 + Pick(4); n > 0; --n) {
        const std::int16_t code = codes[Pick(14)], mods = static_cast<std::int16_t>(Pick(3) ? 0 : 1 << Pick(3));
        // Ctrl+Z takes a move back, points and all.
        if (code == 'Z' && mods == kCtrlMask) undoAsked_ = true;
        g.p.Key(code, mods);
      }
    } else if (what < 955) {
      lastAction_ = "New key";
      g.p.Click(180, 235);
    } else if (what < 965) {
      lastAction_ = "Delete key";
      g.p.Click(455, 235);
    } else if (what < 969) {
      lastAction_ = "New Game";
      g.p.Click(260, 435);
    } else if (what < 975) {
      lastAction_ = "Menu";
      g.p.Click(320, 435);
    } else if (what < 980) {
      // Half the time straight onto the door, half after its animation.
      lastAction_ = "the exit key";
      if (Pick(2)) {
        g.p.Move(385, 430);
        g.d.RunUntil(g.d.Now() + 400);
      }
      g.p.Click(385, 430);
    } else if (what < 983) {
      lastAction_ = "close request";
      g.p.Quit();
      quitAsked_ = true;
    } else {
      lastAction_ = "waiting";
      g.d.RunUntil(g.d.Now() + Pick(3000));
    }
    return false;
  }

  // Files: nothing but the roster and players' files, no saved game written
  // without a player, every saved game the board as it stood.
  bool CheckFiles(const std::map<std::string, std::string>& before, std::int16_t playerBefore) {
    const auto after = Listing(data_);
    for (const auto& [name, bytes] : after) {
      if (name != kRosterFileName && !IsPlainFileName(name)) return Fail("a stray file " + name);
      const auto old = before.find(name);
      if (old != before.end() && old->second == bytes) continue;
      if (name == kRosterFileName) continue;
      const auto saved = ParseSavedGame(bytes);
      if (!saved) return Fail("a damaged saved game " + name);
      if (!saved->HasGame) continue;
      if (playerBefore == 0) return Fail("a game saved while no player was picked: " + name);
      const Board& board = g_->d.Ended() ? endBoard_ : g_->f.game.Pole;
      const std::int16_t score = g_->d.Ended() ? endScore_ : g_->f.game.Score;
      if (!(saved->Pole == board) || saved->Score != score)
        return Fail("the saved game of " + name + " is not the board");
    }
    for (const auto& [name, bytes] : before)
      if (!after.count(name)) return Fail("a file went missing: " + name);
    return true;
  }

  // A program that ended with a game on the board saved it: the player's
  // file holds the board as it stood, or "no game" after a full board.
  bool CheckLastSave(const std::string& player) {
    const auto files = Listing(data_);
    const auto it = files.find(player);
    const auto saved = it == files.end() ? std::nullopt : ParseSavedGame(it->second);
    if (!saved) return Fail("no saved game for " + player + " at the end");
    if (saved->HasGame ? !(saved->Pole == endBoard_) : endBoard_.EmptyCount() != 0)
      return Fail("the game of " + player + " was not saved as it stood at the end");
    // Its score counts towards the player's best, in the roster on disk.
    const auto roster = ParseRoster(files.at(std::string(kRosterFileName)));
    if (!roster) return Fail("an unreadable roster at the end");
    for (int i = 1; i <= roster->PlayerCount; ++i)
      if (roster->Players[i].Name == player && roster->Players[i].BestScore < endScore_)
        return Fail("the score of " + player + "'s last game is not in the roster");
    return true;
  }

  bool CheckWindow() {
    Game& g = *g_;
    if (!g.d.TooltipShown() && !g.ShowsBackImage()) return Fail("the screen is not what was drawn (first at " + FirstDifference(g.p.frame, g.d.BackImage()) + ")");
    for (int y = 1; y <= 9; ++y)
      for (int x = 1; x <= 9; ++x)
        if (g.f.game.Pole(x, y) < 0 || g.f.game.Pole(x, y) > 7) return Fail("a cell holds no colour");
    const bool onBoard = !g.d.hotspot(HotspotId::imMenu).Visible;
    if (g.f.game.Score < 0) return Fail("a negative score");
    if (onBoard) {
      if (g.f.roster.CurPlayer < 1 || g.f.roster.CurPlayer > g.f.roster.PlayerCount) return Fail("a game without its player");
      if (g.f.game.Score < lastScore_ && g.f.game.Score != 0 && !undoAsked_) return Fail("the score fell");
      undoAsked_ = false;
      lastScore_ = g.f.game.Score;
      const bool still = !g.f.turn.Walking && !g.d.timer(TimerId::tAni).Enabled() &&
                         !g.d.timer(TimerId::tGameOver).Enabled() && !g.d.timer(TimerId::tSelAni).Enabled() &&
                         !g.d.timer(TimerId::tRefused).Enabled();  // a refused cell flashes over the board
      // The keyboard's frame and the key card lie over the board for the
      // eyes only; the screen's other checks hold them to the back image.
      if (still && g.d.OverlayAreas().empty() && !g.BoardMatchesPole()) return Fail(std::string("the board is not drawn as it is: ") + g.BoardMatchesPole().message());
    } else {
      lastScore_ = 0;
    }
    if (g.f.roster.PlayerCount < 1 || g.f.roster.PlayerCount > kMaxPlayers) return Fail("a roster of " + std::to_string(g.f.roster.PlayerCount));
    for (int i = 1; i <= g.f.roster.PlayerCount; ++i) {
      if (!IsPlainFileName(g.f.roster.Players[i].Name)) return Fail("a name that is no file name");
      if (i > 1 && g.f.roster.Players[i].BestScore > g.f.roster.Players[i - 1].BestScore) return Fail("the roster is out of order");
    }
    return true;
  }

  std::mt19937_64 rng_;
  std::filesystem::path data_;
  std::unique_ptr<Game> g_;
  std::int16_t lastScore_ = 0;
  bool undoAsked_ = false;  // keys since the last check may have taken a move back
  std::string lastAction_;
  Board endBoard_;
  bool quitAsked_ = false;
  std::int16_t endScore_ = 0;
};

TEST(Soak, CarelessPlayKeepsEveryRule) {
  const std::uint64_t seed = EnvNumber("GLOMB_SOAK_SEED", 7);
  const int games = static_cast<int>(EnvNumber("GLOMB_SOAK_GAMES", 8));
  DataDir root;
  const std::filesystem::path data = root / "game";
  std::filesystem::create_directory(data);
  root.Write("neighbour", "left alone\n");
  const auto outside = Listing(root.path);

  Soak soak(seed, data);
  const bool ok = soak.Play(games);
  EXPECT_TRUE(ok) << soak.failure << "; replay with GLOMB_SOAK_SEED=" << seed;
  EXPECT_EQ(Listing(root.path), outside) << "something outside the game's directory changed";
  std::printf("soak: seed %llu, %d games ended (%d on a full board), %d events, %d program starts\n",
              static_cast<unsigned long long>(seed), soak.gamesEnded, soak.gameOvers, soak.events, soak.restarts);
}

}  // namespace
}  // namespace glomb::testing
