// Clipping: RectMask2D and Mask limit what their descendants draw and where they can be hit.
//
// Both clip the object's descendants (not the object's own graphic) to the object's rect:
// drawing gets the screen-space bounding rectangle of that rect as its clip rectangle
// (intersected with any outer clip), and pointer raycasts ignore every descendant when the point
// is outside the rect itself (exactly, also when rotated). A scroll view's viewport carries one.
// Mask also decides whether its own graphic shows (showMaskGraphic); the clip shape is the rect
// in either case — sprite alpha does not cut the clip.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class RectMask2D final : public Component {
  LONGSHOT_COMPONENT(RectMask2D)

 protected:
  void OnCreate() override { RectTransform::ComponentsChanged(); }
  void OnDestroy() override { RectTransform::ComponentsChanged(); }
};

class Mask final : public Component {
  LONGSHOT_COMPONENT(Mask)

 public:
  bool showMaskGraphic = true;
  void Fields(FieldVisitor& v) override { v.Field("showMaskGraphic", showMaskGraphic); }

 protected:
  void OnCreate() override { RectTransform::ComponentsChanged(); }
  void OnDestroy() override { RectTransform::ComponentsChanged(); }
};

}  // namespace engine
