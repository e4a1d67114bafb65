#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A static-model file written out byte by byte, without the data writer: the container, a
// texture stream of one entry (a 1 x 1 BMP, colour-keyed) with one name record, and one model
// of one double-sided triangle with an extra record, a light, an effect and a raster. The
// values below are what the readers must find in it.
namespace modelfixture {

constexpr int32_t kModelId = 0x0CCA;
constexpr int32_t kDefaultTexture = 0x1234;
constexpr uint32_t kModelFlags = 1;
constexpr int32_t kNamedId = 0x0100;
constexpr uint32_t kColorKey = 0x00FF00;
constexpr uint64_t kTextureStart = 64;
constexpr uint64_t kImagePosition = kTextureStart + 72 + 96;
constexpr uint32_t kImageSize = 58;
constexpr uint32_t kModelStreamSize = 483;
constexpr float kVertices[3][6] = {{0, 0, 0, 0, 0, 1}, {1, 0, 0, 0, 0, 1}, {0, 1, 0.5f, 0, 0, 1}};

class Bytes {
 public:
  void U8(uint8_t v) { bytes.push_back(v); }
  void U32(uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(v >> shift));
  }
  void F32(float f) {
    uint32_t v;
    memcpy(&v, &f, 4);
    U32(v);
  }
  void Text(const char* text, size_t n) {
    for (size_t i = 0; i < n; ++i) bytes.push_back(i < strlen(text) ? uint8_t(text[i]) : 0);
  }
  void Zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
  std::vector<uint8_t> bytes;
};

inline std::vector<uint8_t> File() {
  Bytes b;
  // Container header: the texture stream at 64 (262 bytes), the model table at 326, one
  // model stream at 354.
  b.Text("QX3D", 4);
  b.U32(354 + kModelStreamSize);
  b.U32(2);
  b.U32(326), b.U32(1);
  b.U32(64), b.U32(262);
  b.Zeros(36);

  // Texture stream header: the entry table at 64, the name table at 226.
  b.Text("QX3F", 4);
  b.U32(0);
  b.U32(2);
  b.U32(64), b.U32(1);
  b.U32(226), b.U32(1);
  b.Zeros(36);
  b.U32(72), b.U32(96 + kImageSize);
  // The entry: its header, then a BMP of one green-keyed pixel (blue, green, red, padding).
  b.Zeros(32);
  b.Text("Stone", 32);
  b.Zeros(8);
  b.U32(kImageSize);
  b.U32(kColorKey);
  b.U32(1);
  b.Zeros(12);
  b.Text("BM", 2);
  b.U32(kImageSize), b.U32(0), b.U32(54);
  b.U32(40), b.U32(1), b.U32(1);
  b.U8(1), b.U8(0), b.U8(24), b.U8(0);
  b.U32(0), b.U32(4), b.U32(2835), b.U32(2835), b.U32(0), b.U32(0);
  b.U8(0), b.U8(0xFF), b.U8(0), b.U8(0);
  // The name record.
  b.U32(kNamedId);
  b.Text("STONE", 32);

  // The model table.
  b.U32(kModelId), b.U32(354), b.U32(kModelStreamSize);
  b.Zeros(16);

  // The model stream's header: vertices at 128, corners at 200, the extra at 236, the face at
  // 260, the light at 328, the effect at 377, the raster at 457.
  b.Text("QX3G", 4);
  b.U32(kModelStreamSize);
  b.U32(2);
  b.U32(uint32_t(kDefaultTexture));
  b.U32(kModelFlags);
  b.U32(128), b.U32(3);
  b.U32(260), b.U32(1);
  b.U32(200), b.U32(3);
  b.U32(236), b.U32(1);
  b.Zeros(8);
  b.U32(328);
  b.F32(0.5f), b.F32(0.5f), b.F32(0.25f), b.F32(1.5f);
  b.U32(457);
  b.Zeros(8);
  b.U32(377);
  b.Zeros(32);
  for (const auto& vertex : kVertices)
    for (float f : vertex) b.F32(f);
  // Corners: vertex 2, 1, 0, each with two values kept.
  for (uint32_t corner = 0; corner < 3; ++corner) b.U32(2 - corner), b.U32(7), b.U32(8);
  for (uint8_t i = 0; i < 24; ++i) b.U8(i);
  // The face: vertices 0, 1, 2, corners 2, 1, 0, three values kept, u, v per corner, the
  // default texture, double-sided.
  b.U32(0), b.U32(1), b.U32(2);
  b.U32(2), b.U32(1), b.U32(0);
  b.U32(4), b.U32(5), b.U32(6);
  b.F32(0), b.F32(0), b.F32(1), b.F32(0), b.F32(0), b.F32(1);
  b.U32(uint32_t(-1));
  b.U32(1);
  // The light: present, flickering, offset, radius, colour, delays and amount.
  b.U8(1), b.U8(1);
  b.F32(0.5f), b.F32(0.5f), b.F32(2);
  b.F32(3);
  b.U8(255), b.U8(128), b.U8(0);
  b.U32(50), b.U32(150), b.U32(30);
  b.Zeros(16);
  // The effect: a name of all 32 bytes, then its offset and three values kept.
  b.Text("fire_and_smoke_from_a_big_brazie", 32);
  b.F32(0.5f), b.F32(0.5f), b.F32(1);
  b.U32(9), b.U32(10), b.U32(11);
  b.Zeros(24);
  // The raster: 2 x 1 x 1 cells at offset (-1, 0, 2).
  b.U32(2), b.U32(1), b.U32(1);
  b.U32(uint32_t(-1)), b.U32(0), b.U32(2);
  b.U8(100), b.U8(50);
  return b.bytes;
}

}  // namespace modelfixture
