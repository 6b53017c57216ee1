// Test support: the language table holds only the test's own rows, with English selected, for the
// lifetime of a LanguageTableScope; the table and language that were there before come back when it
// ends. Declare it as a fixture's last member so it is loaded after, and restored before, the rest.
#pragma once

#include "game/foundation/d2_table_mgr.h"
#include "game/foundation/ref_language.h"

#include <map>
#include <string>
#include <string_view>

namespace game::testing {

class LanguageTableScope {
 public:
  // tableText: field names on line 2, rows from line 3 (tab-separated, "Key" first).
  explicit LanguageTableScope(std::string_view tableText)
      : savedMap_(RefLanguage::cacheMap), savedLang_(RefLanguage::curLang) {
    RefLanguage::cacheMap.clear();
    RefLanguage::curLang = engine::SystemLanguage::English;
    D2TableMgr::LoadByTable(RefLanguage::cacheMap, D2TableMgr::LoadTableByText("language", tableText, 2, 3));
  }
  ~LanguageTableScope() {
    RefLanguage::cacheMap = savedMap_;
    RefLanguage::curLang = savedLang_;
  }
  LanguageTableScope(const LanguageTableScope&) = delete;
  LanguageTableScope& operator=(const LanguageTableScope&) = delete;

 private:
  std::map<std::string, RefLanguage, std::less<>> savedMap_;
  engine::SystemLanguage savedLang_;
};

}  // namespace game::testing
