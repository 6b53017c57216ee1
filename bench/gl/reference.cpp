/*
 * Creates all GPU objects once and then redraws from them. The constructor makes an off-screen
 * colour and depth target, two programs, a cube mesh, a shared UI buffer and three textures; Frame
 * sets state, computes two matrices per cube and issues the draws. The pixels stay in the
 * framebuffer and are not presented. Construction, Frame and destruction need the GL context that
 * owns these objects to be current. Images come before labels in the UI buffer, and the index
 * counts stored at construction tell Frame where to split it.
 */
#include "reference.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/gl/gl_version.h"

#include "fixture.h"

namespace bench_gl {
namespace {

// The text has to begin with the #version line, because Compile swaps everything up to the first
// newline on desktop GL. Locations 0, 1 and 2 are the attribute numbers the constructor wires to
// position, normal and uv.
const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
out vec3 v_normal;
out vec2 v_uv;
void main() {
  v_normal = u_normalMatrix * a_normal;
  v_uv = a_uv;
  gl_Position = u_viewProjection * u_model * vec4(a_position, 1.0);
})";

const char* kMeshFragment = R"(#version 300 es
precision mediump float;
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec3 u_light;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 base = texture(u_texture, v_uv);
  float diffuse = max(dot(normalize(v_normal), -u_light), 0.0);
  o_color = vec4(base.rgb * (0.35 + diffuse), base.a);
})";

const char* kUiVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
uniform mat4 u_projection;
out vec2 v_uv;
void main() {
  v_uv = a_uv;
  gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
})";

// No tint is needed: label texels are already white, with the glyph's coverage in alpha for the
// blending.
const char* kUiFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
uniform sampler2D u_texture;
layout(location = 0) out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv); })";

GLuint Compile(GLenum stage, const char* source) {
  std::string text = source;
  // Just the first line is replaced and its newline kept, so line numbers in a compile log still
  // match the source.
  if (!engine::gl::ParseGlVersion(reinterpret_cast<const char*>(glGetString(GL_VERSION))).es)
    text.replace(0, text.find('\n'), "#version 330 core");
  const char* raw = text.c_str();
  GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &raw, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024];
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "reference shader: %s\n", log);
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment) {
  GLuint program = glCreateProgram();
  GLuint v = Compile(GL_VERTEX_SHADER, vertex), f = Compile(GL_FRAGMENT_SHADER, fragment);
  glAttachShader(program, v);
  glAttachShader(program, f);
  glLinkProgram(program);
  // An attached shader is only flagged here and goes away with its program, so the destructor has
  // no shaders to delete.
  glDeleteShader(v);
  glDeleteShader(f);
  // glUniform1i writes to the program in use, so this comes first. The sampler then stays on unit
  // 0, the one Frame activates.
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
  return program;
}

GLuint Texture(int width, int height, const std::uint8_t* pixels) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // GL copies the pixels during this call, so callers can pass the data of a temporary vector.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // The default minifying filter expects mipmaps; with level 0 alone the texture would be
  // incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

struct UiVertex {
  float x, y, u, v;
};

void AddQuad(std::vector<UiVertex>& vertices, std::vector<std::uint32_t>& indices, glm::vec2 min, glm::vec2 size,
             glm::vec2 uvMin, glm::vec2 uvMax) {
  // Indices count through the whole buffer, so each quad adds the vertices before it: the second
  // starts at 4 and gives 4, 6, 5, 5, 6, 7.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({min.x, min.y, uvMin.x, uvMin.y});
  vertices.push_back({min.x + size.x, min.y, uvMax.x, uvMin.y});
  vertices.push_back({min.x, min.y + size.y, uvMin.x, uvMax.y});
  vertices.push_back({min.x + size.x, min.y + size.y, uvMax.x, uvMax.y});
  for (std::uint32_t i : {0u, 2u, 1u, 1u, 2u, 3u}) indices.push_back(base + i);
}

}  // namespace

