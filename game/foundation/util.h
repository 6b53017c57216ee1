// Util: small static helpers used across screens and start-up — localised label texts, colour and
// transform setters, component lookup, pointer-event listener wiring.
//
// Stateless; main thread. Every operation given a missing (null) label, image, transform or
// object does nothing (or returns null). Listener wiring edits an EventTrigger's entries: an
// action is a (component, method) pair, so the same pair removes it again.
#pragma once

#include "engine/core/game_clock.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/effects.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <string_view>

namespace game {

class Util {
 public:
  // The localising setter: every occurrence of `str` in the label's text becomes its translation.
  static void SetText(engine::Text* text, std::string_view str);
  static void SetText(engine::Text* text, const char* str) { SetText(text, std::string_view(str ? str : "")); }
  // The number's shortest decimal text ("2.5", "3").
  static void SetText(engine::Text* text, float str);
  // "year-month-day" without leading zeros (2024-5-7).
  static void SetText(engine::Text* text, const engine::LocalDateTime& str);

  static void SetPosX(engine::Transform* trans, float x);
  static void SetPosY(engine::Transform* trans, float y);
  static void SetRotZ(engine::SceneObject* go, float angle);  // degrees, local
  static void SetScale(engine::Transform* trans, float scale);

  // Keep red, green and blue; set alpha.
  static void SetAlpha(engine::Image* image, float a) { SetGraphicAlpha(image, a); }
  static void SetAlpha(engine::Text* text, float a) { SetGraphicAlpha(text, a); }
  static void SetAlpha(engine::RawImage* image, float a) { SetGraphicAlpha(image, a); }
  // Take red, green and blue from `color`; keep alpha.
  static void SetRGB(engine::Image* image, engine::Color color) { SetGraphicRGB(image, color); }
  static void SetRGB(engine::Text* text, engine::Color color) { SetGraphicRGB(text, color); }
  static void SetRGB(engine::Outline* outLine, engine::Color color);

  template <class T>
  static T* AddMissingComponent(engine::SceneObject* go) {
    return go ? go->AddMissingComponent<T>() : nullptr;
  }
  template <class T>
  static T* AddMissingComponent(engine::Component* _comp) {
    return _comp ? _comp->gameObject()->AddMissingComponent<T>() : nullptr;
  }

  // The T on the descendant at `_target` ("a/b/c") below `_obj`; null if there is none.
  template <class T>
  static T* GetChildControl(const engine::SceneObject* _obj, std::string_view _target) {
    if (!_obj) return nullptr;
    engine::SceneObject* child = _obj->FindChild(_target);
    return child ? child->GetComponent<T>() : nullptr;
  }

  // Adds the action to the first entry for eventType, appending an entry if there is none.
  template <class T>
  static void AddListener(engine::EventTrigger* eventTrigger, engine::PointerEventType eventType, T* object,
                          void (T::*action)(engine::PointerEventData&)) {
    if (!eventTrigger || !object || !action) return;
    EntryFor(*eventTrigger, eventType).callback.Connect(object, action);
  }
  // Removes the action from every entry for eventType.
  template <class T>
  static void RemoveListener(engine::EventTrigger* eventTrigger, engine::PointerEventType eventType, T* object,
                             void (T::*action)(engine::PointerEventData&)) {
    if (!eventTrigger) return;
    for (auto& entry : eventTrigger->entries())
      if (entry.eventID == eventType)
        while (entry.callback.Disconnect(object, action)) {
        }
  }

 private:
  static engine::EventTrigger::Entry& EntryFor(engine::EventTrigger& trigger, engine::PointerEventType eventType);
  static void SetGraphicAlpha(engine::Graphic* graphic, float a);
  static void SetGraphicRGB(engine::Graphic* graphic, engine::Color color);
};

}  // namespace game
