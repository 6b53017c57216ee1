/*
 * Makes the audio types known to the engine: registering the component installs the clip loader
 * first, and that loader yields null when no .wav or .ogg matches the base path.
 */
#include "engine/audio/register.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_loader.h"

namespace engine {
namespace {

std::shared_ptr<Asset> LoadClip(const std::filesystem::path& base) {
  auto file = Resources::FindFile(base, {".wav", ".ogg"});
  if (file.empty()) return nullptr;
  return AudioClip::LoadFile(file);
}

}  // namespace

void RegisterAudioAssets() { Resources::RegisterLoader<AudioClip>(&LoadClip); }

void RegisterAudioComponents() {
  RegisterAudioAssets();
  ComponentRegistry::Register<AudioSource>();
}

}  // namespace engine
