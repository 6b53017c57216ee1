// Messages by name: a component binds method names to handlers taking one text argument.
//
//   void Messages(engine::MessageBinder& m) override { m.Bind("OnVideoAdsFinish", &AdsMgr::OnVideoAdsFinish); }
//
// SceneObject::SendMessage(name, argument) calls every bound handler of that name on the
// object's enabled or disabled components (like the host's callbacks, which must arrive even
// at a hidden object). Handlers may take no argument or a std::string_view.
#pragma once

#include <string_view>

namespace engine {

class Component;

class MessageBinder {
 public:
  virtual ~MessageBinder() = default;

  template <class T>
  void Bind(std::string_view name, void (T::*method)(std::string_view)) {
    if (name == wanted_) Deliver([&](Component* self) { (static_cast<T*>(self)->*method)(argument_); });
  }
  template <class T>
  void Bind(std::string_view name, void (T::*method)()) {
    if (name == wanted_) Deliver([&](Component* self) { (static_cast<T*>(self)->*method)(); });
  }

 protected:
  MessageBinder(std::string_view wanted, std::string_view argument) : wanted_(wanted), argument_(argument) {}
  template <class F>
  void Deliver(F&& call) {
    matched_ = true;
    if (target_) call(target_);
  }

  std::string_view wanted_;
  std::string_view argument_;
  Component* target_ = nullptr;
  bool matched_ = false;
};

// Finds and calls one message on one component.
class MessageDelivery final : public MessageBinder {
 public:
  MessageDelivery(Component* target, std::string_view name, std::string_view argument)
      : MessageBinder(name, argument) {
    target_ = target;
  }
  bool delivered() const { return matched_; }
};

}  // namespace engine
