// SPDX-License-Identifier: GPL-3.0-or-later
// Whole-process figures of the real game, beside a bare SDL2 program (the
// floor, bench/floor.cpp) started the same way: the time from exec to the
// first complete frame on screen, the peak resident memory after start-up,
// the processor time and wake-ups while the player panel waits, and the
// processor time while a selected ball pulses and beeps.
//
// An X client of its own, run inside an X server (bench/run.sh starts Xvfb):
// it watches the root window for the new window's MapNotify and then reads a
// few pixels of the window (its four corners, and for the game a line
// through the first roster row's name) until they show what the program
// shows once it has settled. No xdotool: one search costs more than the
// start-up it would time.
//
//   glomb_startup_bench --game PATH --floor PATH [--runs N] [--seconds S] [--check]
//
// --check instead checks the measurer itself: a floor that sleeps 50 ms
// before its present must measure about 50 ms slower, and the game's panel
// without roster text must not pass for its first complete frame.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/table.h"
#include "core/rules.h"
#include "core/roster_format.h"
#include "core/savegame_format.h"

// Xlib last: its macros (None, Bool, Status...) would meet other names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

extern char** environ;

namespace glomb::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kWindowW = 640, kWindowH = 480;
// The first roster row's name and score: a line through the middle of their
// glyphs (the row's text is printed from y = 101; its face is 20 points).
constexpr int kRosterLineX = 211, kRosterLineY = 118, kRosterLineW = 220;
// Board geometry, as the game lays it out.
constexpr int kBoardX = 161, kBoardY = 71, kCell = 36;
// Row r of the panel, where a click picks its player.
constexpr int kRowClickX = 300;
constexpr int RowClickY(int r) { return 30 * r + 85; }
// The floor's fill colour (bench/floor.cpp).
constexpr std::uint32_t kFloorColour = 0x406080;

double NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void SleepMs(double ms) {
  if (ms <= 0) return;
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(ms / 1000);
  ts.tv_nsec = static_cast<long>((ms - ts.tv_sec * 1000.0) * 1e6);
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string tempDir;  // the game's copy, its home and files, removed at the end

[[noreturn]] void Die(const std::string& what) {
  std::fprintf(stderr, "glomb_startup_bench: %s\n", what.c_str());
  if (!tempDir.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(tempDir, ec);
  }
  std::exit(1);
}

// --- The X connection ---------------------------------------------------------

::Display* dpy = nullptr;
::Window root = 0;
bool xError = false;

// A window that went away between its map and a read is an error we expect
// (the program died); it must not end this process.
int OnXError(::Display*, XErrorEvent*) {
  xError = true;
  return 0;
}

// A rectangle of a window that is read whole each time.
struct Probe {
  int x, y, w, h;
};

std::vector<Probe> CornerProbes() {
  return {{0, 0, 1, 1}, {kWindowW - 1, 0, 1, 1}, {0, kWindowH - 1, 1, 1}, {kWindowW - 1, kWindowH - 1, 1, 1}};
}

// The pixels of every probe of a window, as 0xRRGGBB, one probe after the
// other; empty if the window cannot be read.
std::vector<std::uint32_t> Sample(::Window w, const std::vector<Probe>& probes) {
  std::vector<std::uint32_t> out;
  for (const Probe& p : probes) {
    XImage* img = XGetImage(dpy, w, p.x, p.y, p.w, p.h, AllPlanes, ZPixmap);
    if (!img) return {};
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) out.push_back(static_cast<std::uint32_t>(XGetPixel(img, x, y)) & 0xFFFFFF);
    XDestroyImage(img);
  }
  return out;
}

void DrainEvents() {
  XSync(dpy, False);
  XEvent ev;
  while (XPending(dpy)) XNextEvent(dpy, &ev);
}

// The pointer off every window, so no tooltip comes up and no hover lights
// a key.
void ParkPointer() {
  XTestFakeMotionEvent(dpy, -1, 0, 0, CurrentTime);
  XSync(dpy, False);
}

