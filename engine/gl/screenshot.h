// Screenshots: the engine's screenshot requests (Application::RequestScreenshot) fulfilled as
// PNG files of the frame drawn at superSize × the screen resolution.
//
// Contract: main thread, context current, called after the frame's normal drawing (render-once
// requests are left alone). A relative file name is placed in the persistent data folder (the
// working folder when that is unset); the name is used as given, extension or not. A factor
// that would exceed the device's largest framebuffer is lowered to fit, with a warning.
// Failures (no folder, a file that cannot be written) are logged and reported as false.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "engine/core/application.h"

namespace engine {
class World;
}

namespace engine::gl {

class FrameRenderer;

std::filesystem::path ScreenshotPath(const Application& application, const std::string& fileName);

// RGBA8 pixels, bottom row first (as GL reads them); written top row first as PNG wants.
bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> pixels);

bool SaveScreenshot(FrameRenderer& renderer, World& world, const Application::ScreenshotRequest& request);

// Every pending request of the world's application; returns how many were saved.
int SaveRequestedScreenshots(FrameRenderer& renderer, World& world);

}  // namespace engine::gl
