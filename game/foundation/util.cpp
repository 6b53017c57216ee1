/*
 * Null-tolerant setters for labels, transforms and graphics. Most of them read the current value,
 * change one part and write the whole back, so the other parts survive. The localising SetText
 * does the same with a label's text, taking the translation from RefLanguage, and EntryFor finds
 * or makes the entry that listener wiring connects to.
 */
#include "game/foundation/util.h"

#include "game/foundation/ref_language.h"

#include <fmt/format.h>

namespace game {

void Util::SetText(engine::Text* text, std::string_view str) {
  // An empty key matches everywhere and translates to nothing.
  if (!text || str.empty()) return;
  const std::string& current = text->text();
  // A label without the key is left untouched, with no lookup and no text set.
  if (current.find(str) == std::string::npos) return;
  const std::string translation = RefLanguage::GetValue(str);
  std::string result;
  result.reserve(current.size());
  std::size_t start = 0;
  // The search goes on after the matched key in the old text, so a translation that contains the
  // key is not translated again: with "a" becoming "aa", "a-a" ends as "aa-aa". An empty key would
  // never advance, hence the early return above.
  for (std::size_t at; (at = current.find(str, start)) != std::string::npos; start = at + str.size()) {
    result.append(current, start, at - start);
    result += translation;
  }
  result.append(current, start, std::string::npos);
  text->SetText(std::move(result));
}

void Util::SetText(engine::Text* text, float str) {
  if (text) text->SetText(fmt::format("{}", str));
}

void Util::SetText(engine::Text* text, const engine::LocalDateTime& str) {
  if (text) text->SetText(fmt::format("{0}-{1}-{2}", str.year, str.month, str.day));
}

void Util::SetPosX(engine::Transform* trans, float x) {
  if (!trans) return;
  glm::vec3 p = trans->localPosition();
  p.x = x;
  trans->SetLocalPosition(p);
}

void Util::SetPosY(engine::Transform* trans, float y) {
  if (!trans) return;
  glm::vec3 p = trans->localPosition();
  p.y = y;
  trans->SetLocalPosition(p);
}

void Util::SetRotZ(engine::SceneObject* go, float angle) {
  if (!go) return;
  glm::vec3 e = go->transform().localEulerAngles();
  e.z = angle;
  go->transform().SetLocalEulerAngles(e);
}

void Util::SetScale(engine::Transform* trans, float scale) {
  if (trans) trans->SetLocalScale(glm::vec3(scale));
}

void Util::SetGraphicAlpha(engine::Graphic* graphic, float a) {
  if (!graphic) return;
  engine::Color c = graphic->color();
  c.a = a;
  graphic->SetColor(c);
}

void Util::SetGraphicRGB(engine::Graphic* graphic, engine::Color color) {
  if (!graphic) return;
  // Alpha comes from the graphic, so the alpha in `color` is ignored.
  graphic->SetColor({color.r, color.g, color.b, graphic->color().a});
}

void Util::SetRGB(engine::Outline* outLine, engine::Color color) {
  if (outLine) outLine->effectColor = {color.r, color.g, color.b, outLine->effectColor.a};
}

engine::EventTrigger::Entry& Util::EntryFor(engine::EventTrigger& trigger, engine::PointerEventType eventType) {
  for (auto& entry : trigger.entries())
    if (entry.eventID == eventType) return entry;
  return trigger.entries().emplace_back(eventType);
}

}  // namespace game
