/*
 * Builds triangle meshes by appending simple shapes to one growing vertex and index list. Shapes
 * compute their corners in local space and either hand them to Face or add vertices and triangles
 * themselves. Both ways end in AddVertexColored, which applies the placement and packs the colour,
 * and AddTriangle, which settles the winding from a wanted normal. Colour and placement are
 * lasting state that affects only what is added afterwards. Build copies the lists, so the builder
 * can be used further.
 */
#include "platform/engine/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {

constexpr float kTau = 6.28318531f;

glm::u8vec4 PackColor(Vec4 c) {
  // Adding 0.5 before the truncating conversion rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
  // Clamping comes first so that the result fits a byte, with 255.5 cut to 255.
  c = glm::clamp(c, Vec4(0), Vec4(1)) * 255.0f + 0.5f;
  return glm::u8vec4(c);
}

Vec3 AxisVector(Axis axis) {
  return axis == Axis::X ? Vec3(1, 0, 0) : axis == Axis::Y ? Vec3(0, 1, 0) : Vec3(0, 0, 1);
}

}  // namespace

MeshBuilder& MeshBuilder::SetColor(Vec4 color) {
  color_ = color;
  return *this;
}

MeshBuilder& MeshBuilder::SetPlacement(const Mat4& placement) {
  placement_ = placement;
  // Normals need the inverse transpose to stay perpendicular to their surface under uneven scale.
  // The inverse exists only if the placement flattens no axis, so scales must not be 0.
  normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(placement)));
  return *this;
}

MeshBuilder& MeshBuilder::SetPlacement(Vec3 position, Quat rotation, Vec3 scale) {
  // Applied right to left: scale first, then rotation, then translation.
  return SetPlacement(glm::translate(Mat4(1), position) * glm::mat4_cast(rotation) *
                      glm::scale(Mat4(1), scale));
}

uint32_t MeshBuilder::AddVertex(Vec3 p, Vec3 n, Vec2 uv) {
  return AddVertexColored(p, n, uv, color_);
}

uint32_t MeshBuilder::AddVertexColored(Vec3 p, Vec3 n, Vec2 uv, Vec4 color) {
  Vertex v;
  v.position = Vec3(placement_ * Vec4(p, 1));
  Vec3 wn = normalMatrix_ * n;
  float len = glm::length(wn);
  // A normal of length 0 cannot be normalized, so it falls back to straight up.
  v.normal = len > 0 ? wn / len : Vec3(0, 1, 0);
  v.uv = uv;
  v.color = PackColor(color);
  vertices_.push_back(v);
  return static_cast<uint32_t>(vertices_.size() - 1);
}

// The renderer's front faces wind clockwise seen from the side they face (left-handed world).
void MeshBuilder::AddTriangle(uint32_t a, uint32_t b, uint32_t c, Vec3 localNormal) {
  // The stored positions are already placed but the normal is still local, so it is transformed
  // before the two are compared. Only its sign against the cross product matters, so it needs no
  // unit length.
  Vec3 n = normalMatrix_ * localNormal;
  const Vec3& pa = vertices_[a].position;
  Vec3 cross = glm::cross(vertices_[b].position - pa, vertices_[c].position - pa);
  // Triangles are kept so that cross(b - a, c - a) points against the normal. For a = (0,0,0), b =
  // (1,0,0), c = (0,0,1) the cross product is (0,-1,0): an up normal keeps the order, a down
  // normal swaps b and c. Callers therefore need not care about corner order.
  if (glm::dot(cross, n) > 0) std::swap(b, c);
  indices_.insert(indices_.end(), {a, b, c});
}

