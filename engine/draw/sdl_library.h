// SDL2 and SDL2_mixer loaded with dlopen on first use: a run that opens no
// window, writes no screenshot and plays no sound maps neither them nor the
// display and sound libraries they pull in. Callers load the part they need
// (LoadSdl, LoadSdlMixer) at their entry points and then call through Sdl().
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

namespace engine::draw {

// clang-format off
#define POM_SDL_CORE_FUNCTIONS(X)                                                                                 \
    X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_WasInit) X(SDL_GetError) X(SDL_getenv) X(SDL_setenv)           \
    X(SDL_GetCurrentVideoDriver) X(SDL_GetCurrentAudioDriver) X(SDL_SetHintWithPriority) X(SDL_ResetHint)          \
    X(SDL_LogGetPriority) X(SDL_LogSetPriority) X(SDL_RWFromFile) X(SDL_OpenURL) X(SDL_PollEvent)                  \
    X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GetWindowSize) X(SDL_SetWindowSize)                             \
    X(SDL_CreateRGBSurfaceWithFormat) X(SDL_FreeSurface) X(SDL_CreateSoftwareRenderer) X(SDL_CreateRenderer)        \
    X(SDL_DestroyRenderer) X(SDL_GetRendererInfo) X(SDL_CreateTexture) X(SDL_DestroyTexture) X(SDL_UpdateTexture)  \
    X(SDL_SetTextureBlendMode) X(SDL_SetTextureColorMod) X(SDL_SetTextureAlphaMod) X(SDL_SetRenderDrawColor)       \
    X(SDL_SetRenderDrawBlendMode) X(SDL_RenderFillRect) X(SDL_RenderSetClipRect) X(SDL_RenderCopy)                 \
    X(SDL_RenderCopyExF) X(SDL_RenderGeometry) X(SDL_RenderClear) X(SDL_RenderPresent) X(SDL_SetRenderTarget)      \
    X(SDL_RenderReadPixels) X(SDL_RenderSetLogicalSize) X(SDL_RenderFlush) X(SDL_RenderSetScale)

#define POM_SDL_MIXER_FUNCTIONS(X)                                                                                \
    X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudioDevice) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_MasterVolume)   \
    X(Mix_SetPostMix) X(Mix_HaltChannel) X(Mix_HaltMusic) X(Mix_FreeMusic) X(Mix_FreeChunk) X(Mix_LoadMUS)         \
    X(Mix_LoadWAV_RW) X(Mix_QuickLoad_RAW) X(Mix_Playing) X(Mix_Volume) X(Mix_SetPanning) X(Mix_PlayingMusic)      \
    X(Mix_PausedMusic) X(Mix_VolumeMusic) X(Mix_PlayMusic) X(Mix_PlayChannelTimed) X(Mix_FadeOutMusic) X(Mix_Pause) \
    X(Mix_Resume) X(Mix_PauseMusic) X(Mix_ResumeMusic) X(Mix_UnregisterEffect) X(Mix_RegisterEffect)
// clang-format on

#define POM_SDL_POINTER(name) decltype(&::name) name = nullptr;

// The entry points, null until loaded.
struct SdlLibrary {
    POM_SDL_CORE_FUNCTIONS(POM_SDL_POINTER)
    POM_SDL_MIXER_FUNCTIONS(POM_SDL_POINTER)
};

#undef POM_SDL_POINTER

// Loads SDL2 once; false with a reason (the library or an entry point missing)
// that names the Debian package to install. Later calls give the first result.
bool LoadSdl(std::string* error = nullptr);
// Loads SDL2 and SDL2_mixer.
bool LoadSdlMixer(std::string* error = nullptr);

// The loaded entry points; only valid after LoadSdl (or LoadSdlMixer) succeeded.
const SdlLibrary& Sdl();

}  // namespace engine::draw
