/*
 * Turns a rect and a sprite or texture into vertices, texture coordinates and indices appended to
 * a UiMesh. PopulateMesh is the entry point: for an image it branches on the type to the simple,
 * sliced or filled builder, and the filled builder either cuts one quad or passes on to a triangle
 * fan for the radial methods. The builders are const and read stored fields, so the setters store
 * a value and mark the mesh stale. A raw image skips the branching and emits one quad.
 */
#include "engine/ui/image.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

glm::vec2 Rotate(glm::vec2 v, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// Where a ray from p (inside or on the unit square) leaves the square.
glm::vec2 ExitPoint(glm::vec2 p, glm::vec2 dir) {
  // The nearest edge ahead wins. From (0.5, 0.5) along (0, 1) the x axis is skipped and y gives t
  // = 0.5, so the exit is (0.5, 1).
  float t = INFINITY;
  for (int axis = 0; axis < 2; ++axis) {
    if (dir[axis] == 0.0f) continue;
    const float edge = dir[axis] > 0 ? 1.0f : 0.0f;
    const float candidate = (edge - p[axis]) / dir[axis];
    // The small threshold drops the edge p already lies on, which would otherwise end the ray
    // where it starts.
    if (candidate > 1e-6f) t = std::min(t, candidate);
  }
  // No edge lies ahead for a zero direction or a ray pointing straight out from an edge, so the
  // point itself is the answer.
  if (!std::isfinite(t)) return p;
  return glm::clamp(p + dir * t, glm::vec2(0.0f), glm::vec2(1.0f));
}

}  // namespace

void Image::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("sprite", sprite_);
  v.Field("type", type_);
  v.Field("preserveAspect", preserveAspect_);
  v.Field("fillCenter", fillCenter_);
  v.Field("fillMethod", fillMethod_);
  v.Field("fillOrigin", fillOrigin_);
  v.Field("fillAmount", fillAmount_);
  v.Field("fillClockwise", fillClockwise_);
  SetVerticesDirty();
}

// Layout needs marking only when the sprite changes, because the preferred sizes come from
// nativeSize, which reads nothing but the sprite.
void Image::Changed(bool layout) {
  SetVerticesDirty();
  if (layout) SetLayoutDirty();
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  // Compares pointers, so setting the same sprite again after editing its contents marks nothing
  // dirty.
  if (sprite == sprite_) return;
  sprite_ = std::move(sprite);
  Changed(true);
}
void Image::SetType(Type type) {
  type_ = type;
  Changed(false);
}
void Image::SetPreserveAspect(bool value) {
  preserveAspect_ = value;
  Changed(false);
}
void Image::SetFillCenter(bool value) {
  fillCenter_ = value;
  Changed(false);
}
void Image::SetFillMethod(FillMethod method) {
  fillMethod_ = method;
  Changed(false);
}
void Image::SetFillOrigin(int origin) {
  fillOrigin_ = origin;
  Changed(false);
}
void Image::SetFillAmount(float amount) {
  // std::clamp would let NaN through, and NaN would then pass the empty-fill test in Filled.
  // Infinity becomes 0 as well, not 1.
  amount = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  Changed(false);
}
void Image::SetFillClockwise(bool value) {
  fillClockwise_ = value;
  Changed(false);
}

glm::vec2 Image::nativeSize() const {
  // A pixelsPerUnit of zero or less also gives zero, which keeps the division below valid.
  if (!sprite_ || sprite_->pixelsPerUnit <= 0) return glm::vec2(0.0f);
  return sprite_->nativeSize() * (100.0f / sprite_->pixelsPerUnit);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite_ || !rt) return;
  // The anchors must meet first: with no span between them, sizeDelta is the full size rather than
  // a difference from that span.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(nativeSize());
}

void Image::PopulateMesh(UiMesh& mesh, const Rect& rect) const {
  switch (type_) {
    case Type::Sliced:
      // This test is also what lets Sliced dereference sprite_ without checking it.
      if (sprite_ && sprite_->hasBorder()) Sliced(mesh, rect);
      else Simple(mesh, rect);
      break;
    case Type::Filled:
      Filled(mesh, rect);
      break;
    default:
      Simple(mesh, rect);
  }
}

