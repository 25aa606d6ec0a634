#include "frame/platform.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace frame::platform {
namespace {

// "GaugeSound" -> "libGaugeSound.so"; a name with a path or a suffix stays as it is.
void file_name(const char* name, char (&out)[256]) {
    if (std::strchr(name, '/') || std::strstr(name, ".so"))
        std::snprintf(out, sizeof out, "%s", name);
    else
        std::snprintf(out, sizeof out, "lib%s.so", name);
}

}  // namespace

Module LoadLibraryA(const char* name) {
    if (!name) return nullptr;
    char file[256];
    file_name(name, file);
    return dlopen(file, RTLD_NOW | RTLD_LOCAL);
}

Module GetModuleHandleA(const char* name) {
    if (!name) return nullptr;
    char file[256];
    file_name(name, file);
    Module module = dlopen(file, RTLD_NOW | RTLD_NOLOAD);
    // A module handle is no reference: give back the one RTLD_NOLOAD took. Somebody
    // else still holds the library, since it was loaded.
    if (module) dlclose(module);
    return module;
}

void* GetProcAddress(Module module, const char* name) {
    if (!module || !name) return nullptr;
    return dlsym(module, name);
}

bool FreeLibrary(Module module) { return module && dlclose(module) == 0; }

bool PlaySoundA(const char* sound, Module module, std::uint32_t flags) {
    using SystemPlaySound = int (*)(const char*, void*, std::uint32_t);
    auto system_play = reinterpret_cast<SystemPlaySound>(dlsym(RTLD_DEFAULT, "PlaySoundA"));
    return system_play && system_play(sound, module, flags) != 0;
}

}  // namespace frame::platform
