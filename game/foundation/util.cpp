#include "game/foundation/util.h"

namespace game {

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

}  // namespace game
