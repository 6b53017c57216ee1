/*
 * Picks a text by language, and keeps the pools that hold such texts under keys. The static
 * settings decide which language an item without an explicit choice uses: the device's while
 * following it, else the stored one. Changing them tells listeners through onSystemLanguageChange,
 * and a listener then asks its item again for the matching entry. Pool lookups go by key or by
 * position in m_languageDatas.
 */
#include "game/foundation/vok_multi_language.h"

#include "engine/scene/world.h"

namespace game {
namespace {

// The platform reports Chinese either way; the game treats both as one language.
bool IsChinese(engine::SystemLanguage language) {
  return language == engine::SystemLanguage::Chinese || language == engine::SystemLanguage::ChineseSimplified;
}

}  // namespace

engine::SystemLanguage Vok_MultiLanguage::DeviceLanguage() {
  engine::World* world = engine::World::Current();
  return world ? world->application().systemLanguage() : engine::SystemLanguage::English;
}

std::optional<Vok_Language> Vok_MultiLanguage::GetLanguage() const {
  return GetLanguage(m_autoLanguage ? DeviceLanguage() : m_showValue);
}

std::optional<Vok_Language> Vok_MultiLanguage::GetLanguage(engine::SystemLanguage systemLanguage) const {
  if (languages.empty()) return std::nullopt;
  // List order decides between equals: a request for Chinese takes a ChineseSimplified entry if
  // that one stands first.
  for (const Vok_Language& entry : languages)
    if (SameLanguages(entry.systemLanguage, systemLanguage)) return entry;
  return languages.front();
}

// Asks about the device's language, not the one chosen through SetSystemLanguage.
bool Vok_MultiLanguage::isChineseLanguage() { return IsChinese(DeviceLanguage()); }

bool Vok_MultiLanguage::SameLanguages(engine::SystemLanguage language01, engine::SystemLanguage language02) {
  if (IsChinese(language01) && IsChinese(language02)) return true;
  return language01 == language02;
}

bool Vok_MultiLanguage::SameLanguages(std::string_view language01, std::string_view language02) {
  // Compares exact, case-sensitive names, so "chinese" is not treated as Chinese here.
  auto chinese = [](std::string_view l) { return l == "Chinese" || l == "ChineseSimplified"; };
  if (chinese(language01) && chinese(language02)) return true;
  return language01 == language02;
}

std::string Vok_MultiLanguage::ToString() const {
  auto entry = GetLanguage();
  return entry ? entry->languageText : std::string();
}

void Vok_MultiLanguage::SetSystemLanguage(engine::SystemLanguage systemLanguage) {
  // Both settings change before the event goes out, so a listener that calls GetLanguage() already
  // gets the new language.
  m_autoLanguage = false;
  m_showValue = systemLanguage;
  if (!onSystemLanguageChange.empty()) onSystemLanguageChange(systemLanguage);
}

void Vok_MultiLanguage::AutoLanguage(bool autoLanguage) {
  m_autoLanguage = autoLanguage;
  if (!onSystemLanguageChange.empty()) onSystemLanguageChange(DeviceLanguage());
  else SetSystemLanguage(m_showValue);
}

std::vector<std::string> Vok_MultiLanguagePool::keys() const {
  std::vector<std::string> out;
  out.reserve(m_languageDatas.size());
  for (const LanguageData& data : m_languageDatas) out.push_back(data.key());
  return out;
}

const Vok_MultiLanguage* Vok_MultiLanguagePool::GetLanguage(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_languageDatas.size()) return nullptr;
  // Points into m_languageDatas, so the result holds only until that list is changed.
  return &m_languageDatas[static_cast<std::size_t>(index)].language();
}

const Vok_MultiLanguage* Vok_MultiLanguagePool::GetLanguage(std::string_view key) const {
  // With duplicate keys the first record wins, here and in GetKeyID, so both agree on the record.
  for (const LanguageData& data : m_languageDatas)
    if (data.key() == key) return &data.language();
  return nullptr;
}

std::int32_t Vok_MultiLanguagePool::GetKeyID(std::string_view key) const {
  for (std::size_t i = 0; i < m_languageDatas.size(); ++i)
    if (m_languageDatas[i].key() == key) return static_cast<std::int32_t>(i);
  // GetKey and GetLanguage accept this -1 and answer with an empty string and null.
  return -1;
}

std::string Vok_MultiLanguagePool::GetKey(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= m_languageDatas.size()) return {};
  return m_languageDatas[static_cast<std::size_t>(index)].key();
}

}  // namespace game
