/*
 * Builds sound entries, a fixed-size name followed by the sample bytes, and computes a tone to
 * fill them with.
 */
#include "datawriter/SoundWriter.h"

#include <cmath>

#include "datawriter/ByteWriter.h"

namespace datawriter {

std::vector<uint8_t> SampleBytes(const std::vector<int16_t>& samples) {
  ByteWriter out;
  for (int16_t sample : samples) out.S16(sample);
  return out.Data();
}

void SoundWriter::Add(uint32_t id, const std::string& name, const std::vector<int16_t>& samples) {
  ByteWriter entry;
  entry.FixedString(name, 32);
  entry.Bytes(SampleBytes(samples));
  index_.Add(id, entry.Data());
}

std::vector<int16_t> FadingTone(double hertz, int samples, int16_t amplitude) {
  std::vector<int16_t> tone(size_t(samples > 0 ? samples : 0));
  // A count of zero or less gives an empty tone and skips the loop, so the division never meets
  // zero.
  for (int i = 0; i < samples; ++i) {
    // Falls in a straight line: four samples get 1, 0.75, 0.5 and 0.25.
    double fade = 1.0 - double(i) / samples;
    tone[size_t(i)] = int16_t(amplitude * fade * sin(2 * M_PI * hertz * i / 22050.0));
  }
  return tone;
}

}  // namespace datawriter
