// SPDX-License-Identifier: GPL-3.0-or-later
// Build step: decodes each PNG of assets/ once, here, so the game starts
// without decoding anything. Writes every picture's 0x00RRGGBB pixels into
// one block (each picture starting on its own page, so drawing from one
// never brings its neighbours into memory) and a C++ file that carries the
// block into the executable with the assembler's .incbin, with a table of
// names, sizes and offsets.
//
//   embed_pixels OUT.cpp OUT.bin NAME.png...
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kPagePixels = 4096 / sizeof(std::uint32_t);

int Fail(const std::string& what) {
  std::fprintf(stderr, "embed_pixels: %s\n", what.c_str());
  return 1;
}

// The path as a string the assembler reads inside double quotes.
std::string Quoted(const std::string& path) {
  std::string out = "\\\"";
  for (char c : path) {
    if (c == '"' || c == '\\') out += "\\\\\\";
    out += c;
  }
  return out + "\\\"";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Fail("usage: embed_pixels OUT.cpp OUT.bin NAME.png...");
  const std::string outCpp = argv[1], outBin = argv[2];
  std::vector<std::filesystem::path> pngs(argv + 3, argv + argc);
  std::sort(pngs.begin(), pngs.end());

  std::vector<std::uint32_t> block;
  std::string table;
  for (const auto& png : pngs) {
    SDL_Surface* raw = IMG_Load(png.c_str());
    if (!raw) return Fail("cannot read " + png.string() + ": " + IMG_GetError());
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return Fail("cannot convert " + png.string() + ": " + SDL_GetError());
    const std::size_t offset = block.size();
    for (int y = 0; y < s->h; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < s->w; ++x) block.push_back(row[x] & 0xFFFFFFu);
    }
    table += "    {\"" + png.stem().string() + "\", " + std::to_string(s->w) + ", " + std::to_string(s->h) +
             ", " + std::to_string(offset) + "},\n";
    SDL_FreeSurface(s);
    block.resize((block.size() + kPagePixels - 1) / kPagePixels * kPagePixels, 0);
  }

  std::ofstream bin(outBin, std::ios::binary | std::ios::trunc);
  bin.write(reinterpret_cast<const char*>(block.data()), static_cast<std::streamsize>(block.size() * sizeof(std::uint32_t)));
  if (!bin.flush()) return Fail("cannot write " + outBin);

  const std::string absBin = std::filesystem::absolute(outBin).string();
  std::ofstream cpp(outCpp, std::ios::trunc);
  cpp << "// Written by embed_pixels from assets/*.png at build time; do not edit.\n"
         "#include \"layout/embedded_pixels.h\"\n\n"
         "__asm__(\".section .rodata.glomb_pixels,\\\"a\\\",@progbits\\n\"\n"
         "        \".balign 4096\\n\"\n"
         "        \".globl glomb_embedded_pixels\\n\"\n"
         "        \".hidden glomb_embedded_pixels\\n\"\n"
         "        \"glomb_embedded_pixels:\\n\"\n"
         "        \".incbin "
      << Quoted(absBin)
      << "\\n\"\n"
         "        \".previous\\n\");\n\n"
         "extern \"C\" const glomb::Pixel glomb_embedded_pixels[];\n\n"
         "namespace glomb {\n"
         "const Pixel* const kEmbeddedPixels = glomb_embedded_pixels;\n"
         "const EmbeddedPictureEntry kEmbeddedPictures[] = {\n"
      << table
      << "};\n"
         "const std::size_t kEmbeddedPictureCount = "
      << pngs.size() << ";\n}  // namespace glomb\n";
  if (!cpp.flush()) return Fail("cannot write " + outCpp);
  return 0;
}
