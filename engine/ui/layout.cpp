/*
 * Measures and places UI elements. A rebuild walks the tree under a root, lists the active layout
 * sources and controllers, then runs four steps: measure widths, set widths, measure heights, set
 * heights. Groups measure by combining their children's sizes through LayoutUtility and later
 * position those children, while a fitter resizes its own object from the same measurements.
 * Setters and enable or disable events do no layout themselves; they mark the canvas above dirty.
 * The running rebuild is kept in file-level state without locking, so layout calls belong on one
 * thread.
 */
#include "engine/ui/layout.h"

#include "engine/ui/canvas.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// While this is set, MarkDirty and a nested Rebuild return at once, so changes made by controllers
// during a rebuild do not ask for another one.
bool g_rebuilding = false;

// Holds plain pointers without ownership. They serve one rebuild, so listed components must
// outlive it.
struct Passes {
  std::vector<LayoutSource*> sources;           // tree order, each object's together
  std::vector<LayoutController*> controllers;   // tree order, self-sizers first per object
};

// One instance is reused, which lets the vectors keep their capacity from one rebuild to the next.
Passes& ThePasses() {
  static Passes passes;
  return passes;
}
std::uint64_t g_pass = 0;  // the rebuild running, or 0

// Folds one source into the running result. A negative value means the source has no opinion. A
// higher priority replaces the result even with a smaller value, and equal priorities keep the
// larger: 50 at priority 1 beats 80 at priority 0, but at the same priority 80 wins.
template <class F>
void Consider(const LayoutSource& source, F& property, float& result, int& priority) {
  const float value = property(source);
  if (value < 0) return;
  const int p = source.layoutPriority();
  if (p > priority) {
    priority = p;
    result = value;
  } else if (p == priority && value > result) {
    result = value;
  }
}

// Asks the sources on one object for a property and returns the fallback if none answers. During a
// rebuild it reads the object's range in the collected list, which avoids the casts and active
// checks of the component scan below.
template <class F>
float LayoutProperty(const RectTransform& rect, F&& property, float fallback) {
  float result = fallback;
  int priority = INT_MIN;
  const RectTransform::LayoutSlice& slice = rect.layoutSlice();
  // The pass number must match: a range left from an earlier rebuild would index a list that has
  // since been refilled. Objects outside the current root fail this test and are scanned instead.
  if (g_pass != 0 && slice.pass == g_pass) {  // collected for this rebuild
    const auto& sources = ThePasses().sources;
    for (std::uint32_t i = slice.first; i < slice.first + slice.count; ++i) Consider(*sources[i], property, result, priority);
    return result;
  }
  for (const auto& c : rect.object().components()) {
    const auto* source = dynamic_cast<const LayoutSource*>(c.get());
    if (source && !c->destroyed() && c->isActiveAndEnabled()) Consider(*source, property, result, priority);
  }
  return result;
}

// Visits parents before their children, an order the four steps of Rebuild depend on. An inactive
// object, or one without a rect, ends the walk for its whole branch.
void Collect(SceneObject& o, Passes& passes, std::uint64_t pass) {
  RectTransform* rt = RectOf(o);
  if (!o.activeInHierarchy() || !rt) return;
  // Marks where this object's controllers begin, so the insertion below cannot move one ahead of
  // an ancestor's.
  const std::size_t firstController = passes.controllers.size();
  const std::size_t firstSource = passes.sources.size();
  for (const auto& c : o.components()) {
    if (c.get() == rt || c->destroyed() || !c->isActiveAndEnabled()) continue;
    if (auto* s = dynamic_cast<LayoutSource*>(c.get())) passes.sources.push_back(s);
    if (auto* k = dynamic_cast<LayoutController*>(c.get())) {
      // Self-sizers go before the object's other controllers, keeping their order.
      auto at = passes.controllers.end();
      // Steps back over controllers that do not size themselves and stops behind earlier
      // self-sizers. With F1 and G listed, a self-sizer F2 goes between them. The object's own
      // size is then settled before its group reads it to place children.
      if (k->sizesItself())
        while (at != passes.controllers.begin() + static_cast<std::ptrdiff_t>(firstController) && !(*(at - 1))->sizesItself()) --at;
      passes.controllers.insert(at, k);
    }
  }
  // Must be recorded before the recursion, because children append to the same list and would be
  // counted in this object's range.
  rt->layoutSlice() = {pass, static_cast<std::uint32_t>(firstSource),
                       static_cast<std::uint32_t>(passes.sources.size() - firstSource)};
  for (std::size_t i = 0; i < o.childCount(); ++i) Collect(*o.child(i), passes, pass);
}

