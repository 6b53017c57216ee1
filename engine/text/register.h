// Registration of the text module with the resource system.
//
// RegisterTextAssets() installs the Font loader (.ttf, .otf, .ttc at the resource path, followed
// by the fallback faces of Font::FallbackFonts() found in the resource roots). Idempotent; call
// it at start-up before loading scenes that name fonts (engine::RegisterUiComponents() does).
#pragma once

namespace engine {

void RegisterTextAssets();

}  // namespace engine
