#pragma once
// The few system calls the modules make, on this platform: loading a library by
// name and the asynchronous file sound.
#include <cstdint>

namespace frame::platform {

using Module = void*;

// A bare name ("GaugeSound") names the shared library lib<name>.so. Found only when the
// host has loaded it or it lies on the dynamic linker's search path.
Module LoadLibraryA(const char* name);
// The library if it is already loaded, without taking a reference; null otherwise.
Module GetModuleHandleA(const char* name);
void* GetProcAddress(Module module, const char* name);
bool FreeLibrary(Module module);

inline constexpr std::uint32_t SND_ASYNC = 0x1;
inline constexpr std::uint32_t SND_FILENAME = 0x20000;

// Plays a sound file through the system's sound service, which the host process
// provides as the C function `PlaySoundA`; silent (false) where there is none.
bool PlaySoundA(const char* sound, Module module, std::uint32_t flags);

}  // namespace frame::platform
