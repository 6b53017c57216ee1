// The message bus: callbacks subscribed per key, called synchronously in subscription order.
//
// Contract (main thread only):
// - A callback is registered at most once per key; two callbacks are equal when bound to the
//   same object and the same method (callbacks made from a plain function equal only their own
//   copies).
// - SendMsg delivers over a snapshot of the key's list taken when it starts: (un)registering
//   during a delivery changes only later deliveries. An exception thrown by a callback stops the
//   delivery and reaches the sender.
// - A callback bound to an engine object (a component) is skipped and dropped once that object is
//   destroyed, so a subscriber that forgot to unregister is never called after its death.
// - A key's list, once created, stays in the table even when it becomes empty.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "game/foundation/singleton.h"

#include <algorithm>
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <type_traits>
#include <vector>

namespace game {

// Message keys. There is no value 0.
enum class SendType : std::int32_t {
  TimeUpdate = 1,
  LoadingProgress = 2,
  SignChane = 3,
  GradeChange = 4,
  ExpChange = 5,
  GoldChange = 6,
  ScoreChange = 7,
  RoleChange = 8,
  SignDayChange = 9,
  TryUnLockItem = 10,
  UnLockItemSuccess = 11,
  UseItemChange = 12,
  TaskComplete = 13,
  TaskValueChange = 14,
  LangChange = 15,  // payload: one engine::SystemLanguage, the newly selected language
};

// A message payload: an array of objects of any type.
using SendObjects = std::vector<std::any>;

// A subscriber: an object's member function (bound as engine events bind theirs, so the method
// may belong to a base class and the callback drops once a component object dies) or a plain
// function.
class BroadcastCallBack {
 public:
  using Function = std::function<void(const SendObjects&)>;

  BroadcastCallBack() = default;

  template <class T, class U>
    requires std::is_base_of_v<U, T>
  BroadcastCallBack(T* object, void (U::*method)(const SendObjects&))
      : bound_(engine::BoundMethod<const SendObjects&>::Of(object, method)) {}

  // A callback without an object; each one made this way is distinct, its copies equal it.
  explicit BroadcastCallBack(Function function);

  void operator()(const SendObjects& objs) const {
    if (bound_.call) bound_.call(objs);
  }
  explicit operator bool() const { return static_cast<bool>(bound_.call); }
  // Bound to an engine object that has since been destroyed.
  bool expired() const { return bound_.Expired(); }

  bool operator==(const BroadcastCallBack& other) const {
    return id_ == other.id_ && bound_.binding.Same(other.bound_.binding);
  }

 private:
  engine::BoundMethod<const SendObjects&> bound_;
  std::uint64_t id_ = 0;  // plain-function callbacks only
};

template <class K, class T>
class BaseSend : public Singleton<T> {
 public:
  BaseSend() = default;

  void BaseRegisterMsg(K type, const BroadcastCallBack& callback) {
    if (!callback) return;
    auto& list = broadcastTable[type];
    DropExpired(list);
    if (std::find(list.begin(), list.end(), callback) == list.end()) list.push_back(callback);
  }

  void BaseUnregisterMsg(K type, const BroadcastCallBack& callback) {
    auto found = broadcastTable.find(type);
    if (found == broadcastTable.end()) return;
    auto& list = found->second;
    if (auto it = std::find(list.begin(), list.end(), callback); it != list.end()) list.erase(it);
  }

  void BaseSendMsg(K type, const SendObjects& objs) {
    auto found = broadcastTable.find(type);
    if (found == broadcastTable.end()) return;
    const std::vector<BroadcastCallBack> snapshot = found->second;
    bool sawExpired = false;
    for (const auto& callback : snapshot) {
      if (callback.expired()) {
        sawExpired = true;
        continue;
      }
      callback(objs);
    }
    if (sawExpired) {
      // Looked up again: a callback may have changed the table while it ran.
      if (auto again = broadcastTable.find(type); again != broadcastTable.end()) DropExpired(again->second);
    }
  }

  std::map<K, std::vector<BroadcastCallBack>> broadcastTable;

 private:
  static void DropExpired(std::vector<BroadcastCallBack>& list) {
    std::erase_if(list, [](const BroadcastCallBack& c) { return c.expired(); });
  }
};

class Send : public BaseSend<SendType, Send> {
 public:
  static void RegisterMsg(SendType type, const BroadcastCallBack& callback) {
    Instance().BaseRegisterMsg(type, callback);
  }
  static void UnregisterMsg(SendType type, const BroadcastCallBack& callback) {
    Instance().BaseUnregisterMsg(type, callback);
  }
  static void SendMsg(SendType type, const SendObjects& objs = {}) { Instance().BaseSendMsg(type, objs); }
};

}  // namespace game

LONGSHOT_ENUM_NAMES(game::SendType, {game::SendType::TimeUpdate, "TimeUpdate"},
                    {game::SendType::LoadingProgress, "LoadingProgress"}, {game::SendType::SignChane, "SignChane"},
                    {game::SendType::GradeChange, "GradeChange"}, {game::SendType::ExpChange, "ExpChange"},
                    {game::SendType::GoldChange, "GoldChange"}, {game::SendType::ScoreChange, "ScoreChange"},
                    {game::SendType::RoleChange, "RoleChange"}, {game::SendType::SignDayChange, "SignDayChange"},
                    {game::SendType::TryUnLockItem, "TryUnLockItem"},
                    {game::SendType::UnLockItemSuccess, "UnLockItemSuccess"},
                    {game::SendType::UseItemChange, "UseItemChange"},
                    {game::SendType::TaskComplete, "TaskComplete"},
                    {game::SendType::TaskValueChange, "TaskValueChange"},
                    {game::SendType::LangChange, "LangChange"});
