// The shipped language table: it parses cleanly, holds every screen text the game shows (the
// known list, every literal the game code localises and every key its scenes and templates
// translate), and the shipped font can draw every Chinese character in it.
#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/text/font.h"
#include "engine/text/register.h"
#include "game/foundation/d2_table_mgr.h"
#include "game/foundation/ref_language.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace game {
namespace {

// Every English screen text the code and the scenes show; each must have a row.
const char* const kScreenTexts[] = {
    "Wind",
    "Level",
    "Me",
    "Your Round",
    "'s Round",
    "YOU WIN!",
    "YOU LOSE!",
    "LEVEL THE SCORE",
    "GUNS",
    "RED DOTS",
    "BULLETS",
    "Choose a Gun to play the game.",
    "Choose a RedDot to play the game.",
    "Choose a Bullet to play the game.",
    "Choose",
    "Eauipped",
    "Lock",
    "Bullet",
    "Lack of Coins!",
    "Purchase success!",
};

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The string literal starting at `at` (after blanks), if one does.
std::optional<std::string> LiteralAt(const std::string& source, std::size_t at) {
  while (at < source.size() && std::isspace(static_cast<unsigned char>(source[at]))) ++at;
  // A variable or an expression in this place is not a literal, so calls such as GetValue(name)
  // add nothing to the scan.
  if (at >= source.size() || source[at] != '"') return std::nullopt;
  std::string body;
  for (std::size_t i = at + 1; i < source.size(); ++i) {
    if (source[i] == '\\' && i + 1 < source.size()) {
      // The character after a backslash is taken as it stands and skipped, so an escaped quote
      // joins the text and does not end it.
      body += source[++i];
    } else if (source[i] == '"') {
      // Reading stops at the first closing quote; a second literal written right after this one is
      // not joined on.
      return body;
    } else {
      body += source[i];
    }
  }
  // The source ended before the closing quote, so there is no complete literal to report.
  return std::nullopt;
}

// Literals handed to the localising setter (its second argument) or to the table lookups (their
// first) in the game's sources.
std::map<std::string, std::string> LocalisedLiterals(const std::filesystem::path& gameDir) {
  std::map<std::string, std::string> found;  // text -> where
  for (const auto& entry : std::filesystem::recursive_directory_iterator(gameDir)) {
    const auto ext = entry.path().extension();
    // Directories and files of other kinds are passed over, so only C++ sources and headers are
    // searched.
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string source = ReadFile(entry.path());
    auto note = [&](std::optional<std::string> literal) {
      // emplace keeps the first entry, so a text used in several files is listed with the first
      // one met; the place only serves the failure message.
      if (literal) found.emplace(std::move(*literal), entry.path().string());
    };
    // The opening bracket belongs to the search string, so "GetValue(" does not also match calls
    // to GetValueParam.
    for (const std::string call : {"RefLanguage::GetValue(", "RefLanguage::GetValueParam("})
      for (auto at = source.find(call); at != std::string::npos; at = source.find(call, at + 1))
        note(LiteralAt(source, at + call.size()));
    const std::string setter = "Util::SetText(";
    // Each hit starts a small hand-made parse of the call, because the text wanted is the second
    // argument and the first may hold commas of its own.
    for (auto at = source.find(setter); at != std::string::npos; at = source.find(setter, at + 1)) {
      // The comma that ends the first argument, outside any brackets.
      int depth = 0;
      // The semicolon bounds the search: a call with no second argument cannot run on into the
      // next statement.
      for (std::size_t i = at + setter.size(); i < source.size() && source[i] != ';'; ++i) {
        // Literals are stepped over whole, so commas, brackets and semicolons inside them do not
        // count.
        if (source[i] == '"') {  // a literal inside the first argument
          for (++i; i < source.size() && source[i] != '"'; ++i)
            if (source[i] == '\\') ++i;
          continue;
        }
        if (source[i] == '(' || source[i] == '[' || source[i] == '{') ++depth;
        if (source[i] == ')' || source[i] == ']' || source[i] == '}') {
          // At depth 0 the closing bracket is the call's own, so there was no second argument.
          // Otherwise the test itself lowers the depth by one.
          if (depth-- == 0) break;
        }
        // In `row->Get("a", 1), "YOU WIN!"` the bracket raises depth to 1, so the comma after "a"
        // is passed; the closing bracket brings it back to 0 and the next comma is the one that
        // counts.
        if (source[i] == ',' && depth == 0) {
          note(LiteralAt(source, i + 1));
          break;
        }
      }
    }
  }
  return found;
}

// Keys that LangProxy components of scene and template files translate: their `key`, or the
// label's authored text when the key is left empty.
void CollectProxyKeys(const nlohmann::json& node, const std::string& file, std::map<std::string, std::string>& found) {
  // Walks the whole JSON tree, adding to `found` as it goes. Arrays only pass their items on, and
  // plain values end the descent.
  if (node.is_array()) {
    for (const auto& item : node) CollectProxyKeys(item, file, found);
    return;
  }
  if (!node.is_object()) return;
  // Returns an empty string when the field is absent or not a string, so callers need one test
  // only. The contains checks matter: operator[] on a const JSON object is undefined for a missing
  // key.
  auto fieldOf = [](const nlohmann::json& component, const char* name) -> std::string {
    if (!component.contains("fields") || !component["fields"].is_object()) return {};
    const auto& fields = component["fields"];
    return fields.contains(name) && fields[name].is_string() ? fields[name].get<std::string>() : std::string();
  };
  for (const char* list : {"components", "overrides"}) {
    if (!node.contains(list) || !node[list].is_array()) continue;
    // Declared afresh for each list, so a label in "components" is never paired with a proxy in
    // "overrides".
    std::string proxyKey, labelText;
    bool hasProxy = false;
    for (const auto& component : node[list]) {
      // Entries without a string "type" are skipped, as get<std::string>() would throw on another
      // kind of value.
      if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) continue;
      const std::string type = component["type"].get<std::string>();
      if (type == "LangProxy") {
        hasProxy = true;
        proxyKey = fieldOf(component, "key");
      } else if (type == "Text") {
        labelText = fieldOf(component, "text");
      }
    }
    // Chosen only after the whole list is read, so the proxy may stand before or after its label.
    const std::string used = proxyKey.empty() ? labelText : proxyKey;
    // A label without a proxy is not translated and is left out; a proxy with neither key nor
    // label text has nothing to look up.
    if (hasProxy && !used.empty()) found.emplace(used, file);
  }
  // Descends through every object or array member whatever its name, so children are found at any
  // depth.
  for (const auto& [name, child] : node.items())
    if (child.is_object() || child.is_array()) CollectProxyKeys(child, file, found);
}

