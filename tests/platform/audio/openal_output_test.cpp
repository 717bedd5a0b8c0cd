// The OpenAL output fades a positional channel exactly as the sound system
// computes it (Audio::DistanceGain), so what a headless run reports as a
// voice's gain is what a player hears. The output renders into OpenAL Soft's
// loopback device: a steady clip's level read back is the channel's gain.

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/openal_output_internal.h"
#include "platform/audio/wav.h"

namespace {

using platform::Audio;
using platform::AudioOutput;
using platform::Vec3;

constexpr int kRate = 22050;
constexpr int16_t kLevel = 16000;  // the steady clip's sample value

struct Loopback {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT render = nullptr;

  Loopback() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return;
    device = open(nullptr);
    if (!device) return;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_MONO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kRate,
                                 0};
    context = alcCreateContext(device, attributes);
  }
  ~Loopback() {
    if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }
  /// The mean level of a stretch of output once the mixer has settled, in
  /// units of the clip's level.
  float Level() {
    std::vector<float> out(4096);
    render(device, out.data(), static_cast<ALCsizei>(out.size()));  // the mixer's gain ramp
    render(device, out.data(), static_cast<ALCsizei>(out.size()));
    double sum = 0;
    for (float s : out) sum += s;
    return static_cast<float>(sum / static_cast<double>(out.size()) / (kLevel / 32768.0));
  }
};

TEST(OpenAlOutputTest, ThePositionalChannelIsHeardAtTheGainTheSystemReports) {
  Loopback loopback;
  if (!loopback.context) GTEST_SKIP() << "OpenAL Soft's loopback device is not available";
  {
    std::unique_ptr<AudioOutput> output = platform::MakeOpenAlOutputOn(loopback.context);
    platform::WavData steady;
    ASSERT_TRUE(
        platform::ParseWav(platform::EncodeWav16(std::vector<int16_t>(kRate, kLevel), 1, kRate), steady)
            .ok());
    bool refused = true;
    AudioOutput::Handle clip = output->LoadClip(steady, refused);
    ASSERT_NE(clip, 0u);
    EXPECT_FALSE(refused);
    output->PlaceListener({0, 0, 0}, Vec3::Forward(), Vec3::Up(), 1);

    struct Case {
      const char* label;
      bool positional;
      float distance, minDistance, maxDistance, volume;
    };
    const Case cases[] = {
        {"within min", true, 1.5f, 2, 10, 1},
        {"between", true, 4, 2, 10, 0.8f},
        {"at max", true, 10, 2, 10, 1},
        {"beyond max: held", true, 50, 2, 10, 1},
        {"max under min: unfaded", true, 50, 10, 2, 1},
        {"the default range", true, 8, 1, 500, 1},
        {"far on the default range", true, 5000, 1, 500, 1},
        {"at the ears: no fading", false, 40, 2, 10, 0.5f},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.label);
      const Audio::Range range = Audio::ClampRange(c.minDistance, c.maxDistance);
      const Vec3 at{0, 0, c.distance};
      AudioOutput::Handle channel = output->Play(
          clip, /*loop=*/true, AudioOutput::Placement{c.positional, at, range.min, range.max}, c.volume);
      ASSERT_NE(channel, 0u);
      const float want =
          c.volume * (c.positional ? Audio::DistanceGain(c.distance, c.minDistance, c.maxDistance) : 1);
      EXPECT_NEAR(loopback.Level(), want, 1e-3f + 1e-3f * want);
      output->Release(channel);
    }
  }
}

}  // namespace
