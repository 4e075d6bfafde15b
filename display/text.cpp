// SPDX-License-Identifier: GPL-3.0-or-later
// Text in the window's font, drawn by FreeType into our own pictures.
// The substitute face is built into the executable and opened from there,
// so the first frame never waits for the system and the text is the same
// pixels on every machine. Whether the system has the face the game asks
// for is a question for fontconfig, asked once the first frame is up; its
// answer is kept between starts (display/font_cache.h), so a later start
// draws with the system's face from its first frame. Rendered strings are
// kept as coverage masks, so the same string in another colour costs only
// the blend.
//
// FreeType is used directly rather than through SDL2_ttf: the game's texts
// are short names and numbers that need no shaping, and SDL2_ttf brings
// HarfBuzz, GLib and Graphite into every start, 1.7 MB of memory and as
// many milliseconds before the first frame. One size object per size in use.
#include "display/text.h"

#include "display/embedded_face.h"
#include "display/executable_file.h"
#include "display/font_cache.h"

#include <fontconfig/fontconfig.h>
#include <dlfcn.h>
#include <malloc.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include FT_SYNTHESIS_H
#include <errno.h>
#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <filesystem>
#include <cmath>
#include <list>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace glomb {
namespace {

// Rendered strings kept; at the game's sizes one is a few kilobytes.
constexpr std::size_t kMaxCachedStrings = 512;
// Sizes kept ready; the game uses a handful.
constexpr std::size_t kMaxSizes = 16;
// The largest face file taken: far above any Latin or Cyrillic face, and a
// pan-Unicode one still fits.
constexpr off_t kMaxFaceBytes = off_t{64} << 20;

// Fontconfig, loaded the first time the system is asked. Most starts never
// ask (the answer is kept between starts), and a start that links it waits
// for it and its XML parser to be loaded before its first frame.
struct Fontconfig {
  decltype(&::FcInitLoadConfigAndFonts) InitLoadConfigAndFonts = nullptr;
  decltype(&::FcConfigDestroy) ConfigDestroy = nullptr;
  decltype(&::FcConfigGetConfigFiles) ConfigGetConfigFiles = nullptr;
  decltype(&::FcConfigGetConfigDirs) ConfigGetConfigDirs = nullptr;
  decltype(&::FcConfigGetFontDirs) ConfigGetFontDirs = nullptr;
  decltype(&::FcConfigGetCacheDirs) ConfigGetCacheDirs = nullptr;
  decltype(&::FcStrListNext) StrListNext = nullptr;
  decltype(&::FcStrListDone) StrListDone = nullptr;
  decltype(&::FcNameParse) NameParse = nullptr;
  decltype(&::FcPatternAddInteger) PatternAddInteger = nullptr;
  decltype(&::FcPatternGetInteger) PatternGetInteger = nullptr;
  decltype(&::FcPatternGetString) PatternGetString = nullptr;
  decltype(&::FcPatternDestroy) PatternDestroy = nullptr;
  decltype(&::FcConfigSubstitute) ConfigSubstitute = nullptr;
  decltype(&::FcDefaultSubstitute) DefaultSubstitute = nullptr;
  decltype(&::FcFontMatch) FontMatch = nullptr;

  // The library with every function found, or nothing: then the system
  // cannot be asked, as when fontconfig fails to start.
  static const Fontconfig* Get() {
    static const std::optional<Fontconfig> loaded = Load();
    return loaded ? &*loaded : nullptr;
  }

