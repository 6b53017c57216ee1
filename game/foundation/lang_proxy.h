// LangProxy: translates the label on its object through the language table and retranslates it
// whenever LangChange arrives on the bus.
//
// Lifecycle: OnCreate takes the label, picks the key (`key`, or the label's own text when `key`
// is empty), translates and subscribes; OnDestroy unsubscribes. Each retranslation replaces the
// text the proxy last wrote for its key with the key's new translation, so authored text around
// the key ("Level 3") is kept and a label goes back from Chinese to English as well as forth.
// A label whose text was rewritten by other code since (so it no longer holds what the proxy
// wrote) is taken afresh: its current text is the key, as at creation.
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
  void Translate();

  // What the last translation wrote into the label, and for which key.
  std::string shown_;
  std::string shownKey_;
};

}  // namespace game
