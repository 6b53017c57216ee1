/*
 * Turns the scene into GL draws once per frame: Render gathers the draw list and UI, decodes the
 * pictures they need, draws each camera in list order and puts the UI on top. Within a camera,
 * each renderer is dispatched by its concrete type. Meshes draw at once from their own GPU
 * buffers, while sprites, lines and particles are turned into world-space quads and queued in the
 * shared stream. Since the two routes interleave, the stream must be flushed before a mesh draws
 * and again at the end of each camera, or the drawing order would be lost.
 */
#include "engine/gl/frame_renderer.h"

#include "engine/gl/ui_pass.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>

namespace engine::gl {

// Values that stay the same while one camera draws. The defaults are the unlit case: with no light
// in the draw list, the light colour is black and ambient is full white.
struct FrameRenderer::CameraView {
  glm::mat4 viewProjection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 right{1, 0, 0}, up{0, 1, 0};
  // Light::Main(), read once per camera.
  glm::vec3 lightDirection{0, 0, 1};
  glm::vec3 lightColor{0.0f};
  glm::vec3 ambient{1.0f};
};

namespace {

constexpr std::string_view kTint = "_TintColor";

// Material colour × tint, as the mesh shaders multiply them; white without a material.
Color MaterialColor(const Material* material) {
  if (!material) return Color::White();
  return Multiply(material->color, material->GetColor(kTint));
}

// A location is -1 when the linked program has no active uniform of that name; such colours are
// skipped.
void SetColorUniform(GLint location, const Color& c) {
  if (location >= 0) glUniform4f(location, c.r, c.g, c.b, c.a);
}

StreamVertex Vertex(glm::vec3 position, const std::uint8_t color[4], glm::vec2 uv) {
  StreamVertex v;
  v.position = position;
  std::copy(color, color + 4, v.color);
  v.uv = uv;
  return v;
}

}  // namespace

// The device is declared before the members that take a reference to it, so it is constructed
// first and destroyed last. The UI pass shares the same programs, textures and stream.
FrameRenderer::FrameRenderer()
    : programs_(device_), textures_(device_), meshes_(device_), stream_(device_),
      ui_(std::make_unique<UiPass>(device_, programs_, textures_, stream_)) {}

// Defined here, where UiPass is a complete type, as the unique_ptr needs to delete it.
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Render(World& world, const RenderTarget& target, bool consumeRequests) {
  // Statistics are reset before the validity check, so a renderer without working shaders reports
  // zeros rather than the previous frame's numbers.
  stats_ = {};
  device_.ResetCounters();
  textures_.Collect();
  meshes_.Collect();
  if (!valid()) return;

  drawList_.Collect(world);
  // The UI is gathered before decoding so that its pictures join the same batch as the scene's.
  ui_->Collect();
  DecodeDrawnTextures();
  const std::vector<Camera*>& cameras = drawList_.cameras;

  const glm::vec2 screen(world.application().screenWidth(), world.application().screenHeight());
  // The screen starts black unless a screen camera clears all of it anyway (a full-screen clear
  // is a large part of a software renderer's frame).
  const bool covered = std::any_of(cameras.begin(), cameras.end(), [](const Camera* c) {
    return !c->targetTexture() && c->clearFlags == CameraClearFlags::SolidColor && c->rect.x <= 0 && c->rect.y <= 0 &&
           c->rect.xMax() >= 1 && c->rect.yMax() >= 1;
  });
  if (!covered) {
    device_.BindFramebuffer(target.framebuffer);
    // glClear obeys the scissor box and the depth mask, so both are set before clearing the whole
    // target.
    device_.SetScissor(false);
    device_.SetDepth(true, true);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  for (Camera* camera : cameras) {
    DrawCamera(*camera, target);
    if (consumeRequests) camera->ClearRenderRequest();
  }
  stats_.cameras = cameras.size();

  ui_->DrawCollected(target, screen);

  device_.SetScissor(false);
  // Read after the UI has drawn, so the totals cover the cameras and the UI together.
  stats_.drawCalls = device_.drawCalls();
  stats_.triangles = device_.triangles();
}

void FrameRenderer::DecodeDrawnTextures() {
  // Pictures decode when first drawn (texture.h); a first frame draws many at once, which
  // decode faster side by side than one after another as the draws reach them.
  drawn_textures_.clear();
  for (Renderer* renderer : drawList_.renderers) {
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(renderer); sprite && sprite->sprite)
      drawn_textures_.push_back(sprite->sprite->texture.get());
    for (const auto& material : renderer->sharedMaterials())
      if (material) drawn_textures_.push_back(material->mainTexture.get());
  }
  ui_->AddTextures(drawn_textures_);
  std::size_t pending = 0;
  // Entries may be null, for a sprite or material without a texture. A single pending picture
  // gains nothing from the batch and is left to its draw.
  for (const Texture* t : drawn_textures_) pending += t && t->pixelsPending() ? 1 : 0;
  if (pending > 1) Texture::DecodeTogether(drawn_textures_);
}

void FrameRenderer::DrawCamera(Camera& camera, const RenderTarget& screen) {
  RenderTarget target = screen;
  if (camera.targetTexture()) target = textures_.Target(camera.targetTexture());
  if (target.width <= 0 || target.height <= 0) return;

  // The camera's rect on its own target, clipped to it.
  const Rect r = camera.rect;
  const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
  const float x1 = std::clamp(r.x + r.width, 0.0f, 1.0f), y1 = std::clamp(r.y + r.height, 0.0f, 1.0f);
  // Both edges are rounded and the size is their difference, so neighbouring rects meet without
  // gap or overlap. On a 101-pixel target, halves split at 0.5 give 0 to 51 and 51 to 101, widths
  // 51 and 50; rounding each width alone would give 51 twice.
  const int vx = static_cast<int>(std::lround(x0 * static_cast<float>(target.width)));
  const int vy = static_cast<int>(std::lround(y0 * static_cast<float>(target.height)));
  const int vw = static_cast<int>(std::lround(x1 * static_cast<float>(target.width))) - vx;
  const int vh = static_cast<int>(std::lround(y1 * static_cast<float>(target.height))) - vy;
  if (vw <= 0 || vh <= 0) return;

  device_.BindFramebuffer(target.framebuffer);
  device_.SetViewport(vx, vy, vw, vh);
  if (camera.clearFlags != CameraClearFlags::Nothing) {
    // The viewport does not limit glClear, so a camera covering part of its target needs the
    // scissor to keep its clear off the rest.
    const bool whole = vx == 0 && vy == 0 && vw == target.width && vh == target.height;
    if (whole) device_.SetScissor(false);
    else device_.SetScissor(true, vx, vy, vw, vh);
    device_.SetDepth(true, true);   // the depth mask must be on for the clear to reach depth
    // Depth is cleared for every flag except Nothing; colour joins it just for SolidColor, so
    // other cameras draw over the picture already there.
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
      const Color& c = camera.backgroundColor;
      glClearColor(c.r, c.g, c.b, c.a);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    glClear(bits);
  }
  device_.SetScissor(false);

  CameraView view;
  view.viewProjection = camera.projectionMatrix() * camera.viewMatrix();
  view.position = camera.position();
  view.right = camera.right();
  view.up = camera.up();
  if (const Light* light = drawList_.light) {
    view.lightDirection = light->direction();
    view.lightColor = glm::vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
    view.ambient = glm::vec3(0.35f);
  }
  stream_.SetViewProjection(view.viewProjection);
  // Forgets which uniforms were sent, because the view and light values in each program belong to
  // the previous camera.
  program_use_ = {};

  for (Renderer* renderer : drawList_.renderers)
    if (camera.DrawsLayer(renderer->object().layer())) DrawRenderer(*renderer, view);
  // Quads still queued belong to this camera's target and matrix, so they must be drawn before the
  // next camera changes either.
  stream_.Flush();
}

void FrameRenderer::DrawRenderer(Renderer& renderer, const CameraView& view) {
  if (dynamic_cast<MeshRenderer*>(&renderer)) DrawMesh(renderer, view);
  else if (dynamic_cast<SpriteRenderer*>(&renderer)) DrawSprite(renderer, view);
  else if (dynamic_cast<LineRenderer*>(&renderer)) DrawLine(renderer, view);
  else if (dynamic_cast<ParticleEmitter*>(&renderer)) DrawParticles(renderer, view);
}

void FrameRenderer::DrawMesh(Renderer& renderer, const CameraView& view) {
  const MeshFilter* filter = renderer.object().GetComponent<MeshFilter>();
  if (!filter) return;
  const GpuMesh gpu = meshes_.Get(filter->sharedMesh());
  if (gpu.indexCount == 0) return;
  stream_.Flush();   // streamed geometry queued before this renderer draws first

  const glm::mat4 model = renderer.transform().localToWorldMatrix();
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale: a scale
  // of (2, 1, 1) multiplies normals by (0.5, 1, 1).
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(model));
  // A mirrored transform turns clockwise faces anticlockwise on screen.
  const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
  // Scale (-1, 1, 1) has determinant -1 and flips the winding; (-1, -1, 1) has +1 and does not.
  // The device does not track the front face, so it must be set back after the loop.
  if (mirrored) glFrontFace(GL_CCW);

