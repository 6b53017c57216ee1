/*
 * Switches an object's images, labels and shadows between a normal and a grey look. OnCreate
 * gathers the targets, saves their colours and fills empty material slots; the two switching
 * methods then work from those lists, with isGray telling which look is on.
 */
#include "game/anim/gui_materials.h"

#include "engine/core/log.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene_object.h"

namespace game {
namespace {

void LoadIfEmpty(std::shared_ptr<engine::Material>& slot, std::string_view name) {
  // A material already assigned wins over the named one. A failed load only logs a warning and
  // leaves the slot null.
  if (slot) return;
  slot = engine::Resources::Load<engine::Material>(name);
  if (!slot) engine::log::Warning("GUI_Materials: material {0} not found", name);
}

}  // namespace

void GUI_Materials::Fields(engine::FieldVisitor& v) {
  Component::Fields(v);
  v.Field("isGray", isGray);
  v.Field("buttonDefulMaterial", buttonDefulMaterial);
  v.Field("buttonGrayMaterial", buttonGrayMaterial);
}

void GUI_Materials::OnCreate() {
  images.clear();
  for (engine::Image* image : object().GetComponentsInChildren<engine::Image>()) images.emplace_back(image);
  colorInfos.clear();
  for (engine::Text* text : object().GetComponentsInChildren<engine::Text>()) {
    ColorInfo info;
    info.graphic = text;
    info.defulColor = text->color();
    colorInfos.push_back(info);
  }
  for (engine::Shadow* shadow : object().GetComponentsInChildren<engine::Shadow>()) {
    ColorInfo info;
    info.shadow = shadow;
    info.defulColor = shadow->effectColor;
    colorInfos.push_back(info);
  }
  LoadIfEmpty(buttonDefulMaterial, kButtonDefulMaterial);
  LoadIfEmpty(buttonGrayMaterial, kButtonGrayMaterial);
}

void GUI_Materials::SetGrayShader() {
  // The saved colours date from OnCreate, so greying never overwrites them.
  if (isGray) return;
  for (const auto& image : images)
    if (image) image->SetMaterial(buttonGrayMaterial);
  for (const ColorInfo& info : colorInfos) {
    // An entry has either a label or a shadow, so one of these two tests fails; a target that no
    // longer exists is skipped the same way.
    if (engine::Text* text = info.graphic.get()) text->SetColor(engine::Color::White());
    if (engine::Shadow* shadow = info.shadow.get()) shadow->effectColor = {0.0f, 0.0f, 0.0f, 0.5f};
  }
  isGray = true;
}

void GUI_Materials::CancelGrayShader() {
  // Without this, cancelling before any greying would replace the images' own materials with
  // buttonDefulMaterial.
  if (!isGray) return;
  for (const auto& image : images)
    if (image) image->SetMaterial(buttonDefulMaterial);
  for (const ColorInfo& info : colorInfos) {
    if (engine::Text* text = info.graphic.get()) text->SetColor(info.defulColor);
    if (engine::Shadow* shadow = info.shadow.get()) shadow->effectColor = info.defulColor;
  }
  isGray = false;
}

}  // namespace game
