// Sound libraries that are not what the host and the modules take them for, chosen by
// a BROKEN_SOUND_<fault> definition.
#define SOUND_EXPORT __attribute__((visibility("default")))

extern "C" {
#if defined(BROKEN_SOUND_DATA_LISTEN)
// The play functions are there, but the listener the host installs is a data object.
SOUND_EXPORT int GaugePlaySound(const char*, const char*, int) { return 1; }
SOUND_EXPORT int TerminateSounds() { return 1; }
SOUND_EXPORT void* GaugeSoundListen[2] = {nullptr, nullptr};
#elif defined(BROKEN_SOUND_NOTHING)
// A library, but none of the sound library's functions.
SOUND_EXPORT int PlaySomethingElse() { return 0; }
#endif
}
