// The null sound output: headless runs and tests, where nothing is heard
// and no device (nor OpenAL's mixer thread) is started.

#include <memory>

#include "platform/audio/audio_output_internal.h"

namespace platform {

namespace {

class NullAudioOutput final : public AudioOutput {
 public:
  bool heard() const override { return false; }
  Handle LoadClip(const WavData&, bool& refused) override {
    refused = false;
    return 0;
  }
  Handle Play(Handle, bool, const Placement&, float) override { return 0; }
  void SetGain(Handle, float) override {}
  void Place(Handle, bool, Vec3) override {}
  void SetPaused(Handle, bool) override {}
  void Release(Handle) override {}
  void PlaceListener(Vec3, Vec3, Vec3, float) override {}
  void SetListenerGain(float) override {}
};

}  // namespace

std::unique_ptr<AudioOutput> MakeNullAudioOutput() { return std::make_unique<NullAudioOutput>(); }

}  // namespace platform
