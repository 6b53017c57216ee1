// Shared set-up for UI tests: a world with a 1080×1920 screen, an event system created first
// (so it updates before everything else) and a canvas; helpers to build rects and read where
// they ended up in canvas units measured from the canvas's top-left corner.
#pragma once

#include "engine/scene/resources.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/register.h"

#include <gtest/gtest.h>

#include <string>

namespace ui_test {

struct Placement {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 size{100.0f};
  glm::vec2 position{0.0f};
};

class UiTest : public testing::Test {
 protected:
  UiTest() {
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    engine::RegisterUiComponents();
    world.application().SetScreenSize(1080, 1920);
    events = world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    canvasObject = world.CreateObject("Canvas");
    canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->Refresh();
  }

  engine::RectTransform* Rect(const std::string& name, engine::SceneObject* parent, const Placement& p = {}) {
    engine::SceneObject* o = world.CreateObject(name, parent ? parent : canvasObject);
    auto* rt = o->AddMissingComponent<engine::RectTransform>();
    rt->SetAnchors(p.anchorMin, p.anchorMax);
    rt->SetPivot(p.pivot);
    rt->SetSizeDelta(p.size);
    rt->SetAnchoredPosition(p.position);
    return rt;
  }
  engine::RectTransform* Rect(const std::string& name, engine::RectTransform* parent, const Placement& p = {}) {
    return Rect(name, parent ? &parent->object() : nullptr, p);
  }

  template <class T>
  T* Add(engine::RectTransform* rt) {
    return rt->object().AddComponent<T>();
  }

  // Top-left corner of a rect relative to its parent's top-left corner, x right and y down,
  // in the parent's units (the parent is unscaled and unrotated).
  static glm::vec2 TopLeftInParent(engine::RectTransform& rt) {
    engine::RectTransform* parent = rt.parentRect();
    const auto own = rt.WorldCorners();
    const auto outer = parent->WorldCorners();
    const glm::vec3 scale = parent->transform().lossyScale();
    return {(own[1].x - outer[1].x) / scale.x, (outer[1].y - own[1].y) / scale.y};
  }

  // Presses at `from`, moves through `steps` frames to `to`, releases there.
  void Drag(glm::vec2 from, glm::vec2 to, int steps = 4, float dt = 1.0f / 60) {
    world.input().QueuePointerDown(from);
    world.Step(dt);
    for (int i = 1; i <= steps; ++i) {
      world.input().QueuePointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
      world.Step(dt);
    }
    world.input().QueuePointerUp(to);
    world.Step(dt);
  }
  void Click(glm::vec2 at, float dt = 1.0f / 60) {
    world.input().QueuePointerDown(at);
    world.Step(dt);
    world.input().QueuePointerUp(at);
    world.Step(dt);
  }

  engine::World world;
  engine::EventSystem* events = nullptr;
  engine::SceneObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

inline void ExpectNear(glm::vec2 actual, glm::vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
  EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
}

}  // namespace ui_test
