// Screenshots: the engine's screenshot requests (Application::RequestScreenshot) fulfilled as
// PNG files of the frame drawn at superSize × the screen resolution.
//
// Contract: main thread, context current, called after the frame's normal drawing (render-once
// requests are left alone). A relative file name is placed in the persistent data folder (the
// working folder when that is unset); the name is used as given, extension or not. A factor
// that would exceed the device's largest framebuffer is lowered to fit, with a warning.
// Failures (no folder, a file that cannot be written) are logged and reported as false.
// Files are written by the engine's PNG writer (engine/render/png_file.h).
#pragma once

#include <filesystem>
#include <string>

#include "engine/core/application.h"

namespace engine {
class World;
}

namespace engine::gl {

class FrameRenderer;

std::filesystem::path ScreenshotPath(const Application& application, const std::string& fileName);

bool SaveScreenshot(FrameRenderer& renderer, World& world, const Application::ScreenshotRequest& request);

// Every pending request of the world's application; returns how many were saved.
int SaveRequestedScreenshots(FrameRenderer& renderer, World& world);

}  // namespace engine::gl
