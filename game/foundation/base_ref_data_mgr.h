// BaseRefDataMgr<T>: loads a record type's table into a map — find the text resource from the
// record's type name ("RefLanguage" → "refdata/language"), parse it (field line 2, rows from
// line 3) and fill the map.
//
// Contract: main thread. Co_LoadGeneric is a frame routine that counts itself in `pendings`
// while it loads and ends once no load of this loader is outstanding; the locator answers at
// once, so it normally ends in the frame it starts. LoadGeneric does the same load immediately.
// A missing resource leaves the map as it was (the locator logs it); the load still finishes.
// The map must outlive the routine (the record maps are static).
#pragma once

#include "engine/core/log.h"
#include "engine/scene/routine.h"
#include "game/foundation/d2_table_mgr.h"
#include "game/foundation/local_asset_mgr.h"
#include "game/foundation/singleton.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace game {

template <class T>
class BaseRefDataMgr : public Singleton<T> {
 public:
  static inline std::int32_t pendings = 0;

  template <class K, class V, class Compare>
  static engine::Routine Co_LoadGeneric(std::map<K, V, Compare>& _table) {
    Load(_table);
    while (pendings >= 1) co_await engine::NextFrame{};
  }

  template <class K, class V, class Compare>
  static void LoadGeneric(std::map<K, V, Compare>& _table) {
    engine::log::Info("LoadTable:<{0}> start ...", D2TableMgr::ShortName(V::kTypeName));
    Load(_table);
  }

 private:
  template <class K, class V, class Compare>
  static void Load(std::map<K, V, Compare>& _table) {
    ++pendings;
    LocalAssetMgr::Instance().Load_RefData(
        D2TableMgr::ShortName(V::kTypeName), [&_table](std::shared_ptr<engine::TextAsset> resource) {
          TableInfo tableInfo = D2TableMgr::LoadTable(resource, 2, 3);
          if (D2TableMgr::LoadByTable(_table, tableInfo)) --pendings;
        });
  }
};

}  // namespace game
