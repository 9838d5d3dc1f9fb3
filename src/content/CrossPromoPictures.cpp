/*
 * Paints placeholder-style creatives pixel by pixel from a base colour and a variant number.
 * Registration stores only a maker for each name, and the maker carries its own copies of the
 * size, colour and variant. The colour tells the games apart, while the variant moves the disc and
 * slants the stripes.
 */
#include "content/CrossPromoPictures.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/engine/ui/Pictures.h"

namespace content {
namespace {

using engine::Color;

constexpr std::array<std::string_view, 6> kGames = {"Brenvola", "Tessamir", "Orvelune",
                                                    "Kaspadin", "Wyndrel",  "Lomaquay"};

// One colour pair per game, so each creative is recognisable at a glance.
constexpr std::array<Color, 6> kBase = {Color{0.85f, 0.32f, 0.25f, 1}, Color{0.2f, 0.55f, 0.85f, 1},
                                        Color{0.35f, 0.7f, 0.3f, 1},   Color{0.9f, 0.65f, 0.15f, 1},
                                        Color{0.55f, 0.35f, 0.8f, 1},  Color{0.15f, 0.7f, 0.7f, 1}};

// Linear blend: t = 0 gives a, t = 1 gives b. Input alpha is ignored and the result is opaque.
Color Mix(const Color& a, const Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

// A diagonal gradient with a light disc (the game's emblem) and a band of stripes.
engine::Picture Creative(int width, int height, const Color& base, int variant) {
  engine::Picture picture(width, height, base);
  const Color dark = Mix(base, Color{0, 0, 0, 1}, 0.45f);
  const Color light = Mix(base, Color{1, 1, 1, 1}, 0.6f);
  // The disc's centre cycles through 0.3, 0.5 and 0.7 of the width. Variants 2, 3 and 4, the
  // icons, give 0.7, 0.3 and 0.5, so no two icons of a game look alike.
  const float cx = width * (0.3f + 0.2f * (variant % 3)), cy = height * 0.55f;
  const float radius = std::min(width, height) * 0.28f;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Runs from 0 at pixel (0, 0) to just under 1 at the opposite corner.
      const float t = (static_cast<float>(x) / width + static_cast<float>(y) / height) * 0.5f;
      Color c = Mix(dark, base, t);
      const float dx = x - cx, dy = y - cy;
      if (dx * dx + dy * dy < radius * radius) c = light;
      // Stripes are 8 pixels wide and shift by `variant` pixels per row, within the first fifth of
      // the rows: y 0 to 9 on a 50-pixel banner.
      if (y < height / 5 && ((x + y * variant) / 8) % 2 == 0) c = Mix(c, light, 0.35f);
      picture.SetPixel(x, y, c);
    }
  return picture;
}

// Painted when a panel first shows it, not at start-up.
void RegisterIfMissing(const std::string& name, int width, int height, const Color& base,
                       int variant) {
  if (!engine::Pictures::Has(name))
    engine::Pictures::RegisterMaker(name, [=] { return Creative(width, height, base, variant); });
}

}  // namespace

std::span<const std::string_view> PromotedGames() {
  return kGames;
}

void RegisterCrossPromoPictures() {
  // One index picks both name and colour, so kGames and kBase must keep the same length and order.
  for (std::size_t i = 0; i < kGames.size(); ++i) {
    const std::string prefix = "cp/" + std::string(kGames[i]) + "/";
    RegisterIfMissing(prefix + "banner", 320, 50, kBase[i], 1);
    RegisterIfMissing(prefix + "icon1", 64, 64, kBase[i], 2);
    RegisterIfMissing(prefix + "icon2", 64, 64, kBase[i], 3);
    RegisterIfMissing(prefix + "icon3", 64, 64, kBase[i], 4);
    RegisterIfMissing(prefix + "native", 300, 250, kBase[i], 5);
    RegisterIfMissing(prefix + "interstitial", 270, 480, kBase[i], 6);
  }
}

}  // namespace content
