/*
 * Builds a WAVE file in memory by writing header fields at fixed offsets and copying the samples
 * behind them. The Put helpers store the low byte first on any machine, as the format requires.
 */
#include "sound/WaveImage.h"

#include <cstring>

namespace {

constexpr uint32_t kSampleRate = 22050;
constexpr uint16_t kBytesPerFrame = 2;

void Put16(uint8_t* at, uint16_t value) {
  at[0] = uint8_t(value);
  at[1] = uint8_t(value >> 8);
}

// 22050 is 0x5622 and goes out as 22 56 00 00.
void Put32(uint8_t* at, uint32_t value) {
  Put16(at, uint16_t(value));
  Put16(at + 2, uint16_t(value >> 16));
}

}  // namespace

std::vector<uint8_t> MakeWaveImage(const std::vector<uint8_t>& samples) {
  std::vector<uint8_t> image(kWaveHeaderSize + samples.size());
  uint8_t* header = image.data();
  const uint32_t dataBytes = uint32_t(samples.size());
  memcpy(header, "RIFF", 4);
  Put32(header + 4, dataBytes + 36);  // the image less the 8 bytes of this chunk's own header
  memcpy(header + 8, "WAVEfmt ", 8);
  Put32(header + 16, 16);
  Put16(header + 20, 1);  // PCM
  Put16(header + 22, 1);  // mono
  Put32(header + 24, kSampleRate);
  Put32(header + 28, kSampleRate * kBytesPerFrame);
  Put16(header + 32, kBytesPerFrame);
  Put16(header + 34, 16);
  memcpy(header + 36, "data", 4);
  Put32(header + 40, dataBytes);
  // An empty vector's data() may be null, which memcpy must not be given.
  if (!samples.empty()) memcpy(header + kWaveHeaderSize, samples.data(), samples.size());
  return image;
}