void Click(::Window w, int x, int y) {
  int rx = 0, ry = 0;
  ::Window child = 0;
  XTranslateCoordinates(dpy, w, root, x, y, &rx, &ry, &child);
  XTestFakeMotionEvent(dpy, -1, rx, ry, CurrentTime);
  XSync(dpy, False);
  // The pointer entering the window focuses it, and SDL drops a press that
  // comes within 10 ms of gaining focus.
  SleepMs(50);
  XTestFakeButtonEvent(dpy, 1, True, CurrentTime);
  XSync(dpy, False);
  SleepMs(20);
  XTestFakeButtonEvent(dpy, 1, False, CurrentTime);
  XSync(dpy, False);
}

// --- Programs -------------------------------------------------------------------

struct Program {
  std::string name;     // "game" or "floor"
  std::string exe;      // what is executed
  std::vector<std::string> env;
  std::vector<Probe> probes;
  std::vector<std::uint32_t> reference;  // the probes once the program has settled
};

struct Running {
  pid_t pid = -1;
  double t0 = 0;       // just before fork + execve
  ::Window window = 0;
  double mapped = 0;   // MapNotify read, ms after t0
  double frame = 0;    // the probes show the reference, ms after t0
};

std::string logPath;  // every program's output goes here
// The game keeps the system's answer about its face under $XDG_CACHE_HOME
// and the players' files under $XDG_DATA_HOME; the run gives it its own of
// both, which the first start fills, and a HOME and XDG_CONFIG_HOME of its
// own, so nothing of whoever runs the bench is read or written.
std::string cacheHome, homeDir, dataHome, configHome;

// Environment for the children: ours, but the window drawn at scale 1
// whatever the desktop around this run asks for, and the floor as it is
// unless a check asks otherwise.
std::vector<std::string> ChildEnvironment(const std::vector<std::pair<std::string, std::string>>& set = {}) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string s = *e;
    const std::string name = s.substr(0, s.find('='));
    if (name == "GDK_SCALE" || name == "GLOMB_FLOOR_SLEEP_MS" || name == "XDG_CACHE_HOME" || name == "HOME" ||
        name == "XDG_DATA_HOME" || name == "XDG_CONFIG_HOME")
      continue;
    bool replaced = false;
    for (const auto& [k, v] : set) replaced = replaced || k == name;
    if (!replaced) env.push_back(s);
  }
  for (const auto& [k, v] : set) env.push_back(k + "=" + v);
  if (!cacheHome.empty()) env.push_back("XDG_CACHE_HOME=" + cacheHome);
  if (!homeDir.empty()) env.push_back("HOME=" + homeDir);
  if (!dataHome.empty()) env.push_back("XDG_DATA_HOME=" + dataHome);
  if (!configHome.empty()) env.push_back("XDG_CONFIG_HOME=" + configHome);
  return env;
}

bool Alive(pid_t pid) {
  int status = 0;
  return waitpid(pid, &status, WNOHANG) == 0;
}

