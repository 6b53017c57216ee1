// Automatic layout: layout sources report sizes, layout controllers size and place rects.
//
// Sources (LayoutSource) report a minimum, preferred and flexible size per axis: Text, Image,
// layout groups and LayoutElement. LayoutUtility combines the sources on one object: a value
// below 0 is "not set"; among set values the highest layoutPriority wins, ties take the largest
// (LayoutElement has priority 1, the rest 0). The preferred size is never below the minimum.
//
// Controllers (LayoutController) write rects: layout groups place and size their children,
// ContentSizeFitter sizes its own rect. A rebuild of a subtree runs four passes:
//   1. CalculateLayoutInputHorizontal on every source, children before parents;
//   2. SetLayoutHorizontal on every controller, parents before children (on one object the
//      self-sizing controllers, ContentSizeFitter, before the others);
//   3. CalculateLayoutInputVertical, children before parents;
//   4. SetLayoutVertical, parents before children.
// So widths are settled before heights, and a text's preferred height sees its final width.
//
// When: changing a rect's size, anchors or pivot, a child list, an object's activity, a text or a
// group's settings marks its canvas dirty; the canvas rebuilds its whole tree once, in its
// Refresh (LateUpdate, before drawing, before raycasts). LayoutRebuilder::ForceRebuild(rect)
// rebuilds a subtree at once, for code that must read the result in the same frame.
//
// Children of a group are its active children with a RectTransform, minus those whose
// LayoutElement says ignoreLayout. Groups anchor each child to the group's top-left corner.
// Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/text/text_layout.h"
#include "engine/ui/rect_transform.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {

class LayoutSource {
 public:
  virtual ~LayoutSource() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  virtual int layoutPriority() const { return 0; }
};

class LayoutController {
 public:
  virtual ~LayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
  // Sizes its own rect (runs before the object's other controllers).
  virtual bool sizesItself() const { return false; }
};

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, Axis axis);
float GetPreferredSize(const RectTransform& rect, Axis axis);
float GetFlexibleSize(const RectTransform& rect, Axis axis);
}  // namespace LayoutUtility

class LayoutRebuilder {
 public:
  // Rebuilds the layout of rect's subtree now.
  static void ForceRebuild(RectTransform& rect);
  // Marks the layout of rect's canvas dirty (nothing during a rebuild: its writes are expected).
  static void MarkDirty(RectTransform& rect);
  static bool rebuilding();
  // The four passes over a subtree (used by canvases; ForceRebuild is the public entry).
  static void Rebuild(RectTransform& root);
};

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
  void Fields(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("right", right);
    v.Field("top", top);
    v.Field("bottom", bottom);
  }
};

// Base of the layout groups; game code may derive its own. A group is both a source (its
// totals, set with SetLayoutInputForAxis in the Calculate… overrides) and a controller.
class LayoutGroup : public Component, public LayoutSource, public LayoutController {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& padding);
  Alignment childAlignment() const { return childAlignment_; }
  void SetChildAlignment(Alignment alignment);

  // The base collects the children; overrides call it first.
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override = 0;
  void SetLayoutHorizontal() override = 0;
  void SetLayoutVertical() override = 0;

  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  RectTransform& rectTransform() const;
  // Children laid out by this group, as collected by the last horizontal calculation.
  const std::vector<Ref<RectTransform>>& rectChildren() const { return rectChildren_; }

  void Fields(FieldVisitor& v) override;

 protected:
  LayoutGroup() = default;

  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // 0 left/upper, 0.5 centre/middle, 1 right/lower.
  float GetAlignmentOnAxis(int axis) const;
  // Where content of that size starts on the axis (from the left or the top edge).
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Anchors the child to the top-left corner and places its edge `pos` from the left (axis 0)
  // or the top (axis 1); the second form also sets its size on that axis.
  void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  // Asks for a layout rebuild (for subclasses whose own settings changed).
  void SetDirty();

  void OnEnable() override;
  void OnDisable() override;
  void OnChildrenChanged() override;

 private:
  RectOffset padding_;
  Alignment childAlignment_ = Alignment::UpperLeft;
  std::vector<Ref<RectTransform>> rectChildren_;
  glm::vec2 totalMin_{0.0f}, totalPreferred_{0.0f}, totalFlexible_{0.0f};
};

