/*
 * Fills language rows from the table and looks up texts by key for the current language.
 */
#include "game/foundation/ref_language.h"

#include "game/foundation/send.h"

namespace game {

void RefLanguage::SetCurLang(engine::SystemLanguage language) {
  curLang = language;
  // Sent after curLang is set, because listeners such as LangProxy call GetValue while handling
  // it.
  Send::SendMsg(SendType::LangChange, {language});
}

void RefLanguage::LoadByLine(const TableRow& _value, int _line) {
  RefBase::LoadByLine(_value, _line);
  Key = GetString("Key");
  CN = GetString("CN");
}

std::string RefLanguage::GetValue(std::string_view _key) {
  if (_key.empty()) return {};
  std::string result;
  auto found = cacheMap.find(_key);
  if (found != cacheMap.end()) {
    const std::string& cell = IsChinese(curLang) ? found->second.CN : found->second.Key;
    result.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size(); ++i) {
      // The bound check leaves a lone backslash at the end of a cell as it is.
      if (cell[i] == '\\' && i + 1 < cell.size() && cell[i + 1] == 'n') {
        result += '\n';
        ++i;
      } else {
        result += cell[i];
      }
    }
  }
  // An empty cell falls back to the key silently; only a missing row is logged.
  if (result.empty()) {
    if (found == cacheMap.end()) engine::log::Info("error RefLanguage key:{0}", _key);
    return std::string(_key);
  }
  return result;
}

}  // namespace game