// How many cells of `cell` with `gap` between them fit in `length` less padding: at least one,
// and every cell (INT_MAX) when cells take no room.
int CellsThatFit(float length, float padding, float cell, float gap) {
  if (cell + gap <= 0) return INT_MAX;
  // The gap is added once because n cells have n - 1 gaps. Length 330, padding 10, cell 100 and
  // gap 10 give 330 / 110, so 3 cells. The 0.001 keeps an exact fit from losing a cell to
  // rounding.
  const float n = std::floor((length - padding + gap + 0.001f) / (cell + gap));
  // Written as a negation so that NaN is caught along with huge values; converting either to int
  // would be undefined.
  if (!(n < static_cast<float>(INT_MAX))) return INT_MAX;
  return std::max(1, static_cast<int>(n));
}

// ceil(count / per) for count >= 0 and per >= 1; no overflow when per is INT_MAX.
int CeilDiv(int count, int per) { return count / per + (count % per != 0 ? 1 : 0); }

// Marks dirty the layout of the canvas above an object (nothing for an object without a rect).
void MarkDirtyAt(const SceneObject& object) {
  if (RectTransform* rt = RectOf(object)) LayoutRebuilder::MarkDirty(*rt);
}

}  // namespace

// ---- utility and rebuilder ------------------------------------------------------------------

