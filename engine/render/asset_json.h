// Reading asset description files (.material.json, .sprite.json) with the field loaders of
// scene data, so that colours, vectors and asset paths read — and fail — the same way.
// Internal to the render module.
#pragma once

#include "engine/scene/fields.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine::render_detail {

// A load context for a file that has no objects or templates to refer to.
class AssetLoadContext final : public LoadContext {
 public:
  explicit AssetLoadContext(std::string fileName) { file = std::move(fileName); }
  Object* ResolveLocal(std::string_view) override { return nullptr; }
  SceneObject* ResolveTemplate(std::string_view) override { return nullptr; }
};

// Parses a whole JSON file; nullopt (reason appended to errors) if unreadable or malformed.
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::vector<std::string>& errors);

// The resource path ("UI/Button") of a file path without extension under one of the roots.
std::string ResourcePathOf(const std::filesystem::path& fileWithoutExtension);

}  // namespace engine::render_detail
