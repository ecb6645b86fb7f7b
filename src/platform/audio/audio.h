// platform/audio — sound. Owns the output device (OpenAL in window runs, a silent output in
// headless runs), clips read from content/Sounds/*.wav, and the AudioSource component with its
// playback clocks. It must not know the game, the scene's meaning of a sound, or the window: the
// app opens the device (AudioDevice::Open or OpenSilent) once at start-up.
#pragma once

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_device.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
