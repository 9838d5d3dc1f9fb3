/*
 * Paints the interface pictures pixel by pixel from signed distance functions. Each maker but
 * Checker opens a Canvas2D, fills shapes from back to front and takes the finished picture out;
 * Checker sets its pixels directly. Shapes are combined by arithmetic on distances: min joins two,
 * max with a negated one cuts a hole, abs minus a thickness leaves an outline, and subtracting a
 * constant grows the shape. RegisterPictureArt ties the makers to their names, so nothing is
 * painted at registration.
 */
#include "content/PictureArt.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/ui/Pictures.h"

namespace content {

using engine::Color;
using engine::Picture;
using engine::Pictures;
using engine::Vec2;
using engine::Vec3;
namespace colors = engine::colors;

namespace {

constexpr float kPi = 3.14159265f;

// Shapes are described in a square of -1..1 (y up) by signed distance: negative inside.
float Disc(Vec2 p, float r) {
  return glm::length(p) - r;
}

// `half` includes the rounded corners: the box is shrunk by r, measured, and grown again. With
// half.x 0.72 and r 0.14, the point (0.72, 0) gives q.x = 0.14 and a distance of 0. Keep r no
// larger than the smaller half; r = 0 gives sharp corners.
float RoundBox(Vec2 p, Vec2 half, float r) {
  Vec2 q = glm::abs(p) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Segment(Vec2 p, Vec2 a, Vec2 b, float thickness) {
  Vec2 pa = p - a, ba = b - a;
  // The nearest point on the line, clamped to the ends, which rounds the caps. The ends must
  // differ, or this divides by zero.
  float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - thickness;
}

// A convex polygon given counter-clockwise.
float Convex(Vec2 p, const Vec2* v, int n) {
  // The largest distance to any edge line wins, so a point is inside only when it is behind all of
  // them. An edge along (1, 0) has the outward normal (0, -1), which is why the winding matters.
  // Neighbouring points must differ for normalize to work.
  float d = -1e9f;
  for (int i = 0; i < n; ++i) {
    Vec2 a = v[i], b = v[(i + 1) % n];
    Vec2 edge = glm::normalize(b - a);
    Vec2 outward(edge.y, -edge.x);
    d = std::max(d, glm::dot(p - a, outward));
  }
  return d;
}

// Five-pointed star with its top point up: outer radius r, valleys at r * k.
float StarShape(Vec2 p, float r, float k) {
  const float sector = 2 * kPi / 5;
  float angle = std::atan2(p.x, p.y);  // 0 at the top
  // fmod keeps the sign of its argument, so 4 * kPi, exactly ten sectors, is added to make it
  // positive without shifting the pattern. For 80 degrees: 80 + 36 = 116, modulo 72 is 44, minus
  // 36 leaves 8, the angle from the tip at 72.
  float a = std::abs(std::fmod(angle + 4 * kPi + sector * 0.5f, sector) - sector * 0.5f);
  float len = glm::length(p);
  Vec2 q(len * std::sin(a), len * std::cos(a));  // folded into the first half-sector
  Vec2 tip(0, r), valley(r * k * std::sin(sector * 0.5f), r * k * std::cos(sector * 0.5f));
  Vec2 e = valley - tip, w = q - tip;
  float h = std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
  float d = glm::length(w - e * h);
  // After folding, one tip-to-valley edge stands for all ten. The cross product tells the side:
  // the centre gives a negative value and so counts as inside.
  return e.x * w.y - e.y * w.x < 0 ? -d : d;
}

// A transparent picture with shape coordinates laid over it. y runs from -1 in row 0 to 1 in the
// last row, and x from -aspect to aspect, so circles stay round in wide pictures. Later fills
// cover earlier ones.
class Canvas2D {
 public:
  Canvas2D(int width, int height) : picture_(width, height, colors::kClear) {
    aspect_ = static_cast<float>(width) / static_cast<float>(height);
    // Height of one pixel in shape units, 2 / 128 = 0.0156 for a 128-pixel picture. It turns
    // distances into pixels for the soft edge.
    pixel_ = 2.0f / static_cast<float>(height);
  }
  // Paints colour where sdf < 0, with a one-pixel soft edge, over what is there.
  template <class Sdf>
  void Fill(const Sdf& sdf, const Color& color) {
    for (int y = 0; y < picture_.height; ++y) {
      for (int x = 0; x < picture_.width; ++x) {
        Vec2 p = Point(x, y);
        // Half covered on the outline itself, full from half a pixel inside, nothing from half a
        // pixel outside. This relies on the function changing by about one per unit of length; a
        // scaled distance would blur or harden the edge.
        float coverage = std::clamp(0.5f - sdf(p) / pixel_, 0.0f, 1.0f);
        if (coverage > 0) Blend(x, y, color, coverage);
      }
    }
  }
  // Like Fill, with a colour that depends on the point (gradients).
  template <class Sdf, class Paint>
  void FillWith(const Sdf& sdf, const Paint& paint) {
    for (int y = 0; y < picture_.height; ++y) {
      for (int x = 0; x < picture_.width; ++x) {
        Vec2 p = Point(x, y);
        float coverage = std::clamp(0.5f - sdf(p) / pixel_, 0.0f, 1.0f);
        if (coverage > 0) Blend(x, y, paint(p), coverage);
      }
    }
  }
  float aspect() const { return aspect_; }
  // Moves the pixels out, so the canvas must not be painted on afterwards.
  Picture Take() { return std::move(picture_); }

 private:
  Vec2 Point(int x, int y) const {
    // The added 0.5 samples pixel centres, which keeps the picture symmetric about the origin.
    return {((x + 0.5f) / picture_.width * 2 - 1) * aspect_, (y + 0.5f) / picture_.height * 2 - 1};
  }
  void Blend(int x, int y, const Color& c, float coverage) {
    Color dst = picture_.GetPixel(x, y);
    float a = c.a * coverage;
    float outA = a + dst.a * (1 - a);
    // Colours are stored unmultiplied, hence the division by the resulting alpha: half-transparent
    // white over a clear pixel stays white with alpha 0.5 instead of turning grey. The test avoids
    // 0 / 0 when both are fully transparent.
    Vec3 rgb = outA > 0 ? (Vec3(c) * a + Vec3(dst) * dst.a * (1 - a)) / outA : Vec3(0);
    picture_.SetPixel(x, y, Color(rgb, outA));
  }

  Picture picture_;
  float aspect_ = 1;
  float pixel_ = 0.01f;
};

// Brightens or darkens without touching alpha. Channels clip one by one, so strong factors shift
// the hue: gold (1, 0.78, 0.15) times 1.25 becomes (1, 0.975, 0.19).
Color Shade(const Color& c, float f) {
  return Color(glm::clamp(Vec3(c) * f, Vec3(0), Vec3(1)), c.a);
}

}  // namespace

namespace picture_art {

Picture Coin(int size) {
  Canvas2D c(size, size);
  const Color gold(1.0f, 0.78f, 0.15f, 1), dark(0.75f, 0.48f, 0.05f, 1);
  c.Fill([](Vec2 p) { return Disc(p, 0.96f); }, dark);
  c.FillWith([](Vec2 p) { return Disc(p, 0.84f); },
             [&](Vec2 p) { return Shade(gold, 1.05f + 0.2f * p.y); });
  // A ring of radius 0.66 and half-width 0.035, covering 0.625 to 0.695.
  c.Fill([](Vec2 p) { return std::abs(Disc(p, 0.66f)) - 0.035f; }, Shade(dark, 1.1f));
  c.Fill([](Vec2 p) { return StarShape(p, 0.45f, 0.45f); }, Shade(gold, 1.25f));
  c.Fill([](Vec2 p) { return Disc(p - Vec2(-0.35f, 0.42f), 0.12f); }, Color(1, 1, 1, 0.55f));
  return c.Take();
}

Picture Star(int size, bool filled) {
  Canvas2D c(size, size);
  const Color gold(1.0f, 0.8f, 0.15f, 1), outline(0.55f, 0.35f, 0.05f, 1);
  // The outline is the same for both variants, so a filled star can replace an empty one without a
  // change of silhouette.
  c.Fill([](Vec2 p) { return StarShape(p, 0.98f, 0.46f); }, outline);
  if (filled)
    c.FillWith([](Vec2 p) { return StarShape(p, 0.8f, 0.46f); },
               [&](Vec2 p) { return Shade(gold, 1.0f + 0.25f * p.y); });
  else
    c.Fill([](Vec2 p) { return StarShape(p, 0.8f, 0.46f); }, Color(0.35f, 0.35f, 0.4f, 1));
  return c.Take();
}

Picture Lock(int size) {
  Canvas2D c(size, size);
  const Color steel(0.78f, 0.8f, 0.85f, 1), body(1.0f, 0.75f, 0.2f, 1);
  c.Fill(
      [](Vec2 p) {
        // The outline of a round box makes the shackle. It reaches down to y -0.25, but the body
        // painted next covers everything up to 0.2 between its sides, so only the arch remains
        // visible.
        return std::abs(RoundBox(p - Vec2(0, 0.35f), Vec2(0.42f, 0.5f), 0.42f)) - 0.1f;
      },
      Shade(steel, 0.75f));
  c.FillWith([](Vec2 p) { return RoundBox(p - Vec2(0, -0.35f), Vec2(0.72f, 0.55f), 0.14f); },
             [&](Vec2 p) { return Shade(body, 1.0f + 0.3f * (p.y + 0.35f)); });
  c.Fill([](Vec2 p) { return Disc(p - Vec2(0, -0.25f), 0.13f); }, Color(0.35f, 0.22f, 0.05f, 1));
  c.Fill([](Vec2 p) { return RoundBox(p - Vec2(0, -0.5f), Vec2(0.05f, 0.18f), 0.04f); },
         Color(0.35f, 0.22f, 0.05f, 1));
  return c.Take();
}

// Draws the arrow pointing right and turns it by quarter turns anticlockwise.
Picture Arrow(int size, int direction) {
  Canvas2D c(size, size);
  float angle = static_cast<float>(direction) * kPi * 0.5f;
  // The sample point is turned backwards, which turns the shape forwards. For direction 1 the
  // point (0, 0.9) becomes (0.9, 0), the tip, so the arrow points up.
  float cs = std::cos(-angle), sn = std::sin(-angle);
  auto turn = [=](Vec2 p) { return Vec2(p.x * cs - p.y * sn, p.x * sn + p.y * cs); };
  const Vec2 head[3] = {{0.05f, -0.75f}, {0.9f, 0}, {0.05f, 0.75f}};
  auto shape = [&](Vec2 p, float grow) {
    Vec2 q = turn(p);
    // The shaft runs to x = 0.1 and the head starts at 0.05; the overlap hides the joint.
    float d = std::min(Convex(q, head, 3), RoundBox(q - Vec2(-0.4f, 0), Vec2(0.5f, 0.25f), 0.08f));
    return d - grow;
  };
  c.Fill([&](Vec2 p) { return shape(p, 0.08f); }, Color(0.1f, 0.15f, 0.2f, 0.9f));
  c.Fill([&](Vec2 p) { return shape(p, 0); }, Color(1, 1, 1, 1));
  return c.Take();
}

// A darker base set slightly low shows as a lip under the lighter face: the base ends at y -0.97,
// the face at -0.82. Margins and radii are fixed in shape units, so the width should be at least
// half the height for the corners and the gloss strip to fit.
Picture Button(int width, int height, const Color& color) {
  Canvas2D c(width, height);
  const float a = c.aspect();
  const Vec2 half(a - 0.04f, 0.92f);
  c.Fill([&](Vec2 p) { return RoundBox(p - Vec2(0, -0.05f), half, 0.45f); }, Shade(color, 0.6f));
  c.FillWith([&](Vec2 p) { return RoundBox(p - Vec2(0, 0.04f), half - Vec2(0, 0.06f), 0.42f); },
             [&](Vec2 p) { return Shade(color, 1.0f + 0.18f * p.y); });
  c.Fill([&](Vec2 p) { return RoundBox(p - Vec2(0, 0.5f), Vec2(a - 0.3f, 0.22f), 0.2f); },
         Color(1, 1, 1, 0.22f));
  return c.Take();
}

Picture Panel(int width, int height) {
  Canvas2D c(width, height);
  const float a = c.aspect();
  c.Fill([&](Vec2 p) { return RoundBox(p, Vec2(a - 0.02f, 0.98f), 0.18f); },
         Color(0.1f, 0.13f, 0.2f, 0.92f));
  // A hairline frame 0.024 wide, about three pixels at the default height of 256.
  c.Fill([&](Vec2 p) { return std::abs(RoundBox(p, Vec2(a - 0.06f, 0.94f), 0.15f)) - 0.012f; },
         Color(1, 1, 1, 0.35f));
  return c.Take();
}

Picture Circle(int size) {
  Canvas2D c(size, size);
  // The radius stops short of 1 so that the soft edge is not cut off by the picture's border.
  c.Fill([](Vec2 p) { return Disc(p, 0.97f); }, Color(1, 1, 1, 1));
  return c.Take();
}

Picture SteeringWheel(int size) {
  Canvas2D c(size, size);
  const Color rim(0.16f, 0.17f, 0.2f, 1), grip(0.28f, 0.3f, 0.34f, 1), hub(0.5f, 0.52f, 0.58f, 1);
  c.Fill([](Vec2 p) { return std::abs(Disc(p, 0.83f)) - 0.15f; }, rim);
  c.Fill([](Vec2 p) { return std::abs(Disc(p, 0.83f)) - 0.07f; }, grip);
  // Spokes at 90, about 211 and about 329 degrees. Each ends inside the rim band, so its round cap
  // merges with the rim instead of showing beyond it.
  for (float a : {kPi * 0.5f, kPi * 1.17f, kPi * 1.83f}) {
    Vec2 tip(std::cos(a) * 0.75f, std::sin(a) * 0.75f);
    c.Fill([&](Vec2 p) { return Segment(p, Vec2(0), tip, 0.1f); }, rim);
  }
  c.Fill([](Vec2 p) { return Disc(p, 0.27f); }, rim);
  c.Fill([](Vec2 p) { return Disc(p, 0.2f); }, hub);
  c.Fill([](Vec2 p) { return RoundBox(p - Vec2(0, 0.83f), Vec2(0.05f, 0.14f), 0.03f); },
         Color(0.95f, 0.3f, 0.2f, 1));  // top mark shows the turn
  return c.Take();
}

// The margins are fixed, so the treads follow the width: at 96 by 160 the aspect is 0.6 and a
// tread's half-width 0.3.
Picture Pedal(int width, int height, bool gas) {
  Canvas2D c(width, height);
  const float a = c.aspect();
  const Color base = gas ? Color(0.3f, 0.75f, 0.35f, 1) : Color(0.9f, 0.3f, 0.25f, 1);
  c.Fill([&](Vec2 p) { return RoundBox(p, Vec2(a - 0.03f, 0.97f), 0.3f); }, Shade(base, 0.45f));
  c.FillWith([&](Vec2 p) { return RoundBox(p, Vec2(a - 0.12f, 0.88f), 0.24f); },
             [&](Vec2 p) { return Shade(base, 1.0f + 0.15f * p.y); });
  for (int i = 0; i < 4; ++i) {
    // Four treads at y 0.55, 0.19, -0.17 and -0.53.
    float y = 0.55f - 0.36f * static_cast<float>(i);
    c.Fill([&](Vec2 p) { return RoundBox(p - Vec2(0, y), Vec2(a - 0.3f, 0.06f), 0.05f); },
           Shade(base, 0.7f));
  }
  return c.Take();
}

Picture PauseIcon(int size) {
  Canvas2D c(size, size);
  c.Fill([](Vec2 p) { return Disc(p, 0.95f); }, Color(0.12f, 0.16f, 0.24f, 0.85f));
  for (float x : {-0.24f, 0.24f})
    c.Fill([&](Vec2 p) { return RoundBox(p - Vec2(x, 0), Vec2(0.12f, 0.45f), 0.05f); },
           Color(1, 1, 1, 1));
  return c.Take();
}

Picture RestartIcon(int size) {
  Canvas2D c(size, size);
  c.Fill([](Vec2 p) { return Disc(p, 0.95f); }, Color(0.12f, 0.16f, 0.24f, 0.85f));
  c.Fill(
      [](Vec2 p) {
        float ring = std::abs(Disc(p, 0.5f)) - 0.1f;
        float gap = RoundBox(p - Vec2(0.3f, 0.32f), Vec2(0.3f, 0.3f), 0);  // opening at top right
        // Cuts the box out of the ring. At (0.35, 0.35) the ring gives about -0.095 but -gap is
        // 0.25, so the maximum is positive and nothing is painted there.
        return std::max(ring, -gap);
      },
      Color(1, 1, 1, 1));
  const Vec2 head[3] = {{0.12f, 0.3f}, {0.52f, 0.68f}, {0.48f, 0.22f}};
  c.Fill([&](Vec2 p) { return Convex(p, head, 3); }, Color(1, 1, 1, 1));
  return c.Take();
}

Picture HomeIcon(int size) {
  Canvas2D c(size, size);
  c.Fill([](Vec2 p) { return Disc(p, 0.95f); }, Color(0.12f, 0.16f, 0.24f, 0.85f));
  const Vec2 roof[3] = {{-0.6f, 0.05f}, {0.6f, 0.05f}, {0, 0.6f}};
  c.Fill([&](Vec2 p) { return Convex(p, roof, 3); }, Color(1, 1, 1, 1));
  // The walls reach y 0.07, just above the roof's base at 0.05, so no seam shows between them.
  c.Fill([](Vec2 p) { return RoundBox(p - Vec2(0, -0.25f), Vec2(0.4f, 0.32f), 0.03f); },
         Color(1, 1, 1, 1));
  // Blending can't cut a hole back to the disc, so the door is painted in the disc's colour. Its
  // foot is level with the walls' at -0.57.
  c.Fill([](Vec2 p) { return RoundBox(p - Vec2(0, -0.35f), Vec2(0.11f, 0.22f), 0.02f); },
         Color(0.12f, 0.16f, 0.24f, 1));
  return c.Take();
}

Picture Chevrons(int size) {
  Canvas2D c(size, size);
  // A constant negative distance covers the whole picture with a faint white ground.
  c.Fill([](Vec2) { return -1.0f; }, Color(1, 1, 1, 0.35f));
  const Vec2 outer[3] = {{-0.9f, -0.35f}, {0.9f, -0.35f}, {0, 0.55f}};
  c.Fill(
      [&](Vec2 p) {
        float d = Convex(p, outer, 3);
        // The triangle minus a copy of itself 0.45 lower leaves a V-shaped band: its outer point
        // is at y 0.55, its inner one at 0.1.
        return std::max(d, -(Convex(p - Vec2(0, -0.45f), outer, 3)));
      },
      Color(1, 1, 1, 1));
  return c.Take();
}

Picture Checker(int size) {
  Picture p(size, size, colors::kWhite);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (((x * 2 / size) + (y * 2 / size)) % 2) p.SetPixel(x, y, Color(0.82f, 0.82f, 0.82f, 1));
  return p;
}

}  // namespace picture_art

void RegisterPictureArt() {
  namespace n = picture_names;
  namespace art = picture_art;
  struct Entry {
    std::string_view name;
    // A plain function pointer can't carry default arguments, so each entry wraps its maker in a
    // lambda without captures that fixes the size and variant.
    Picture (*make)();
  };
  static constexpr Entry kEntries[] = {
      {n::kCoin, [] { return art::Coin(); }},
      {n::kStar, [] { return art::Star(128, true); }},
      {n::kStarEmpty, [] { return art::Star(128, false); }},
      {n::kLock, [] { return art::Lock(); }},
      {n::kArrowRight, [] { return art::Arrow(128, 0); }},
      {n::kArrowUp, [] { return art::Arrow(128, 1); }},
      {n::kArrowLeft, [] { return art::Arrow(128, 2); }},
      {n::kArrowDown, [] { return art::Arrow(128, 3); }},
      {n::kButtonGreen, [] { return art::Button(256, 96, Color(0.3f, 0.72f, 0.3f, 1)); }},
      {n::kButtonBlue, [] { return art::Button(256, 96, Color(0.22f, 0.5f, 0.9f, 1)); }},
      {n::kButtonOrange, [] { return art::Button(256, 96, Color(1.0f, 0.6f, 0.15f, 1)); }},
      {n::kButtonRed, [] { return art::Button(256, 96, Color(0.88f, 0.25f, 0.22f, 1)); }},
      {n::kButtonGrey, [] { return art::Button(256, 96, Color(0.55f, 0.58f, 0.62f, 1)); }},
      {n::kPanel, [] { return art::Panel(); }},
      {n::kCircle, [] { return art::Circle(); }},
      {n::kSteeringWheel, [] { return art::SteeringWheel(); }},
      {n::kPedalGas, [] { return art::Pedal(96, 160, true); }},
      {n::kPedalBrake, [] { return art::Pedal(120, 120, false); }},
      {n::kPause, [] { return art::PauseIcon(); }},
      {n::kRestart, [] { return art::RestartIcon(); }},
      {n::kHome, [] { return art::HomeIcon(); }},
      {n::kChevrons, [] { return art::Chevrons(); }},
      {n::kChecker, [] { return art::Checker(); }},
  };
  // Painted on first use: start-up pays only for the pictures its first frames show.
  for (const Entry& entry : kEntries)
    if (!Pictures::Has(entry.name)) Pictures::RegisterMaker(std::string(entry.name), entry.make);
}

}  // namespace content