  // Each material draws the mesh's whole index range, so two materials draw the mesh twice, in
  // list order. Null entries are skipped.
  for (const auto& material : renderer.sharedMaterials()) {
    if (!material) continue;
    const ShaderKind kind = ShaderKindFor(material->shader);
    const ShaderProgram& program = programs_.Mesh(kind);
    const UniformLocations& u = program.uniforms();
    device_.UseProgram(program.id());
    // Uniforms stay with their program: the camera's once per pass, the material's when it
    // changes (materials cannot change while a frame is drawn), the object's every draw.
    ProgramUse& use = program_use_[static_cast<std::size_t>(kind)];
    if (!use.cameraSet) {
      use.cameraSet = true;
      glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
      glUniform3fv(u.lightDirection, 1, glm::value_ptr(view.lightDirection));
      glUniform3fv(u.lightColor, 1, glm::value_ptr(view.lightColor));
      glUniform3fv(u.ambient, 1, glm::value_ptr(view.ambient));
      glUniform3fv(u.cameraPosition, 1, glm::value_ptr(view.position));
    }
    if (use.material != material.get()) {
      use.material = material.get();
      glUniform4f(u.uvTransform, material->textureScale.x, material->textureScale.y, material->textureOffset.x,
                  material->textureOffset.y);
      SetColorUniform(u.color, material->color);
      SetColorUniform(u.tint, material->GetColor(kTint));
      if (kind == ShaderKind::Sky) {
        SetColorUniform(u.skyTop, material->GetColor("_TopColor"));
        SetColorUniform(u.skyBottom, material->GetColor("_BottomColor"));
      }
    }
    glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    device_.BindTexture(textures_.Get(material->mainTexture));
    const bool opaque = material->blend == BlendMode::Opaque;
    device_.SetBlend(material->blend);
    if (kind == ShaderKind::Sky) {
      // Seen from inside, behind everything else drawn later.
      device_.SetDepth(true, false);
      device_.SetCulling(false);
    } else {
      device_.SetDepth(true, opaque);
      device_.SetCulling(true);
    }
    device_.BindVertexArray(gpu.vertexArray);
    glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
    device_.CountDraw(static_cast<std::size_t>(gpu.indexCount) / 3);
  }
  if (mirrored) glFrontFace(GL_CW);
}

