// Speed of the real window's display services, measured under an X server
// (bench/run.sh starts Xvfb): one present of the back image, at its size
// and drawn twice as large, a Delay(300) as a walking ball makes between
// steps, and the processor time the event loop burns while it waits with
// nothing to do.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "screen/display.h"
#include "screen/platform_sdl.h"

namespace glomb {
namespace {

double WallMs() {
  using Ms = std::chrono::duration<double, std::milli>;
  return std::chrono::duration_cast<Ms>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// User plus system time of this process.
double CpuMs() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

// One window at a time, at the scale a benchmark asks for.
struct Window {
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Display> display;  // declared last, so it goes first
  int asked;

  explicit Window(int scale) : platform(MakeSdlPlatform(scale)), asked(scale) {
    // A plain arrow for the cursor: a white triangle with a black edge.
    Image arrow(16, 16, 0xFFFFFF);
    std::vector<std::uint8_t> mask(16 * 16, 0);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x <= y; ++x) {
        mask[y * 16 + x] = 1;
        if (x == 0 || x == y || y == 11) arrow.At(x, y) = 0;
      }
    platform->ShowWindow("Glomb", Display::kWidth, Display::kHeight, Image(), arrow, mask);
    display = std::make_unique<Display>(*platform);
    // Let the window map and its first exposures pass.
    display->RunUntil(display->Now() + 200);
  }
};

// The window at scale k (1 unless asked), replacing one at another scale.
Window& TheWindow(int k = 1) {
  static std::unique_ptr<Window> w;
  if (!w || w->asked != k) {
    w.reset();
    w = std::make_unique<Window>(k);
  }
  return *w;
}

void Verdict(benchmark::State& state, bool ok, const std::string& target) {
  state.SetLabel((ok ? "within target " : "OUTSIDE target ") + target);
}

// state.range(0): the scale. Each pixel drawn k x k may take k * k times
// as long as one present at scale 1 is allowed.
void BM_Present(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  Window& w = TheWindow(k);
  if (SdlWindowScale(*w.platform) != k) {
    state.SkipWithError("the screen is too small for this scale (GLOMB_XVFB_SCREEN=1600x1200)");
    return;
  }
  Image frame(Display::kWidth, Display::kHeight);
  for (int y = 0; y < frame.h; ++y)
    for (int x = 0; x < frame.w; ++x) frame.At(x, y) = MakePixel(x * 255 / frame.w, y * 255 / frame.h, 90);
  double total = 0;
  for (auto _ : state) {
    const double t0 = WallMs();
    w.platform->Present(frame);
    total += WallMs() - t0;
  }
  const double each = total / static_cast<double>(state.iterations());
  state.counters["present_ms"] = each;
  const double budget = 0.5 * k * k;
  Verdict(state, each <= budget, "<= " + std::to_string(budget).substr(0, 3) + " ms");
}
BENCHMARK(BM_Present)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Delay300(benchmark::State& state) {
  Window& w = TheWindow();
  double total = 0, worst = 0, best = 1e9;
  for (auto _ : state) {
    const double t0 = WallMs();
    w.display->Delay(300);
    const double ms = WallMs() - t0;
    total += ms;
    worst = std::max(worst, ms);
    best = std::min(best, ms);
  }
  const double mean = total / static_cast<double>(state.iterations());
  state.counters["delay_ms"] = mean;
  state.counters["delay_min_ms"] = best;
  state.counters["delay_max_ms"] = worst;
  Verdict(state, best >= 27 && worst <= 33, "27..33 ms");
}
BENCHMARK(BM_Delay300)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_IdleCpu(benchmark::State& state) {
  Window& w = TheWindow();
  double cpu = 0, wall = 0;
  for (auto _ : state) {
    const double c0 = CpuMs(), t0 = WallMs();
    w.display->RunUntil(w.display->Now() + 2000);
    cpu += CpuMs() - c0;
    wall += WallMs() - t0;
  }
  const double percent = wall > 0 ? 100.0 * cpu / wall : 0;
  state.counters["idle_cpu_percent"] = percent;
  state.counters["idle_wall_ms"] = wall / static_cast<double>(state.iterations());
  Verdict(state, percent < 0.5, "< 0.5 %");
}
BENCHMARK(BM_IdleCpu)->Unit(benchmark::kMillisecond)->Iterations(1);

// Last, so that the window is opened anew only once.
BENCHMARK(BM_Present)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glomb

BENCHMARK_MAIN();
