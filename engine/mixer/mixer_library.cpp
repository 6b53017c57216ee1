#include "engine/mixer/mixer_library.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::mixer {
namespace {

// The soname the package installs (libsdl2-mixer-2.0-0), never a path from outside.
constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  MixerLibrary table;
  bool ok = false;
  std::string why;
};

template <class Fn>
bool Resolve(void* handle, const char* name, Fn& slot, std::string& why) {
  slot = reinterpret_cast<Fn>(dlsym(handle, name));
  if (!slot && why.empty()) why = std::string(kSoname) + " has no " + name;
  return slot != nullptr;
}

Loaded Load() {
  Loaded loaded;
  // RTLD_LOCAL: its decoders' symbols stay out of the global namespace.
  void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* error = dlerror();
    loaded.why = error ? error : "cannot load " + std::string(kSoname);
    return loaded;
  }
  MixerLibrary& t = loaded.table;
  std::string& why = loaded.why;
  bool ok = true;
  ok &= Resolve(handle, "Mix_Init", t.Init, why);
  ok &= Resolve(handle, "Mix_Quit", t.Quit, why);
  ok &= Resolve(handle, "Mix_OpenAudio", t.OpenAudio, why);
  ok &= Resolve(handle, "Mix_CloseAudio", t.CloseAudio, why);
  ok &= Resolve(handle, "Mix_QuerySpec", t.QuerySpec, why);
  ok &= Resolve(handle, "Mix_AllocateChannels", t.AllocateChannels, why);
  ok &= Resolve(handle, "Mix_LoadWAV_RW", t.LoadWAV_RW, why);
  ok &= Resolve(handle, "Mix_QuickLoad_RAW", t.QuickLoad_RAW, why);
  ok &= Resolve(handle, "Mix_FreeChunk", t.FreeChunk, why);
  ok &= Resolve(handle, "Mix_LoadMUS", t.LoadMUS, why);
  ok &= Resolve(handle, "Mix_FreeMusic", t.FreeMusic, why);
  ok &= Resolve(handle, "Mix_PlayChannelTimed", t.PlayChannelTimed, why);
  ok &= Resolve(handle, "Mix_PlayMusic", t.PlayMusic, why);
  ok &= Resolve(handle, "Mix_HaltChannel", t.HaltChannel, why);
  ok &= Resolve(handle, "Mix_HaltMusic", t.HaltMusic, why);
  ok &= Resolve(handle, "Mix_ExpireChannel", t.ExpireChannel, why);
  ok &= Resolve(handle, "Mix_Pause", t.Pause, why);
  ok &= Resolve(handle, "Mix_Resume", t.Resume, why);
  ok &= Resolve(handle, "Mix_PauseMusic", t.PauseMusic, why);
  ok &= Resolve(handle, "Mix_ResumeMusic", t.ResumeMusic, why);
  ok &= Resolve(handle, "Mix_Playing", t.Playing, why);
  ok &= Resolve(handle, "Mix_PlayingMusic", t.PlayingMusic, why);
  ok &= Resolve(handle, "Mix_Volume", t.Volume, why);
  ok &= Resolve(handle, "Mix_VolumeMusic", t.VolumeMusic, why);
  ok &= Resolve(handle, "Mix_SetMusicPosition", t.SetMusicPosition, why);
  ok &= Resolve(handle, "Mix_GetMusicPosition", t.GetMusicPosition, why);
  loaded.ok = ok;
  return loaded;
}

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string* why) {
  static std::once_flag once;
  static Loaded loaded;
  std::call_once(once, [] { loaded = Load(); });
  if (!loaded.ok) {
    if (why) *why = loaded.why;
    return nullptr;
  }
  return &loaded.table;
}

}  // namespace engine::mixer
