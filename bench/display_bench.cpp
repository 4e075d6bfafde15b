// SPDX-License-Identifier: GPL-3.0-or-later
// In-process figures of the game in its real window, measured under an X
// server (bench/run.sh starts Xvfb): one present of a 36 x 36 change and of
// the whole window (and of the whole window drawn twice as large), a
// Delay(300) as a walking ball makes between steps, a ball's walk across
// the whole board, loading a saved game whose board is full, and a notice
// of 200,000 characters.
//
// The game window is the real one (Form over the SDL platform), started as
// the program starts it; clicks are handed to SDL as mouse events, so they
// take the same way through the display services as a player's. Drawing goes
// through the display services too (PaintPicture, then Refresh), so what is
// timed is what the game pays for a present.
//
// Each benchmark also leaves its figure beside its budget in the table
// printed at the end (bench/table.h).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/table.h"
#include "window/form.h"
#include "core/roster_format.h"
#include "core/savegame_format.h"
#include "display/display.h"
#include "platform/platform_sdl.h"

namespace glomb::bench {
namespace {

namespace fs = std::filesystem;

double Clock(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}
double WallMs() { return Clock(CLOCK_MONOTONIC); }
// Every thread of the process: the audio device's as well as the game's.
double ProcessCpuMs() { return Clock(CLOCK_PROCESS_CPUTIME_ID); }
double ThreadCpuMs() { return Clock(CLOCK_THREAD_CPUTIME_ID); }

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The table's rows by figure. Google Benchmark may run a benchmark more than
// once while it settles on an iteration count; the last run is the one it
// reports, and its row replaces the earlier ones.
std::vector<Row>& Rows() {
  static std::vector<Row> rows;
  return rows;
}
void SetRow(const Row& row) {
  for (Row& r : Rows())
    if (r.figure == row.figure) {
      r = row;
      return;
    }
  Rows().push_back(row);
}

// A figure that could not be measured stays in the table, failed.
void NotMeasured(benchmark::State& state, const std::string& figure, const std::string& budget,
                 const std::string& why) {
  state.SkipWithError(why.c_str());
  SetRow({figure, "not measured: " + why, "-", "-", budget, false});
}

// The game in its real window, started as main() starts it, with its files
// in a directory of its own.
struct GameWindow {
  fs::path dir;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Display> display;
  Sprites sprites;
  std::unique_ptr<Form> form;  // declared last, so it goes first
  int asked;