namespace {

// Fits the sprite's ratio inside the rect and shares the spare room by the pivot. A 200x100 sprite
// in a 100x100 rect with pivot 0.5 gets height 50 and moves up by 25. Sizes of zero or less return
// the rect unchanged, since they have no usable ratio.
Rect PreserveAspect(Rect r, glm::vec2 native, glm::vec2 pivot) {
  if (native.x <= 0 || native.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float spriteRatio = native.x / native.y;
  const float rectRatio = r.width / r.height;
  if (spriteRatio > rectRatio) {
    const float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

}  // namespace

void Image::Simple(UiMesh& mesh, const Rect& rect) const {
  const glm::vec4 uv = sprite_ ? sprite_->uv() : glm::vec4(0, 0, 1, 1);
  Rect r = rect;
  if (preserveAspect_ && sprite_) r = PreserveAspect(r, nativeSize(), rectTransform() ? rectTransform()->pivot() : glm::vec2(0.5f));
  mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uv.x, uv.y}, {uv.z, uv.w});
}

void Image::Sliced(UiMesh& mesh, const Rect& r) const {
  const glm::vec4 outer = sprite_->uv(), inner = sprite_->innerUv();
  glm::vec4 border = sprite_->border * (100.0f / sprite_->pixelsPerUnit);  // left, bottom, right, top
  // Borders of 30 and 10 in a width of 20 are scaled by 0.5 to 15 and 5. The test against zero
  // guards the division when the rect's width is negative.
  if (border.x + border.z > r.width && border.x + border.z > 0) {
    const float k = r.width / (border.x + border.z);
    border.x *= k;
    border.z *= k;
  }
  if (border.y + border.w > r.height && border.y + border.w > 0) {
    const float k = r.height / (border.y + border.w);
    border.y *= k;
    border.w *= k;
  }
  // Cut positions and texture coordinates share an index, so cell (i, j) runs from entry i to i +
  // 1 across and j to j + 1 up.
  const std::array<float, 4> xs{r.xMin(), r.xMin() + border.x, r.xMax() - border.z, r.xMax()};
  const std::array<float, 4> ys{r.yMin(), r.yMin() + border.y, r.yMax() - border.w, r.yMax()};
  const std::array<float, 4> us{outer.x, inner.x, inner.z, outer.z};
  const std::array<float, 4> vs{outer.y, inner.y, inner.w, outer.w};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter_) continue;
      // A side with a zero border leaves a column or row without area, which gets no quad.
      if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
      mesh.AddQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
    }
}

void Image::Filled(UiMesh& mesh, const Rect& rect) const {
  if (fillAmount_ <= 0.0f) return;
  const glm::vec4 uv = sprite_ ? sprite_->uv() : glm::vec4(0, 0, 1, 1);
  Rect r = rect;
  if (preserveAspect_ && sprite_) r = PreserveAspect(r, nativeSize(), rectTransform() ? rectTransform()->pivot() : glm::vec2(0.5f));
  const float a = fillAmount_;
  if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
    const int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
    glm::vec2 lo(r.xMin(), r.yMin()), hi(r.xMax(), r.yMax());
    glm::vec2 uvLo(uv.x, uv.y), uvHi(uv.z, uv.w);
    // Position and texture coordinate are cut by the same fraction, so the sprite is revealed and
    // not squeezed. For a width of 0 to 100 and a fill of 0.25, origin 1 keeps 75 to 100; other
    // origins keep 0 to 25.
    if (fillOrigin_ == 1) {
      lo[axis] = hi[axis] - (hi[axis] - lo[axis]) * a;
      uvLo[axis] = uvHi[axis] - (uvHi[axis] - uvLo[axis]) * a;
    } else {
      hi[axis] = lo[axis] + (hi[axis] - lo[axis]) * a;
      uvHi[axis] = uvLo[axis] + (uvHi[axis] - uvLo[axis]) * a;
    }
    mesh.AddQuad(lo, hi, uvLo, uvHi);
    return;
  }
  Radial(mesh, r, uv);
}

