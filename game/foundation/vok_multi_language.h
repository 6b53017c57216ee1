// The author's per-item language library: an item carries its own texts per language and picks
// the one for the device's language (or a chosen one), independent of the language table.
//
// Contract: main thread. The static settings follow the device's language unless switched;
// switching raises onSystemLanguageChange. Chinese and ChineseSimplified match each other
// wherever languages are compared. The device's language is the current world's
// application().systemLanguage() (English when there is no world).
#pragma once

#include "engine/core/application.h"
#include "engine/core/event.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct Vok_Language {
  Vok_Language() = default;
  Vok_Language(engine::SystemLanguage language, std::string text, std::int32_t size)
      : systemLanguage(language), languageText(std::move(text)), fontSize(size) {}

  engine::SystemLanguage systemLanguage = engine::SystemLanguage::English;
  std::string languageText;
  std::int32_t fontSize = 60;

  void Fields(engine::FieldVisitor& v) {
    v.Field("systemLanguage", systemLanguage);
    v.Field("languageText", languageText);
    v.Field("fontSize", fontSize);
  }
};

class Vok_MultiLanguage {
 public:
  static inline engine::Event<engine::SystemLanguage> onSystemLanguageChange;

  static bool autoLanguage() { return m_autoLanguage; }
  static engine::SystemLanguage showValue() { return m_showValue; }

  std::vector<Vok_Language> languages;

  // The entry for the selected language (the device's when following it).
  std::optional<Vok_Language> GetLanguage() const;
  // The first entry of that language, else the first entry, else nothing.
  std::optional<Vok_Language> GetLanguage(engine::SystemLanguage systemLanguage) const;

  static engine::SystemLanguage DeviceLanguage();
  static bool isChineseLanguage();
  static bool SameLanguages(engine::SystemLanguage language01, engine::SystemLanguage language02);
  static bool SameLanguages(std::string_view language01, std::string_view language02);

  std::string ToString() const;

  static void SetSystemLanguage(engine::SystemLanguage systemLanguage);
  static void AutoLanguage(bool autoLanguage);

  void Fields(engine::FieldVisitor& v) { v.Field("languages", languages); }

 private:
  static inline bool m_autoLanguage = true;
  static inline engine::SystemLanguage m_showValue = static_cast<engine::SystemLanguage>(0);
};

enum class Vok_LanguageSettingType { Custom = 0, LanguagePool = 1 };

struct LanguageData {
  std::string m_key;
  Vok_MultiLanguage m_language;

  const std::string& key() const { return m_key; }
  const Vok_MultiLanguage& language() const { return m_language; }

  void Fields(engine::FieldVisitor& v) {
    v.Field("m_key", m_key);
    v.Field("m_language", m_language);
  }
};

class Vok_MultiLanguagePool : public engine::Component {
  LONGSHOT_COMPONENT(Vok_MultiLanguagePool)

 public:
  std::vector<LanguageData> m_languageDatas;

  std::vector<std::string> keys() const;
  // Null for an index past the end or a key no record has.
  const Vok_MultiLanguage* GetLanguage(std::int32_t index) const;
  const Vok_MultiLanguage* GetLanguage(std::string_view key) const;
  std::int32_t GetKeyID(std::string_view key) const;  // -1 when absent
  std::string GetKey(std::int32_t index) const;       // empty when out of range

  void Fields(engine::FieldVisitor& v) override { v.Field("m_languageDatas", m_languageDatas); }
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::Vok_LanguageSettingType, {game::Vok_LanguageSettingType::Custom, "Custom"},
                    {game::Vok_LanguageSettingType::LanguagePool, "LanguagePool"});
