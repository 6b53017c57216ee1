// RefLanguage: the language table (English text → Chinese text) and the current language.
//
// Contract: cacheMap is filled once at start-up by the table loader (RefDataMgr) and
// read by GetValue on the main thread. Setting the current language sends LangChange on the
// bus with the new language (an engine::SystemLanguage) as the payload's only element.
// Chinese and ChineseSimplified pick the CN column; every other language the English key. A
// backslash-n pair in a cell becomes a line break.
#pragma once

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "game/foundation/ref_base.h"

#include <fmt/format.h>

#include <map>
#include <string>
#include <string_view>

namespace game {

class RefLanguage : public RefBase {
  REF_RECORD(RefLanguage)

 public:
  static inline std::map<std::string, RefLanguage, std::less<>> cacheMap;
  static inline engine::SystemLanguage curLang = engine::SystemLanguage::English;

  static engine::SystemLanguage CurLang() { return curLang; }
  static void SetCurLang(engine::SystemLanguage language);

  std::string Key;
  std::string CN;

  std::string GetFirstKeyName() const override { return "Key"; }
  void LoadByLine(const TableRow& _value, int _line) override;

  static bool IsChinese(engine::SystemLanguage language) {
    return language == engine::SystemLanguage::Chinese || language == engine::SystemLanguage::ChineseSimplified;
  }

  // The text for the current language; the key itself when it has no row or an empty cell.
  static std::string GetValue(std::string_view _key);

  // GetValue used as a format with {0}, {1}, ... placeholders. A text that is not a valid format
  // is returned unformatted, with an error line.
  template <class... Args>
  static std::string GetValueParam(std::string_view _key, const Args&... _obj) {
    const std::string format = GetValue(_key);
    try {
      return fmt::vformat(format, fmt::make_format_args(_obj...));
    } catch (const fmt::format_error& error) {
      engine::log::Error("RefLanguage format of {0} failed: {1}", _key, error.what());
      return format;
    }
  }
};

}  // namespace game
