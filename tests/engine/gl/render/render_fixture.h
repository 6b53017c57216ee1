// The rendering fixture: a hidden window with a GL context under the test's Xvfb, a renderer,
// and a world with a small scene drawn into an offscreen frame of kWidth × kHeight pixels.
// LONGSHOT_TEST_GL=core takes the desktop GL 3.3 core context instead of OpenGL ES 3.0.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/frame_renderer.h"
#include "engine/gl/offscreen.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine::testing_support {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

class RenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 640;

  void SetUp() override;
  void TearDown() override;

  // Draws a frame into the offscreen target and keeps its pixels.
  void Render(bool consumeRequests = true);
  Rgba Pixel(int x, int y) const;                 // origin bottom-left
  Rgba PixelAt(glm::vec3 world) const;            // where the main camera sees a world point
  glm::ivec2 ScreenOf(glm::vec3 world) const;
  // Saves the last frame as artifacts/<name>.png.
  void SaveArtifact(const std::string& name) const;
  static std::string ArtifactPath(const std::string& name);

  SceneObject* Object(const std::string& name, glm::vec3 position, int layer = 0);
  static std::shared_ptr<Material> MakeMaterial(const std::string& shader, Color color,
                                                std::shared_ptr<Texture> texture = nullptr);

  // A UI object on the fixture's canvas (made on first use: a 1080×1920 reference canvas, so
  // one canvas unit is a third of a test pixel) with its lower-left corner at `pixels` and
  // `sizePixels` large, in screen pixels whatever the parent.
  template <class T>
  T* AddUi(const std::string& name, glm::vec2 pixels, glm::vec2 sizePixels, Component* parent = nullptr) {
    if (!canvas) canvas = world->CreateObject("Canvas")->AddComponent<Canvas>();
    SceneObject* parentObject = parent ? &parent->object() : &canvas->object();
    SceneObject* object = world->CreateObject(name, parentObject);
    T* graphic = object->AddComponent<T>();
    RectTransform* rect = object->GetComponent<RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->SetPivot({0, 0});
    rect->SetSizeDelta(sizePixels * 3.0f);
    glm::vec2 origin = pixels;
    if (parent) {
      canvas->Refresh();
      const auto corners = parent->object().GetComponent<RectTransform>()->WorldCorners();
      origin -= glm::vec2(corners[0]);
    }
    rect->SetAnchoredPosition(origin * 3.0f);
    return graphic;
  }
  int CountWhere(int x0, int y0, int x1, int y1, bool (*test)(const Rgba&)) const;

  std::unique_ptr<World> world;
  Canvas* canvas = nullptr;
  Camera* camera = nullptr;
  std::unique_ptr<platform::Window> window;
  std::unique_ptr<gl::FrameRenderer> renderer;
  std::unique_ptr<gl::Offscreen> frame;
  std::vector<std::uint8_t> pixels;
  bool expectEs = true;
};

}  // namespace engine::testing_support
