// GUI_Materials: a grey "disabled" look for every image under an object, with white texts.
//
// At creation it collects the images, text labels and shadow effects (outlines included) of its
// object and active descendants, saving each label's colour and each effect's colour; controls
// added later are not greyed. SetGrayShader gives every image buttonGrayMaterial, every label
// white and every effect (0, 0, 0, 0.5); CancelGrayShader gives the images buttonDefulMaterial
// and puts the saved colours back. Each does nothing when the look is already as wanted, so
// greying twice and cancelling once restores what was there. The two materials load by
// resource name ("Vok_ButtonDefulMaterial", "Vok_ButtonGrayMaterial") when the scene leaves
// them empty. Main thread only.
#pragma once

#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/effects.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

#include <memory>
#include <string_view>
#include <vector>

namespace game {

inline constexpr std::string_view kButtonDefulMaterial = "Vok_ButtonDefulMaterial";
inline constexpr std::string_view kButtonGrayMaterial = "Vok_ButtonGrayMaterial";

// Exactly one of graphic and shadow is set.
struct ColorInfo {
  engine::Color defulColor = engine::Color::White();
  engine::Ref<engine::Text> graphic;
  engine::Ref<engine::Shadow> shadow;
};

class GUI_Materials : public engine::Component {
  LONGSHOT_COMPONENT(GUI_Materials)

 public:
  void Fields(engine::FieldVisitor& v) override;

  void SetGrayShader();
  void CancelGrayShader();

  bool isGray = false;
  std::vector<engine::Ref<engine::Image>> images;
  std::vector<ColorInfo> colorInfos;
  std::shared_ptr<engine::Material> buttonDefulMaterial;
  std::shared_ptr<engine::Material> buttonGrayMaterial;

 protected:
  void OnCreate() override;
};

}  // namespace game
