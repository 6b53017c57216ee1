/*
 * Renders the world again into an offscreen frame at a multiple of the screen size, reads it back
 * and writes a PNG. The frame is drawn anew rather than copied from the window, so it can be
 * larger than the screen.
 */
#include "engine/gl/screenshot.h"

#include "engine/core/log.h"
#include "engine/gl/frame_renderer.h"
#include "engine/gl/offscreen.h"
#include "engine/render/png_file.h"
#include "engine/scene/world.h"

#include <algorithm>
#include <vector>

namespace engine::gl {

std::filesystem::path ScreenshotPath(const Application& application, const std::string& fileName) {
  std::filesystem::path file(fileName);
  if (file.is_absolute()) return file;
  const std::filesystem::path& folder = application.persistentDataPath();
  // Without a data folder the name stays relative, so the file lands under the working directory.
  return folder.empty() ? file : folder / file;
}

bool SaveScreenshot(FrameRenderer& renderer, World& world, const Application::ScreenshotRequest& request) {
  const Application& app = world.application();
  const int largest = std::min(renderer.device().info().maxRenderbufferSize, renderer.device().info().maxTextureSize);
  int factor = std::max(1, request.superSize);
  const int longest = std::max(app.screenWidth(), app.screenHeight());
  if (longest * factor > largest) {
    // Rounds down to the largest whole factor that fits: a 1920x1080 screen at x10 with a limit of
    // 16384 gives 16384 / 1920 = 8, so 15360x8640. The inner max avoids dividing by zero, and the
    // outer one keeps the factor at 1 or more.
    const int fitting = std::max(1, largest / std::max(1, longest));
    log::Warning("screenshot: x{0} of {1}x{2} exceeds the device's {3} pixels; saving x{4}", factor,
                 app.screenWidth(), app.screenHeight(), largest, fitting);
    factor = fitting;
  }
  const int width = app.screenWidth() * factor, height = app.screenHeight() * factor;
  Offscreen frame(renderer.device(), width, height);
  // Offscreen has already logged the reason.
  if (!frame.complete()) return false;
  renderer.Render(world, frame.target(), false);
  std::vector<std::uint8_t> pixels = ReadPixels(renderer.device(), frame.target());
  // A screenshot is of the screen, which has no transparency.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  const std::filesystem::path file = ScreenshotPath(app, request.fileName);
  if (!WritePng(file, width, height, pixels)) return false;
  log::Info("screenshot saved: {0} ({1}x{2})", file.string(), width, height);
  return true;
}

int SaveRequestedScreenshots(FrameRenderer& renderer, World& world) {
  int saved = 0;
  // A failed request is left out of the count and does not stop the ones after it.
  for (const auto& request : world.application().TakeScreenshotRequests())
    if (SaveScreenshot(renderer, world, request)) ++saved;
  return saved;
}

}  // namespace engine::gl
