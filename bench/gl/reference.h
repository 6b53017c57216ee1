// The limit: the fixture drawn by a minimal program written directly on SDL2 (+ SDL2_ttf for
// the labels) and OpenGL — no scene, no components, no batching decisions: one static buffer
// per kind of geometry, the cube matrices computed in a loop, 202 draw calls a frame.
// Its GL calls go through the engine's function table (engine/gl/gl_api.h), as any loader's
// would: one indirect call each, as in the engine.
#pragma once

#include "engine/gl/gl_api.h"

namespace bench_gl {

class Reference {
 public:
  Reference();   // needs a current GL context
  ~Reference();
  Reference(const Reference&) = delete;
  Reference& operator=(const Reference&) = delete;

  void Frame(int frame);
  int drawCalls() const { return draw_calls_; }

 private:
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  GLuint mesh_program_ = 0, ui_program_ = 0;
  GLint model_ = -1, view_projection_ = -1, normal_matrix_ = -1, light_ = -1, ui_projection_ = -1;
  GLuint cube_vao_ = 0, cube_vbo_ = 0, cube_ibo_ = 0;
  GLuint ui_vao_ = 0, ui_vbo_ = 0, ui_ibo_ = 0;
  GLuint checker_ = 0, atlas_ = 0, labels_ = 0;
  int image_indices_ = 0, label_indices_ = 0;
  int draw_calls_ = 0;
};

}  // namespace bench_gl
