/*
 * Keeps a list of enabled canvases, fits root canvases to the screen and walks their object trees
 * to collect draw items or pointer hits. Refresh, CollectDrawItems and Raycast return at once on a
 * nested canvas, whose objects are reached by the walk of its root. On a root they first run
 * Prepare, which sizes the canvas rect and then rebuilds a dirty layout, so the walk meets settled
 * rects. Both walks visit a parent before its children and siblings in index order.
 */
#include "engine/ui/canvas.h"

#include "engine/scene/world.h"
#include "engine/ui/effects.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"

#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
// Raised at each enable to settle ties in sortingOrder: of two equal canvases, the one enabled
// later sorts later, and enabling a canvas again moves it behind its equals.
std::uint64_t g_enableSerial = 0;

// Takes all four corners because under rotation any of them can be the outermost. The result is
// axis-aligned, so a 10 × 10 rect turned by 45 degrees gives bounds about 14.1 wide.
Rect ScreenBounds(const glm::mat4& m, const Rect& r) {
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  for (glm::vec2 c : {glm::vec2(r.xMin(), r.yMin()), glm::vec2(r.xMin(), r.yMax()), glm::vec2(r.xMax(), r.yMax()),
                      glm::vec2(r.xMax(), r.yMin())}) {
    const glm::vec2 p(m * glm::vec4(c, 0.0f, 1.0f));
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// Rects that do not meet give an empty rect, never a negative size: for x ranges 0..10 and 20..30,
// x0 is 20 and x1 is raised from 10 to 20.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::max(x0, std::min(a.xMax(), b.xMax())), y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
  return Rect::MinMax(x0, y0, x1, y1);
}

void SyncTree(SceneObject& o) {
  if (!o.activeInHierarchy()) return;
  if (RectTransform* rt = RectOf(o)) rt->Sync();
  for (std::size_t i = 0; i < o.childCount(); ++i) SyncTree(*o.child(i));
}

class DrawWalker {
 public:
  DrawWalker(UiDrawList& list, const Canvas& canvas, int& order) : list_(list), canvas_(canvas), order_(order) {}

  void Walk(SceneObject& o, const glm::mat4& parentWorld, bool clipped, const Rect& clip) {
    if (!o.activeInHierarchy()) return;
    RectTransform* rt = RectOf(o);
    if (rt) rt->Sync();
    const glm::mat4 world = parentWorld * o.transform().localMatrix();
    Graphic* g = rt ? rt->graphic() : nullptr;
    const bool clips = rt && rt->clipsChildren();
    if (g && g->isActiveAndEnabled()) {
      const Mask* mask = clips ? o.GetComponent<Mask>() : nullptr;
      const bool hidden = mask && mask->enabled() && !mask->showMaskGraphic;
      // A hidden mask graphic still takes an order number and its object still clips the children;
      // only its own drawing is left out.
      g->NoteDrawOrder(order_++);
      if (!hidden) Emit(*g, *rt, world, clipped, clip);
    }
    bool childClipped = clipped;
    Rect childClip = clip;
    // Applies to the children only: the object's own graphic was emitted with the clip of its
    // ancestors. Nested clips can only shrink the area.
    if (clips) {
      const Rect bounds = ScreenBounds(world, rt->rect());
      childClip = clipped ? Intersect(clip, bounds) : bounds;
      childClipped = true;
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), world, childClipped, childClip);
  }

 private:
  void Emit(const Graphic& g, const RectTransform& rt, const glm::mat4& world, bool clipped, const Rect& clip) {
    const UiMesh& mesh = g.mesh();
    if (mesh.indices.empty()) return;
    UiDrawItem item;
    item.graphic = &g;
    item.canvas = &canvas_;
    item.order = g.drawOrder();
    item.color = g.drawColor();
    item.texture = g.mainTexture();
    item.material = g.material().get();
    item.clipped = clipped;
    item.clip = clip;
    const auto base = static_cast<std::uint32_t>(list_.vertices.size());
    for (const UiVertex& v : mesh.vertices)
      list_.vertices.push_back({glm::vec2(world * glm::vec4(v.position, 0.0f, 1.0f)), v.uv});
    item.firstIndex = static_cast<std::uint32_t>(list_.indices.size());
    // Mesh indices count from the mesh's own first vertex; with 100 vertices already in the list,
    // index 2 becomes 102.
    for (std::uint32_t i : mesh.indices) list_.indices.push_back(base + i);
    item.indexCount = static_cast<std::uint32_t>(mesh.indices.size());

    item.firstEffect = static_cast<std::uint32_t>(list_.effects.size());
    // Where one local unit along x and y ends up on screen, scale and rotation included. The
    // length of toY serves below as the text's pixel scale.
    const glm::vec2 toX(world[0]), toY(world[1]);
    if (rt.hasEffects())
      for (const auto& c : g.object().components())
        if (const auto* effect = dynamic_cast<const Shadow*>(c.get()); effect && effect->enabled() && !c->destroyed())
          effect->AddPasses(list_.effects, item.color, toX, toY);
    item.effectCount = static_cast<std::uint32_t>(list_.effects.size()) - item.firstEffect;

    item.firstTextQuad = static_cast<std::uint32_t>(list_.textQuads.size());
    const float pixelScale = glm::length(toY);
    // Text is requested at its final pixel size, so font size 14 at scale 1.5 becomes 21.
    for (const UiMesh::TextRun& run : mesh.text)
      list_.textQuads.push_back({run.text, run.font, run.face,
                                 static_cast<int>(std::lround(static_cast<float>(run.fontSize) * pixelScale)),
                                 base + run.firstVertex});
    item.textQuadCount = static_cast<std::uint32_t>(list_.textQuads.size()) - item.firstTextQuad;
    list_.items.push_back(item);
  }

  UiDrawList& list_;
  const Canvas& canvas_;
  int& order_;
};

