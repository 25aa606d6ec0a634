/*
 * Finds the sound library and calls it through function pointers. bind_at_init and rebind settle
 * the handle first, then look the functions up from it; a missing library or function leaves its
 * pointer null, and play then does nothing.
 */
#include "frame/sound.h"

namespace frame {

void SoundLibrary::look_up() {
    play_ = reinterpret_cast<PlayFunction>(platform::GetProcAddress(handle_, "GaugePlaySound"));
    stop_ = reinterpret_cast<StopFunction>(platform::GetProcAddress(handle_, "GaugeStopSound"));
    terminate_ = reinterpret_cast<TerminateFunction>(platform::GetProcAddress(handle_, "TerminateSounds"));
}

void SoundLibrary::load() {
    if (holds_reference_) return;  // one load per module life, one release at kill
    handle_ = platform::LoadLibraryA(SOUND_LIBRARY);
    holds_reference_ = handle_ != nullptr;
}

void SoundLibrary::bind_at_init() {
    if (!handle_) load();
    look_up();
}

void SoundLibrary::rebind() {
    handle_ = platform::GetModuleHandleA(SOUND_LIBRARY);
    if (!handle_) load();
    look_up();
}

void SoundLibrary::terminate_and_release() {
    if (!handle_) return;
    if (terminate_) terminate_();
    // Only the reference load took is given back; a handle found through GetModuleHandleA holds
    // none.
    if (holds_reference_) platform::FreeLibrary(handle_);
    holds_reference_ = false;
}

void SoundLibrary::play(const char* file) const {
    if (play_) play_(file, "", 0);
}

}  // namespace frame
