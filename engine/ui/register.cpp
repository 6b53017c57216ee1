/*
 * Makes the UI module's component types nameable in scene data, after having the text and render
 * modules register their assets. The single function is a flat list with one call per type, so a
 * new UI component needs its own line here to join the others.
 */
#include "engine/ui/register.h"

#include "engine/render/register.h"
#include "engine/scene/scene_loader.h"
#include "engine/text/register.h"
#include "engine/ui/canvas.h"
#include "engine/ui/effects.h"
#include "engine/ui/event_system.h"
#include "engine/ui/event_trigger.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine {

void RegisterUiComponents() {
  RegisterTextAssets();
  RegisterRenderAssets();
  ComponentRegistry::Register<RectTransform>();
  ComponentRegistry::Register<Canvas>();
  ComponentRegistry::Register<Image>();
  ComponentRegistry::Register<RawImage>();
  ComponentRegistry::Register<Text>();
  ComponentRegistry::Register<Shadow>();
  ComponentRegistry::Register<Outline>();
  ComponentRegistry::Register<Mask>();
  ComponentRegistry::Register<RectMask2D>();
  // Selectable has no entry of its own: its constructor is protected, so it exists only as the
  // base of concrete controls such as Button and Toggle.
  ComponentRegistry::Register<Button>();
  ComponentRegistry::Register<Toggle>();
  ComponentRegistry::Register<Slider>();
  ComponentRegistry::Register<ScrollRect>();
  ComponentRegistry::Register<HorizontalLayoutGroup>();
  ComponentRegistry::Register<VerticalLayoutGroup>();
  ComponentRegistry::Register<GridLayoutGroup>();
  ComponentRegistry::Register<ContentSizeFitter>();
  ComponentRegistry::Register<LayoutElement>();
  ComponentRegistry::Register<EventSystem>();
  ComponentRegistry::Register<EventTrigger>();
}

}  // namespace engine
