// The fixture built from engine components and drawn by the engine's renderer.
#pragma once

#include <memory>
#include <vector>

#include "engine/gl/frame_renderer.h"
#include "engine/gl/offscreen.h"
#include "engine/scene/world.h"

namespace bench_gl {

class EngineScene {
 public:
  EngineScene();
  ~EngineScene();
  // One frame: move the cubes, step the world (its render callback draws), wait for the GPU.
  void Frame(int frame);
  const engine::gl::FrameStats& stats() const { return renderer_->stats(); }

 private:
  std::unique_ptr<engine::World> world_;
  std::unique_ptr<engine::gl::FrameRenderer> renderer_;
  std::unique_ptr<engine::gl::Offscreen> target_;
  std::vector<engine::SceneObject*> cubes_;
};

}  // namespace bench_gl
