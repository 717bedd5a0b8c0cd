#pragma once
// Reading WAV sound files: uncompressed PCM, 8 or 16 bits, mono or stereo,
// any sample rate. Other encodings are refused with a reason.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/status.h"

namespace platform {

struct WavData {
  int channels = 0;              // 1 or 2
  int bitsPerSample = 0;         // 8 or 16
  int sampleRate = 0;            // frames per second
  std::vector<uint8_t> samples;  // interleaved, as stored in the file

  int frameCount() const {
    int frameBytes = channels * bitsPerSample / 8;
    return frameBytes > 0 ? static_cast<int>(samples.size() / frameBytes) : 0;
  }
  /// Seconds of sound.
  float Length() const { return sampleRate > 0 ? static_cast<float>(frameCount()) / sampleRate : 0.0f; }
};

/// Parses WAV file bytes.
Status ParseWav(const std::vector<uint8_t>& bytes, WavData& out);
/// Reads (through the asset streams, see assets.h) and parses the file at `path`.
Status ReadWav(const std::string& path, WavData& out);
/// Builds a 16-bit PCM WAV file (the inverse of ParseWav, for tools and tests).
std::vector<uint8_t> EncodeWav16(const std::vector<int16_t>& samples, int channels, int sampleRate);

}  // namespace platform