float LayoutUtility::GetMinSize(const RectTransform& rect, Axis axis) {
  return axis == Axis::Horizontal ? LayoutProperty(rect, [](const LayoutSource& s) { return s.minWidth(); }, 0)
                                  : LayoutProperty(rect, [](const LayoutSource& s) { return s.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, Axis axis) {
  const float preferred =
      axis == Axis::Horizontal ? LayoutProperty(rect, [](const LayoutSource& s) { return s.preferredWidth(); }, 0)
                               : LayoutProperty(rect, [](const LayoutSource& s) { return s.preferredHeight(); }, 0);
  // A preferred size below the minimum is raised to it, so callers can interpolate from minimum to
  // preferred without going backwards.
  return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, Axis axis) {
  return axis == Axis::Horizontal ? LayoutProperty(rect, [](const LayoutSource& s) { return s.flexibleWidth(); }, 0)
                                  : LayoutProperty(rect, [](const LayoutSource& s) { return s.flexibleHeight(); }, 0);
}

bool LayoutRebuilder::rebuilding() { return g_rebuilding; }

// Only flags the canvas above; nothing is measured here. A rect with no canvas above it is left
// alone.
void LayoutRebuilder::MarkDirty(RectTransform& rect) {
  if (g_rebuilding || rect.inert()) return;
  if (Canvas* canvas = Canvas::Of(rect.object())) canvas->MarkLayoutDirty();
}

void LayoutRebuilder::ForceRebuild(RectTransform& rect) {
  // A canvas's own rect goes through the canvas, with the dirty mark set before Refresh. For other
  // rects, just the subtree is rebuilt, on the spot.
  if (Canvas* canvas = Canvas::Of(rect.object()); canvas && &canvas->rectTransform() == &rect) {
    canvas->MarkLayoutDirty();
    canvas->Refresh();
    return;
  }
  rect.SyncWithAncestors();
  Rebuild(rect);
}

void LayoutRebuilder::Rebuild(RectTransform& root) {
  // A nested run would clear the lists that the outer one is iterating.
  if (g_rebuilding) return;
  static std::uint64_t passes_run = 0;
  Passes& passes = ThePasses();
  passes.sources.clear();
  passes.controllers.clear();
  // Counting starts at 1, which leaves 0 free to mean that no rebuild is running, and a new number
  // makes earlier ranges stale.
  const std::uint64_t pass = ++passes_run;
  Collect(root.object(), passes, pass);
  g_rebuilding = true;
  g_pass = pass;
  // Measuring runs in reverse tree order, so a group finds its children's totals ready when it
  // adds them up.
  for (auto it = passes.sources.rbegin(); it != passes.sources.rend(); ++it) (*it)->CalculateLayoutInputHorizontal();
  // Setting runs in tree order: a parent fixes its children's widths before those children divide
  // their own.
  for (LayoutController* k : passes.controllers) k->SetLayoutHorizontal();
  // Heights are measured after widths are set because they can depend on them, as the row count of
  // an unconstrained grid does.
  for (auto it = passes.sources.rbegin(); it != passes.sources.rend(); ++it) (*it)->CalculateLayoutInputVertical();
  for (LayoutController* k : passes.controllers) k->SetLayoutVertical();
  g_rebuilding = false;
  g_pass = 0;
}

// ---- LayoutGroup ----------------------------------------------------------------------------

void LayoutGroup::Fields(FieldVisitor& v) {
  v.Field("padding", padding_);
  v.Field("childAlignment", childAlignment_);
}

RectTransform& LayoutGroup::rectTransform() const { return *object().AddMissingComponent<RectTransform>(); }

void LayoutGroup::SetDirty() { MarkDirtyAt(object()); }

void LayoutGroup::SetPadding(const RectOffset& padding) {
  if (padding == padding_) return;
  padding_ = padding;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(Alignment alignment) {
  if (alignment == childAlignment_) return;
  childAlignment_ = alignment;
  SetDirty();
}

// Each of these events changes which controllers or children the next rebuild will find.
void LayoutGroup::OnEnable() { SetDirty(); }
void LayoutGroup::OnDisable() { SetDirty(); }
void LayoutGroup::OnChildrenChanged() { SetDirty(); }

// Gathers the children that take part in layout. The list is refreshed here alone and reused by
// the three later steps, so derived groups must call this before they measure.
void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  const SceneObject& o = object();
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    SceneObject* child = o.child(i);
    if (!child->activeInHierarchy()) continue;
    RectTransform* rt = RectOf(*child);
    if (!rt) continue;
    bool ignore = false;
    // The type name is compared first, which is what makes the static_cast valid. A disabled
    // element has no say, and one enabled element that ignores layout is enough to leave the child
    // out.
    for (const auto& c : child->components())
      if (c->typeName() == LayoutElement::kTypeName && !c->destroyed() && c->isActiveAndEnabled())
        ignore = ignore || static_cast<const LayoutElement*>(c.get())->ignoreLayout();
    if (!ignore) rectChildren_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? AlignmentX(childAlignment_) : AlignmentFromTop(childAlignment_);
}

// Distance from the left or top edge to where the content begins. With width 300, padding 10 on
// both sides, content 200 and alignment 0.5, the surplus is 80 and the start is 10 + 40 = 50.
// Content that is too large gives a negative surplus, which moves the start back by the same
// share.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float required = requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  const float available = rectTransform().size()[axis];
  const float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

// Here pos counts from the parent's left or top edge. Anchoring at the top-left corner makes
// sizeDelta the size and y negative going down: pos 10, size 40 and pivot 0.5 put the vertical
// position at -30.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  glm::vec2 p = child.anchoredPosition();
  const float size = child.sizeDelta()[axis];
  p[axis] = axis == 0 ? pos + size * child.pivot()[axis] : -pos - size * (1.0f - child.pivot()[axis]);
  child.SetAnchoredPosition(p);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
  glm::vec2 delta = child.sizeDelta();
  delta[axis] = size;
  child.SetSizeDelta(delta);
  // Positioning comes after sizing because the pivot offset is computed from the new size.
  SetChildAlongAxis(child, axis, pos);
}

// ---- horizontal and vertical ----------------------------------------------------------------

void HorizontalOrVerticalLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v.Field("spacing", spacing_);
  v.Field("childControlWidth", controlWidth_);
  v.Field("childControlHeight", controlHeight_);
  v.Field("childForceExpandWidth", expandWidth_);
  v.Field("childForceExpandHeight", expandHeight_);
}

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControl(bool width, bool height) {
  controlWidth_ = width;
  controlHeight_ = height;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpand(bool width, bool height) {
  expandWidth_ = width;
  expandHeight_ = height;
  SetDirty();
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool control, bool expand,
                                                    float& min, float& preferred, float& flexible) const {
  // A child whose size is not controlled counts as rigid: its present size is both minimum and
  // preferred.
  if (!control) {
    min = child.sizeDelta()[axis];
    preferred = min;
    flexible = 0;
  } else {
    // Relies on the Axis values matching the indices 0 for horizontal and 1 for vertical.
    const Axis a = static_cast<Axis>(axis);
    min = LayoutUtility::GetMinSize(child, a);
    preferred = LayoutUtility::GetPreferredSize(child, a);
    flexible = LayoutUtility::GetFlexibleSize(child, a);
  }
  // Raises the share to at least 1, so a child that asks for more keeps its larger share.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  const bool control = axis == 0 ? controlWidth_ : controlHeight_;
  const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True when measuring across the direction of the group: widths in a vertical group, heights in
  // a horizontal one. Across, the largest child decides; along, sizes and spacing add up.
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  std::size_t count = 0;
  for (const Ref<RectTransform>& ref : rectChildren()) {
    const RectTransform* child = ref.get();
    // A child may have gone since the list was gathered. It is skipped and not counted.
    if (!child) continue;
    ++count;
    float min, preferred, flexible;
    GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + pad, totalMin);
      totalPreferred = std::max(preferred + pad, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop adds spacing after the last child too, and this removes it. Children of 50 and 70
  // with spacing 10 and padding 20 come to 150. An empty group has no spacing to remove.
  if (!alongOtherAxis && count > 0) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const float size = rectTransform().size()[axis];
  const bool control = axis == 0 ? controlWidth_ : controlHeight_;
  const bool expand = axis == 0 ? expandWidth_ : expandHeight_;
  const float alignment = GetAlignmentOnAxis(axis);
  const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  const bool alongOtherAxis = isVertical ^ (axis == 1);
  if (alongOtherAxis) {
    const float inner = size - pad;
    for (const Ref<RectTransform>& ref : rectChildren()) {
      RectTransform* child = ref.get();
      if (!child) continue;
      float min, preferred, flexible;
      GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
      // A flexible child fills the inner length and another stops at its preferred size, but
      // neither goes below its minimum. With size 100, padding 20, minimum 10 and preferred 50,
      // the results are 80 and 50. Taking the larger of minimum and limit keeps the clamp bounds
      // in order.
      const float required = std::clamp(inner, min, flexible > 0 ? std::max(min, size) : std::max(min, preferred));
      const float start = GetStartOffset(axis, required);
      if (control) {
        SetChildAlongAxis(*child, axis, start, required);
      } else {
        // An uncontrolled child keeps its size and is aligned inside the space reserved for it.
        const float offsetInCell = (required - child->sizeDelta()[axis]) * alignment;
        SetChildAlongAxis(*child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
  float flexibleMultiplier = 0;
  const float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    // Spare room moves the whole row by the alignment if no child is flexible; otherwise it is
    // shared out. A surplus of 80 with shares 1 and 3 gives 20 and 60. The padding is subtracted
    // because the total includes it and GetStartOffset adds it again.
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - pad);
    else if (GetTotalFlexibleSize(axis) > 0)
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  // How far the children grow from minimum towards preferred. Totals of 100 and 200 in a size of
  // 150 give 0.5. Below the total minimum it stays 0 and the row overflows. Equal totals skip the
  // division, and 0 is right there because each minimum equals its preferred size.
  float minMaxLerp = 0;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = std::clamp((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)), 0.0f, 1.0f);
  for (const Ref<RectTransform>& ref : rectChildren()) {
    RectTransform* child = ref.get();
    if (!child) continue;
    float min, preferred, flexible;
    GetChildSizes(*child, axis, control, expand, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp;
    childSize += flexible * flexibleMultiplier;
    if (control) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      const float offsetInCell = (childSize - child->sizeDelta()[axis]) * alignment;
      SetChildAlongAxis(*child, axis, pos + offsetInCell);
    }
    // Advances by the reserved length, which for an uncontrolled child can differ from its own
    // size.
    pos += childSize + spacing_;
  }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  // Must run first, since CalcAlongAxis reads the list of children it gathers.
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// ---- grid -------------------------------------------------------------------------------------

void GridLayoutGroup::Fields(FieldVisitor& v) {
  LayoutGroup::Fields(v);
  v.Field("cellSize", cellSize_);
  v.Field("spacing", spacing_);
  v.Field("startCorner", startCorner_);
  v.Field("startAxis", startAxis_);
  v.Field("constraint", constraint_);
  v.Field("constraintCount", constraintCount_);
}

void GridLayoutGroup::SetCellSize(glm::vec2 size) {
  if (size == cellSize_) return;
  cellSize_ = size;
  SetDirty();
}
void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
  if (spacing == spacing_) return;
  spacing_ = spacing;
  SetDirty();
}
void GridLayoutGroup::SetStartCorner(Corner corner) {
  startCorner_ = corner;
  SetDirty();
}
void GridLayoutGroup::SetStartAxis(StartAxis axis) {
  startAxis_ = axis;
  SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint constraint) {
  constraint_ = constraint;
  SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int count) {
  constraintCount_ = std::max(1, count);
  SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int count = static_cast<int>(rectChildren().size());
  // Limited again here because Fields hands the count to the visitor without going through the
  // setter.
  const int fixed = std::max(1, constraintCount_);
  int minColumns, preferredColumns;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = fixed;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(count, fixed);
  } else {
    minColumns = 1;
    // Without a constraint the preferred shape is close to square: 10 children ask for 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  const float pad = static_cast<float>(padding().horizontal());
  // Three columns of 100 with spacing 10 and padding 20 need 20 + 330 - 10 = 340. The flexible
  // size of -1 is negative, so Consider passes over it.
  SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int count = static_cast<int>(rectChildren().size());
  const int fixed = std::max(1, constraintCount_);
  int minRows;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = CeilDiv(count, fixed);
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = fixed;
  } else {
    // As many rows as the placement pass will make at this width.
    const int cellCountX = CellsThatFit(rectTransform().size().x, static_cast<float>(padding().horizontal()),
                                        cellSize_.x, spacing_.x);
    minRows = CeilDiv(count, cellCountX);
  }
  // Minimum and preferred height are the same, because the row count is already settled at this
  // point.
  const float space = static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  // The horizontal pass only sizes the cells; positions need both axes and come second.
  if (axis == 0) {
    for (const Ref<RectTransform>& ref : rectChildren())
      if (RectTransform* child = ref.get()) {
        child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child->SetSizeDelta(cellSize_);
      }
    return;
  }
  const int count = static_cast<int>(rectChildren().size());
  // Besides saving work, this keeps the clamps below valid: their upper bound would be 0, under
  // the lower bound of 1.
  if (count == 0) return;
  const glm::vec2 size = rectTransform().size();
  const int fixed = std::max(1, constraintCount_);
  int cellCountX = 1, cellCountY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellCountX = fixed;
    if (count > cellCountX) cellCountY = CeilDiv(count, cellCountX);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellCountY = fixed;
    if (count > cellCountY) cellCountX = CeilDiv(count, cellCountY);
  } else {
    cellCountX = CellsThatFit(size.x, static_cast<float>(padding().horizontal()), cellSize_.x, spacing_.x);
    cellCountY = CellsThatFit(size.y, static_cast<float>(padding().vertical()), cellSize_.y, spacing_.y);
  }
  // Splits the corner's value into two mirror flags: the remainder for columns, the quotient for
  // rows. A value of 3 mirrors both.
  const int cornerX = static_cast<int>(startCorner_) % 2;
  const int cornerY = static_cast<int>(startCorner_) / 2;
  // The actual counts describe the block of cells in use, which is what gets aligned. Five
  // children with room for 3 by 4 fill 3 columns and 2 rows along the horizontal axis. Clamping
  // also brings an INT_MAX count down before it is multiplied by the cell size.
  int cellsPerMainAxis, actualX, actualY;
  if (startAxis_ == StartAxis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    actualX = std::clamp(cellCountX, 1, count);
    actualY = std::clamp(cellCountY, 1, CeilDiv(count, cellsPerMainAxis));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, count);
    actualX = std::clamp(cellCountX, 1, CeilDiv(count, cellsPerMainAxis));
  }
  const glm::vec2 required(static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                           static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
  const glm::vec2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
  int i = 0;
  for (const Ref<RectTransform>& ref : rectChildren()) {
    RectTransform* child = ref.get();
    // Advances for a vanished child as well, so its cell stays empty and later children keep their
    // places.
    const int index = i++;
    if (!child) continue;
    int x, y;
    // With 3 cells along the main axis, index 5 lands in column 2, row 1 when filling
    // horizontally, and in column 1, row 2 when filling vertically.
    if (startAxis_ == StartAxis::Horizontal) {
      x = index % cellsPerMainAxis;
      y = index / cellsPerMainAxis;
    } else {
      x = index / cellsPerMainAxis;
      y = index % cellsPerMainAxis;
    }
    // Mirrors within the used block, so the first child takes its last column.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    SetChildAlongAxis(*child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x), cellSize_.x);
    SetChildAlongAxis(*child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y), cellSize_.y);
  }
}

// ---- content size fitter ----------------------------------------------------------------------

void ContentSizeFitter::Fields(FieldVisitor& v) {
  v.Field("horizontalFit", horizontal_);
  v.Field("verticalFit", vertical_);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
  horizontal_ = mode;
  MarkDirtyAt(object());
}
void ContentSizeFitter::SetVerticalFit(FitMode mode) {
  vertical_ = mode;
  MarkDirtyAt(object());
}

void ContentSizeFitter::OnEnable() { MarkDirtyAt(object()); }
void ContentSizeFitter::OnDisable() { MarkDirtyAt(object()); }

void ContentSizeFitter::SetLayoutHorizontal() { Fit(0); }
void ContentSizeFitter::SetLayoutVertical() { Fit(1); }

// Reads the sizes that the measuring step for the same axis has just produced. An unconstrained
// axis is left untouched, and modes other than MinSize use the preferred size.
void ContentSizeFitter::Fit(int axis) {
  const FitMode mode = axis == 0 ? horizontal_ : vertical_;
  RectTransform* rt = RectOf(object());
  if (!rt || mode == FitMode::Unconstrained) return;
  const Axis a = static_cast<Axis>(axis);
  const float length = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, a) : LayoutUtility::GetPreferredSize(*rt, a);
  rt->SetSizeWithCurrentAnchors(a, length);
}

