// Resources: assets loaded by path (without extension) under the asset root, cached per process.
//
//   auto clip = engine::Resources::Load<AudioClip>("Sound/click");   // null if missing
//
// Each asset type registers a loader that knows its file extensions; a path whose file is of
// another kind, or missing, yields null (the caller logs). Templates live under
// "<root>/templates" and scenes under "<root>/scenes" (see templates.h, world.h). Asset
// fields (std::shared_ptr<T> of an Asset type) load by path from scene data; a missing asset is
// a load error. Main thread only.
#pragma once

#include "engine/core/curve.h"
#include "engine/scene/fields.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Asset {
 public:
  virtual ~Asset() = default;
  std::string name;   // last path segment
  std::string path;   // as asked for, without extension
};

// Text resources: .txt, .json, .csv, .tsv, .bytes.
class TextAsset final : public Asset {
 public:
  std::string text;
};

class Resources {
 public:
  using Loader = std::function<std::shared_ptr<Asset>(const std::filesystem::path& fileWithoutExtension)>;

  // The first root holds scenes and templates; resources are looked up in every root in order
  // (the source assets, then the assets generated at build time: fonts, sounds, textures).
  static void SetRoot(std::filesystem::path root);
  static void AddRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  static const std::vector<std::filesystem::path>& Roots();

  // Registers how to load assets of type T: the loader receives root/path (no extension) and
  // returns null if there is no file of its kind there.
  template <class T>
  static void RegisterLoader(Loader loader) {
    Loaders()[std::type_index(typeid(T))] = std::move(loader);
  }

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return std::dynamic_pointer_cast<T>(LoadAny(std::type_index(typeid(T)), path));
  }
  static std::shared_ptr<Asset> LoadAny(std::type_index type, std::string_view path);

  // Puts an asset into the cache under a path (generated assets, tests).
  template <class T>
  static void Provide(std::string_view path, std::shared_ptr<T> asset) {
    Cache()[{std::type_index(typeid(T)), std::string(path)}] = std::move(asset);
  }
  static void ClearCache();

  // The first existing file root/path + one of the extensions, or empty.
  static std::filesystem::path FindFile(const std::filesystem::path& withoutExtension,
                                        std::initializer_list<std::string_view> extensions);

 private:
  static std::map<std::type_index, Loader>& Loaders();
  static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>>& Cache();
};

// Asset fields: JSON "Path/Name" or null.
template <class T>
  requires std::is_base_of_v<Asset, T>
struct FieldTraits<std::shared_ptr<T>> {
  static void Load(LoadContext& c, const Json& j, std::shared_ptr<T>& v) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) {
      c.Error("expected an asset path");
      return;
    }
    auto asset = Resources::Load<T>(j.get<std::string>());
    if (!asset) c.Error("missing asset '" + j.get<std::string>() + "'");
    else v = std::move(asset);
  }
  static Json Dump(DumpContext&, const std::shared_ptr<T>& v) { return v ? Json(v->path) : Json(nullptr); }
  static void Remap(const RemapTable&, std::shared_ptr<T>&) {}
};

// Curve fields: the curve inline ({"keys": [[t, v, in, out], ...]} or the bare key list), or the
// path of a curve file holding that JSON (e.g. "Curves/EaseOut" for Curves/EaseOut.json).
template <>
struct FieldTraits<Curve> : PlainFieldTraits<Curve> {
  static void Load(LoadContext& c, const Json& j, Curve& v) {
    std::string error;
    if (j.is_string()) {
      auto file = Resources::Load<TextAsset>(j.get<std::string>());
      if (!file) {
        c.Error("missing curve '" + j.get<std::string>() + "'");
        return;
      }
      Json parsed = Json::parse(file->text, nullptr, false);
      if (parsed.is_discarded()) c.Error("curve '" + j.get<std::string>() + "' is not JSON");
      else if (!CurveFromJson(parsed, v, error)) c.Error("curve '" + j.get<std::string>() + "': " + error);
      return;
    }
    if (!CurveFromJson(j, v, error)) c.Error(error);
  }
  static Json Dump(DumpContext&, const Curve& v) { return CurveToJson(v); }
};

}  // namespace engine
