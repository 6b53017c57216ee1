#include "game/foundation/lang_proxy.h"

#include "game/foundation/ref_language.h"

namespace game {
namespace {

bool Contains(const std::string& text, const std::string& part) {
  return !part.empty() && text.find(part) != std::string::npos;
}

}  // namespace

void LangProxy::PickKey() {
  if (!key.empty()) {
    langKey = key;
    return;
  }
  // A label still showing our own translation keeps its key; its text is no longer the key.
  const std::string current = txt ? txt->text() : std::string();
  if (shownKey_.empty() || current != shown_) langKey = current;
}

void LangProxy::Translate() {
  engine::Text* label = txt.get();
  if (!label) return;
  const std::string& current = label->text();
  // Replace what we wrote last time when it is still there; otherwise the key itself.
  const bool ours = shownKey_ == langKey && Contains(current, shown_);
  const std::string& from = ours ? shown_ : langKey;
  if (!Contains(current, from)) {
    shown_.clear();
    shownKey_.clear();
    return;
  }
  const std::string translation = RefLanguage::GetValue(langKey);
  std::string result;
  std::size_t start = 0;
  for (std::size_t at; (at = current.find(from, start)) != std::string::npos; start = at + from.size()) {
    result.append(current, start, at - start);
    result += translation;
  }
  result.append(current, start, std::string::npos);
  label->SetText(std::move(result));
  shown_ = translation;
  shownKey_ = langKey;
}

void LangProxy::OnCreate() {
  txt = object().GetComponent<engine::Text>();
  PickKey();
  Translate();
  Send::RegisterMsg(SendType::LangChange, {this, &LangProxy::OnLangChange});
}

void LangProxy::OnDestroy() { Send::UnregisterMsg(SendType::LangChange, {this, &LangProxy::OnLangChange}); }

void LangProxy::OnLangChange(const SendObjects&) {
  PickKey();
  Translate();
}

}  // namespace game