  explicit GameWindow(int scale) : asked(scale) {
    std::string tmpl = (fs::temp_directory_path() / "glomb-bench-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make a temporary directory");
    dir = tmpl;
    platform = MakeSdlPlatform(scale);
    // The pointer off the window: no tooltip, no key lit under it.
    SDL_WarpMouseGlobal(0, 0);
    display = std::make_unique<Display>(*platform);
    LoadSprites(sprites, *display);
    form = std::make_unique<Form>(*display, sprites, dir);
    Display& d = *display;
    d.Attach(*form);
    form->Form_Load();
    platform->ShowWindow("Glomb", d.Width, d.Height, d.Icon, d.MouseIcon, d.MouseIconMask);
    form->Form_Activate();
    d.hDC();  // the first frame goes whole
    d.Refresh();
    // Let the window map and its first exposures pass.
    d.RunUntil(d.Now() + 200);
  }
  ~GameWindow() {
    form.reset();
    display.reset();
    platform.reset();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  Display& d() { return *display; }
  Form& f() { return *form; }

  // A left click at a window pixel, as SDL reports a player's (scale 1).
  void Click(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.timestamp = SDL_GetTicks();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
    e.type = SDL_MOUSEBUTTONUP;
    e.button.state = SDL_RELEASED;
    SDL_PushEvent(&e);
  }
  void ClickCell(int x, int y) { Click(CellLeft(x) + kCell / 2, CellTop(y) + kCell / 2); }

  // Tarvel's saved game, as the Menu key would have left it.
  void WriteTarvel(const Board& board) {
    std::ofstream(dir / std::string(kDefaultPlayerName), std::ios::binary | std::ios::trunc)
        << FormatSavedGame(board, {0, 1, 2, 3}, 0);
  }
  // Back to the player panel over the marble, as the Menu key leaves it
  // (untimed): the window as it was after start-up, whatever was drawn since.
  void ShowPanel() {
    d().PaintPicture(sprites.pbForm, 0, 0);
    f().PaintList();
    f().PaintKolonna(1, 0);
    f().PaintKolonna(2, 1);
    d().Refresh();
  }
};

std::unique_ptr<GameWindow>& WindowSlot() {
  static std::unique_ptr<GameWindow> w;
  return w;
}

// The window at scale k, replacing one at another scale.
GameWindow& TheWindow(int k = 1) {
  auto& w = WindowSlot();
  if (!w || w->asked != k) {
    w.reset();
    w = std::make_unique<GameWindow>(k);
  }
  return *w;
}

// Two pictures of the whole window that differ in every pixel, so that each
// present really shows something new.
const Image& Pattern(int which) {
  static const std::pair<Image, Image> both = [] {
    Image a(Display::kWidth, Display::kHeight), b(Display::kWidth, Display::kHeight);
    for (int y = 0; y < a.h; ++y)
      for (int x = 0; x < a.w; ++x) {
        a.At(x, y) = MakePixel(x * 255 / a.w, y * 255 / a.h, 90);
        b.At(x, y) = MakePixel(255 - x * 255 / a.w, 200, y * 255 / a.h) ^ 0x010101;
      }
    return std::make_pair(std::move(a), std::move(b));
  }();
  return which % 2 ? both.second : both.first;
}

// state.range(0): the side of the square changed, 0 for the whole window.
// state.range(1): the scale the window is drawn at.
void BM_Present(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0)), k = static_cast<int>(state.range(1));
  const double budget = side > 0 ? 0.05 : 0.5 * k * k;
  const std::string what = side > 0 ? "a " + std::to_string(side) + " x " + std::to_string(side) + " change"
                                    : "the whole window";
  GameWindow& w = TheWindow(k);
  // Where SDL has no window surface of its own (Wayland), its texture
  // stands behind it: a path of its own, shown beside the budgets but held
  // to none (the compositor and its renderer are most of it).
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const bool own = driver == "x11";
  const std::string figure = "one present of " + what + (k > 1 ? " at scale " + std::to_string(k) : "") +
                             (own ? "" : " on " + driver + " (SDL's texture)") + " (median)";
  const std::string limit = own ? "<= " + Fixed(budget, 2) + " ms" : "none";
  if (SdlWindowScale(*w.platform) != k) {
    NotMeasured(state, figure, limit, "the screen is too small for this scale (GLOMB_XVFB_SCREEN=1600x1200)");
    return;
  }
  Display& d = w.d();
  // A cell in the middle of the board: what a pulsing or walking ball changes.
  const int x = CellLeft(5), y = CellTop(5);
  std::vector<double> times;
  int i = 0;
  for (auto _ : state) {
    const Image& pic = Pattern(i++);
    if (side > 0)
      d.PaintPicture(pic, x, y, side, side, x, y);
    else
      d.PaintPicture(pic, 0, 0);
    const double t0 = WallMs();
    d.Refresh();
    const double ms = WallMs() - t0;
    state.SetIterationTime(ms / 1000);
    times.push_back(ms);
  }
  const double median = Median(times);
  state.counters["present_ms"] = median;
  Row row{figure, Fixed(median, 3) + " ms", "-", "-", limit, median <= budget};
  row.info = !own;
  SetRow(row);
}
BENCHMARK(BM_Present)->Args({36, 1})->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Present)->Args({0, 1})->UseManualTime()->Unit(benchmark::kMillisecond);