// A flat convex polygon given in order around its outline.
void MeshBuilder::Face(const Vec3* corners, int count, Vec3 normal, Vec2 uvScale) {
  // uv from the polygon's own plane: first edge is u.
  Vec3 u = glm::normalize(corners[1] - corners[0]);
  // The second axis lies in the polygon's plane, at right angles to the first edge. That edge must
  // have a length, so the first two corners may not coincide.
  Vec3 v = glm::normalize(glm::cross(normal, u));
  Vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < count; ++i) {
    Vec2 q(glm::dot(corners[i] - corners[0], u), glm::dot(corners[i] - corners[0], v));
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  // The lower limit avoids a division by zero when the polygon has no extent along one axis.
  Vec2 extent = glm::max(hi - lo, Vec2(1e-6f));
  uint32_t first = 0;
  for (int i = 0; i < count; ++i) {
    // Computed again because the scaling needs the bounds of all corners first. The UVs then run
    // from 0 to uvScale, whatever the polygon's size.
    Vec2 q(glm::dot(corners[i] - corners[0], u), glm::dot(corners[i] - corners[0], v));
    uint32_t index = AddVertex(corners[i], normal, (q - lo) / extent * uvScale);
    if (i == 0) first = index;
  }
  // A fan around the first corner, which is why the outline must be convex: four corners give
  // triangles 0-1-2 and 0-2-3.
  for (int i = 1; i + 1 < count; ++i)
    AddTriangle(first, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1),
                normal);
}

MeshBuilder& MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec2 uvScale) {
  Vec3 corners[4] = {a, b, c, d};
  // With a at the origin, b along +x and d along +z this points down, and the negation below makes
  // the quad face up. Corners without area get an up normal.
  Vec3 n = glm::cross(b - a, d - a);
  float len = glm::length(n);
  // Left-handed: the clockwise-seen side is the one the quad shows.
  Face(corners, 4, len > 0 ? -n / len : Vec3(0, 1, 0), uvScale);
  return *this;
}

MeshBuilder& MeshBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c) {
  Vec3 corners[3] = {a, b, c};
  Vec3 n = glm::cross(b - a, c - a);
  float len = glm::length(n);
  Face(corners, 3, len > 0 ? -n / len : Vec3(0, 1, 0), Vec2(1));
  return *this;
}

MeshBuilder& MeshBuilder::Box(Vec3 c, Vec3 size) {
  Vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (int sign = -1; sign <= 1; sign += 2) {
      Vec3 n(0);
      n[axis] = static_cast<float>(sign);
      // The two other axes, which span the face: for axis 1 they are 2 and 0.
      int ua = (axis + 1) % 3, va = (axis + 2) % 3;
      Vec3 corners[4];
      // The sign pairs walk around the square, as Face needs. The walk is the same for both signs
      // of the axis, and AddTriangle turns the winding where required.
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        Vec3 p = c;
        p[axis] += sign * h[axis];
        p[ua] += su[i] * h[ua];
        p[va] += sv[i] * h[va];
        corners[i] = p;
      }
      Face(corners, 4, n, Vec2(1));
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::BevelBox(Vec3 c, Vec3 size, float bevel) {
  Vec3 h = size * 0.5f;
  // Staying below the smallest half size keeps the inset faces from shrinking to nothing. A box of
  // size (2, 1, 4) allows at most 0.5 * 0.95 = 0.475.
  float b = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.95f);
  // Without a bevel the chamfers would have no width, so the plain box is built instead.
  if (b <= 0) return Box(c, size);
  // Half size of the main faces' outlines; the chamfers and corners below reuse it so that their
  // edges meet exactly.
  Vec3 in = h - Vec3(b);
  // Main faces, inset by the bevel.
  for (int axis = 0; axis < 3; ++axis) {
    int ua = (axis + 1) % 3, va = (axis + 2) % 3;
    for (int sign = -1; sign <= 1; sign += 2) {
      Vec3 n(0);
      n[axis] = static_cast<float>(sign);
      Vec3 corners[4];
      const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
      for (int i = 0; i < 4; ++i) {
        Vec3 p = c;
        p[axis] += sign * h[axis];
        p[ua] += su[i] * in[ua];
        p[va] += sv[i] * in[va];
        corners[i] = p;
      }
      Face(corners, 4, n, Vec2(1));
    }
  }
  // Edge chamfers: between the faces of axes a and b, running along the third axis.
  for (int run = 0; run < 3; ++run) {
    int a = (run + 1) % 3, bAxis = (run + 2) % 3;
    for (int sa = -1; sa <= 1; sa += 2) {
      for (int sb = -1; sb <= 1; sb += 2) {
        Vec3 n(0);
        n[a] = static_cast<float>(sa);
        n[bAxis] = static_cast<float>(sb);
        n = glm::normalize(n);
        Vec3 corners[4];
        for (int i = 0; i < 4; ++i) {
          Vec3 p = c;
          float sr = (i == 0 || i == 3) ? -1.0f : 1.0f;
          // Corners 0 and 1 lie on the face of axis a, 2 and 3 on the face of bAxis. They match
          // corners of the main faces, and the order goes around the quad.
          bool onA = i < 2;
          p[run] += sr * in[run];
          p[a] += sa * (onA ? h[a] : in[a]);
          p[bAxis] += sb * (onA ? in[bAxis] : h[bAxis]);
          corners[i] = p;
        }
        Face(corners, 4, n, Vec2(1));
      }
    }
  }
  // Corner triangles.
  for (int sx = -1; sx <= 1; sx += 2)
    for (int sy = -1; sy <= 1; sy += 2)
      for (int sz = -1; sz <= 1; sz += 2) {
        // Each sign triple picks one of the eight box corners, and each of the triangle's points
        // lies on a different main face. The bevel is equal on all axes, so the normal is the
        // plain diagonal.
        Vec3 s(sx, sy, sz);
        Vec3 corners[3] = {c + Vec3(h.x, in.y, in.z) * s, c + Vec3(in.x, h.y, in.z) * s,
                           c + Vec3(in.x, in.y, h.z) * s};
        Face(corners, 3, glm::normalize(s), Vec2(1));
      }
  return *this;
}

