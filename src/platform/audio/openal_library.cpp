// OpenAL Soft, loaded when the first sound device opens rather than at
// start: the game's OpenAL calls land here and go to the library, which is
// opened (dlopen) by the first alcOpenDevice. A headless run never opens a
// device, so it never loads the library or the sound servers' libraries it
// pulls in. When the library does not load, alcOpenDevice gives no device
// and the game stays silent (the null output); the other calls are only
// made on an open device.

#include <AL/al.h>
#include <AL/alc.h>

#include "platform/core/on_demand_library.h"

namespace {

platform::OnDemandLibrary& OpenAl() {
#ifdef __ANDROID__
  static platform::OnDemandLibrary lib("libopenal.so", false);
#else
  static platform::OnDemandLibrary lib("libopenal.so.1", false);
#endif
  return lib;
}

}  // namespace

// An unresolved call does nothing and returns zero.
#define CREAK_AL_CALL(ret, name, params, args) \
  CREAK_FORWARD_CALL(OpenAl(), AL_APIENTRY, ret, name, params, args, 0)
#define CREAK_AL_VOID(name, params, args) CREAK_FORWARD_VOID(OpenAl(), AL_APIENTRY, name, params, args)

CREAK_AL_CALL(ALenum, alGetError, (void), ())
CREAK_AL_VOID(alDistanceModel, (ALenum distanceModel), (distanceModel))
CREAK_AL_VOID(alListenerf, (ALenum param, ALfloat value), (param, value))
CREAK_AL_VOID(alListenerfv, (ALenum param, const ALfloat* values), (param, values))
CREAK_AL_VOID(alGenSources, (ALsizei n, ALuint* sources), (n, sources))
CREAK_AL_VOID(alDeleteSources, (ALsizei n, const ALuint* sources), (n, sources))
CREAK_AL_VOID(alSourcef, (ALuint source, ALenum param, ALfloat value), (source, param, value))
CREAK_AL_VOID(alSourcefv, (ALuint source, ALenum param, const ALfloat* values), (source, param, values))
CREAK_AL_VOID(alSourcei, (ALuint source, ALenum param, ALint value), (source, param, value))
CREAK_AL_VOID(alGetSourcei, (ALuint source, ALenum param, ALint* value), (source, param, value))
CREAK_AL_VOID(alSourcePlay, (ALuint source), (source))
CREAK_AL_VOID(alSourceStop, (ALuint source), (source))
CREAK_AL_VOID(alSourcePause, (ALuint source), (source))
CREAK_AL_VOID(alGenBuffers, (ALsizei n, ALuint* buffers), (n, buffers))
CREAK_AL_VOID(alDeleteBuffers, (ALsizei n, const ALuint* buffers), (n, buffers))
CREAK_AL_VOID(alBufferData, (ALuint buffer, ALenum format, const ALvoid* data, ALsizei size, ALsizei freq),
              (buffer, format, data, size, freq))
CREAK_AL_CALL(ALCcontext*, alcCreateContext, (ALCdevice * device, const ALCint* attrlist), (device, attrlist))
CREAK_AL_CALL(ALCboolean, alcMakeContextCurrent, (ALCcontext * context), (context))
CREAK_AL_VOID(alcDestroyContext, (ALCcontext * context), (context))
CREAK_AL_CALL(ALCcontext*, alcGetCurrentContext, (void), ())
CREAK_AL_CALL(ALCdevice*, alcOpenDevice, (const ALCchar* devicename), (devicename))
CREAK_AL_CALL(ALCboolean, alcCloseDevice, (ALCdevice * device), (device))
CREAK_AL_CALL(ALCboolean, alcIsExtensionPresent, (ALCdevice * device, const ALCchar* extname),
              (device, extname))
CREAK_AL_CALL(ALCvoid*, alcGetProcAddress, (ALCdevice * device, const ALCchar* funcname), (device, funcname))