void Image::Radial(UiMesh& mesh, const Rect& r, glm::vec4 uv) const {
  // Centre, start direction and full sweep in the rect's normalised space.
  glm::vec2 centre(0.5f), start(0, 1);
  float sweep = kTwoPi;
  // Keeps the index inside the four-entry tables below, whatever was stored.
  const int origin = std::clamp(fillOrigin_, 0, 3);
  if (fillMethod_ == FillMethod::Radial360) {
    static constexpr std::array<glm::vec2, 4> kStarts{glm::vec2(0, -1), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(-1, 0)};
    start = kStarts[static_cast<std::size_t>(origin)];
  } else if (fillMethod_ == FillMethod::Radial180) {
    static constexpr std::array<glm::vec2, 4> kCentres{glm::vec2(0.5f, 0), glm::vec2(0, 0.5f), glm::vec2(0.5f, 1), glm::vec2(1, 0.5f)};
    centre = kCentres[static_cast<std::size_t>(origin)];
    const glm::vec2 inward = glm::vec2(0.5f) - centre;
    const glm::vec2 n = glm::normalize(inward);
    // The start lies a quarter turn from the inward normal, on the side that makes the half turn
    // pass over the rect. From the bottom edge, n is (0, 1) and a clockwise fill starts at (-1,
    // 0).
    start = fillClockwise_ ? glm::vec2(-n.y, n.x) : glm::vec2(n.y, -n.x);
    sweep = kTwoPi / 2;
  } else {
    static constexpr std::array<glm::vec2, 4> kCorners{glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)};
    centre = kCorners[static_cast<std::size_t>(origin)];
    const glm::vec2 d = glm::normalize(glm::vec2(0.5f) - centre);
    // The diagonal turned by 45 degrees gives one of the corner's two edges. Clockwise from (0, 0)
    // that is (0, 1), and the sweep ends at (1, 0).
    start = Rotate(d, fillClockwise_ ? kTwoPi / 8 : -kTwoPi / 8);
    sweep = kTwoPi / 4;
  }
  const float sign = fillClockwise_ ? -1.0f : 1.0f;
  const float fill = sweep * fillAmount_;
  const float startAngle = std::atan2(start.y, start.x);

  // Room for the start point, up to four corners and the end point.
  std::array<std::pair<float, glm::vec2>, 6> points{};
  std::size_t count = 0;
  points[count++] = {0.0f, ExitPoint(centre, start)};
  for (glm::vec2 corner : {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)}) {
    const glm::vec2 d = corner - centre;
    if (glm::length(d) < 1e-6f) continue;
    // Measures each corner's angle from the start in the fill direction, wrapped to a positive
    // turn. Clockwise from the top (90 degrees), the corner at 45 gives 45, and the one at 135
    // gives -45, which becomes 315.
    float delta = sign * (std::atan2(d.y, d.x) - startAngle);
    delta = std::fmod(delta, kTwoPi);
    if (delta < 0) delta += kTwoPi;
    // Corners at either end of the sweep are left out because the start and end points already
    // cover them.
    if (delta > 1e-5f && delta < fill - 1e-5f) points[count++] = {delta, corner};
  }
  for (std::size_t i = 2; i < count; ++i)  // at most four corners, by angle
    for (std::size_t j = i; j > 1 && points[j].first < points[j - 1].first; --j) std::swap(points[j], points[j - 1]);
  // Appended after the sort, so the fan's outline stays in sweep order.
  points[count++] = {fill, ExitPoint(centre, Rotate(start, sign * fill))};

  const auto place = [&](glm::vec2 n) {
    return UiVertex{{r.xMin() + n.x * r.width, r.yMin() + n.y * r.height},
                    {uv.x + n.x * (uv.z - uv.x), uv.y + n.y * (uv.w - uv.y)}};
  };
  // The mesh may already hold vertices, so the fan's indices are offset by their number.
  const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  mesh.vertices.push_back(place(centre));
  for (std::size_t i = 0; i < count; ++i) mesh.vertices.push_back(place(points[i].second));
  for (std::uint32_t i = 1; i < count; ++i) {
    mesh.indices.push_back(first);
    mesh.indices.push_back(first + i);
    mesh.indices.push_back(first + i + 1);
  }
}

// ---- RawImage ---------------------------------------------------------------------------------

void RawImage::Fields(FieldVisitor& v) {
  Graphic::Fields(v);
  v.Field("texture", texture_);
  v.Field("uvRect", uvRect_);
  SetVerticesDirty();
}

void RawImage::SetUvRect(Rect rect) {
  uvRect_ = rect;
  SetVerticesDirty();
}

void RawImage::PopulateMesh(UiMesh& mesh, const Rect& r) const {
  // Texture coordinates outside 0..1 are passed on unclamped.
  mesh.AddQuad({r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}, {uvRect_.xMin(), uvRect_.yMin()},
               {uvRect_.xMax(), uvRect_.yMax()});
}

}  // namespace engine
