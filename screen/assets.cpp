// Decodes the PNG pictures that the build embedded in the executable.
#include <SDL.h>
#include <SDL_image.h>

#include <stdexcept>
#include <string>

#include "screen/catalogue.h"

namespace glomb {

struct EmbeddedAsset {
  std::string_view name;
  const unsigned char* data;
  std::size_t size;
};
extern const EmbeddedAsset kEmbeddedAssets[];
extern const std::size_t kEmbeddedAssetCount;

// Returns the first embedded asset with this name, decoded to 0x00RRGGBB pixels. A missing name or
// a PNG that fails to decode gives an empty 0 x 0 image. With keyMask given, it gets one byte per
// pixel: 1 wherever the pixel is not kKeyColor, 0 on the key colour.
Image LoadEmbeddedPicture(std::string_view name, std::vector<std::uint8_t>* keyMask) {
  Image img;
  for (std::size_t i = 0; i < kEmbeddedAssetCount; ++i) {
    const EmbeddedAsset& a = kEmbeddedAssets[i];
    if (a.name != name) continue;
    SDL_RWops* rw = SDL_RWFromConstMem(a.data, static_cast<int>(a.size));
    SDL_Surface* raw = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!raw) return img;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_XRGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return img;
    img = Image(s->w, s->h);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const char*>(s->pixels) + y * s->pitch);
      // The top byte is cleared so pixels compare equal to PixelFromColor values, as the key test
      // below needs.
      for (int x = 0; x < s->w; ++x) img.At(x, y) = row[x] & 0xFFFFFFu;
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    if (keyMask) {
      keyMask->assign(img.px.size(), 0);
      const Pixel key = PixelFromColor(kKeyColor);
      for (std::size_t p = 0; p < img.px.size(); ++p) (*keyMask)[p] = img.px[p] != key;
    }
    return img;
  }
  return img;
}

// Each sheet must decode at exactly its listed size, or start-up throws. A missing asset comes
// back 0 x 0, so it fails the same check. The cursor and icon are not checked and may stay empty.
void LoadSprites(Sprites& s, Display& d) {
  for (std::size_t i = 0; i < kSheets.size(); ++i) {
    const SheetSpec& spec = kSheets[i];
    Image& sheet = SheetOf(s, i);
    sheet = LoadEmbeddedPicture(spec.file);
    if (sheet.w != spec.width || sheet.h != spec.height)
      throw std::runtime_error("picture " + std::string(spec.file) + " is missing or not " +
                               std::to_string(spec.width) + " x " + std::to_string(spec.height));
  }
  d.MouseIcon = LoadEmbeddedPicture("cursor", &d.MouseIconMask);
  d.Icon = LoadEmbeddedPicture(kIconFile);
}

}  // namespace glomb
