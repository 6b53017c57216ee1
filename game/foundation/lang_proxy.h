// LangProxy: translates the label on its object through the language table and retranslates it
// whenever LangChange arrives on the bus.
//
// Lifecycle: OnCreate takes the label, picks the key (`key`, or the label's own text when `key`
// is empty), translates and subscribes; OnDestroy unsubscribes. Each retranslation replaces the
// key inside the label's current text, so authored text around the key ("Level 3") is kept.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "game/foundation/send.h"

#include <string>

namespace game {

class LangProxy : public engine::Component {
  LONGSHOT_COMPONENT(LangProxy)

 public:
  std::string key;
  std::string langKey;
  engine::Ref<engine::Text> txt;

  void OnLangChange(const SendObjects& objs);

  void Fields(engine::FieldVisitor& v) override { v.Field("key", key); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void PickKey();
};

}  // namespace game
