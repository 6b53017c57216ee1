// Vok_MultiLanguageText: shows the entry of a per-item language set on the label of its object,
// from its own set (Custom) or from a shared pool by key, falling back to an index
// (LanguagePool). Vok_MultiLanguageTools.SetLanguage applies one entry to a label.
//
// Lifecycle: shows its language in Start and whenever Vok_MultiLanguage::onSystemLanguageChange
// is raised; it listens while enabled (connected in OnEnable, dropped in OnDisable).
#pragma once

#include "engine/core/application.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "game/foundation/vok_multi_language.h"

#include <cstdint>
#include <string>

namespace game {

class Vok_MultiLanguageTools {
 public:
  // The entry's text; its font size too when that is 1 or more. Nothing when either is missing.
  static void SetLanguage(engine::Text* text, const Vok_Language* language);
};

class Vok_MultiLanguageText : public engine::Component {
  LONGSHOT_COMPONENT(Vok_MultiLanguageText)

 public:
  Vok_LanguageSettingType settingType = Vok_LanguageSettingType::Custom;
  Vok_MultiLanguage multiLanguage;
  engine::Ref<engine::Text> uiText;
  engine::Ref<Vok_MultiLanguagePool> m_languagePool;
  std::string m_languageKey;
  std::int32_t m_languageID = 0;

  void ShowLanguage();

  void Fields(engine::FieldVisitor& v) override;

 protected:
  void Start() override { ShowLanguage(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSystemLanguageChange(engine::SystemLanguage) { ShowLanguage(); }
};

}  // namespace game