class RayWalker {
 public:
  RayWalker(glm::vec2 point, const Canvas& canvas, std::vector<UiRaycastHit>& hits)
      : point_(point), canvas_(canvas), hits_(hits) {}

  void Walk(SceneObject& o, const glm::mat4& parentWorld) {
    if (!o.activeInHierarchy()) return;
    RectTransform* rt = RectOf(o);
    if (rt) rt->Sync();
    const glm::mat4 world = parentWorld * o.transform().localMatrix();
    glm::vec2 local(0.0f);
    const bool inside = rt && RectTransform::ScreenPointToLocal(world, point_, local) && rt->rect().Contains(local);
    if (inside) {
      Graphic* g = rt->graphic();
      if (g && g->raycastTarget() && g->isActiveAndEnabled() && g->HitsAt(local))
        hits_.push_back({g, &canvas_, index_++, local});
    }
    // A point outside a clipping rect cannot hit anything below it. Without clipping the children
    // are still tested, since they may reach beyond their parent's rect.
    if (!inside && rt && rt->clipsChildren()) return;
    for (std::size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), world);
  }

 private:
  glm::vec2 point_;
  const Canvas& canvas_;
  std::vector<UiRaycastHit>& hits_;
  int index_ = 0;
};

}  // namespace

void Canvas::Fields(FieldVisitor& v) {
  v.Field("scaleMode", scaleMode);
  v.Field("referenceResolution", referenceResolution);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
  v.Field("constantScaleFactor", constantScaleFactor);
  v.Field("sortingOrder", sortingOrder);
}

void Canvas::OnCreate() { object().AddMissingComponent<RectTransform>(); }