Running Launch(const Program& p) {
  DrainEvents();
  std::vector<char*> argv{const_cast<char*>(p.exe.c_str()), nullptr};
  std::vector<char*> envp;
  for (const std::string& s : p.env) envp.push_back(const_cast<char*>(s.c_str()));
  envp.push_back(nullptr);
  const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  const int xfd = ConnectionNumber(dpy);

  Running r;
  r.t0 = NowMs();
  r.pid = fork();
  if (r.pid < 0) Die("cannot fork");
  if (r.pid == 0) {
    // Only async-signal-safe calls from here to execve.
    if (log >= 0) {
      dup2(log, 1);
      dup2(log, 2);
    }
    close(xfd);
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    sigaction(SIGTERM, &dfl, nullptr);
    sigaction(SIGHUP, &dfl, nullptr);
    sigaction(SIGINT, &dfl, nullptr);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  if (log >= 0) close(log);
  return r;
}

// Waits for the MapNotify of the program's 640 x 480 top-level window.
bool WaitMapped(Running& r, double timeoutMs) {
  const double end = NowMs() + timeoutMs;
  pollfd pfd{ConnectionNumber(dpy), POLLIN, 0};
  for (;;) {
    while (XPending(dpy)) {
      XEvent ev;
      XNextEvent(dpy, &ev);
      if (ev.type != MapNotify || ev.xmap.event != root || ev.xmap.override_redirect) continue;
      const double at = NowMs();
      XWindowAttributes a{};
      xError = false;
      if (!XGetWindowAttributes(dpy, ev.xmap.window, &a) || xError) continue;
      if (a.width != kWindowW || a.height != kWindowH) continue;
      r.window = ev.xmap.window;
      r.mapped = at - r.t0;
      return true;
    }
    if (NowMs() > end || !Alive(r.pid)) return false;
    poll(&pfd, 1, 2);
  }
}

// Reads the probes every 0.2 ms or so until they show the reference.
bool WaitFrame(Running& r, const Program& p, double timeoutMs) {
  const double end = NowMs() + timeoutMs;
  for (;;) {
    if (Sample(r.window, p.probes) == p.reference) {
      r.frame = NowMs() - r.t0;
      return true;
    }
    if (NowMs() > end || !Alive(r.pid)) return false;
    SleepMs(0.2);
  }
}

std::string LastLog() {
  std::ifstream in(logPath);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  return all.size() > 2000 ? all.substr(all.size() - 2000) : all;
}

// SIGTERM (SDL turns it into a quit; the game saves and leaves), then the
// exit status; a program still there after five seconds is killed.
int Stop(Running& r) {
  if (r.pid <= 0) return 0;
  kill(r.pid, SIGTERM);
  int status = 0;
  const double end = NowMs() + 5000;
  for (;;) {
    const pid_t got = waitpid(r.pid, &status, WNOHANG);
    if (got == r.pid) break;
    if (got < 0) return -1;
    if (NowMs() > end) {
      kill(r.pid, SIGKILL);
      waitpid(r.pid, &status, 0);
      std::fprintf(stderr, "the %d did not leave within 5 s of SIGTERM and was killed\n", r.pid);
      break;
    }
    SleepMs(2);
  }
  r.pid = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Starts a program and waits for its window and its first complete frame;
// fails the whole run if either does not come.
Running StartAndWait(const Program& p) {
  ParkPointer();
  Running r = Launch(p);
  if (!WaitMapped(r, 20000)) {
    Stop(r);
    Die("the " + p.name + " did not map its window\n" + LastLog());
  }
  if (!WaitFrame(r, p, 20000)) {
    Stop(r);
    Die("the " + p.name + "'s window never showed its settled frame\n" + LastLog());
  }
  return r;
}

void StopChecked(Running& r, const Program& p) {
  const int status = Stop(r);
  if (status > 128)
    Die("the " + p.name + " was ended by signal " + std::to_string(status - 128) +
        " (this measurer sends SIGTERM only once the window is up, when SDL makes a quit of it:"
        " did something else signal it?)\n" +
        LastLog());
  if (status != 0) Die("the " + p.name + " ended with status " + std::to_string(status) + "\n" + LastLog());
}

// A kB field of /proc/PID/status, 0 if absent.
long StatusKb(pid_t pid, const char* field) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(in, line))
    if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
  return 0;
}

// The warm-up start: files written, page cache filled, and the frame the
// program settles on read as the reference.
void WarmUp(Program& p, double settleMs) {
  ParkPointer();
  Running r = Launch(p);
  if (!WaitMapped(r, 20000)) {
    Stop(r);
    Die("the " + p.name + " did not map its window\n" + LastLog());
  }
  SleepMs(settleMs);
  p.reference = Sample(r.window, p.probes);
  if (p.reference.empty()) Die("cannot read the " + p.name + "'s window");
  StopChecked(r, p);
}

// --- Threads and their processor time ---------------------------------------------

struct ThreadStat {
  std::string name;
  std::uint64_t cpuNs = 0;     // time on a processor (schedstat)
  std::uint64_t switches = 0;  // voluntary + involuntary context switches
};

std::string ReadFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

std::map<int, ThreadStat> Threads(pid_t pid) {
  std::map<int, ThreadStat> out;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  DIR* d = opendir(dir.c_str());
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    if (e->d_name[0] == '.') continue;
    const int tid = std::atoi(e->d_name);
    const std::string base = dir + "/" + e->d_name;
    ThreadStat t;
    t.name = ReadFirstLine(base + "/comm");
    if (t.name.empty()) continue;  // it ended while being read
    t.cpuNs = std::strtoull(ReadFirstLine(base + "/schedstat").c_str(), nullptr, 10);
    std::ifstream st(base + "/status");
    std::string line;
    while (std::getline(st, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
        t.switches += std::strtoull(line.c_str() + line.find(':') + 1, nullptr, 10);
    }
    out[tid] = t;
  }
  closedir(d);
  return out;
}

