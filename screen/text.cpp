// Text in the window's font, drawn by SDL2_ttf into our own pictures.
// The face is found by name through fontconfig; since fontconfig always
// answers with something, its answer is only taken when the family matches
// the one asked for, and otherwise Linux Libertine stands in. Rendered
// strings are kept as coverage masks, so the same string in another colour
// costs only the blend.
#include "screen/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <sys/stat.h>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace glomb {
namespace {

// Where Debian's fonts-linuxlibertine puts its files, for when fontconfig
// itself cannot be asked.
constexpr const char* kStandInFamily = "Linux Libertine O";
constexpr const char* kStandInRegular = "/usr/share/fonts/opentype/linux-libertine/LinLibertine_R.otf";
constexpr const char* kStandInBold = "/usr/share/fonts/opentype/linux-libertine/LinLibertine_RB.otf";

// Rendered strings kept; at the game's sizes one is a few kilobytes.
constexpr std::size_t kMaxCachedStrings = 512;
// Open faces kept; the game uses a handful of sizes.
constexpr std::size_t kMaxOpenFonts = 16;

// A face file on disk, and whether it is already as heavy as bold.
struct FaceFile {
  std::string path;
  int index = 0;
  bool heavy = false;
  bool Found() const { return !path.empty(); }
};

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// True when any of the families the matched face declares is `family`.
bool HasFamily(FcPattern* face, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(face, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  return false;
}

// Asks fontconfig for `family` at the given weight; returns nothing unless
// the face it chooses really belongs to that family.
FaceFile Lookup(const std::string& family, bool bold) {
  FaceFile result;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!pattern) return result;
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult status = FcResultNoMatch;
  FcPattern* face = FcFontMatch(nullptr, pattern, &status);
  FcPatternDestroy(pattern);
  if (!face) return result;
  FcChar8* file = nullptr;
  if (status == FcResultMatch && HasFamily(face, family) &&
      FcPatternGetString(face, FC_FILE, 0, &file) == FcResultMatch) {
    result.path = reinterpret_cast<const char*>(file);
    FcPatternGetInteger(face, FC_INDEX, 0, &result.index);
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(face, FC_WEIGHT, 0, &weight);
    result.heavy = weight >= FC_WEIGHT_DEMIBOLD;
  }
  FcPatternDestroy(face);
  return result;
}

// A string rendered at one size and weight: coverage 0..255 per pixel.
struct Coverage {
  int w = 0, h = 0;
  std::vector<std::uint8_t> alpha;
};

std::uint32_t Mix(std::uint32_t dst, std::uint32_t src, std::uint32_t a) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    std::uint32_t d = (dst >> shift) & 0xFF, s = (src >> shift) & 0xFF;
    out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
  }
  return out;
}

}  // namespace

struct TextRenderer::Impl {
  std::string asked;
  std::string family;  // empty when no face at all could be found
  FaceFile regular, bold;
  bool ttfReady = false;
  // Finds the faces while the window opens; everything else waits for it.
  std::thread finder;
  void Ready() {
    if (finder.joinable()) finder.join();
  }

  // Keyed by (quarter points, bold).
  std::map<std::pair<long, bool>, TTF_Font*> fonts;

