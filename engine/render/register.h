// Registration of the render module with the scene loader and the resource system.
//
// RegisterRenderComponents() makes every render component type nameable in scene data and
// calls RegisterRenderAssets(), which installs the loaders for Texture (.png/.jpg/.jpeg),
// Sprite (.sprite.json or a plain image), Material (.material.json) and Mesh (the built-in
// shapes as "Builtin/<Shape>"). Both are idempotent;
// call them once at start-up before loading scenes (tests call them themselves).
#pragma once

namespace engine {

void RegisterRenderAssets();
void RegisterRenderComponents();

}  // namespace engine