struct Quiet {
  double cpuPercent = 0;      // of one core, every thread the process had
  std::uint64_t wakeups = 0;  // context switches of its threads
  bool wakeupsAtLeast = false;  // threads ended meanwhile: their last switches may be missing
  std::string detail;         // per thread
};

// Processor time and context switches of the process over `seconds`. The
// processor time is the process's own clock, which keeps what ended threads
// used (an audio device's thread lives only while a beep plays). Context
// switches are counted per thread, so the thread list is read every 5 ms
// (reading /proc wakes no thread of the game): a thread that comes and goes
// meanwhile counts with what it did up to its last reading.
Quiet MeasureQuiet(pid_t pid, double seconds) {
  clockid_t clock{};
  if (clock_getcpuclockid(pid, &clock) != 0) Die("cannot read the processor clock of process " + std::to_string(pid));
  auto cpuNs = [&] {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<std::uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<std::uint64_t>(ts.tv_nsec);
  };
  const auto before = Threads(pid);
  const std::uint64_t cpu0 = cpuNs();
  const double t0 = NowMs(), end = t0 + seconds * 1000;
  std::map<int, ThreadStat> last = before;
  while (NowMs() < end) {
    SleepMs(std::min(5.0, end - NowMs()));
    for (const auto& [tid, t] : Threads(pid)) last[tid] = t;
  }
  const std::uint64_t cpu1 = cpuNs();
  const double wallMs = NowMs() - t0;
  const auto after = Threads(pid);
  for (const auto& [tid, t] : after) last[tid] = t;

  Quiet q;
  std::ostringstream detail;
  // Threads that came and went, by name: how many, and what they did.
  std::map<std::string, std::pair<int, ThreadStat>> passing;
  for (const auto& [tid, t] : last) {
    const auto b = before.find(tid);
    const bool appeared = b == before.end(), ended = !after.count(tid);
    const std::uint64_t dns = appeared ? t.cpuNs : t.cpuNs - b->second.cpuNs;
    const std::uint64_t dsw = appeared ? t.switches : t.switches - b->second.switches;
    q.wakeups += dsw;
    q.wakeupsAtLeast = q.wakeupsAtLeast || ended;
    if (appeared && ended) {
      auto& [count, sum] = passing[t.name];
      ++count;
      sum.cpuNs += dns;
      sum.switches += dsw;
      continue;
    }
    detail << "    thread " << tid << " (" << t.name << ")" << (appeared ? ", appeared meanwhile" : "")
           << (ended ? ", ended meanwhile" : "") << ": " << Fixed(dns / 1e6, 3) << " ms on a processor, " << dsw
           << " context switches\n";
  }
  for (const auto& [name, cs] : passing)
    detail << "    " << cs.first << (cs.first == 1 ? " thread (" : " threads (") << name
           << ") came and went: " << Fixed(cs.second.cpuNs / 1e6, 3) << " ms on a processor, " << cs.second.switches
           << " context switches (at least)\n";
  detail << "    the whole process: " << Fixed((cpu1 - cpu0) / 1e6, 3) << " ms on a processor in "
         << Fixed(wallMs / 1000, 2) << " s\n";
  q.cpuPercent = 100.0 * ((cpu1 - cpu0) / 1e6) / wallMs;
  q.detail = detail.str();
  return q;
}

// --- The figures ----------------------------------------------------------------------

struct StartFigures {
  std::vector<double> mapped, frame, hwmKb;
};

void OneStart(const Program& p, StartFigures& f, int run) {
  Running r = StartAndWait(p);
  // The peak after start-up, read once the program has had half a second
  // to finish whatever it does after its first frame.
  SleepMs(r.t0 + r.frame + 500 - NowMs());
  const long hwm = StatusKb(r.pid, "VmHWM");
  StopChecked(r, p);
  f.mapped.push_back(r.mapped);
  f.frame.push_back(r.frame);
  f.hwmKb.push_back(static_cast<double>(hwm));
  std::printf("  %-5s start %2d: window mapped %7.2f ms, first complete frame %7.2f ms, VmHWM %6ld kB\n",
              p.name.c_str(), run, r.mapped, r.frame, hwm);
  std::fflush(stdout);
}