 private:
  static std::optional<Fontconfig> Load() {
    // Kept for the rest of the run: other code in the process (a Wayland
    // window's decorations) may load and use it too.
    void* lib = dlopen("libfontconfig.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!lib) return std::nullopt;
    Fontconfig f;
    bool all = true;
    const auto bind = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      all = all && fn;
    };
    bind(f.InitLoadConfigAndFonts, "FcInitLoadConfigAndFonts");
    bind(f.ConfigDestroy, "FcConfigDestroy");
    bind(f.ConfigGetConfigFiles, "FcConfigGetConfigFiles");
    bind(f.ConfigGetConfigDirs, "FcConfigGetConfigDirs");
    bind(f.ConfigGetFontDirs, "FcConfigGetFontDirs");
    bind(f.ConfigGetCacheDirs, "FcConfigGetCacheDirs");
    bind(f.StrListNext, "FcStrListNext");
    bind(f.StrListDone, "FcStrListDone");
    bind(f.NameParse, "FcNameParse");
    bind(f.PatternAddInteger, "FcPatternAddInteger");
    bind(f.PatternGetInteger, "FcPatternGetInteger");
    bind(f.PatternGetString, "FcPatternGetString");
    bind(f.PatternDestroy, "FcPatternDestroy");
    bind(f.ConfigSubstitute, "FcConfigSubstitute");
    bind(f.DefaultSubstitute, "FcDefaultSubstitute");
    bind(f.FontMatch, "FcFontMatch");
    if (!all) return std::nullopt;
    return f;
  }
};

// True when any of the families the matched face declares is `family`.
bool HasFamily(const Fontconfig& fc, FcPattern* face, const std::string& family) {
  FcChar8* name = nullptr;
  for (int i = 0; fc.PatternGetString(face, FC_FAMILY, i, &name) == FcResultMatch; ++i)
    if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
  return false;
}

// Asks fontconfig's configuration `config` for `family` at the given
// weight; returns nothing unless the face it chooses really belongs to that
// family.
FontFace Lookup(const Fontconfig& fc, FcConfig* config, const std::string& family, bool bold) {
  FontFace result;
  FcPattern* pattern = fc.NameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
  if (!pattern) return result;
  fc.PatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  fc.PatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  fc.ConfigSubstitute(config, pattern, FcMatchPattern);
  fc.DefaultSubstitute(pattern);
  FcResult status = FcResultNoMatch;
  FcPattern* face = fc.FontMatch(config, pattern, &status);
  fc.PatternDestroy(pattern);
  if (!face) return result;
  FcChar8* file = nullptr;
  if (status == FcResultMatch && HasFamily(fc, face, family) &&
      fc.PatternGetString(face, FC_FILE, 0, &file) == FcResultMatch) {
    result.path = reinterpret_cast<const char*>(file);
    fc.PatternGetInteger(face, FC_INDEX, 0, &result.index);
    int weight = FC_WEIGHT_REGULAR;
    fc.PatternGetInteger(face, FC_WEIGHT, 0, &weight);
    result.heavy = weight >= FC_WEIGHT_DEMIBOLD;
  }
  fc.PatternDestroy(face);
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

// The next code point of UTF-8 text at `at`, which moves past it. A byte
// that starts no character, or a character cut short, reads as one U+FFFD
// (with the continuation bytes it did have).
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b = byte(at);
  const int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) {
    ++at;
    return 0xFFFD;
  }
  char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    if (at + k >= text.size() || (byte(at + k) & 0xC0) != 0x80) {
      at += k;
      return 0xFFFD;
    }
    cp = (cp << 6) | (byte(at + k) & 0x3F);
  }
  at += extra + 1;
  return cp;
}

constexpr int Ceil26(long v) { return static_cast<int>((v + 63) >> 6); }
constexpr int Floor26(long v) { return static_cast<int>(v >> 6); }

}  // namespace

struct TextRenderer::Impl {
  std::string asked;
  std::string key;                     // `asked` with the environment fontconfig reads
  std::filesystem::path cacheFile;     // where the answer is kept between starts; empty: nowhere
  std::vector<std::string> userPlaces;  // see UserFontPlaces
  bool answered = false;               // the system was asked
  std::optional<KeptFontChoice> toCheck;  // the kept answer the first frame was drawn with
  std::string family;                  // the face drawn with
  bool builtInFromFile = false;        // the built-in faces are read from the executable's file
  FT_Library library = nullptr;
  FT_Face regularFace = nullptr, boldFace = nullptr;
  // Beside a system face, the built-in faces: a character the system's face
  // lacks (a player's name in another script) is drawn from them.
  FT_Face fallbackRegular = nullptr, fallbackBold = nullptr;

