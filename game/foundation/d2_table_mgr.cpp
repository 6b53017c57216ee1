/*
 * Turns tab-separated text into a TableInfo in one pass: the field line gives the column names,
 * and each later row becomes a name-to-value map stored under its first cell. Rows stay in file
 * order in a vector, while a hash index maps each key to its position.
 */
#include "game/foundation/d2_table_mgr.h"

namespace game {

bool TableInfo::Add(std::string key, TableRow row) {
  if (index_.contains(key)) return false;
  // Stores a position, not a pointer, because the vector moves its rows as it grows. For the same
  // reason a pointer from Find holds only until the next Add.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(std::move(key), std::move(row));
  return true;
}

const TableRow* TableInfo::Find(std::string_view key) const {
  auto found = index_.find(std::string(key));
  return found == index_.end() ? nullptr : &entries_[found->second].second;
}

TableInfo D2TableMgr::LoadTable(const std::shared_ptr<engine::TextAsset>& tableText, int fieldLine,
                                int contentLine) {
  if (!tableText) return {};
  return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

TableInfo D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText, int fieldLine,
                                      int contentLine) {
  TableInfo table;
  std::vector<std::string> fields;
  bool haveFields = false;
  int number = 0;
  std::size_t start = 0;
  while (start <= tableText.size()) {
    std::size_t end = tableText.find('\n', start);
    if (end == std::string_view::npos) end = tableText.size();
    const std::string_view line = tableText.substr(start, end - start);
    // For the last piece end is the text size, so start passes it and the loop ends.
    start = end + 1;
    if (line.empty()) continue;  // runs of line feeds make no lines
    ++number;
    if (table_text::IsWhiteSpace(line)) continue;

    if (number == fieldLine) {
      fields.clear();
      for (std::string_view cell : table_text::Split(line, '\t')) fields.emplace_back(table_text::Trim(cell));
      haveFields = true;
      continue;
    }
    if (number < contentLine) continue;

    if (!haveFields) {
      engine::log::Error("ParseTable fieldCnt null(fieldLine: {0}), name: {1}", fieldLine, tableName);
      // No row can have been stored before the field line, so this table is empty.
      return table;
    }
    const std::vector<std::string_view> cells = table_text::Split(line, '\t');
    // A single cell is still a valid row in a one-column table.
    if (cells.size() <= 1 && cells.size() < fields.size()) {
      engine::log::Error("这是一个空行,表:{0} , 行:{1}", tableName, number);
      continue;
    }
    TableRow row;
    for (std::size_t i = 0; i < fields.size(); ++i)
      row[fields[i]] = i < cells.size() ? std::string(table_text::Trim(cells[i])) : std::string();
    // The key is not trimmed, unlike the stored cells: " 5" and "5" are different row keys.
    std::string key(cells.front());
    if (table.Contains(key)) {
      engine::log::Error("Duplicate row key {0} : 键:{1} , 行:{2}", tableName, key, number);
      continue;
    }
    table.Add(std::move(key), std::move(row));
  }
  return table;
}

// A name of three letters or fewer gives empty text.
std::string D2TableMgr::ShortName(std::string_view typeName) {
  return table_text::ToLower(typeName.size() > 3 ? typeName.substr(3) : std::string_view{});
}

}  // namespace game