// The board a ball is picked from: a few balls, the one clicked in the
// middle, none of them in a run.
Board PulseBoard() {
  Board b;
  b(5, 5) = 3;
  b(1, 1) = 1;
  b(9, 1) = 2;
  b(1, 9) = 4;
  b(9, 9) = 5;
  b(4, 6) = 6;
  return b;
}

// The ball is at rest in its cell where this pixel shows the ball; a
// pulse's smaller ball leaves the tile there uncovered.
std::pair<int, int> PulsePixel(int cx, int cy) {
  return {kBoardX + kCell * (cx - 1) + 2, kBoardY + kCell * (cy - 1) + 18};
}

struct PulseResult {
  Quiet quiet;
  double hwmKb = 0;  // the peak once the ball has pulsed and beeped
  bool ok = false;
  std::string problem;
};

// Waits up to `ms` for the probes to show something other than `same`.
bool WaitForChange(::Window w, const std::vector<Probe>& probes, const std::vector<std::uint32_t>& same, double ms) {
  const double end = NowMs() + ms;
  while (Sample(w, probes) == same) {
    if (NowMs() > end) return false;
    SleepMs(1);
  }
  return true;
}

// Tarvel's saved game, the pulse board, where the game reads it.
void WritePulseGame() {
  const fs::path players = fs::path(dataHome) / "glomb";
  fs::create_directories(players);
  std::ofstream f(players / std::string(kDefaultPlayerName), std::ios::binary | std::ios::trunc);
  f << FormatSavedGame(PulseBoard(), {0, 1, 2, 3}, 0);
}

// Starts the game and picks Tarvel, whose saved board comes; false when the
// panel does not go.
bool StartOnTheBoard(const Program& game, Running& r) {
  r = StartAndWait(game);
  Click(r.window, kRowClickX, RowClickY(1));
  const std::vector<Probe> line{game.probes.back()};
  const std::vector<std::uint32_t> panelLine(game.reference.end() - kRosterLineW, game.reference.end());
  return WaitForChange(r.window, line, panelLine, 5000);
}

struct CloseResult {
  std::vector<double> ms;  // SIGTERM to the process's end, each run
  std::string problem;     // empty when every run closed cleanly and saved
};

// A close request with a game on the board: SIGTERM (which SDL makes a quit,
// as it does the window manager's close) until the process has ended,
// having saved: its exit status 0 and Tarvel's file written anew.
CloseResult MeasureClose(const Program& game, int runs) {
  CloseResult out;
  for (int i = 1; i <= runs; ++i) {
    WritePulseGame();
    Running r;
    if (!StartOnTheBoard(game, r)) {
      Stop(r);
      out.problem = "a click on the first row did not take the panel away";
      return out;
    }
    SleepMs(300);
    const fs::path saved = fs::path(dataHome) / "glomb" / std::string(kDefaultPlayerName);
    struct stat before {};
    ::stat(saved.c_str(), &before);
    const double t0 = NowMs();
    kill(r.pid, SIGTERM);
    int status = 0;
    pid_t got = 0;
    while ((got = waitpid(r.pid, &status, WNOHANG)) == 0 && NowMs() - t0 < 5000) SleepMs(0.1);
    const double ms = NowMs() - t0;
    if (got != r.pid) {
      kill(r.pid, SIGKILL);
      waitpid(r.pid, &status, 0);
      out.problem = "the game did not end within 5 s of SIGTERM";
      return out;
    }
    struct stat after {};
    const bool rewritten = ::stat(saved.c_str(), &after) == 0 &&
                           (after.st_ino != before.st_ino || after.st_mtim.tv_sec != before.st_mtim.tv_sec ||
                            after.st_mtim.tv_nsec != before.st_mtim.tv_nsec);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !rewritten) {
      out.problem = "the game did not end with its game saved";
      return out;
    }
    out.ms.push_back(ms);
    std::printf("  close request %d: SIGTERM to process end %.2f ms\n", i, ms);
    std::fflush(stdout);
  }
  return out;
}