std::map<std::string, std::string> SceneProxyKeys(const std::filesystem::path& assetsDir) {
  std::map<std::string, std::string> found;
  for (const char* folder : {"scenes", "templates"}) {
    const auto dir = assetsDir / folder;
    // An absent folder is no failure here; the iterator below would throw on it.
    if (!std::filesystem::exists(dir)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      // The last argument turns exceptions off, so broken JSON comes back as a discarded value.
      // That fails the test but lets the other files be scanned.
      const auto document = nlohmann::json::parse(ReadFile(entry.path()), nullptr, false);
      if (document.is_discarded()) {
        ADD_FAILURE() << "unreadable scene data " << entry.path();
        continue;
      }
      CollectProxyKeys(document, entry.path().string(), found);
    }
  }
  return found;
}

// Loads the shipped table afresh for each test, both as raw text rows (`table`) and as typed
// records (`records`), so the two can be compared.
class LanguageTable : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(LONGSHOT_SOURCE_ASSETS);
    engine::Resources::AddRoot(LONGSHOT_BUILT_ASSETS);
    // Cached assets may come from the roots of an earlier test, so the cache is emptied once the
    // new roots are set and before the load.
    engine::Resources::ClearCache();
    asset = engine::Resources::Load<engine::TextAsset>("refdata/language");
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
    // asset having been found.
    ASSERT_NE(asset, nullptr);
    engine::LogCapture log;
    table = D2TableMgr::LoadTable(asset, 2, 3);
    D2TableMgr::LoadByTable(records, table);
    // Loading reports bad rows through the log and carries on, so the log is where faults show:
    // anything not at Info level fails the test.
    for (const auto& entry : log.Entries())
      if (entry.level != engine::LogLevel::Info) ADD_FAILURE() << "while loading: " << entry.text;
  }

  std::shared_ptr<engine::TextAsset> asset;
  TableInfo table;
  // The transparent comparison std::less<> allows lookups by C string without building a
  // std::string.
  std::map<std::string, RefLanguage, std::less<>> records;
};

