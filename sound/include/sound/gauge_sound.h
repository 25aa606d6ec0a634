#pragma once
// The stand-in for the outside sound library "GaugeSound" (libGaugeSound.so). The
// modules look up its three play functions by name; the host, which loads it, also
// installs a listener that hears every call, for its sound log.
extern "C" {

int GaugePlaySound(const char* file, const char* options, int flags);
int GaugeStopSound(const char* file);
int TerminateSounds();

enum GaugeSoundCall { GAUGE_SOUND_PLAY = 0, GAUGE_SOUND_STOP = 1, GAUGE_SOUND_TERMINATE = 2 };
typedef void (*GaugeSoundListener)(void* context, GaugeSoundCall call, const char* file);
// Null stops listening.
void GaugeSoundListen(GaugeSoundListener listener, void* context);
}
