/*
 * Resolves SDL entry points by name out of two shared libraries into one table, g_library, which
 * Sdl() hands out by reference. Each library has a Part that runs its loading once and keeps the
 * outcome, success or failure alike. The mixer is tried only after the core has loaded. Sdl()
 * itself loads nothing, so a load has to succeed before the table is called through.
 */
#include "engine/draw/sdl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace engine::draw {
namespace {

constexpr const char* kCore = "libSDL2-2.0.so.0";
constexpr const char* kMixer = "libSDL2_mixer-2.0.so.0";

struct Part {
    std::once_flag once;
    bool ok = false;
    std::string error;
};

SdlLibrary g_library;
Part g_core;
Part g_mixer;

template <class F>
bool Bind(void* handle, F& f, const char* name, std::string& error) {
    f = reinterpret_cast<F>(dlsym(handle, name));
    // Keeps the first missing name only; later misses still show in the return value.
    if (f == nullptr && error.empty()) error = std::string("lacks ") + name;
    return f != nullptr;
}

bool Load(Part& part, const char* file, const char* package, bool (*bind)(void*, std::string&), std::string* error) {
    std::call_once(part.once, [&] {
        // RTLD_NOW makes unresolved symbols fail here, not at a later call.
        void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            part.error =
                std::string("cannot load ") + file + " (" + (why ? why : "not found") + "); install " + package;
            return;
        }
        std::string missing;
        if (!bind(handle, missing)) {
            part.error = std::string(file) + " " + missing + "; install " + package;
            dlclose(handle);
            return;
        }
        part.ok = true;  // kept loaded for the rest of the run
    });
    if (!part.ok && error != nullptr) *error = part.error;
    return part.ok;
}

bool BindCore(void* handle, std::string& error) {
    bool ok = true;
// Bind stands before `&& ok` so that each name is looked up even after a miss.
#define POM_SDL_BIND(name) ok = Bind(handle, g_library.name, #name, error) && ok;
    POM_SDL_CORE_FUNCTIONS(POM_SDL_BIND)
#undef POM_SDL_BIND
    return ok;
}

bool BindMixer(void* handle, std::string& error) {
    bool ok = true;
#define POM_SDL_BIND(name) ok = Bind(handle, g_library.name, #name, error) && ok;
    POM_SDL_MIXER_FUNCTIONS(POM_SDL_BIND)
#undef POM_SDL_BIND
    return ok;
}

}  // namespace

bool LoadSdl(std::string* error) { return Load(g_core, kCore, "libsdl2-2.0-0", &BindCore, error); }

bool LoadSdlMixer(std::string* error) {
    return LoadSdl(error) && Load(g_mixer, kMixer, "libsdl2-mixer-2.0-0", &BindMixer, error);
}

const SdlLibrary& Sdl() { return g_library; }

}  // namespace engine::draw