// The pause a walking ball makes before each step, on the player panel with
// nothing else to do.
void BM_Delay300(benchmark::State& state) {
  GameWindow& w = TheWindow();
  Display& d = w.d();
  w.ShowPanel();
  d.RunUntil(d.Now() + 100);
  std::vector<double> wall, cpu;
  for (auto _ : state) {
    const double t0 = WallMs(), c0 = ProcessCpuMs();
    d.Delay(300);
    const double c = ProcessCpuMs() - c0, ms = WallMs() - t0;
    state.SetIterationTime(ms / 1000);
    wall.push_back(ms);
    cpu.push_back(c);
  }
  const double lo = *std::min_element(wall.begin(), wall.end()), hi = *std::max_element(wall.begin(), wall.end());
  const double cpuMedian = Median(cpu), cpuMax = *std::max_element(cpu.begin(), cpu.end());
  state.counters["wall_min_ms"] = lo;
  state.counters["wall_max_ms"] = hi;
  state.counters["cpu_ms"] = cpuMedian;
  state.counters["cpu_max_ms"] = cpuMax;
  const std::string n = std::to_string(wall.size());
  SetRow({"Delay(300) wall time (" + n + " pauses: shortest .. longest)",
          Fixed(lo, 2) + " .. " + Fixed(hi, 2) + " ms", "-", "-", "27 .. 33 ms", lo >= 27 && hi <= 33});
  SetRow({"Delay(300) CPU time, all threads (median of " + n + ")",
          Fixed(cpuMedian, 3) + " ms (longest " + Fixed(cpuMax, 3) + ")", "-", "-", "<= 0.5 ms", cpuMedian <= 0.5});
}
BENCHMARK(BM_Delay300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// A full board whose colours never make a run: each step along a row,
// column or diagonal changes the colour.
Board FullBoard() {
  Board b;
  for (int y = 1; y <= 9; ++y)
    for (int x = 1; x <= 9; ++x) b(x, y) = static_cast<std::int16_t>(1 + (x + 2 * y) % 7);
  return b;
}

// A click on Tarvel's row of the panel: his saved game is read and drawn,
// the board first and then each ball, each put on screen as it comes.
void BM_LoadFullBoard(benchmark::State& state) {
  GameWindow& w = TheWindow();
  Display& d = w.d();
  Form& f = w.f();
  w.WriteTarvel(FullBoard());
  const std::string figure = "loading a saved game with a full board, 81 balls (median of " +
                             std::to_string(state.max_iterations) + ")";
  std::vector<double> times;
  for (auto _ : state) {
    w.ShowPanel();
    const double t0 = WallMs();
    w.Click(300, 30 * 1 + 85);
    d.DoEvents();
    const double ms = WallMs() - t0;
    state.SetIterationTime(ms / 1000);
    times.push_back(ms);
    if (f.roster.CurPlayer != 1 || f.game.Pole != FullBoard()) {
      NotMeasured(state, figure, "<= 20 ms", "the click on the first row did not load the full board");
      return;
    }
  }
  const double median = Median(times);
  state.counters["load_ms"] = median;
  SetRow({figure, Fixed(median, 2) + " ms", "-", "-", "<= 20 ms", median <= 20});
}
BENCHMARK(BM_LoadFullBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);

// A ball picked in one corner and sent to the opposite one over an empty
// board: 16 steps, each a Delay(300) and the ball drawn one cell further.
// The ball has pulsed and beeped once before the second click, as when a
// person plays, so the audio device is open during the walk.
void BM_Walk(benchmark::State& state) {
  GameWindow& w = TheWindow();
  Display& d = w.d();
  Form& f = w.f();
  Board start;
  start(1, 1) = 3;
  w.WriteTarvel(start);
  const std::string figure = "a walk across the board, 16 steps: CPU, all threads (median of " +
                             std::to_string(state.max_iterations) + ")";
  std::vector<double> cpu, mainCpu, wall;
  for (auto _ : state) {
    w.ShowPanel();
    w.Click(300, 30 * 1 + 85);
    d.DoEvents();
    w.ClickCell(1, 1);
    d.DoEvents();
    d.RunUntil(d.Now() + 350);  // one pulse and its beep
    if (f.ui.SelX != 1 || f.ui.SelY != 1) {
      NotMeasured(state, figure, "<= 5 ms", "the ball in the corner was not selected");
      return;
    }
    const double t0 = WallMs(), c0 = ProcessCpuMs(), m0 = ThreadCpuMs();
    w.ClickCell(9, 9);
    d.DoEvents();
    const double ms = WallMs() - t0, c = ProcessCpuMs() - c0, m = ThreadCpuMs() - m0;
    state.SetIterationTime(ms / 1000);
    wall.push_back(ms);
    cpu.push_back(c);
    mainCpu.push_back(m);
    // Only the walk can have put a ball there: new balls come after it, on free cells.
    if (f.game.Pole(9, 9) != 3) {
      NotMeasured(state, figure, "<= 5 ms", "the ball did not walk to the far corner");
      return;
    }
    d.RunUntil(d.Now() + 400);  // the three new balls appear
  }
  const double c = Median(cpu), m = Median(mainCpu), ms = Median(wall);
  state.counters["cpu_ms"] = c;
  state.counters["main_thread_cpu_ms"] = m;
  state.counters["wall_ms"] = ms;
  SetRow({figure, Fixed(c, 2) + " ms (main thread " + Fixed(m, 2) + ", wall " + Fixed(ms, 0) + ")", "-", "-", "<= 5 ms",
          c <= 5});
}
BENCHMARK(BM_Walk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// A notice whose text is 200,000 characters, as a translation could make
// it: laid out, drawn on its tablet and put on screen. Once a text of
// words, once a single word; the slower of the two is held to the budget,
// so that no text keeps the game (or a SIGTERM's save) waiting.
void BM_LongNotice(benchmark::State& state) {
  GameWindow& w = TheWindow();
  Display& d = w.d();
  Form& f = w.f();
  std::string words, word;
  while (words.size() < 200000) words += "Überlänge Wörter ";
  for (int i = 0; i < 200000; ++i) word += i % 2 ? "W" : "g";
  // The longest time, which is the first, whose text the face had never
  // drawn: a player meets a notice once.
  const std::string figure = "a notice of 200,000 characters shown, words or one word (longest of " +
                             std::to_string(state.max_iterations) + " each)";
  // What the game says on standard error is not wanted among the figures.
  std::fflush(stderr);
  const int savedErr = dup(2), devNull = open("/dev/null", O_WRONLY);
  dup2(devNull, 2);
  std::vector<double> wordsMs, wordMs;
  for (auto _ : state) {
    double total = 0;
    for (const std::string* text : {&words, &word}) {
      const double t0 = WallMs();
      f.Notify(*text);
      d.Refresh();
      const double ms = WallMs() - t0;
      total += ms;
      (text == &words ? wordsMs : wordMs).push_back(ms);
      d.HideOverlay(OverlayId::Notice);
      d.Refresh();
    }
    state.SetIterationTime(total / 1000);
  }
  std::fflush(stderr);
  dup2(savedErr, 2);
  close(savedErr);
  close(devNull);
  const double wordsLongest = *std::max_element(wordsMs.begin(), wordsMs.end()),
               wordLongest = *std::max_element(wordMs.begin(), wordMs.end());
  state.counters["words_ms"] = wordsLongest;
  state.counters["word_ms"] = wordLongest;
  SetRow({figure, Fixed(wordsLongest, 2) + " ms words, " + Fixed(wordLongest, 2) + " ms one word", "-", "-",
          "<= 100 ms", std::max(wordsLongest, wordLongest) <= 100});
}
BENCHMARK(BM_LongNotice)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// Last, so that the window is opened anew only once.
BENCHMARK(BM_Present)->Args({0, 2})->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glomb::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  glomb::bench::WindowSlot().reset();
  std::printf("\n");
  glomb::bench::PrintTable(glomb::bench::Rows());
  glomb::bench::AppendRows(glomb::bench::Rows());
  return 0;
}