  // One size of one face, keyed by (quarter points, bold).
  struct Sized {
    FT_Face face = nullptr;
    FT_Size size = nullptr;
    bool embolden = false;  // a regular face drawn bold
    int ascent = 0, height = 0;
    // The built-in face at the same size, for what `face` lacks.
    FT_Face fallback = nullptr;
    FT_Size fallbackSize = nullptr;
    bool fallbackEmbolden = false;
  };
  std::map<std::pair<long, bool>, Sized> sizes;

  // Rendered strings, most recently used at the front.
  using Key = std::tuple<std::string, long, bool>;
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::string>()(std::get<0>(k)) ^ (std::get<1>(k) * 2654435761u) ^
             (std::get<2>(k) ? 0x9e3779b9u : 0u);
    }
  };
  // A string's coverage and where its top-left corner lies from the
  // position it is drawn at (ink may reach left of or above it).
  struct Rendered {
    Coverage c;
    int dx = 0, dy = 0;
  };
  std::list<std::pair<Key, Rendered>> recent;
  std::unordered_map<Key, decltype(recent)::iterator, KeyHash> byKey;

  ~Impl() {
    CloseFaces();
    if (library) FT_Done_FreeType(library);
  }

  void DropSizes() {
    for (auto& [key, s] : sizes) {
      if (s.size) FT_Done_Size(s.size);
      if (s.fallbackSize) FT_Done_Size(s.fallbackSize);
    }
    sizes.clear();
  }

  void CloseFaces() {
    DropSizes();
    recent.clear();
    byKey.clear();
    for (FT_Face f : {regularFace, boldFace, fallbackRegular, fallbackBold})
      if (f) FT_Done_Face(f);
    regularFace = boldFace = fallbackRegular = fallbackBold = nullptr;
    family.clear();
  }

  // The built-in faces, read from the executable's file as the system's
  // faces are read from theirs, so that their pages are never mapped (each
  // read through the mapping would bring 64 kB along); straight from the
  // read-only pages where the file cannot be read. A build without them
  // reads the font package's files, at their known paths.
  void OpenBuiltIn() {
    CloseFaces();
    if (!library) return;
    builtInFromFile = OpenBuiltInFaces(regularFace, boldFace);
    if (regularFace || boldFace) family = kBuiltInFamily;
  }

  // Opens the built-in regular and bold faces; true when both are read
  // from files.
  bool OpenBuiltInFaces(FT_Face& regular, FT_Face& bold) {
    if (const FaceFiles files = PackagedFaceFiles(); files.regular) {
      regular = Open(FontFace{files.regular});
      bold = Open(FontFace{files.bold});
      return regular && bold;
    }
    bool fromFile = true;
    for (auto [data, face] : {std::pair{BuiltInRegularFace(), &regular}, std::pair{BuiltInBoldFace(), &bold}}) {
      *face = OpenInExecutable(data);
      fromFile = fromFile && *face;
      if (!*face && FT_New_Memory_Face(library, data.data(), static_cast<FT_Long>(data.size()), 0, face) != 0)
        *face = nullptr;
    }
    return fromFile;
  }

  FT_Face OpenInExecutable(std::span<const unsigned char> data) {
    const long base = FileOffsetOf(data.data());
    if (base < 0 || data.size() < 4) return nullptr;
    const int fd = open("/proc/self/exe", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // The face's own first bytes where the headers say it lies, or the
    // file is not the one mapped (replaced since, say).
    unsigned char head[4] = {};
    if (pread(fd, head, sizeof head, base) != static_cast<ssize_t>(sizeof head) ||
        std::memcmp(head, "OTTO", 4) != 0) {
      close(fd);
      return nullptr;
    }
    return OpenStream(fd, base, data.size(), 0);
  }

  // A face of `size` bytes at `start` in the open file `fd`, read through
  // pread; FreeType closes `fd` with the face, or when opening fails.
  FT_Face OpenStream(int fd, long start, unsigned long size, long index) {
    auto* stream = new FT_StreamRec{};
    stream->size = size;
    stream->descriptor.value = fd;
    stream->pathname.value = start;
    stream->read = ReadAt;
    stream->close = CloseFile;
    FT_Open_Args args{};
    args.flags = FT_OPEN_STREAM;
    args.stream = stream;
    FT_Face face = nullptr;
    if (FT_Open_Face(library, &args, index, &face) != 0) return nullptr;
    return face;
  }

  // The system's faces of `choice`; false (and nothing changed) when
  // neither opens.
  bool OpenSystem(const FontChoice& choice) {
    if (!library || choice.family.empty()) return false;
    FT_Face regular = Open(choice.regular), bold = choice.bold.heavy ? Open(choice.bold) : nullptr;
    if (!regular && !bold) return false;
    CloseFaces();
    regularFace = regular;
    boldFace = bold;
    family = choice.family;
    OpenBuiltInFaces(fallbackRegular, fallbackBold);
    return true;
  }

  // Where the player's own fontconfig configuration and fonts would be.
  // Fontconfig lists only what exists; these are watched as well, so that
  // creating them later counts as a change. Read from the environment on
  // the thread that makes the renderer.
  static std::vector<std::string> UserFontPlaces() {
    std::vector<std::string> paths;
    const char* home = std::getenv("HOME");
    const auto under = [](const char* xdg, const char* home, const char* fallback) -> std::string {
      if (xdg && xdg[0] == '/') return xdg;
      if (home && home[0] == '/') return std::string(home) + fallback;
      return {};
    };
    if (const std::string config = under(std::getenv("XDG_CONFIG_HOME"), home, "/.config"); !config.empty())
      for (const char* leaf : {"/fontconfig", "/fontconfig/fonts.conf", "/fontconfig/conf.d"})
        paths.push_back(config + leaf);
    if (const std::string data = under(std::getenv("XDG_DATA_HOME"), home, "/.local/share"); !data.empty())
      paths.push_back(data + "/fonts");
    if (home && home[0] == '/')
      for (const char* leaf : {"/.fonts.conf", "/.fonts.conf.d", "/.fonts"}) paths.push_back(home + std::string(leaf));
    return paths;
  }

  // The files and directories fontconfig's answer depends on: those it
  // read, and the player's own places.
  std::vector<std::string> FontconfigInputs(const Fontconfig& fc, FcConfig* config) const {
    std::vector<std::string> paths = userPlaces;
    for (FcStrList* list : {fc.ConfigGetConfigFiles(config), fc.ConfigGetConfigDirs(config),
                            fc.ConfigGetFontDirs(config), fc.ConfigGetCacheDirs(config)}) {
      if (!list) continue;
      while (FcChar8* path = fc.StrListNext(list)) paths.emplace_back(reinterpret_cast<const char*>(path));
      fc.StrListDone(list);
    }
    std::sort(paths.begin(), paths.end());
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
  }

  // Asks fontconfig whether the system has the family asked for. The
  // choice names it with its files, or no family at all when the system
  // lacks it; nothing when fontconfig could not be started.
  std::optional<FontChoice> AskFontconfig(std::vector<std::string>& watched) {
    const Fontconfig* fc = Fontconfig::Get();
    // A configuration of our own, read afresh, rather than the process's
    // default one: that one may be in use by others in the process (SDL's
    // Wayland decorations draw their title with it), so it is neither
    // loaded nor torn down here.
    FcConfig* config = fc ? fc->InitLoadConfigAndFonts() : nullptr;
    if (!config) return std::nullopt;
    watched = FontconfigInputs(*fc, config);
    FontChoice choice;
    choice.regular = Lookup(*fc, config, asked, false);
    if (choice.regular.Found()) {
      choice.family = asked;
      choice.bold = Lookup(*fc, config, asked, true);
      // A family without a heavy face gets emboldened when drawn.
      if (!choice.bold.heavy) choice.bold = FontFace{};
    }
    // Needed only for this one answer: the configuration and the caches it
    // holds go again, and their memory back to the system.
    fc->ConfigDestroy(config);
    malloc_trim(0);
    return choice;
  }

  // A face file is read in small scattered pieces (its tables, then each
  // glyph's outline when first drawn). Mapped into memory, every piece
  // would bring the 64 kB around it along; read through pread, only the
  // pieces themselves take memory.
  static unsigned long ReadAt(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                              unsigned long count) {
    if (count == 0) return offset > stream->size ? 1 : 0;  // a seek: 0 is success
    const int fd = static_cast<int>(stream->descriptor.value);
    const off_t start = static_cast<off_t>(stream->pathname.value);  // a face inside a larger file
    unsigned long done = 0;
    while (done < count) {
      const ssize_t n = pread(fd, buffer + done, count - done, start + static_cast<off_t>(offset + done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<unsigned long>(n);
    }
    return done;
  }
  // FreeType closes the stream with the face, or when opening fails.
  static void CloseFile(FT_Stream stream) {
    close(static_cast<int>(stream->descriptor.value));
    delete stream;
  }

  // A face file may be reached through a link (fonts installed by hand
  // often are), but it must be a regular file of a face's size: opened
  // without waiting, a pipe or a device named there is never read.
  FT_Face Open(const FontFace& file) {
    if (!file.Found()) return nullptr;
    const int fd = open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0) return nullptr;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kMaxFaceBytes) {
      close(fd);
      return nullptr;
    }
    FT_Face face = OpenStream(fd, 0, static_cast<unsigned long>(st.st_size), file.index);
    if (!face) return nullptr;
    if (!FT_IS_SCALABLE(face)) {  // the game's sizes need outlines
      FT_Done_Face(face);
      return nullptr;
    }
    return face;
  }

  // At construction: the built-in faces, or the system's where a kept
  // answer says it has the family and its files still open.
  // The kept answer is taken as it stands for the first frame; whether
  // what it was drawn from is unchanged is asked with the system, after it.
  void Start() {
    if (FT_Init_FreeType(&library) != 0) library = nullptr;
    if (auto kept = ReadKeptFontChoice(cacheFile, key)) {
      if (kept->choice.family.empty() || OpenSystem(kept->choice)) {
        toCheck = std::move(kept);
        if (regularFace || boldFace) return;
      }
      // Files that are there but will not open: the system is asked again.
    }
    OpenBuiltIn();
  }

  bool AskSystem() {
    if (answered) return false;
    answered = true;
    if (toCheck && toCheck->StillHolds()) return false;  // the kept answer stands
    std::vector<std::string> watched;
    const std::optional<FontChoice> choice = AskFontconfig(watched);
    if (!choice) return false;
    bool changed = false;
    if (choice->family.empty()) {
      // A kept answer that no longer holds may have named a face the
      // system has no more.
      if (family != kBuiltInFamily) {
        OpenBuiltIn();
        changed = true;
      }
    } else {
      changed = OpenSystem(*choice);
    }
    if (changed || choice->family.empty()) WriteFontCache(cacheFile, key, *choice, watched);
    return changed;
  }

  static long QuarterPoints(double points) {
    return std::max(1L, std::lround(points * 4));
  }

  const Sized* Size(double points, bool wantBold) {
    const long quarter = QuarterPoints(points);
    const auto key = std::make_pair(quarter, wantBold);
    if (auto it = sizes.find(key); it != sizes.end()) return it->second.size ? &it->second : nullptr;
    if (sizes.size() >= kMaxSizes) DropSizes();
    Sized& s = sizes[key];  // a failure is remembered too, so it is not retried each print
    s.face = wantBold && boldFace ? boldFace : (regularFace ? regularFace : boldFace);
    if (!s.face || FT_New_Size(s.face, &s.size) != 0) {
      s.size = nullptr;
      return nullptr;
    }
    FT_Activate_Size(s.size);
    // Points at 96 dpi, in 26.6 fixed point: a quarter point is 16.
    if (FT_Set_Char_Size(s.face, 0, quarter * 16, 96, 96) != 0) {
      FT_Done_Size(s.size);
      s.size = nullptr;
      return nullptr;
    }
    s.embolden = wantBold && s.face != boldFace;
    s.ascent = Ceil26(s.size->metrics.ascender);
    s.height = s.ascent - Floor26(s.size->metrics.descender);
    // The built-in face at the same size stands by for what this one lacks.
    s.fallback = wantBold && fallbackBold ? fallbackBold : (fallbackRegular ? fallbackRegular : fallbackBold);
    if (s.fallback && FT_New_Size(s.fallback, &s.fallbackSize) == 0) {
      FT_Activate_Size(s.fallbackSize);
      if (FT_Set_Char_Size(s.fallback, 0, quarter * 16, 96, 96) != 0) {
        FT_Done_Size(s.fallbackSize);
        s.fallbackSize = nullptr;
      }
    } else {
      s.fallbackSize = nullptr;
    }
    if (!s.fallbackSize) s.fallback = nullptr;
    s.fallbackEmbolden = wantBold && s.fallback != fallbackBold;
    return &s;
  }

  // Lays out and renders `text` at one size: each glyph's hinted outline,
  // emboldened if the face is not heavy enough, antialiased, on a baseline
  // `ascent` below the top, advanced by its width and any kerning. A
  // character the face lacks comes from the built-in face where that has
  // it, on the same baseline.
  Rendered Layout(std::string_view text, const Sized& s) {
    FT_Activate_Size(s.size);
    if (s.fallback) FT_Activate_Size(s.fallbackSize);
    struct Placed {
      int x, y, w, h;
      std::vector<std::uint8_t> alpha;
    };
    std::vector<Placed> glyphs;
    long pen = 0;  // 26.6
    FT_UInt previous = 0;
    FT_Face previousFace = nullptr;
    int x0 = 0, y0 = 0, x1 = 0, y1 = s.height;
    for (std::size_t at = 0; at < text.size();) {
      const char32_t c = NextCodePoint(text, at);
      FT_Face face = s.face;
      FT_UInt index = FT_Get_Char_Index(face, c);
      bool embolden = s.embolden;
      if (index == 0 && s.fallback) {
        if (const FT_UInt other = FT_Get_Char_Index(s.fallback, c); other != 0) {
          face = s.fallback;
          index = other;
          embolden = s.fallbackEmbolden;
        }
      }
      // Kerning is between two glyphs of one face.
      if (previous && index && face == previousFace && FT_HAS_KERNING(face)) {
        FT_Vector kern{};
        if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &kern) == 0) pen += kern.x;
      }
      previous = index;
      previousFace = face;
      if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
      if (embolden) FT_GlyphSlot_Embolden(face->glyph);
      if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
      const FT_Bitmap& bm = face->glyph->bitmap;
      Placed g{Floor26(pen) + face->glyph->bitmap_left, s.ascent - face->glyph->bitmap_top,
               static_cast<int>(bm.width), static_cast<int>(bm.rows), {}};
      if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && g.w > 0 && g.h > 0) {
        g.alpha.resize(static_cast<std::size_t>(g.w) * g.h);
        for (int row = 0; row < g.h; ++row)
          std::copy_n(bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch, g.w,
                      &g.alpha[static_cast<std::size_t>(row) * g.w]);
        x0 = std::min(x0, g.x);
        y0 = std::min(y0, g.y);
        x1 = std::max(x1, g.x + g.w);
        y1 = std::max(y1, g.y + g.h);
        glyphs.push_back(std::move(g));
      }
      pen += face->glyph->advance.x;
    }
    x1 = std::max(x1, Ceil26(pen));
    Rendered r;
    r.dx = x0;
    r.dy = y0;
    r.c.w = x1 - x0;
    r.c.h = y1 - y0;
    r.c.alpha.assign(static_cast<std::size_t>(r.c.w) * r.c.h, 0);
    for (const Placed& g : glyphs)
      for (int row = 0; row < g.h; ++row)
        for (int col = 0; col < g.w; ++col) {
          std::uint8_t& out = r.c.alpha[static_cast<std::size_t>(g.y - y0 + row) * r.c.w + (g.x - x0 + col)];
          out = std::max(out, g.alpha[static_cast<std::size_t>(row) * g.w + col]);
        }
    return r;
  }

  const Rendered* Render(std::string_view text, double points, bool wantBold) {
    if (text.empty()) return nullptr;
    Key key{std::string(text), QuarterPoints(points), wantBold};
    if (auto it = byKey.find(key); it != byKey.end()) {
      recent.splice(recent.begin(), recent, it->second);
      return &it->second->second;
    }
    const Sized* s = Size(points, wantBold);
    if (!s) return nullptr;
    Rendered r = Layout(text, *s);
    if (recent.size() >= kMaxCachedStrings) {
      byKey.erase(recent.back().first);
      recent.pop_back();
    }
    recent.emplace_front(std::move(key), std::move(r));
    byKey[recent.front().first] = recent.begin();
    return &recent.front().second;
  }
};

