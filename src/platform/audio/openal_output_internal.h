#pragma once
// The OpenAL output made on a context of the caller's (the audio module's
// tests render through OpenAL Soft's loopback device with it). Engine-private:
// only the audio module's own files and its tests include this.

#include <AL/alc.h>

#include <memory>

#include "platform/audio/audio_output_internal.h"

namespace platform {

/// An output on `context`, which must outlive it; the output makes the
/// context current for each call and frees its sources and buffers when
/// destroyed.
std::unique_ptr<AudioOutput> MakeOpenAlOutputOn(ALCcontext* context);

}  // namespace platform