void Canvas::OnEnable() {
  enableSerial_ = ++g_enableSerial;
  Enabled().push_back(this);
  // Makes the next Prepare lay out the canvas, whatever happened while it was disabled.
  layoutDirty_ = true;
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

void Canvas::LateUpdate() {
  if (isRootCanvas()) Refresh();
}

RectTransform& Canvas::rectTransform() { return *object().AddMissingComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const {
  for (const SceneObject* o = object().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

// The search goes on to the top and keeps the last canvas found, so the result is the outermost
// one, not the nearest; null if there is none.
Canvas* Canvas::Of(const SceneObject& object) {
  Canvas* found = nullptr;
  for (const SceneObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

const std::vector<Canvas*>& Canvas::Active() {
  // Refilled by each call, so a reference kept from an earlier call sees its contents change.
  static std::vector<Canvas*> out;
  out.clear();
  World* current = World::Current();
  for (Canvas* c : Enabled())
    if (c->world() == current && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
  // Insertion sort: a handful of canvases, and std::stable_sort would allocate every frame.
  const auto before = [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableSerial_ < b->enableSerial_;
  };
  for (std::size_t i = 1; i < out.size(); ++i)
    for (std::size_t j = i; j > 0 && before(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
  return out;
}

float Canvas::scaleFactor() const {
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return constantScaleFactor > 0 ? constantScaleFactor : 1.0f;
  World* w = world();
  if (!w || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  const Application& app = w->application();
  const float logWidth = std::log2(static_cast<float>(app.screenWidth()) / referenceResolution.x);
  const float logHeight = std::log2(static_cast<float>(app.screenHeight()) / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending logarithms lets opposite ratios cancel out: a 2000 × 500 screen with a 1000 × 1000
  // reference gives 1 and -1, and a match of 0.5 yields scale 1, where averaging the ratios would
  // give 1.25.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::size() const {
  World* w = world();
  if (!w) return glm::vec2(0.0f);
  const Application& app = w->application();
  return glm::vec2(static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight())) / scaleFactor();
}

void Canvas::ApplyScreen() {
  World* w = world();
  if (!w) return;
  const Application& app = w->application();
  const glm::vec2 screen(static_cast<float>(app.screenWidth()), static_cast<float>(app.screenHeight()));
  const float scale = scaleFactor();
  RectTransform& rt = rectTransform();
  rt.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rt.SetPivot(glm::vec2(0.5f));
  // The size is in canvas units but the position in pixels, as the canvas's own scale does not act
  // on its position. A 1920 × 1080 screen at scale 2 gives a size of 960 × 540 centred at (960,
  // 540).
  rt.SetSizeDelta(screen / scale);
  rt.SetAnchoredPosition(screen * 0.5f);
  const glm::vec3 wanted(scale, scale, 1.0f);
  if (transform().localScale() != wanted) transform().SetLocalScale(wanted);
}

void Canvas::Prepare() {
  ApplyScreen();
  if (layoutDirty_) {
    // Cleared before the rebuild, so that a request raised during it survives until the next
    // Prepare.
    layoutDirty_ = false;
    LayoutRebuilder::Rebuild(rectTransform());
  }
}

void Canvas::Refresh() {
  if (!isRootCanvas()) return;
  Prepare();
  SyncTree(object());
}

void Canvas::CollectDrawItems(UiDrawList& list, int& order) {
  if (!isRootCanvas()) return;
  Prepare();  // the walk syncs each rect itself
  // A root canvas may still have parents that are not canvases, and their transforms count.
  const glm::mat4 parent = object().parent() ? object().parent()->transform().localToWorldMatrix() : glm::mat4(1.0f);
  DrawWalker(list, *this, order).Walk(object(), parent, false, Rect{});
}

void Canvas::CollectAll(UiDrawList& list) {
  list.Clear();
  // Runs on from one canvas to the next, so order numbers do not repeat within the list.
  int order = 0;
  for (Canvas* c : Active()) c->CollectDrawItems(list, order);
}

void Canvas::Raycast(glm::vec2 screen, std::vector<UiRaycastHit>& hits) {
  if (!isRootCanvas()) return;
  Prepare();  // the walk syncs each rect itself
  const glm::mat4 parent = object().parent() ? object().parent()->transform().localToWorldMatrix() : glm::mat4(1.0f);
  RayWalker(screen, *this, hits).Walk(object(), parent);
}

}  // namespace engine
