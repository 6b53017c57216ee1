// MixerLibrary: SDL2_mixer's functions, loaded with dlopen the first time audio opens.
//
// Why not link it: Debian's SDL2_mixer links every decoder it supports — MOD, MIDI with a whole
// synthesiser (FluidSynth, GLib, JACK), FLAC, MP3, Opus — while the game plays WAV and Ogg
// Vorbis only. Linked, the loader maps and relocates them all before main() in every run,
// headless runs included; loaded here, a headless run never loads them and a windowed run
// loads them on the thread that opens the audio device, beside the window's creation.
//
// Contract: as every LazyLibrary (engine/sdl/lazy_library.h; linked instead of loaded in the
// browser build): Get() is thread-safe and loads at most once per process; it returns null
// (and sets *why) when the library or one of its functions is missing. The table stays valid
// until exit (the library is never closed).
#pragma once

#include <SDL_mixer.h>

#include <string>

#include "engine/sdl/lazy_library.h"

namespace engine::mixer {

#define LONGSHOT_MIX_FUNCTIONS(X)                                                                   \
  X(Init) X(Quit) X(OpenAudio) X(CloseAudio) X(QuerySpec) X(AllocateChannels) X(LoadWAV_RW)         \
  X(QuickLoad_RAW) X(FreeChunk) X(LoadMUS) X(FreeMusic) X(PlayChannelTimed) X(PlayMusic)            \
  X(HaltChannel) X(HaltMusic) X(ExpireChannel) X(Pause) X(Resume) X(PauseMusic)                     \
  X(ResumeMusic) X(Playing) X(PlayingMusic) X(Volume) X(VolumeMusic) X(SetMusicPosition)            \
  X(GetMusicPosition)

struct MixerLibrary {
#define LONGSHOT_MIX_SLOT(name) decltype(&::Mix_##name) name = nullptr;
  LONGSHOT_MIX_FUNCTIONS(LONGSHOT_MIX_SLOT)
#undef LONGSHOT_MIX_SLOT

  // The soname the package installs (libsdl2-mixer-2.0-0), never a path from outside.
  static constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";
  static constexpr const char* kName = "SDL2_mixer";
  static bool Bind(MixerLibrary& table, sdl::LibraryBinder& binder);
  static const MixerLibrary* Get(std::string* why = nullptr) { return sdl::LazyLibrary<MixerLibrary>::Get(why); }
};

}  // namespace engine::mixer