PulseResult MeasurePulse(const Program& game, double seconds) {
  PulseResult out;
  WritePulseGame();
  Program p = game;
  p.env = ChildEnvironment({{"SDL_AUDIODRIVER", "dummy"}});
  Running r;
  if (!StartOnTheBoard(p, r)) {
    Stop(r);
    out.problem = "a click on the first row did not take the panel away";
    return out;
  }
  SleepMs(300);
  const auto [px, py] = PulsePixel(5, 5);
  const std::vector<Probe> cell{{px, py, 1, 1}};
  const std::vector<std::uint32_t> rest = Sample(r.window, cell);
  Click(r.window, kBoardX + kCell * 4 + 18, kBoardY + kCell * 4 + 18);
  if (!WaitForChange(r.window, cell, rest, 2000)) {
    Stop(r);
    out.problem = "the ball clicked did not pulse";
    return out;
  }
  ParkPointer();
  SleepMs(1000);
  out.quiet = MeasureQuiet(r.pid, seconds);
  out.hwmKb = static_cast<double>(StatusKb(r.pid, "VmHWM"));
  // Still selected: within a second the cell shows the ball at rest and the
  // pulse's smaller ball both.
  bool sawRest = false, sawPulse = false;
  const double checkEnd = NowMs() + 1000;
  while (NowMs() < checkEnd && !(sawRest && sawPulse)) {
    const auto now = Sample(r.window, cell);
    (now == rest ? sawRest : sawPulse) = true;
    SleepMs(5);
  }
  StopChecked(r, p);
  if (!(sawRest && sawPulse)) {
    out.problem = "the ball had stopped pulsing by the end";
    return out;
  }
  out.ok = true;
  return out;
}

std::string Mib(double kb) { return Fixed(kb / 1024.0, 1) + " MiB"; }

// --- The measurer's own checks --------------------------------------------------

// `dir` is the game's data directory.
void Check(Program& floor, Program& game, const fs::path& dir, int runs, std::vector<Row>& rows) {
  // A floor that sleeps 50 ms before its present, against the plain one.
  Program slow = floor;
  slow.name = "floor+50ms";
  slow.env = ChildEnvironment({{"GLOMB_FLOOR_SLEEP_MS", "50"}});
  slow.reference = floor.reference;
  StartFigures fast, late;
  for (int i = 1; i <= runs; ++i) {
    OneStart(floor, fast, i);
    OneStart(slow, late, i);
  }
  const double grew = Median(late.frame) - Median(fast.frame);
  rows.push_back({"measurer: the floor sleeping 50 ms before its present is later by", Fixed(grew, 2) + " ms",
                  Fixed(Median(fast.frame), 2) + " ms", "-", "50 +- 5 ms", grew >= 45 && grew <= 55});

  // The game's panel without roster text (an empty roster) must not pass
  // for its first complete frame: the line through the first row differs.
  const std::string list(kRosterFileName);
  fs::copy_file(dir / list, dir / (list + ".kept"), fs::copy_options::overwrite_existing);
  { std::ofstream(dir / list, std::ios::binary | std::ios::trunc); }
  ParkPointer();
  Running r = Launch(game);
  if (!WaitMapped(r, 20000)) Die("the game did not map its window\n" + LastLog());
  const bool passed = WaitFrame(r, game, 2000);
  const auto shown = Sample(r.window, game.probes);
  StopChecked(r, game);
  fs::rename(dir / (list + ".kept"), dir / list);
  int differing = 0;
  for (std::size_t i = 0; i < shown.size() && i < game.reference.size(); ++i)
    differing += shown[i] != game.reference[i];
  bool cornersSame = shown.size() == game.reference.size();
  for (std::size_t i = 0; i < 4 && cornersSame; ++i) cornersSame = shown[i] == game.reference[i];
  rows.push_back({"measurer: a panel without roster text is taken for the first frame",
                  passed ? "yes" : "no (" + std::to_string(differing) + " line pixels differ)", "-", "-", "no",
                  !passed && cornersSame && differing > 0});
}

// --- main ----------------------------------------------------------------------------