TEST_F(LanguageTable, EveryScreenTextHasAChineseRow) {
  // Typed keys are trimmed and the later one wins, so two rows differing only by spaces would
  // leave fewer records than rows.
  EXPECT_EQ(records.size(), table.size());
  for (const char* text : kScreenTexts) {
    auto found = records.find(text);
    // Fatal, since the iterator is dereferenced just below.
    ASSERT_NE(found, records.end()) << "no row for \"" << text << "\"";
    EXPECT_EQ(found->second.Key, text);
    EXPECT_FALSE(found->second.CN.empty()) << text;
    EXPECT_NE(found->second.CN, text) << "untranslated: " << text;
  }
}

TEST_F(LanguageTable, EveryTextTheCodeAndScenesLocaliseHasARow) {
  const std::filesystem::path assets(LONGSHOT_SOURCE_ASSETS);
  auto used = LocalisedLiterals(assets.parent_path() / "game");
  // merge leaves a text already found in the code where it is, so its reported place stays the
  // source file.
  used.merge(SceneProxyKeys(assets));
  for (const auto& [text, where] : used) {
    auto found = records.find(text);
    // Not fatal, so one run lists every missing row; the check below guards the dereference
    // instead.
    EXPECT_NE(found, records.end()) << "no row for \"" << text << "\" (used in " << where << ")";
    if (found != records.end()) {
      EXPECT_FALSE(found->second.CN.empty()) << text;
    }
  }
}

// The scanner itself: it must see literals in both call forms and proxy keys in both places.
TEST(LanguageTableScanner, FindsLocalisedLiteralsAndProxyKeys) {
  const auto dir = std::filesystem::path(::testing::TempDir()) / "language_scan";
  // Clears what an interrupted run may have left, since an extra file would add to the sets
  // compared below.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir / "game");
  std::filesystem::create_directories(dir / "assets" / "scenes");
  // The first line has a comma inside the nested call, the second is a table lookup, and the third
  // is a SetText without the "Util::" prefix that must not be picked up.
  std::ofstream(dir / "game" / "x.cpp") << "Util::SetText(row->Get(\"a\", 1), \"YOU WIN!\");\n"
                                           "auto t = RefLanguage::GetValueParam(\"Level\", 3);\n"
                                           "label->SetText(\"not localised\");\n";
  // Object a has a proxy without a key and falls back to its label, "Wind"; b is nested and its
  // key "Level" beats the label "Level 3"; c has no proxy, so "plain" stays out.
  std::ofstream(dir / "assets" / "scenes" / "S.json")
      << R"({"objects":[{"name":"a","components":[{"type":"Text","fields":{"text":"Wind"}},{"type":"LangProxy"}],
            "children":[{"name":"b","components":[{"type":"Text","fields":{"text":"Level 3"}},
                                                   {"type":"LangProxy","fields":{"key":"Level"}}]},
                        {"name":"c","components":[{"type":"Text","fields":{"text":"plain"}}]}]}]})";
  auto literals = LocalisedLiterals(dir / "game");
  auto keys = SceneProxyKeys(dir / "assets");
  std::set<std::string> literalTexts, keyTexts;
  for (const auto& [text, where] : literals) literalTexts.insert(text);
  for (const auto& [text, where] : keys) keyTexts.insert(text);
  EXPECT_EQ(literalTexts, (std::set<std::string>{"YOU WIN!", "Level"}));
  EXPECT_EQ(keyTexts, (std::set<std::string>{"Wind", "Level"}));
  std::filesystem::remove_all(dir);
}

TEST_F(LanguageTable, ShippedFontCoversTheChineseColumn) {
  engine::RegisterTextAssets();
  auto font = engine::Font::Default();
  ASSERT_NE(font, nullptr) << "the build copies the font into " << LONGSHOT_BUILT_ASSETS << "/Fonts";
  for (const auto& [key, record] : records) {
    // The key is checked along with the Chinese text because it is the English wording of the row.
    const std::u32string missing = font->MissingGlyphs(record.CN + record.Key);
    EXPECT_TRUE(missing.empty()) << "row \"" << key << "\" has " << missing.size() << " character(s) the font lacks";
  }
}

}  // namespace
}  // namespace game