// Shared set-up for sprites, lines and particles, called before their quads are added. A missing
// material draws as Unlit, and an opaque one takes the caller's fallback blend, so streamed
// geometry is blended either way.
void FrameRenderer::SetStreamMaterial(const Material* material, GLuint texture, BlendMode fallbackBlend) {
  StreamState state;
  state.program = &programs_.Stream(material ? ShaderKindFor(material->shader) : ShaderKind::Unlit);
  state.texture = texture;
  state.blend = material && material->blend != BlendMode::Opaque ? material->blend : fallbackBlend;
  stream_.SetState(state);
  // Streamed geometry sorts by the engine's order, not by depth: test, never write.
  device_.SetDepth(true, false);
  device_.SetCulling(false);
}

void FrameRenderer::DrawSprite(Renderer& renderer, const CameraView&) {
  auto& sprite = static_cast<SpriteRenderer&>(renderer);
  if (!sprite.sprite) return;
  const Material* material = sprite.sharedMaterial().get();
  // The picture comes from the sprite itself; the material supplies the shader, blend and colours.
  SetStreamMaterial(material, textures_.Get(sprite.sprite->texture), BlendMode::Alpha);
  std::uint8_t color[4];
  PackColor(Multiply(sprite.color, MaterialColor(material)), color);
  const glm::mat4 model = sprite.transform().localToWorldMatrix();
  const auto quad = sprite.LocalQuad();
  StreamVertex v[4];
  // Corners are moved to world space here because the stream carries one view-projection matrix
  // for the camera and no matrix per object.
  for (int i = 0; i < 4; ++i) v[i] = Vertex(glm::vec3(model * glm::vec4(quad[i].position, 1.0f)), color, quad[i].uv);
  stream_.AddQuad(v[0], v[1], v[2], v[3]);
}

