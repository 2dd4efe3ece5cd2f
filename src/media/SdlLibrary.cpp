#include "media/SdlLibrary.h"

#include "media/Log.h"

#include <dlfcn.h>

const SdlLibrary* sdlLibrary()
{
    static const SdlLibrary* const loaded = []() -> const SdlLibrary* {
        static SdlLibrary sdl;
        void* lib = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_GLOBAL);
        if (!lib) {
            qCWarning(lcMedia, "%s", dlerror());
            return nullptr;
        }
        bool all = true;
        // A handle's lookup also searches the libraries it brings: SDL2's own functions are found through it.
#define TOLVANK_LOOKUP(f) all = (sdl.f = reinterpret_cast<decltype(sdl.f)>(dlsym(lib, #f))) && all;
        TOLVANK_SDL_FUNCTIONS(TOLVANK_LOOKUP)
#undef TOLVANK_LOOKUP
        if (!all) qCWarning(lcMedia, "libSDL2_mixer-2.0.so.0 lacks a function the program uses");
        return all ? &sdl : nullptr;
    }();
    return loaded;
}
