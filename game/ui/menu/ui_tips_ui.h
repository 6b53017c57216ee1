// UI_TipsUI: the menu's short message pop-up, shared by its pages. Single instance.
//
// Created: registers, takes the tween runtime on its own object, hides. Show(message) sets the
// text, localised (the message is its own key), then Show(): visible, and the tween plays from
// its start; what the tween does at its end (fading, hiding) is set on it in the scene — the
// menu's pop-up sends itself "Hide" when its pass ends.
#pragma once

#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "game/anim/vok_tween_runtime.h"
#include "game/foundation/singleton.h"

#include <string_view>

namespace game {

class UI_TipsUI : public Vok_ComponentSingletonObject<UI_TipsUI> {
  LONGSHOT_COMPONENT(UI_TipsUI)

 public:
  void Fields(engine::FieldVisitor& v) override;

  using Vok_ComponentSingletonObject::Show;
  void Show(std::string_view message);
  void Show() override;
  // "Hide" as a message, so the tween's authored finish listener can put the pop-up away.
  void Messages(engine::MessageBinder& m) override;

  engine::Ref<engine::Text> text;
  engine::Ref<Vok_TweenRuntime> tween;

 protected:
  void OnCreate() override;

 private:
  void HideTips();
};

}  // namespace game