int Main(int argc, char** argv) {
  std::string gameExe, floorExe;
  int runs = 15;
  double seconds = 10;
  bool check = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string {
      if (i + 1 >= argc) Die(a + " needs a value");
      return argv[++i];
    };
    if (a == "--game") gameExe = next();
    else if (a == "--floor") floorExe = next();
    else if (a == "--runs") runs = std::max(1, std::atoi(next().c_str()));
    else if (a == "--seconds") seconds = std::max(1.0, std::atof(next().c_str()));
    else if (a == "--check") check = true;
    else Die("usage: glomb_startup_bench --game PATH --floor PATH [--runs N] [--seconds S] [--check]");
  }
  if (gameExe.empty() || floorExe.empty()) Die("both --game and --floor are needed");

  dpy = XOpenDisplay(nullptr);
  if (!dpy) Die("cannot open the X display (run it inside an X server: bench/run.sh)");
  int evBase = 0, errBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(dpy, &evBase, &errBase, &major, &minor)) Die("the X server has no XTEST");
  XSetErrorHandler(OnXError);
  root = DefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureNotifyMask);

  // A copy of the game in a directory of its own, with its home, data and
  // cache beside it: a players' roster left beside the build's executable
  // by an earlier copy of the game would be copied into the data home.
  std::string tmpl = (fs::temp_directory_path() / "glomb-startup-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) Die("cannot make a temporary directory");
  const fs::path dir = tmpl;
  tempDir = tmpl;
  fs::copy_file(gameExe, dir / "glomb");
  fs::permissions(dir / "glomb", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
  logPath = (dir / "programs.log").string();
  cacheHome = (dir / "cache").string();
  homeDir = (dir / "home").string();
  dataHome = (dir / "data").string();
  configHome = (dir / "config").string();

  Program floor{"floor", fs::absolute(floorExe).string(), ChildEnvironment(), CornerProbes(), {}};
  Program game{"game", (dir / "glomb").string(), ChildEnvironment(), CornerProbes(), {}};
  game.probes.push_back({kRosterLineX, kRosterLineY, kRosterLineW, 1});

  const char* audio = std::getenv("SDL_AUDIODRIVER");
  std::printf("Whole-process figures (SDL_AUDIODRIVER=%s for the starts and the waiting panel)\n",
              audio ? audio : "(unset)");
  std::printf("  warm-up starts: the game writes its files, both settle for 1 s\n");
  std::fflush(stdout);
  WarmUp(floor, 1000);
  WarmUp(game, 1000);
  for (std::size_t i = 0; i < 4; ++i)
    if (floor.reference[i] != kFloorColour) Die("the floor's corners do not show its colour");
  {
    // The reference line must cross the row's text: more than one colour.
    const std::vector<std::uint32_t> line(game.reference.end() - kRosterLineW, game.reference.end());
    if (std::count(line.begin(), line.end(), line.front()) == static_cast<long>(line.size()))
      Die("the line through the first roster row shows no text");
  }

  std::vector<Row> rows;
  if (check) {
    Check(floor, game, fs::path(dataHome) / "glomb", runs, rows);
  } else {
    StartFigures g, f;
    int samples = 0;
    {
      // What one reading of the game's probes costs the sampler.
      Running r = StartAndWait(game);
      const double t = NowMs();
      while (NowMs() - t < 50) {
        Sample(r.window, game.probes);
        ++samples;
      }
      StopChecked(r, game);
      std::printf("  one reading of the game's probes takes %.3f ms\n", 50.0 / samples);
    }
    for (int i = 1; i <= runs; ++i) {
      OneStart(floor, f, i);
      OneStart(game, g, i);
    }
    const double gFrame = Median(g.frame), fFrame = Median(f.frame);
    const double gHwm = Median(g.hwmKb), fHwm = Median(f.hwmKb);
    std::printf("  window mapped (median): game %.2f ms, floor %.2f ms\n", Median(g.mapped), Median(f.mapped));
    rows.push_back({"exec to first complete frame, a later start (median of " + std::to_string(runs) + ")",
                    Fixed(gFrame, 2) + " ms", Fixed(fFrame, 2) + " ms", Fixed(gFrame / fFrame, 3), "ratio <= 1.10",
                    gFrame / fFrame <= 1.10});
    rows.push_back({"peak resident memory after start-up (VmHWM, median)", Mib(gHwm), Mib(fHwm),
                    Fixed(gHwm / fHwm, 3), "ratio <= 1.40", gHwm / fHwm <= 1.40});

    // A player's very first start: no answer about the face kept, no
    // players' files, no data directory; the game makes them.
    {
      const int firstRuns = std::max(5, runs / 2);
      StartFigures cg, cf;
      for (int i = 1; i <= firstRuns; ++i) {
        OneStart(floor, cf, i);
        fs::remove_all(cacheHome);
        fs::remove_all(dataHome);
        OneStart(game, cg, i);
      }
      const double c = Median(cg.frame), cfl = Median(cf.frame);
      const double ch = Median(cg.hwmKb), chf = Median(cf.hwmKb);
      rows.push_back({"exec to first complete frame, a player's first start (median of " +
                          std::to_string(firstRuns) + ")",
                      Fixed(c, 2) + " ms", Fixed(cfl, 2) + " ms", Fixed(c / cfl, 3), "ratio <= 1.2", c / cfl <= 1.2});
      rows.push_back({"peak resident memory, a player's first start (median of " + std::to_string(firstRuns) + ")",
                      Mib(ch), Mib(chf), Fixed(ch / chf, 3), "-", true, true});
    }

    const std::string span = Fixed(seconds, 0) + " s";
    Quiet gq, fq;
    for (Program* p : {&game, &floor}) {
      Running r = StartAndWait(*p);
      SleepMs(1000);
      (p == &game ? gq : fq) = MeasureQuiet(r.pid, seconds);
      StopChecked(r, *p);
      std::printf("  %s waiting over %s:\n%s", p->name.c_str(), span.c_str(), (p == &game ? gq : fq).detail.c_str());
    }
    rows.push_back({"CPU while the panel waits, " + span + ", all threads", Fixed(gq.cpuPercent, 3) + " %",
                    Fixed(fq.cpuPercent, 3) + " %", "-", "<= 0.1 %", gq.cpuPercent <= 0.1});
    auto count = [](const Quiet& q) { return (q.wakeupsAtLeast ? ">= " : "") + std::to_string(q.wakeups); };
    rows.push_back({"wake-ups while the panel waits, " + span + ", all threads", count(gq), count(fq), "-", "0",
                    gq.wakeups == 0 && !gq.wakeupsAtLeast});

    const CloseResult close = MeasureClose(game, std::max(5, runs / 3));
    if (close.problem.empty()) {
      const double worst = *std::max_element(close.ms.begin(), close.ms.end());
      rows.push_back({"close request (SIGTERM) to process end, with the save (median of " +
                          std::to_string(close.ms.size()) + ", worst " + Fixed(worst, 1) + " ms)",
                      Fixed(Median(close.ms), 2) + " ms", "-", "-", "<= 50 ms", Median(close.ms) <= 50});
    } else {
      rows.push_back({"close request (SIGTERM) to process end, with the save", "not measured: " + close.problem, "-",
                      "-", "<= 50 ms", false});
    }

    const PulseResult pulse = MeasurePulse(game, seconds);
    if (pulse.ok) {
      std::printf("  a selected ball pulsing and beeping over %s (SDL_AUDIODRIVER=dummy):\n%s", span.c_str(),
                  pulse.quiet.detail.c_str());
      rows.push_back({"CPU while a selected ball pulses and beeps, " + span + ", all threads",
                      Fixed(pulse.quiet.cpuPercent, 3) + " % (" + (pulse.quiet.wakeupsAtLeast ? ">= " : "") +
                          std::to_string(pulse.quiet.wakeups) + " wake-ups)",
                      "-", "-", "<= 0.2 %", pulse.quiet.cpuPercent <= 0.2});
      rows.push_back({"peak resident memory after a ball pulsed and beeped (VmHWM)", Mib(pulse.hwmKb), Mib(fHwm),
                      Fixed(pulse.hwmKb / fHwm, 3), "ratio <= 1.45", pulse.hwmKb / fHwm <= 1.45});
    } else {
      std::printf("  the pulse could not be measured: %s\n", pulse.problem.c_str());
      rows.push_back({"CPU while a selected ball pulses and beeps, " + span + ", all threads",
                      "not measured: " + pulse.problem, "-", "-", "<= 0.2 %", false});
    }
  }

  std::printf("\n");
  PrintTable(rows);
  AppendRows(rows);
  std::error_code ec;
  fs::remove_all(dir, ec);
  XCloseDisplay(dpy);
  return 0;
}

}  // namespace
}  // namespace glomb::bench

int main(int argc, char** argv) { return glomb::bench::Main(argc, argv); }