void FrameRenderer::DrawLine(Renderer& renderer, const CameraView& view) {
  auto& line = static_cast<LineRenderer&>(renderer);
  const std::size_t count = line.positions.size();
  // Fewer than two points make no segment, and the return also keeps the division by count - 1
  // below from dividing by zero.
  if (count < 2) return;
  const Material* material = line.sharedMaterial().get();
  SetStreamMaterial(material, textures_.Get(material ? material->mainTexture : nullptr), BlendMode::Alpha);
  const glm::mat4 model = line.useWorldSpace ? glm::mat4(1.0f) : line.transform().localToWorldMatrix();
  const Color tint = MaterialColor(material);

  StreamVertex previousLeft{}, previousRight{};
  for (std::size_t i = 0; i < count; ++i) {
    const glm::vec3 p = glm::vec3(model * glm::vec4(line.positions[i], 1.0f));
    // The direction at a point runs from its previous to its next neighbour, which turns the strip
    // evenly at bends. An end point stands in for its missing neighbour, so the ends follow their
    // own segment.
    const glm::vec3 before = glm::vec3(model * glm::vec4(line.positions[i == 0 ? 0 : i - 1], 1.0f));
    const glm::vec3 after = glm::vec3(model * glm::vec4(line.positions[i + 1 < count ? i + 1 : i], 1.0f));
    glm::vec3 along = after - before;
    // Coinciding neighbours give no direction, and a line pointing straight at the camera gives no
    // sideways vector. The camera's axes step in, since normalising a zero vector would give
    // invalid positions.
    if (glm::dot(along, along) < 1e-12f) along = view.right;
    glm::vec3 side = glm::cross(along, view.position - p);
    if (glm::dot(side, side) < 1e-12f) side = view.up;
    side = glm::normalize(side);
    // Progress counts points, not distance: the second of five points is at 0.25 however far apart
    // they lie. Width, colour and the texture's u all follow it.
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    const float half = line.WidthAt(t) * 0.5f;
    std::uint8_t color[4];
    PackColor(Multiply(line.ColorAt(t), tint), color);
    const StreamVertex left = Vertex(p - side * half, color, {t, 0.0f});
    const StreamVertex right = Vertex(p + side * half, color, {t, 1.0f});
    // Each quad reuses the previous point's edge, so segments join without cracks and n points
    // give n - 1 quads.
    if (i > 0) stream_.AddQuad(previousLeft, left, previousRight, right);
    previousLeft = left;
    previousRight = right;
  }
}

void FrameRenderer::DrawParticles(Renderer& renderer, const CameraView& view) {
  auto& emitter = static_cast<ParticleEmitter&>(renderer);
  if (emitter.particles().empty()) return;
  const Material* material = emitter.sharedMaterial().get();
  SetStreamMaterial(material, textures_.Get(material ? material->mainTexture : nullptr), BlendMode::Alpha);
  const Color tint = MaterialColor(material);
  for (const Particle& p : emitter.particles()) {
    // Half the size goes to each side of the centre, so with unit camera axes a size of 2 reaches
    // 1 each way. Positions are used as world positions, without the emitter's transform.
    const glm::vec3 right = view.right * (p.size * 0.5f), up = view.up * (p.size * 0.5f);
    std::uint8_t color[4];
    PackColor(Multiply(p.color, tint), color);
    stream_.AddQuad(Vertex(p.position - right - up, color, {0, 0}), Vertex(p.position + right - up, color, {1, 0}),
                    Vertex(p.position - right + up, color, {0, 1}), Vertex(p.position + right + up, color, {1, 1}));
  }
}

}  // namespace engine::gl