MeshBuilder& MeshBuilder::Cylinder(Vec3 c, float radius, float length, int segments, Axis axis,
                                   bool caps) {
  segments = std::max(segments, 3);
  Vec3 along = AxisVector(axis);
  // Must not be parallel to the axis, or the cross product below would be zero.
  Vec3 u = axis == Axis::Y ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  Vec3 w = glm::cross(along, u);
  Vec3 half = along * (length * 0.5f);
  uint32_t base = static_cast<uint32_t>(vertices_.size());
  // One column more than there are segments: the last repeats the first one's position with u = 1
  // instead of 0, so the texture does not run backwards across the seam. Eight segments give 18
  // wall vertices.
  for (int i = 0; i <= segments; ++i) {
    float t = kTau * static_cast<float>(i) / static_cast<float>(segments);
    Vec3 radial = u * std::cos(t) + w * std::sin(t);
    float uvU = static_cast<float>(i) / static_cast<float>(segments);
    AddVertex(c + radial * radius - half, radial, Vec2(uvU, 0));
    AddVertex(c + radial * radius + half, radial, Vec2(uvU, 1));
  }
  for (int i = 0; i < segments; ++i) {
    // Columns are stored as lower, upper pairs, so a and b are this column and the next two
    // indices are the following one.
    uint32_t a = base + 2 * i, b = a + 1, cIdx = a + 2, d = a + 3;
    // The direction through the middle of this wall piece; it only decides the winding, while
    // shading uses the radial normals of the vertices.
    Vec3 mid =
        u * std::cos(kTau * (i + 0.5f) / segments) + w * std::sin(kTau * (i + 0.5f) / segments);
    AddTriangle(a, cIdx, d, mid);
    AddTriangle(a, d, b, mid);
  }
  if (caps) {
    for (int end = -1; end <= 1; end += 2) {
      Vec3 n = along * static_cast<float>(end);
      Vec3 centre = c + half * static_cast<float>(end);
      // Caps get vertices of their own, because their normals point along the axis and not
      // outwards like the wall's.
      uint32_t mid = AddVertex(centre, n, Vec2(0.5f));
      uint32_t ring = static_cast<uint32_t>(vertices_.size());
      for (int i = 0; i < segments; ++i) {
        float t = kTau * static_cast<float>(i) / static_cast<float>(segments);
        Vec3 radial = u * std::cos(t) + w * std::sin(t);
        AddVertex(centre + radial * radius, n,
                  Vec2(0.5f + 0.5f * std::cos(t), 0.5f + 0.5f * std::sin(t)));
      }
      // The modulo joins the last ring vertex to the first, as this ring has no repeated column.
      for (int i = 0; i < segments; ++i) AddTriangle(mid, ring + i, ring + (i + 1) % segments, n);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Cone(Vec3 base, float radius, float height, int segments) {
  segments = std::max(segments, 3);
  const Vec3 apex = base + Vec3(0, height, 0);
  // The side normal rises by radius / height for each unit outwards: radius 1 and height 2 give
  // 0.5, and (1, 0.5) is perpendicular to the side line (-1, 2). The limit avoids dividing by
  // zero.
  const float slope = radius / std::max(height, 1e-4f);
  for (int i = 0; i < segments; ++i) {
    float t0 = kTau * static_cast<float>(i) / segments,
          t1 = kTau * static_cast<float>(i + 1) / segments;
    Vec3 a = base + Vec3(std::cos(t0), 0, std::sin(t0)) * radius;
    Vec3 b = base + Vec3(std::cos(t1), 0, std::sin(t1)) * radius;
    float tm = (t0 + t1) * 0.5f;
    // One normal per side, taken at its middle angle, gives flat facets.
    Vec3 n = glm::normalize(Vec3(std::cos(tm), slope, std::sin(tm)));
    Vec3 side[3] = {a, b, apex};
    Face(side, 3, n, Vec2(1));
    Vec3 bottom[3] = {a, base, b};
    Face(bottom, 3, Vec3(0, -1, 0), Vec2(1));
  }
  return *this;
}

MeshBuilder& MeshBuilder::Wedge(Vec3 c, Vec3 size) {
  Vec3 h = size * 0.5f;
  // A to D are the bottom corners; E and F are the top edge, which exists only at +z. The slope
  // rises from the bottom edge at -z to it, so there is no wall at -z.
  Vec3 A = c + Vec3(-h.x, -h.y, -h.z), B = c + Vec3(h.x, -h.y, -h.z);
  Vec3 C = c + Vec3(h.x, -h.y, h.z), D = c + Vec3(-h.x, -h.y, h.z);
  Vec3 E = c + Vec3(-h.x, h.y, h.z), F = c + Vec3(h.x, h.y, h.z);
  Vec3 bottom[4] = {A, B, C, D};
  Face(bottom, 4, Vec3(0, -1, 0), Vec2(1));
  Vec3 back[4] = {D, C, F, E};
  Face(back, 4, Vec3(0, 0, 1), Vec2(1));
  Vec3 slope[4] = {A, B, F, E};
  // Perpendicular to the slope's direction (0, size.y, size.z), pointing up and towards -z.
  Face(slope, 4, glm::normalize(Vec3(0, size.z, -size.y)), Vec2(1));
  Vec3 left[3] = {A, D, E};
  Face(left, 3, Vec3(-1, 0, 0), Vec2(1));
  Vec3 right[3] = {B, C, F};
  Face(right, 3, Vec3(1, 0, 0), Vec2(1));
  return *this;
}

MeshBuilder& MeshBuilder::Arrow(Vec3 c, float length, float width, float thickness) {
  // The arrow points along +z and its head takes the front 45 percent: length 2 gives L = 1 and
  // headBase = 0.1.
  float L = length * 0.5f, sw = width * 0.22f, hw = width * 0.5f, headBase = L - length * 0.45f;
  // The outline has inward corners at points 2 and 6, so Face cannot take it whole. The shaft uses
  // points 0, 1, 2, 6 and the head 5, 3, 4.
  const Vec2 outline[7] = {{-sw, -L}, {sw, -L},        {sw, headBase}, {hw, headBase},
                           {0, L},    {-hw, headBase}, {-sw, headBase}};
  float top = c.y + thickness * 0.5f, bottom = c.y - thickness * 0.5f;
  auto at = [&](int i, float y) { return Vec3(c.x + outline[i].x, y, c.z + outline[i].y); };
  for (int side = 0; side < 2; ++side) {
    float y = side == 0 ? top : bottom;
    Vec3 n(0, side == 0 ? 1.0f : -1.0f, 0);
    Vec3 shaft[4] = {at(0, y), at(1, y), at(2, y), at(6, y)};
    Face(shaft, 4, n, Vec2(1));
    Vec3 head[3] = {at(5, y), at(3, y), at(4, y)};
    Face(head, 3, n, Vec2(1));
  }
  for (int i = 0; i < 7; ++i) {
    int j = (i + 1) % 7;
    Vec3 edge = at(j, top) - at(i, top);
    Vec3 n = glm::normalize(Vec3(edge.z, 0, -edge.x));  // outward for a counter-clockwise outline
    Vec3 wall[4] = {at(i, bottom), at(j, bottom), at(j, top), at(i, top)};
    Face(wall, 4, n, Vec2(1));
  }
  return *this;
}

MeshBuilder& MeshBuilder::Plane(Vec3 c, Vec2 size, Vec2 uvRepeat) {
  Vec2 h = size * 0.5f;
  Vec3 n(0, 1, 0);
  // A single quad with four shared vertices; size.y runs along z. A uvRepeat above 1 gives UVs
  // beyond 1.
  uint32_t a = AddVertex(c + Vec3(-h.x, 0, -h.y), n, Vec2(0, 0));
  uint32_t b = AddVertex(c + Vec3(h.x, 0, -h.y), n, Vec2(uvRepeat.x, 0));
  uint32_t d = AddVertex(c + Vec3(h.x, 0, h.y), n, uvRepeat);
  uint32_t e = AddVertex(c + Vec3(-h.x, 0, h.y), n, Vec2(0, uvRepeat.y));
  AddTriangle(a, b, d, n);
  AddTriangle(a, d, e, n);
  return *this;
}

// A strip between distances d0 and d1 along the line, `offset` to the side of the centre.
void MeshBuilder::StripBetween(const std::vector<Vec3>& line, const std::vector<float>& distance,
                               const std::vector<Vec3>& side, float d0, float d1, float offset,
                               float width, float lift, float vScale) {
  // Finds the segment containing distance d and blends its end points and side vectors. Needs at
  // least two points, with all three lists equally long; beyond the ends the clamp holds the end
  // point.
  auto sample = [&](float d, Vec3& point, Vec3& right) {
    size_t i = 1;
    while (i + 1 < line.size() && distance[i] < d) ++i;
    float span = std::max(distance[i] - distance[i - 1], 1e-6f);
    float t = std::clamp((d - distance[i - 1]) / span, 0.0f, 1.0f);
    point = glm::mix(line[i - 1], line[i], t);
    right = glm::mix(side[i - 1], side[i], t);
  };
  std::vector<float> stops{d0};
  // Line points strictly inside the range become extra stops, so the strip bends with the line.
  // Distances 0, 10, 20 with a range of 5 to 15 give stops 5, 10, 15.
  for (float d : distance)
    if (d > d0 && d < d1) stops.push_back(d);
  stops.push_back(d1);
  Vec3 up(0, 1, 0);
  uint32_t prevL = 0, prevR = 0;
  for (size_t k = 0; k < stops.size(); ++k) {
    Vec3 p, r;
    sample(stops[k], p, r);
    p.y += lift;
    Vec3 left = p + r * (offset - width * 0.5f), rightP = p + r * (offset + width * 0.5f);
    // Measured from the start of the whole line, not of this strip, so the texture runs on evenly
    // through every piece.
    float v = stops[k] * vScale;
    uint32_t l = AddVertex(left, up, Vec2(0, v));
    uint32_t rr = AddVertex(rightP, up, Vec2(1, v));
    if (k > 0) {
      AddTriangle(prevL, prevR, rr, up);
      AddTriangle(prevL, rr, l, up);
    }
    prevL = l;
    prevR = rr;
  }
}

MeshBuilder& MeshBuilder::RoadStrip(const std::vector<Vec3>& centreLine, const RoadStyle& style) {
  if (centreLine.size() < 2) return *this;
  std::vector<Vec3> line = centreLine;
  // Repeating the first point turns the closing stretch into an ordinary segment.
  if (style.closed) line.push_back(line.front());
  const size_t n = line.size();
  std::vector<float> distance(n, 0);
  for (size_t i = 1; i < n; ++i) distance[i] = distance[i - 1] + glm::length(line[i] - line[i - 1]);
  // Side vectors in the ground plane, mitred at the corners (limited for sharp turns).
  std::vector<Vec3> side(n);
  auto flatRight = [](Vec3 dir) {
    // Heading +z gives +x as the right side. A vertical or empty direction has no side, so +x is
    // used.
    Vec3 r(dir.z, 0, -dir.x);
    float len = glm::length(r);
    return len > 0 ? r / len : Vec3(1, 0, 0);
  };
  for (size_t i = 0; i < n; ++i) {
    Vec3 in = i > 0 ? line[i] - line[i - 1] : line[1] - line[0];
    Vec3 out = i + 1 < n ? line[i + 1] - line[i] : in;
    // Both ends of a loop are the same place. Using the closing and the first segment for both
    // gives them equal side vectors, so the strip meets without a gap.
    if (style.closed && (i == 0 || i == n - 1)) {
      in = line[n - 1] - line[n - 2];
      out = line[1] - line[0];
    }
    Vec3 rIn = flatRight(in), rOut = flatRight(out);
    Vec3 mid = rIn + rOut;
    float len = glm::length(mid);
    // On a full reversal the two sides cancel out and leave no middle direction.
    if (len < 1e-4f) {
      side[i] = rOut;
      continue;
    }
    mid /= len;
    // Lengthening the side vector keeps the road's width through a bend: a right angle gives 0.707
    // and so a length of 1.41. The floor of 0.5 limits it to 2, or sharp turns would grow long
    // spikes.
    float cosHalf = std::max(glm::dot(mid, rOut), 0.5f);
    side[i] = mid / cosHalf;
  }
  const float total = distance.back();
  // The texture repeats once per road width of distance, so it keeps its proportions.
  const float vScale = 1.0f / std::max(style.width, 0.01f);
  SetColor(style.asphalt);
  StripBetween(line, distance, side, 0, total, 0, style.width, 0, vScale);
  if (style.edgeLines) {
    SetColor(style.edgeMarking);
    float edge = style.width * 0.5f - style.edgeInset;
    StripBetween(line, distance, side, 0, total, -edge, style.markingWidth, style.markingLift,
                 vScale);
    StripBetween(line, distance, side, 0, total, edge, style.markingWidth, style.markingLift,
                 vScale);
  }
  // The colour changes made here stay in the builder, so shapes added later need their own
  // SetColor.
  SetColor(style.marking);
  const float laneWidth = style.width / static_cast<float>(std::max(style.lanes, 1));
  // The minimum keeps the dash loop moving forward when both lengths are 0.
  const float period = std::max(style.dashLength + style.gapLength, 0.1f);
  // Lines run only between lanes: three lanes on a width of 9 give offsets -1.5 and 1.5, and one
  // lane gives none.
  for (int lane = 1; lane < style.lanes; ++lane) {
    float offset = -style.width * 0.5f + laneWidth * static_cast<float>(lane);
    // Starts half a gap in, and the last dash is cut at the road's end. Dash 3 and gap 5 give 2.5
    // to 5.5, then 10.5 to 13.5.
    for (float d = style.gapLength * 0.5f; d < total; d += period)
      StripBetween(line, distance, side, d, std::min(d + style.dashLength, total), offset,
                   style.markingWidth, style.markingLift, vScale);
  }
  return *this;
}

MeshBuilder& MeshBuilder::TerrainPatch(Vec2 origin, Vec2 size, int cellsX, int cellsZ,
                                       const std::function<float(float, float)>& height,
                                       const std::function<Vec4(Vec3, Vec3)>& color) {
  cellsX = std::max(cellsX, 1);
  cellsZ = std::max(cellsZ, 1);
  const Vec2 cell = size / Vec2(cellsX, cellsZ);
  auto h = [&](float x, float z) { return height ? height(x, z) : 0.0f; };
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (int j = 0; j <= cellsZ; ++j) {
    for (int i = 0; i <= cellsX; ++i) {
      float x = origin.x + cell.x * i, z = origin.y + cell.y * j;
      Vec3 p(x, h(x, z), z);
      float e = std::min(cell.x, cell.y) * 0.5f;
      // The slope comes from heights half a cell to each side, so the height function is also
      // called slightly outside the patch. Flat ground gives (0, 2e, 0), which normalizes to
      // straight up.
      Vec3 n = glm::normalize(Vec3(h(x - e, z) - h(x + e, z), 2 * e, h(x, z - e) - h(x, z + e)));
      Vec2 uv(static_cast<float>(i) / cellsX, static_cast<float>(j) / cellsZ);
      // The colour function sees the position and normal before the placement is applied.
      AddVertexColored(p, n, uv, color ? color(p, n) : color_);
    }
  }
  const uint32_t row = static_cast<uint32_t>(cellsX + 1);
  for (int j = 0; j < cellsZ; ++j) {
    for (int i = 0; i < cellsX; ++i) {
      // Vertices are stored row by row: with 4 cells across, a row has 5, so cell i = 1, j = 2
      // starts at base + 11 and its far side at base + 16.
      uint32_t a = base + j * row + i, b = a + 1, c = a + row, d = c + 1;
      AddTriangle(a, b, d, vertices_[a].normal + vertices_[d].normal);
      AddTriangle(a, d, c, vertices_[a].normal + vertices_[d].normal);
    }
  }
  return *this;
}

MeshBuilder& MeshBuilder::Append(const Mesh& mesh) {
  // The mesh's indices count from its own first vertex, so they are shifted by what is already
  // stored. Indices left over after the last full triangle are dropped.
  const uint32_t base = static_cast<uint32_t>(vertices_.size());
  for (const Vertex& v : mesh.vertices) {
    // The current colour tints the mesh; white leaves its colours as they are.
    Vec4 c = Vec4(v.color) / 255.0f * color_;
    AddVertexColored(v.position, v.normal, v.uv, c);
  }
  // A mirroring placement flips the winding; AddTriangle fixes it from the normals.
  for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vertex& a = mesh.vertices[mesh.indices[i]];
    const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
    const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
    // Reads the facing from the source winding by the same rule that AddTriangle keeps, still in
    // local space as it expects.
    Vec3 faceNormal = -glm::cross(b.position - a.position, c.position - a.position);
    AddTriangle(base + mesh.indices[i], base + mesh.indices[i + 1], base + mesh.indices[i + 2],
                faceNormal);
  }
  return *this;
}

MeshPtr MeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = std::move(name);
  mesh->vertices = vertices_;
  mesh->indices = indices_;
  // Computes the bounds, which assigning the vertices does not do.
  mesh->MarkChanged();
  return mesh;
}

// Like the other Make functions, uses a fresh builder with the shape centred on the origin, so no
// earlier colour or placement carries over.
MeshPtr MeshBuilder::MakeBox(Vec3 size, Vec4 color) {
  return MeshBuilder().SetColor(color).Box(Vec3(0), size).Build("Box");
}
MeshPtr MeshBuilder::MakeBevelBox(Vec3 size, float bevel, Vec4 color) {
  return MeshBuilder().SetColor(color).BevelBox(Vec3(0), size, bevel).Build("BevelBox");
}
MeshPtr MeshBuilder::MakeCylinder(float radius, float length, int segments, Vec4 color, Axis axis) {
  return MeshBuilder()
      .SetColor(color)
      .Cylinder(Vec3(0), radius, length, segments, axis)
      .Build("Cylinder");
}
MeshPtr MeshBuilder::MakeWedge(Vec3 size, Vec4 color) {
  return MeshBuilder().SetColor(color).Wedge(Vec3(0), size).Build("Wedge");
}
MeshPtr MeshBuilder::MakeArrow(float length, float width, float thickness, Vec4 color) {
  return MeshBuilder().SetColor(color).Arrow(Vec3(0), length, width, thickness).Build("Arrow");
}
MeshPtr MeshBuilder::MakePlane(Vec2 size, Vec2 uvRepeat, Vec4 color) {
  return MeshBuilder().SetColor(color).Plane(Vec3(0), size, uvRepeat).Build("Plane");
}

}  // namespace engine
