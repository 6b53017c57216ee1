/*
 * Shows the right language's text on the label beside this component. ShowLanguage chooses a
 * source, its own texts or a pool record, asks it for the entry of the selected language and
 * passes that to SetLanguage. The component listens for language changes only while enabled.
 */
#include "game/foundation/vok_multi_language_text.h"

namespace game {

void Vok_MultiLanguageTools::SetLanguage(engine::Text* text, const Vok_Language* language) {
  if (!text || !language) return;
  text->SetText(language->languageText);
  // A size below 1 leaves the label's own font size in place.
  if (language->fontSize >= 1) text->SetFontSize(language->fontSize);
}

void Vok_MultiLanguageText::Fields(engine::FieldVisitor& v) {
  v.Field("settingType", settingType);
  v.Field("multiLanguage", multiLanguage);
  v.Field("uiText", uiText);
  v.Field("m_languagePool", m_languagePool);
  v.Field("m_languageKey", m_languageKey);
  v.Field("m_languageID", m_languageID);
}

void Vok_MultiLanguageText::ShowLanguage() {
  // Looked up afresh on each call, replacing whatever uiText held before.
  uiText = object().GetComponent<engine::Text>();
  if (!uiText) return;
  const Vok_MultiLanguage* source = nullptr;
  if (settingType == Vok_LanguageSettingType::Custom) {
    source = &multiLanguage;
  } else if (m_languagePool) {
    source = m_languagePool->GetLanguage(m_languageKey);
    // The key comes first; the index serves only when no record has that key.
    if (!source) source = m_languagePool->GetLanguage(m_languageID);
  }
  if (!source) return;
  if (auto entry = source->GetLanguage()) Vok_MultiLanguageTools::SetLanguage(uiText.get(), &*entry);
}

void Vok_MultiLanguageText::OnEnable() {
  Vok_MultiLanguage::onSystemLanguageChange.Connect(this, &Vok_MultiLanguageText::OnSystemLanguageChange);
}

void Vok_MultiLanguageText::OnDisable() {
  Vok_MultiLanguage::onSystemLanguageChange.Disconnect(this, &Vok_MultiLanguageText::OnSystemLanguageChange);
}

}  // namespace game
