// FrameRenderer: draws what the engine holds — every camera's view of the scene, then the UI.
//
// Principle: it only reads engine state (cameras, renderers, materials, canvases, graphics);
// the only things it writes back are the cameras' render-once requests, which it clears.
//
// One frame (Render):
//   1. the cameras of the engine's draw list (render/draw_list.h): cameras that draw into a
//      render texture, then cameras that draw to the screen; within each group by depth (lower
//      first). A camera is drawn when it is enabled and active, or once when it asked for a
//      render (Camera::RequestRender), even if disabled (its object must be active). Drawing
//      into a texture first means a mesh showing that texture (the sight's lens) shows this
//      frame's picture. RenderTexture::active() is not a camera target: cameras without a target
//      texture always draw to the screen.
//   2. per camera: viewport from its normalised rect on its target, clear as its clear flags
//      say, then its visible renderers in the engine's drawing order (renderer.h): meshes
//      (opaque: depth test and write, back faces culled — clockwise is the front, mesh.h;
//      Alpha/Additive: blended, depth test without write), sprites, lines (camera-facing
//      strips) and particles (camera-facing squares), streamed in batches.
//   3. the UI of every screen-space canvas over everything, by canvas sorting order (ui_pass).
// Sizes: the engine's screen is application().screenWidth/Height pixels; a target of another
// size (a screenshot at super-size) scales every camera viewport and the UI with it.
//
// Contract: main thread; construct and destroy with the GL context current (platform/window.h).
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/gl/device.h"
#include "engine/gl/gpu_resources.h"
#include "engine/gl/programs.h"
#include "engine/gl/stream.h"
#include "engine/render/draw_list.h"

namespace engine {
class World;
class Camera;
class Renderer;
class Material;
class Light;
class Texture;
}  // namespace engine

namespace engine::gl {

class UiPass;

struct FrameStats {
  std::size_t cameras = 0;
  std::size_t drawCalls = 0;
  std::size_t triangles = 0;
};

class FrameRenderer {
 public:
  FrameRenderer();
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // False if a built-in shader failed to compile or link (logged); Render then draws nothing.
  bool valid() const { return programs_.valid(); }

  // Draws one frame into target. consumeRequests: clear the cameras' render-once requests
  // (false for a second drawing of the same frame, such as a screenshot).
  void Render(World& world, const RenderTarget& target, bool consumeRequests = true);

  const FrameStats& stats() const { return stats_; }
  Device& device() { return device_; }
  TextureCache& textures() { return textures_; }
  MeshCache& meshes() { return meshes_; }

 private:
  struct CameraView;
  // Decodes, side by side, the pictures this frame draws that are not decoded yet.
  void DecodeDrawnTextures();
  void DrawCamera(Camera& camera, const RenderTarget& screen);
  void DrawRenderer(Renderer& renderer, const CameraView& view);
  void DrawMesh(Renderer& renderer, const CameraView& view);
  void DrawSprite(Renderer& renderer, const CameraView& view);
  void DrawLine(Renderer& renderer, const CameraView& view);
  void DrawParticles(Renderer& renderer, const CameraView& view);
  void SetStreamMaterial(const Material* material, GLuint texture, BlendMode fallbackBlend);

  Device device_;
  Programs programs_;
  TextureCache textures_;
  MeshCache meshes_;
  Stream stream_;
  std::unique_ptr<UiPass> ui_;
  FrameStats stats_;
  struct ProgramUse {
    bool cameraSet = false;
    const Material* material = nullptr;
  };
  std::array<ProgramUse, 4> program_use_{};   // by ShaderKind, for the camera being drawn
  DrawList drawList_;                          // this frame's cameras, renderers and light
  std::vector<const Texture*> drawn_textures_;  // DecodeDrawnTextures' list, kept for its capacity
};

}  // namespace engine::gl
