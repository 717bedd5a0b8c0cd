/*
 * Converts between WAV bytes and samples. ReadWav loads a file and hands its bytes to ParseWav,
 * which walks the chunks into a local WavData and moves it to the caller only once everything has
 * passed, so a refused file leaves the caller's data untouched. EncodeWav16 goes the other way,
 * writing a fixed header and then the samples. Both directions share the little-endian helpers,
 * whatever the host's byte order.
 */
#include "platform/audio/wav.h"

#include <cstring>

#include "platform/app/assets.h"

namespace platform {

namespace {

uint32_t U32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

Status ParseWav(const std::vector<uint8_t>& bytes, WavData& out) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Status::Error("not a RIFF/WAVE file");
  WavData wav;
  bool haveFormat = false, haveData = false;
  size_t at = 12;
  // Fewer than 8 bytes left cannot hold a chunk header, so a short tail is ignored. This condition
  // also keeps the subtraction below from wrapping.
  while (at + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + at;
    uint32_t size = U32(chunk + 4);
    size_t body = at + 8;
    if (size > bytes.size() - body) return Status::Error("chunk runs past the end of the file");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      // The fields read below end at byte 16 of the body; a longer format chunk is accepted and
      // its extra bytes skipped.
      if (size < 16) return Status::Error("format chunk too short");
      uint16_t format = U16(bytes.data() + body);
      wav.channels = U16(bytes.data() + body + 2);
      wav.sampleRate = static_cast<int>(U32(bytes.data() + body + 4));
      wav.bitsPerSample = U16(bytes.data() + body + 14);
      if (format != 1)
        return Status::Error("only uncompressed PCM is supported (format " + std::to_string(format) + ")");
      if (wav.channels != 1 && wav.channels != 2)
        return Status::Error("only mono or stereo is supported (" + std::to_string(wav.channels) +
                             " channels)");
      if (wav.bitsPerSample != 8 && wav.bitsPerSample != 16)
        return Status::Error("only 8 or 16 bits per sample are supported (" +
                             std::to_string(wav.bitsPerSample) + ")");
      // A stored rate of 2^31 or more turns negative in the cast to int and is refused here too.
      if (wav.sampleRate <= 0) return Status::Error("sample rate must be positive");
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      wav.samples.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                         bytes.begin() + static_cast<std::ptrdiff_t>(body + size));
      haveData = true;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFormat) return Status::Error("no format chunk");
  if (!haveData) return Status::Error("no data chunk");
  // Trimming waits until both chunks are known, since they may come in either order. It drops a
  // partial last frame: 16-bit stereo has 2 * 16 / 8 = 4 bytes per frame, so 10 bytes become 8.
  size_t frameBytes = static_cast<size_t>(wav.channels * wav.bitsPerSample / 8);
  wav.samples.resize(wav.samples.size() - wav.samples.size() % frameBytes);
  out = std::move(wav);
  return Status::Ok();
}

Status ReadWav(const std::string& path, WavData& out) {
  std::string text;
  if (Status r = ReadStreamFile(path, text); !r.ok()) return r;
  std::vector<uint8_t> bytes(text.begin(), text.end());
  Status s = ParseWav(bytes, out);
  if (!s.ok()) return Status::Error(path + ": " + s.message());
  return s;
}

std::vector<uint8_t> EncodeWav16(const std::vector<int16_t>& samples, int channels, int sampleRate) {
  std::vector<uint8_t> out;
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);
  Put16(out, static_cast<uint16_t>(channels));
  Put32(out, static_cast<uint32_t>(sampleRate));
  Put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
  Put16(out, static_cast<uint16_t>(channels * 2));
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace platform
