// Nothing is played on this platform: every call is handed to the host's listener.
#include "sound/gauge_sound.h"

#define SOUND_EXPORT __attribute__((visibility("default")))

namespace {
GaugeSoundListener listener = nullptr;
void* listener_context = nullptr;

int tell(GaugeSoundCall call, const char* file) {
    if (listener) listener(listener_context, call, file ? file : "");
    return 1;
}
}  // namespace

extern "C" {
SOUND_EXPORT int GaugePlaySound(const char* file, const char*, int) { return tell(GAUGE_SOUND_PLAY, file); }
SOUND_EXPORT int GaugeStopSound(const char* file) { return tell(GAUGE_SOUND_STOP, file); }
SOUND_EXPORT int TerminateSounds() { return tell(GAUGE_SOUND_TERMINATE, nullptr); }
SOUND_EXPORT void GaugeSoundListen(GaugeSoundListener l, void* context) {
    listener = l;
    listener_context = context;
}
}
