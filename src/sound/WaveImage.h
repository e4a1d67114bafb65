#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The in-memory WAVE file that SDL_mixer decodes a game sound from: a 44-byte header of 16-bit
// mono PCM at 22050 Hz, then the samples unchanged.
constexpr size_t kWaveHeaderSize = 44;

std::vector<uint8_t> MakeWaveImage(const std::vector<uint8_t>& samples);