// ---- layout element ---------------------------------------------------------------------------

void LayoutElement::Fields(FieldVisitor& v) {
  v.Field("ignoreLayout", ignoreLayout_);
  v.Field("minSize", min_);
  v.Field("preferredSize", preferred_);
  v.Field("flexibleSize", flexible_);
  v.Field("layoutPriority", priority_);
}

void LayoutElement::Dirty() { MarkDirtyAt(object()); }
// Changes whether the parent group gathers this object at all, so the siblings may move too.
void LayoutElement::SetIgnoreLayout(bool ignore) {
  ignoreLayout_ = ignore;
  Dirty();
}
// The size setters do not compare with the old value, so repeating a value still marks the layout
// dirty.
void LayoutElement::SetMinSize(glm::vec2 size) {
  min_ = size;
  Dirty();
}
void LayoutElement::SetPreferredSize(glm::vec2 size) {
  preferred_ = size;
  Dirty();
}
void LayoutElement::SetFlexibleSize(glm::vec2 size) {
  flexible_ = size;
  Dirty();
}
// A disabled element is skipped both as a source of sizes and as a reason to ignore the object, so
// switching it can change the result.
void LayoutElement::OnEnable() { Dirty(); }
void LayoutElement::OnDisable() { Dirty(); }

}  // namespace engine
