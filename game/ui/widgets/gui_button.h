// GUI_Button: a button with one replaceable click handler and a grey "disabled" look.
//
// It sits beside the engine's Button on the same object (added at creation when missing) and
// listens to that button's click. A click reaches the handler, with the button's own object,
// only while buttonEventState is RuntimeOnly; SetGrayShader gives the target graphic the grey
// material and turns clicks off, CancelGrayShader gives the default material back and turns them
// on. The two materials load by resource name ("Vok_ButtonDefulMaterial",
// "Vok_ButtonGrayMaterial") and the caption is the first label below the button, when the scene
// leaves them empty. Main thread only.
#pragma once

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <functional>
#include <memory>
#include <string_view>

namespace game {

// When the handler is called: never, in the editor and at run time, or at run time only.
enum class CallState { Off = 0, EditorAndRuntime = 1, RuntimeOnly = 2 };

}  // namespace game

LONGSHOT_ENUM_NAMES(game::CallState, {game::CallState::Off, "Off"},
                    {game::CallState::EditorAndRuntime, "EditorAndRuntime"},
                    {game::CallState::RuntimeOnly, "RuntimeOnly"});

namespace game {

class GUI_Button : public engine::Component {
  LONGSHOT_COMPONENT(GUI_Button)

 public:
  using Handler = std::function<void(engine::SceneObject*)>;

  void Fields(engine::FieldVisitor& v) override;

  // Replaces any previous handler.
  void SetNewListener(Handler handler) { onButtonEventClick = std::move(handler); }
  // Sets the caption to the text, localised (the text is its own translation key).
  void SetText(std::string_view text);
  // On: normal look and clicks; off: grey look, no clicks, object hidden.
  void SetActive(bool on);
  void SetGrayShader();
  void CancelGrayShader();
  void OnClick();

  // The engine button this one listens to (null before creation).
  engine::Button* button() const { return button_.get(); }
  // The engine button's click event: every click, whatever buttonEventState says.
  engine::Event<>* onClick() const;

  Handler onButtonEventClick;
  CallState buttonEventState = CallState::RuntimeOnly;
  engine::Ref<engine::Text> buttonText;
  std::shared_ptr<engine::Material> buttonDefulMaterial;
  std::shared_ptr<engine::Material> buttonGrayMaterial;

 protected:
  void OnCreate() override;

 private:
  void FindText();

  engine::Ref<engine::Button> button_;
};

}  // namespace game
