/*
 * Switches bulb pictures in step with the game clock. Start collects the child bulbs and shows the
 * first step; Update then calls Light on one timer and RandomLight on a second. Light hands over
 * to a pattern method, which sets the bulbs through SetLightOff and then advances its own state
 * for the next step.
 */
#include "game/anim/gui_milight.h"

#include "engine/scene/scene_object.h"
#include "game/anim/tween_clock.h"

namespace game {

// ---- bulb --------------------------------------------------------------------------------

void GUI_Milight::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("openSprite", openSprite);
  v.Field("closeSprite", closeSprite);
}

void GUI_Milight::OnCreate() { image = object().GetComponent<engine::Image>(); }

void GUI_Milight::Show(const std::shared_ptr<engine::Sprite>& sprite) {
  engine::Image* target = image.get();
  if (!target) return;
  // The sprite goes in first because the native size is taken from it; the two pictures may differ
  // in size.
  target->SetSprite(sprite);
  target->SetNativeSize();
}

void GUI_Milight::Open() { Show(openSprite); }
void GUI_Milight::Close() { Show(closeSprite); }

void GUI_Milight::SetLightOff(bool off) {
  if (off) Close();
  else Open();
}

// ---- chain -------------------------------------------------------------------------------

void GUI_MiLightList::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("randomType", randomType);
  v.Field("lightType", lightType);
  v.Field("speed", speed);
  v.Field("randomTime", randomTime);
  v.Field("flashOff", flashOff);
  v.Field("curLight", curLight);
  v.Field("openCount", openCount);
}

float GUI_MiLightList::Now() const { return anim_detail::GameTime(*this); }

void GUI_MiLightList::Start() {
  lights.clear();
  for (GUI_Milight* light : object().GetComponentsInChildren<GUI_Milight>()) lights.emplace_back(light);
  // This step runs before the draw, so it shows the configured lightType; a drawn pattern appears
  // from the next step.
  Light();
  time = randomTimeNote = Now();
  if (randomType) RandomLight();
}

void GUI_MiLightList::Update() {
  const float now = Now();
  if (now - time >= speed) {
    Light();
    time = now;
  }
  if (randomType && now - randomTimeNote >= randomTime) {
    RandomLight();
    randomTimeNote = now;
    randomTime = anim_detail::RandomOf(*this).Range(2.0f, 8.0f);
  }
}

void GUI_MiLightList::Light() {
  if (lightType == LightType::move) MoveLight();
  else FlashLight();
}

void GUI_MiLightList::RandomLight() {
  const int pick = anim_detail::RandomOf(*this).Range(0, 2);
  lightType = pick == 0 ? LightType::flash : LightType::move;
}

void GUI_MiLightList::FlashLight() {
  for (std::size_t i = 0; i < lights.size(); ++i) {
    GUI_Milight* light = lights[i].get();
    if (!light) continue;
    const bool even = i % 2 == 0;
    // With flashOff false, bulb 0 gets off = false and lights, while bulb 1 gets off = true.
    light->SetLightOff(even == flashOff);
  }
  flashOff = !flashOff;
}

void GUI_MiLightList::MoveLight() {
  const int n = static_cast<int>(lights.size());
  if (n == 0) return;
  for (int i = 0; i < n; ++i) {
    GUI_Milight* light = lights[static_cast<std::size_t>(i)].get();
    if (!light) continue;
    // C++ % keeps the sign, hence the added n: with n 10, curLight 8 and openCount 3, bulb 0 gives
    // -8, then 2, and lights; bulb 7 gives 9 and goes dark.
    const int offset = ((i - curLight) % n + n) % n;  // steps after the band's start, cyclically
    light->SetLightOff(offset >= openCount);
  }
  curLight += 1;
  if (curLight >= n) curLight = 0;
}

}  // namespace game
