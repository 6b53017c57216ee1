/*
 * Turns scene components into lists of 8-bit paints and measures how well pixels read from a
 * picture match them. One part collects expected colours from ring data or mesh materials; another
 * picks pixels along diagonals or rays and reduces them to a share between 0 and 1. The two meet
 * in ShareOf, which counts the samples that match some paint. No state is kept between calls.
 */
#include "tests/game/pictures/scene_checks.h"

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/core/game_controller.h"
#include "game/targets/shooting_target.h"
#include "game/targets/shooting_target_setting.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace game::testing {

Rgb ToRgb(engine::Color c) {
  // Clamping first keeps a channel outside 0..1 within 0..255; rounding sends 0.5 (127.5) to 128,
  // where truncation would give 127.
  const auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {channel(c.r), channel(c.g), channel(c.b)};
}

std::vector<Rgb> RingPaints(const GameController& game) {
  std::vector<Rgb> paints;
  const ShootingTargetSetting* arrangement = game.targetSetting();
  // An empty list matches no colour, so ShareOf then gives 0. A test that expects a low share has
  // to check for paints first, or it passes for nothing.
  if (!arrangement) return paints;
  for (const ShootingTarget* target : arrangement->gameObject()->GetComponentsInChildren<ShootingTarget>())
    for (const auto& ring : target->ringDatas) paints.push_back(ToRgb(ring.color));
  return paints;
}

bool IsOneOf(Rgb c, const std::vector<Rgb>& paints) {
  return std::any_of(paints.begin(), paints.end(), [&](Rgb p) { return SamePaint(c, p); });
}

std::vector<Rgb> DiagonalSamples(const Picture& picture, glm::vec2 centre, int inner, int outer) {
  std::vector<Rgb> samples;
  // The distance d applies to both axes, so a sample lies about 1.41 * d from the centre. From 14
  // to 60 there are 24 distances and 96 samples.
  for (int d = inner; d <= outer; d += 2)
    for (glm::ivec2 sign : {glm::ivec2(1, 1), glm::ivec2(-1, 1), glm::ivec2(1, -1), glm::ivec2(-1, -1)}) {
      const glm::ivec2 at = glm::ivec2(centre) + sign * d;
      samples.push_back(picture.At(at.x, at.y));
    }
  return samples;
}

double ShareOf(const std::vector<Rgb>& samples, const std::vector<Rgb>& paints) {
  if (samples.empty()) return 0;
  const auto hits = std::count_if(samples.begin(), samples.end(), [&](Rgb c) { return IsOneOf(c, paints); });
  return static_cast<double>(hits) / static_cast<double>(samples.size());
}

double DarkAlong(const Picture& picture, glm::vec2 centre, glm::vec2 step, int inner, int outer) {
  // The step turned by 90 degrees. It keeps the step's length, so a unit step makes k count
  // pixels.
  const glm::vec2 across(-step.y, step.x);
  int dark = 0, points = 0;
  for (int d = inner; d <= outer; ++d, ++points)
    for (int k = -2; k <= 2; ++k) {
      const glm::ivec2 at = glm::ivec2(glm::round(centre + step * static_cast<float>(d) + across * static_cast<float>(k)));
      if (Luminance(picture.At(at.x, at.y)) < 60) {
        ++dark;
        // One dark pixel settles the point; counting further ones could push the share above 1.
        break;
      }
    }
  return points ? static_cast<double>(dark) / points : 0;
}

std::vector<Rgb> MeshPaints(const engine::SceneObject& root) {
  std::vector<Rgb> paints;
  for (const engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>())
    for (const auto& material : renderer->sharedMaterials())
      if (material) paints.push_back(ToRgb(material->color));
  return paints;
}

bool Active(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

engine::Image* LargestPanel(engine::Component& screen) {
  engine::Image* best = nullptr;
  float bestArea = 0;
  for (engine::Image* image : screen.gameObject()->GetComponentsInChildren<engine::Image>()) {
    // Skips translucent images, which could otherwise win by size alone.
    if (image->color().a < 0.95f) continue;
    auto* rect = image->gameObject()->GetComponent<engine::RectTransform>();
    const auto corners = rect->WorldCorners();
    const float area = glm::length(glm::vec2(corners[1] - corners[0])) * glm::length(glm::vec2(corners[3] - corners[0]));
    // The strict comparison keeps the first of equal images and passes over those with no area, so
    // the result can be null.
    if (area > bestArea) {
      best = image;
      bestArea = area;
    }
  }
  return best;
}

}  // namespace game::testing
