// UI_AboutUI: the menu's about page — the game's name, its version and the licences of the
// fonts and libraries shipped with it. Its texts are scene data; versionText, when set, shows
// "Version" in the current language and kVersion, on creation, each time the page is shown and
// on LangChange.
// Shown and hidden by the tab bar. Single instance.
#pragma once

#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "game/foundation/send.h"
#include "game/foundation/singleton.h"

#include <string_view>

namespace game {

class UI_AboutUI : public Vok_ComponentSingletonObject<UI_AboutUI> {
  LONGSHOT_COMPONENT(UI_AboutUI)

 public:
  static constexpr std::string_view kVersion = "1.0.0";

  void Fields(engine::FieldVisitor& v) override;

  engine::Ref<engine::Text> versionText;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowVersion();
  void OnLangChange(const SendObjects&) { ShowVersion(); }
};

}  // namespace game