// Children in a row or a column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float spacing);
  // Control: the group sets the children's sizes from their layout sizes (otherwise it keeps
  // their sizeDelta). Force expand: children share the free space (flexible at least 1).
  bool childControlWidth() const { return controlWidth_; }
  bool childControlHeight() const { return controlHeight_; }
  bool childForceExpandWidth() const { return expandWidth_; }
  bool childForceExpandHeight() const { return expandHeight_; }
  void SetChildControl(bool width, bool height);
  void SetChildForceExpand(bool width, bool height);

  void Fields(FieldVisitor& v) override;

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(const RectTransform& child, int axis, bool control, bool expand, float& min, float& preferred,
                     float& flexible) const;

  float spacing_ = 0;
  bool controlWidth_ = false;
  bool controlHeight_ = false;
  bool expandWidth_ = true;
  bool expandHeight_ = true;
};

class HorizontalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  LONGSHOT_COMPONENT(HorizontalLayoutGroup)

 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup {
  LONGSHOT_COMPONENT(VerticalLayoutGroup)

 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

// Children in a grid of equal cells.
class GridLayoutGroup final : public LayoutGroup {
  LONGSHOT_COMPONENT(GridLayoutGroup)

 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class StartAxis { Horizontal, Vertical };  // fill rows first, or columns first
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  glm::vec2 cellSize() const { return cellSize_; }
  void SetCellSize(glm::vec2 size);
  glm::vec2 spacing() const { return spacing_; }
  void SetSpacing(glm::vec2 spacing);
  Corner startCorner() const { return startCorner_; }
  void SetStartCorner(Corner corner);
  StartAxis startAxis() const { return startAxis_; }
  void SetStartAxis(StartAxis axis);
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint constraint);
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int count);  // at least 1

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

  void Fields(FieldVisitor& v) override;

 private:
  void SetCellsAlongAxis(int axis);

  glm::vec2 cellSize_{100.0f, 100.0f};
  glm::vec2 spacing_{0.0f, 0.0f};
  Corner startCorner_ = Corner::UpperLeft;
  StartAxis startAxis_ = StartAxis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  int constraintCount_ = 2;
};

// Sizes its own rect to the layout size of its content (its layout sources, e.g. a text or a
// layout group on the same object).
class ContentSizeFitter final : public Component, public LayoutController {
  LONGSHOT_COMPONENT(ContentSizeFitter)

 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit() const { return horizontal_; }
  FitMode verticalFit() const { return vertical_; }
  void SetHorizontalFit(FitMode mode);
  void SetVerticalFit(FitMode mode);

  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
  bool sizesItself() const override { return true; }

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int axis);

  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

// Overrides the layout sizes of its object (values below 0 are not set), or takes the object
// out of its group's layout.
class LayoutElement final : public Component, public LayoutSource {
  LONGSHOT_COMPONENT(LayoutElement)

 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore);
  void SetMinSize(glm::vec2 size);
  void SetPreferredSize(glm::vec2 size);
  void SetFlexibleSize(glm::vec2 size);

  float minWidth() const override { return min_.x; }
  float preferredWidth() const override { return preferred_.x; }
  float flexibleWidth() const override { return flexible_.x; }
  float minHeight() const override { return min_.y; }
  float preferredHeight() const override { return preferred_.y; }
  float flexibleHeight() const override { return flexible_.y; }
  int layoutPriority() const override { return priority_; }

  void Fields(FieldVisitor& v) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Dirty();

  bool ignoreLayout_ = false;
  glm::vec2 min_{-1.0f, -1.0f};
  glm::vec2 preferred_{-1.0f, -1.0f};
  glm::vec2 flexible_{-1.0f, -1.0f};
  int priority_ = 1;
};

}  // namespace engine

LONGSHOT_ENUM_NAMES(engine::GridLayoutGroup::Corner, {engine::GridLayoutGroup::Corner::UpperLeft, "UpperLeft"},
                    {engine::GridLayoutGroup::Corner::UpperRight, "UpperRight"},
                    {engine::GridLayoutGroup::Corner::LowerLeft, "LowerLeft"},
                    {engine::GridLayoutGroup::Corner::LowerRight, "LowerRight"});
LONGSHOT_ENUM_NAMES(engine::GridLayoutGroup::StartAxis, {engine::GridLayoutGroup::StartAxis::Horizontal, "Horizontal"},
                    {engine::GridLayoutGroup::StartAxis::Vertical, "Vertical"});
LONGSHOT_ENUM_NAMES(engine::GridLayoutGroup::Constraint, {engine::GridLayoutGroup::Constraint::Flexible, "Flexible"},
                    {engine::GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
                    {engine::GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"});
LONGSHOT_ENUM_NAMES(engine::ContentSizeFitter::FitMode,
                    {engine::ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
                    {engine::ContentSizeFitter::FitMode::MinSize, "MinSize"},
                    {engine::ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"});