Reference::Reference() {
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, kWidth, kHeight);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, kWidth, kHeight);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);

  mesh_program_ = Link(kMeshVertex, kMeshFragment);
  model_ = glGetUniformLocation(mesh_program_, "u_model");
  view_projection_ = glGetUniformLocation(mesh_program_, "u_viewProjection");
  normal_matrix_ = glGetUniformLocation(mesh_program_, "u_normalMatrix");
  light_ = glGetUniformLocation(mesh_program_, "u_light");
  ui_program_ = Link(kUiVertex, kUiFragment);
  ui_projection_ = glGetUniformLocation(ui_program_, "u_projection");

  // A unit cube, 24 vertices, each face clockwise as seen from outside.
  struct MeshVertex {
    glm::vec3 position, normal;
    glm::vec2 uv;
  };
  std::vector<MeshVertex> cube;
  std::vector<std::uint32_t> cubeIndices;
  // Each entry is a face's outward normal and its up direction. For the face towards the camera,
  // (0, 0, -1) with up (0, 1, 0), the cross product gives right = (1, 0, 0), which is also right
  // on screen in Frame's left-handed view.
  const glm::vec3 faces[6][2] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, 1}},
                                 {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
  for (const auto& face : faces) {
    const glm::vec3 n = face[0], up = face[1], right = glm::cross(n, up);
    const auto base = static_cast<std::uint32_t>(cube.size());
    cube.push_back({(n - right - up) * 0.5f, n, {0, 0}});
    cube.push_back({(n - right + up) * 0.5f, n, {0, 1}});
    cube.push_back({(n + right + up) * 0.5f, n, {1, 1}});
    cube.push_back({(n + right - up) * 0.5f, n, {1, 0}});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) cubeIndices.push_back(base + i);
  }
  glGenVertexArrays(1, &cube_vao_);
  glBindVertexArray(cube_vao_);
  glGenBuffers(1, &cube_vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, cube_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(MeshVertex)), cube.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &cube_ibo_);
  // The index buffer binding is stored in the bound vertex array, so Frame binds the array alone.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cube_ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(cubeIndices.size() * 4), cubeIndices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(24));

  checker_ = Texture(kCheckerSize, kCheckerSize, CheckerPixels(kCheckerSize).data());
  atlas_ = Texture(kAtlasSize, kAtlasSize, AtlasPixels(kAtlasSize).data());

  // Images, then labels, each kind in one static buffer.
  std::vector<UiVertex> ui;
  std::vector<std::uint32_t> uiIndices;
  for (int i = 0; i < kImages; ++i) {
    const ScreenRect r = ImageRect(i), s = SpriteRect(SpriteOf(i));
    AddQuad(ui, uiIndices, r.min, r.size, s.min / float(kAtlasSize), (s.min + s.size) / float(kAtlasSize));
  }
  // 250 quads of 6 indices make 1500, which is also where the label indices start.
  image_indices_ = static_cast<int>(uiIndices.size());
  // Labels rasterised once into a shelf-packed texture.
  TTF_Init();
  // If the font does not open, the loop below adds nothing, label_indices_ ends at 0 and the label
  // draw is empty, while the images still appear.
  TTF_Font* font = TTF_OpenFont(kLatinFont, kLabelPixels);
  constexpr int kLabelAtlas = 1024;
  std::vector<std::uint8_t> labelPixels(static_cast<std::size_t>(kLabelAtlas) * kLabelAtlas * 4, 0);
  int shelfX = 0, shelfY = 0, shelfH = 0;
  for (int i = 0; i < kLabels && font; ++i) {
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, LabelText(i).c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    // A label that would cross the right edge starts a new shelf above the tallest one so far: at
    // shelfX 900, a label 200 wide would reach 1100, past 1024.
    if (shelfX + s->w > kLabelAtlas) {
      shelfX = 0;
      shelfY += shelfH;
      shelfH = 0;
    }
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        // The conversion to ARGB8888 puts alpha in the top byte. pitch is in bytes and may exceed
        // the visible width, so rows are stepped by pitch / 4 pixels.
        const auto pixel = static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
        // SDL rows run top down and the texture bottom up, so rows are mirrored within the label:
        // at height 48, row 0 lands on shelfY + 47.
        std::uint8_t* out = &labelPixels[(static_cast<std::size_t>(shelfY + s->h - 1 - y) * kLabelAtlas + shelfX + x) * 4];
        out[0] = out[1] = out[2] = 255;
        out[3] = static_cast<std::uint8_t>(pixel >> 24);
      }
    const ScreenRect r = LabelRect(i);
    const glm::vec2 size(s->w, s->h);
    // The quad keeps the label's own pixel size and is centred in height only: a 48-pixel label in
    // a 60-pixel rect is raised by 6.
    AddQuad(ui, uiIndices, {r.min.x, r.min.y + (r.size.y - size.y) * 0.5f}, size,
            glm::vec2(shelfX, shelfY) / float(kLabelAtlas), (glm::vec2(shelfX, shelfY) + size) / float(kLabelAtlas));
    // The spare texel between labels keeps linear filtering from picking up a neighbour's glyphs.
    shelfX += s->w + 1;
    shelfH = std::max(shelfH, s->h + 1);
    SDL_FreeSurface(s);
  }
  if (font) TTF_CloseFont(font);
  labels_ = Texture(kLabelAtlas, kLabelAtlas, labelPixels.data());
  label_indices_ = static_cast<int>(uiIndices.size()) - image_indices_;

  glGenVertexArrays(1, &ui_vao_);
  // Must precede the index buffer binding below; with the cube's array still bound, that call
  // would replace the cube's indices.
  glBindVertexArray(ui_vao_);
  glGenBuffers(1, &ui_vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ui.size() * sizeof(UiVertex)), ui.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &ui_ibo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ui_ibo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiIndices.size() * 4), uiIndices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(8));
  glBindVertexArray(0);
}

