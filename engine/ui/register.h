// Registration of the UI module with the scene loader.
//
// RegisterUiComponents() makes every UI component type nameable in scene data (Canvas,
// RectTransform, Image, RawImage, Text, Shadow, Outline, Mask, RectMask2D, Button, Toggle,
// Slider, ScrollRect, the layout groups, ContentSizeFitter, LayoutElement, EventSystem,
// EventTrigger) and installs the asset loaders the UI's fields use (fonts, sprites, textures,
// materials). Idempotent; call it once at start-up before loading scenes.
#pragma once

namespace engine {

void RegisterUiComponents();

}  // namespace engine
