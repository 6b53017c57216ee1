// RectTransform: the rectangle of a UI object, placed relative to its parent's rectangle.
//
// Geometry (canvas units; x right, y up). The parent's rectangle is the parent object's
// RectTransform rect (a parent without one counts as an empty rect at its origin). The anchors
// are normalised points of the parent rect; the object's size is
//     size = parentSize × (anchorMax − anchorMin) + sizeDelta
// and its pivot (normalised within its own rect) sits at the anchor reference point
//     parentRect.min + parentSize × (anchorMin + (anchorMax − anchorMin) × pivot)
// offset by anchoredPosition. rect() is the object's rect in its own local space, with the pivot
// at the origin. World corners go through the object's Transform: under a screen-space canvas
// they are screen pixels (origin bottom-left, y up).
//
// Keeping the Transform in step: the object's Transform local position (x, y) always equals the
// anchor reference point plus anchoredPosition; z is left alone. Every RectTransform call, every
// canvas pass (once per frame in LateUpdate and again before drawing) and every raycast first
// reconcile the two ("Sync"): a local position written through the Transform (by a tween, by
// SetParent keeping the world pose, by game code) becomes the new anchoredPosition; a change of
// the parent's size or of the anchors moves the Transform so that anchoredPosition is kept. So
// transform-based code may read and write local and world positions, rotations and scales of UI
// objects freely; it only has to call Sync() (or any RectTransform getter) before reading a
// position right after resizing a parent in the same frame, since the canvas pass has not run yet.
// In scene data the RectTransform's "anchoredPosition" places the object (its "position" only
// supplies z); template copies keep the original's anchored position.
//
// Changing the anchors, pivot or size marks the canvas's layout dirty. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/render/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>

namespace engine {

class Graphic;

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Component {
  LONGSHOT_COMPONENT(RectTransform)

 public:
  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  void SetAnchorMin(glm::vec2 value);
  void SetAnchorMax(glm::vec2 value);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  void SetPivot(glm::vec2 value);  // keeps anchoredPosition, so the rect moves around the new pivot
  void SetSizeDelta(glm::vec2 value);

  glm::vec2 anchoredPosition();
  void SetAnchoredPosition(glm::vec2 value);
  // Edges relative to the anchors: offsetMin = lower-left corner − anchorMin point, etc.
  glm::vec2 offsetMin();
  glm::vec2 offsetMax();
  void SetOffsetMin(glm::vec2 value);
  void SetOffsetMax(glm::vec2 value);
  // Makes the rect `size` long on one axis whatever the anchors (adjusts sizeDelta).
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  glm::vec2 size() const;  // width, height
  float width() const { return size().x; }
  float height() const { return size().y; }
  Rect rect() const;       // own local space, pivot at the origin

  // Corners in world space (screen pixels under a screen-space canvas), in the order
  // bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> WorldCorners();
  // The point of the rect's plane under a screen point, in rect() space; false if the rect is
  // seen edge-on.
  bool ScreenPointToLocal(glm::vec2 screen, glm::vec2& local);
  // The same for any canvas-space local-to-world matrix (the canvas looks along z), without a
  // Sync: for walks that already hold the matrix.
  static bool ScreenPointToLocal(const glm::mat4& localToWorld, glm::vec2 screen, glm::vec2& local);
  bool ContainsScreenPoint(glm::vec2 screen);

  // The parent object's RectTransform, if any.
  RectTransform* parentRect() const;
  // Reconciles the Transform with anchoredPosition (see the header comment); for this object
  // only, or for its ancestors first and then itself.
  void Sync();
  void SyncWithAncestors();

  void Fields(FieldVisitor& v) override;

  // Bumped by every change of any rect's anchors, pivot, size or parent; cached sizes compare it.
  static std::uint64_t revision();
  static void BumpRevision();

  // What the canvas passes need of this object, looked up once and kept until a UI component
  // is created or destroyed somewhere or the object's parent changes (canvases walk hundreds of
  // objects per frame; asking each for its components every time is most of their cost).
  Graphic* graphic() const;      // the first Graphic on the object
  bool clipsChildren() const;    // an enabled RectMask2D or Mask
  bool hasEffects() const;       // a Shadow or Outline
  // UI components call this when they are created or destroyed.
  static void ComponentsChanged();

  // Layout rebuilder bookkeeping (layout.cpp): where this object's layout sources sit in the
  // rebuild's list while rebuild `pass` runs.
  struct LayoutSlice {
    std::uint64_t pass = 0;
    std::uint32_t first = 0, count = 0;
  };
  LayoutSlice& layoutSlice() const { return layoutSlice_; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnChildrenChanged() override;

 private:
  void RefreshCache() const;

  glm::vec2 AnchorReference() const;
  void Changed();  // size-affecting change: revision, layout dirty
  void Reshape(glm::vec2& field, glm::vec2 value);   // pivot or size delta

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};
  glm::vec2 anchored_{0.0f, 0.0f};

  // Sync state: the local position last written, the anchor reference it was written for, and
  // the parent at that time. Not fields: a copy or a load starts unsynced, anchoredPosition wins.
  bool synced_ = false;
  glm::vec3 written_{0.0f};
  glm::vec2 reference_{0.0f};
  Handle parentAtSync_{};

  mutable std::uint64_t sizeRevision_ = 0;
  mutable glm::vec2 size_{0.0f};

  mutable std::uint64_t cacheStamp_ = 0;
  mutable Handle cachedParent_{};
  mutable Ref<RectTransform> parentRect_;
  mutable Ref<Graphic> graphic_;
  mutable Ref<Component> rectMask_;
  mutable Ref<Component> mask_;
  mutable bool effects_ = false;
  mutable LayoutSlice layoutSlice_;
};

// The object's RectTransform, or null; cheaper than GetComponent<RectTransform>() (a type-name
// test instead of a cast), for the per-object walks of canvases and layouts.
RectTransform* RectOf(const SceneObject& object);

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::Axis, {engine::Axis::Horizontal, "Horizontal"}, {engine::Axis::Vertical, "Vertical"});
