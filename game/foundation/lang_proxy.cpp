#include "game/foundation/lang_proxy.h"

#include "game/foundation/util.h"

namespace game {

void LangProxy::PickKey() {
  if (!key.empty()) langKey = key;
  else langKey = txt ? txt->text() : std::string();
}

void LangProxy::OnCreate() {
  txt = object().GetComponent<engine::Text>();
  PickKey();
  Util::SetText(txt.get(), langKey);
  Send::RegisterMsg(SendType::LangChange, {this, &LangProxy::OnLangChange});
}

void LangProxy::OnDestroy() { Send::UnregisterMsg(SendType::LangChange, {this, &LangProxy::OnLangChange}); }

void LangProxy::OnLangChange(const SendObjects&) {
  PickKey();
  if (txt) Util::SetText(txt.get(), langKey);
}

}  // namespace game