Reference::~Reference() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteProgram(mesh_program_);
  glDeleteProgram(ui_program_);
  const GLuint arrays[] = {cube_vao_, ui_vao_};
  glDeleteVertexArrays(2, arrays);
  const GLuint buffers[] = {cube_vbo_, cube_ibo_, ui_vbo_, ui_ibo_};
  glDeleteBuffers(4, buffers);
  const GLuint textures[] = {checker_, atlas_, labels_};
  glDeleteTextures(3, textures);
}

void Reference::Frame(int frame) {
  draw_calls_ = 0;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kWidth, kHeight);
  // glClear obeys the scissor box and the depth mask, so both are reset before it; otherwise state
  // left by other GL code could keep parts of the last frame.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.19f, 0.30f, 0.47f, 1.0f);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);
  glUseProgram(mesh_program_);
  // The camera stays at the origin looking along +z, so there is no view matrix and the projection
  // alone serves as view-projection. LH_NO is left-handed with depth from -1 to 1, GL's default
  // clip range.
  const glm::mat4 projection =
      glm::perspectiveLH_NO(glm::radians(kFieldOfView), float(kWidth) / float(kHeight), 0.3f, 1000.0f);
  glUniformMatrix4fv(view_projection_, 1, GL_FALSE, glm::value_ptr(projection));
  const glm::vec3 light = LightDirection();
  glUniform3fv(light_, 1, glm::value_ptr(light));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, checker_);
  glBindVertexArray(cube_vao_);
  for (int i = 0; i < kCubes; ++i) {
    const CubePose pose = CubeAt(i, frame);
    const glm::vec3 r = glm::radians(pose.eulerDegrees);
    // Each call multiplies on the right, so a vertex meets them in reverse: scale, z, x, y, then
    // translation, the order CubePose prescribes.
    glm::mat4 model = glm::translate(glm::mat4(1.0f), pose.position);
    model = glm::rotate(model, r.y, {0, 1, 0});
    model = glm::rotate(model, r.x, {1, 0, 0});
    model = glm::rotate(model, r.z, {0, 0, 1});
    model = glm::scale(model, glm::vec3(pose.scale));
    // The inverse transpose turns normals with the cube but also divides them by its scale: at
    // scale 2 they shrink to 0.5, which the fragment shader's normalize undoes.
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix4fv(model_, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(normal_matrix_, 1, GL_FALSE, glm::value_ptr(normal));
    glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_INT, nullptr);
    ++draw_calls_;
  }

  // The UI is layered by draw order alone, images over the cubes and labels over the images, so
  // depth testing is off.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(ui_program_);
  const glm::mat4 ortho = glm::ortho(0.0f, float(kWidth), 0.0f, float(kHeight), -1.0f, 1.0f);
  glUniformMatrix4fv(ui_projection_, 1, GL_FALSE, glm::value_ptr(ortho));
  glBindVertexArray(ui_vao_);
  glBindTexture(GL_TEXTURE_2D, atlas_);
  glDrawElements(GL_TRIANGLES, image_indices_, GL_UNSIGNED_INT, nullptr);
  glBindTexture(GL_TEXTURE_2D, labels_);
  // With an index buffer bound, the pointer is a byte offset: 1500 image indices of 4 bytes put
  // the labels at 6000.
  glDrawElements(GL_TRIANGLES, label_indices_, GL_UNSIGNED_INT,
                 reinterpret_cast<void*>(static_cast<std::size_t>(image_indices_) * 4));
  draw_calls_ += 2;
  glBindVertexArray(0);
  // Waits for the GPU, so a caller timing Frame measures the drawing and not just its submission.
  glFinish();
}

}  // namespace bench_gl
