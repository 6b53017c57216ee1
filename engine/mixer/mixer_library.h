// MixerLibrary: SDL2_mixer's functions, loaded with dlopen the first time audio opens.
//
// Why not link it: Debian's SDL2_mixer links every decoder it supports — MOD, MIDI with a whole
// synthesiser (FluidSynth, GLib, JACK), FLAC, MP3, Opus — while the game plays WAV and Ogg
// Vorbis only. Linked, the loader maps and relocates them all before main() in every run,
// headless runs included; loaded here, a headless run never loads them and a windowed run
// loads them on the thread that opens the audio device, beside the window's creation.
//
// Contract: Get() is thread-safe and loads at most once per process; it returns null (and
// sets *why) when the library or one of its functions is missing. The table stays valid until
// exit (the library is never closed).
#pragma once

#include <SDL_mixer.h>

#include <string>

namespace engine::mixer {

struct MixerLibrary {
  decltype(&::Mix_Init) Init = nullptr;
  decltype(&::Mix_Quit) Quit = nullptr;
  decltype(&::Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&::Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&::Mix_QuickLoad_RAW) QuickLoad_RAW = nullptr;
  decltype(&::Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&::Mix_LoadMUS) LoadMUS = nullptr;
  decltype(&::Mix_FreeMusic) FreeMusic = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_PlayMusic) PlayMusic = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_HaltMusic) HaltMusic = nullptr;
  decltype(&::Mix_ExpireChannel) ExpireChannel = nullptr;
  decltype(&::Mix_Pause) Pause = nullptr;
  decltype(&::Mix_Resume) Resume = nullptr;
  decltype(&::Mix_PauseMusic) PauseMusic = nullptr;
  decltype(&::Mix_ResumeMusic) ResumeMusic = nullptr;
  decltype(&::Mix_Playing) Playing = nullptr;
  decltype(&::Mix_PlayingMusic) PlayingMusic = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_VolumeMusic) VolumeMusic = nullptr;
  decltype(&::Mix_SetMusicPosition) SetMusicPosition = nullptr;
  decltype(&::Mix_GetMusicPosition) GetMusicPosition = nullptr;

  static const MixerLibrary* Get(std::string* why = nullptr);
};

}  // namespace engine::mixer
