/*
 * Enters the widget component types in the engine's component registry, one line per type.
 */
#include "game/ui/widgets/register.h"

#include "engine/scene/scene_loader.h"
#include "game/ui/widgets/gui_button.h"
#include "game/ui/widgets/gui_drag_panel.h"
#include "game/ui/widgets/gui_scroll_child_center.h"
#include "game/ui/widgets/gui_value_ui.h"
#include "game/ui/widgets/ui_viewport.h"
#include "game/ui/widgets/vok_wheel_layout_group.h"

namespace game {

// A widget type added to scene data needs its own line here and its header included above. The
// order of the lines carries no dependency between the types shown.
void RegisterWidgetComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<GUI_Button>();
  ComponentRegistry::Register<GUI_ScrollChildCenter>();
  ComponentRegistry::Register<GUI_DragPanel>();
  ComponentRegistry::Register<GUI_ValueUI>();
  ComponentRegistry::Register<GUI_SliderImage>();
  ComponentRegistry::Register<GUI_TextBox>();
  ComponentRegistry::Register<Vok_WheelLayoutGroup>();
  ComponentRegistry::Register<UIViewport>();
}

}  // namespace game
