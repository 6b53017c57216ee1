// Canvas: the root of a screen-space UI tree, scaled from a reference resolution.
//
// A Canvas sits on a root object (with a RectTransform, added if missing). It overlays the
// screen: its rect covers the whole screen, its world space is screen pixels (origin
// bottom-left, y up), and its own unit — the canvas unit every RectTransform below it uses — is
// scaleFactor() pixels. With ScaleWithScreenSize (the default) the scale blends the width and
// height ratios of the screen (World::Current()->application()) to the reference resolution
// logarithmically: scale = 2^lerp(log2(W / refW), log2(H / refH), matchWidthOrHeight), so 0
// matches the width and 1 the height. ConstantPixelSize uses constantScaleFactor.
//
// Frame: Refresh() applies the screen size, rebuilds the layout if it is dirty (layout.h) and
// reconciles every RectTransform with its Transform. It runs in the canvas's LateUpdate, before
// drawing (CollectDrawItems) and before raycasts, so whatever order components run in, drawing
// and hit tests see the final state of the frame.
//
// Drawing order: canvases by sortingOrder (ties: the order they were enabled), then the
// graphics of each canvas in hierarchy order (depth first, children in sibling order), each
// drawn over the ones before it. Nested Canvas components are part of their parent canvas; only
// a root canvas scales, sorts and draws. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/rect_transform.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Graphic;
class Canvas;

struct UiRaycastHit {
  Graphic* graphic = nullptr;
  const Canvas* canvas = nullptr;
  int index = 0;            // order among this canvas's hits (later is drawn on top)
  glm::vec2 local{0.0f};    // the point in the graphic's rect space
};

class Canvas final : public Component {
  LONGSHOT_COMPONENT(Canvas)

 public:
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080.0f, 1920.0f};
  float matchWidthOrHeight = 0.0f;   // 0 width … 1 height
  float constantScaleFactor = 1.0f;  // ConstantPixelSize
  int sortingOrder = 0;

  // Pixels per canvas unit for the current screen.
  float scaleFactor() const;
  // The canvas's size in canvas units (the screen divided by the scale factor).
  glm::vec2 size() const;
  RectTransform& rectTransform();

  bool isRootCanvas() const;
  // The root canvas above (or on) an object; null if there is none.
  static Canvas* Of(const SceneObject& object);
  // Enabled root canvases of the current world, in drawing order. The vector is reused by the
  // next call.
  static const std::vector<Canvas*>& Active();

  void MarkLayoutDirty() { layoutDirty_ = true; }
  bool layoutDirty() const { return layoutDirty_; }
  void Refresh();

  // Appends this canvas's graphics to the list (see draw_list.h); `order` continues the
  // numbering over canvases. Refreshes first.
  void CollectDrawItems(UiDrawList& list, int& order);
  // Every active canvas of the current world, in drawing order, into a cleared list.
  static void CollectAll(UiDrawList& list);

  // Appends the graphics under a screen point that take raycasts, in drawing order (topmost
  // last): raycastTarget set, enabled on an active object, the point inside the rect and inside
  // every clipping ancestor's rect. Refreshes first.
  void Raycast(glm::vec2 screen, std::vector<UiRaycastHit>& hits);

  void Fields(FieldVisitor& v) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void ApplyScreen();
  void Prepare();

  bool layoutDirty_ = true;
  std::uint64_t enableSerial_ = 0;
};

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::CanvasScaleMode, {engine::CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                    {engine::CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"});
