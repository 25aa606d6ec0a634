#pragma once
// The module's binding to the outside sound library, found by name at run time.
#include "frame/platform.h"

namespace frame {

inline constexpr const char* SOUND_LIBRARY = "GaugeSound";

class SoundLibrary {
public:
    // At initialise: load the library unless a handle is already kept, then look up.
    void bind_at_init();
    // At every update and at kill: the loaded library, else a fresh load, then look up.
    void rebind();
    // At kill: stop every sound and release the reference this module's own load took;
    // a handle found already loaded is not ours to release. Skipped while absent.
    void terminate_and_release();

    void play(const char* file) const;

private:
    void load();
    void look_up();

    using PlayFunction = int (*)(const char* file, const char* options, int flags);
    using StopFunction = int (*)(const char* file);
    using TerminateFunction = int (*)();

    platform::Module handle_ = nullptr;
    bool holds_reference_ = false;  // handle_ came from our own LoadLibraryA
    PlayFunction play_ = nullptr;
    StopFunction stop_ = nullptr;
    TerminateFunction terminate_ = nullptr;
};

}  // namespace frame