  // Rendered strings, most recently used at the front.
  using Key = std::tuple<std::string, long, bool>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::string>()(std::get<0>(k)) ^ (std::get<1>(k) * 2654435761u) ^
             (std::get<2>(k) ? 0x9e3779b9u : 0u);
    }
  };
  std::list<std::pair<Key, Coverage>> recent;
  std::unordered_map<Key, decltype(recent)::iterator, KeyHash> byKey;

  void FindFaces() {
    if (FcInit()) {
      regular = Lookup(asked, false);
      if (regular.Found()) {
        family = asked;
        bold = Lookup(asked, true);
        // A family without a heavy face gets emboldened by the renderer.
        if (!bold.heavy) bold = FaceFile{};
        return;
      }
      regular = Lookup(kStandInFamily, false);
      bold = Lookup(kStandInFamily, true);
      if (!bold.heavy) bold = FaceFile{};
    }
    if (!regular.Found() && FileExists(kStandInRegular)) regular = FaceFile{kStandInRegular, 0, false};
    if (!bold.Found() && FileExists(kStandInBold)) bold = FaceFile{kStandInBold, 0, true};
    if (regular.Found() || bold.Found()) family = kStandInFamily;
  }

  static long QuarterPoints(double points) {
    return std::max(1L, std::lround(points * 4));
  }

  TTF_Font* Font(double points, bool wantBold) {
    if (!ttfReady || family.empty()) return nullptr;
    const long quarter = QuarterPoints(points);
    auto key = std::make_pair(quarter, wantBold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (fonts.size() >= kMaxOpenFonts) {
      for (auto& [k, f] : fonts) if (f) TTF_CloseFont(f);
      fonts.clear();
    }
    // Quarter points at a quarter of 96 dpi: the same pixels as the
    // fractional size at 96 dpi.
    const FaceFile& file = wantBold && bold.Found() ? bold : (regular.Found() ? regular : bold);
    TTF_Font* font = TTF_OpenFontIndexDPI(file.path.c_str(), static_cast<int>(quarter),
                                          file.index, 24, 24);
    if (font && wantBold && !file.heavy) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    fonts[key] = font;  // a failure is remembered too, so it is not retried each print
    return font;
  }

  const Coverage* Render(std::string_view text, double points, bool wantBold) {
    if (text.empty()) return nullptr;
    Key key{std::string(text), QuarterPoints(points), wantBold};
    if (auto it = byKey.find(key); it != byKey.end()) {
      recent.splice(recent.begin(), recent, it->second);
      return &it->second->second;
    }
    TTF_Font* font = Font(points, wantBold);
    if (!font) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    Coverage c;
    if (SDL_LockSurface(s) == 0) {
      c.w = s->w;
      c.h = s->h;
      c.alpha.resize(static_cast<std::size_t>(c.w) * c.h);
      SDL_PixelFormat* f = s->format;
      for (int y = 0; y < c.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < c.w; ++x)
          c.alpha[static_cast<std::size_t>(y) * c.w + x] =
              static_cast<std::uint8_t>((row[x] & f->Amask) >> f->Ashift);
      }
      SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
    if (recent.size() >= kMaxCachedStrings) {
      byKey.erase(recent.back().first);
      recent.pop_back();
    }
    recent.emplace_front(std::move(key), std::move(c));
    byKey[recent.front().first] = recent.begin();
    return &recent.front().second;
  }
};

TextRenderer::TextRenderer(std::string family) : impl_(std::make_unique<Impl>()) {
  impl_->asked = std::move(family);
  // Reading fontconfig's configuration and caches is the slowest part of
  // start-up, so it runs on a thread of its own beside the window's opening
  // and is waited for by the first use of text. TTF_Init counts its
  // callers, so every renderer pairs it with a TTF_Quit.
  impl_->finder = std::thread([impl = impl_.get()] {
    impl->ttfReady = TTF_Init() == 0;
    impl->FindFaces();
  });
}

TextRenderer::~TextRenderer() {
  impl_->Ready();
  for (auto& [key, font] : impl_->fonts)
    if (font) TTF_CloseFont(font);
  if (impl_->ttfReady) TTF_Quit();
}

Rect TextRenderer::Draw(Image& target, int x, int y, std::string_view text, double points,
                        bool bold, std::uint32_t color) {
  impl_->Ready();
  const Coverage* c = impl_->Render(text, points, bold);
  if (!c) return Rect{x, y, 0, 0};
  const Pixel ink = PixelFromColor(color);
  const int x0 = std::max(0, -x), y0 = std::max(0, -y);
  const int x1 = std::min(c->w, target.w - x), y1 = std::min(c->h, target.h - y);
  for (int row = y0; row < y1; ++row) {
    const std::uint8_t* a = &c->alpha[static_cast<std::size_t>(row) * c->w];
    Pixel* line = &target.px[static_cast<std::size_t>(y + row) * target.w];
    for (int col = x0; col < x1; ++col) {
      if (a[col] == 0) continue;
      Pixel& out = line[x + col];
      out = a[col] == 255 ? ink : Mix(out, ink, a[col]);
    }
  }
  return Rect{x, y, c->w, c->h};
}

int TextRenderer::LineHeight(double points, bool bold) {
  impl_->Ready();
  TTF_Font* font = impl_->Font(points, bold);
  return font ? TTF_FontHeight(font) : static_cast<int>(std::lround(points * 96 / 72));
}

int TextRenderer::TextWidth(std::string_view text, double points, bool bold) {
  if (text.empty()) return 0;
  impl_->Ready();
  TTF_Font* font = impl_->Font(points, bold);
  int w = 0, h = 0;
  if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
  return w;
}

std::string TextRenderer::Family() const {
  impl_->Ready();
  return impl_->family;
}

}  // namespace glomb