TextRenderer::TextRenderer(std::string family, std::filesystem::path cacheFile)
    : impl_(std::make_unique<Impl>()) {
  impl_->asked = std::move(family);
  impl_->key = FontLookupKey(impl_->asked);
  impl_->cacheFile = std::move(cacheFile);
  impl_->userPlaces = Impl::UserFontPlaces();
  impl_->Start();
}

TextRenderer::~TextRenderer() = default;

bool TextRenderer::AskSystem() { return impl_->AskSystem(); }

Rect TextRenderer::Draw(Image& target, int x, int y, std::string_view text, double points,
                        bool bold, std::uint32_t color) {
  const Impl::Rendered* r = impl_->Render(text, points, bold);
  if (!r) return Rect{x, y, 0, 0};
  const Coverage* c = &r->c;
  x += r->dx;
  y += r->dy;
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

Rect TextRenderer::Extent(std::string_view text, double points, bool bold) {
  const Impl::Rendered* r = impl_->Render(text, points, bold);
  return r ? Rect{r->dx, r->dy, r->c.w, r->c.h} : Rect{};
}

int TextRenderer::LineHeight(double points, bool bold) {
  const Impl::Sized* s = impl_->Size(points, bold);
  return s ? s->height : static_cast<int>(std::lround(points * 96 / 72));
}

int TextRenderer::Ascent(double points, bool bold) {
  const Impl::Sized* s = impl_->Size(points, bold);
  return s ? s->ascent : static_cast<int>(std::lround(points * 96 / 72 * 0.8));
}

int TextRenderer::TextWidth(std::string_view text, double points, bool bold) {
  if (text.empty()) return 0;
  const Impl::Rendered* r = impl_->Render(text, points, bold);
  return r ? r->c.w + r->dx : 0;  // to the right end of the ink or the advance
}

std::string TextRenderer::Family() const {
  return impl_->family;
}

bool TextRenderer::BuiltInFromFile() const { return impl_->builtInFromFile && impl_->family == kBuiltInFamily; }

}  // namespace glomb
