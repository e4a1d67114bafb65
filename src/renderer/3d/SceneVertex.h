#pragma once

#include <cstdint>

// One vertex as OpenGL reads it through the client arrays: texture coordinates at byte 0,
// position at byte 8, colour at byte 20, 24 bytes a vertex. Terrain, static models and the
// scene vertex buffer all use this record.
struct SceneVertex {
  float u, v;
  float x, y, z;
  uint8_t r, g, b, a;
};

static_assert(sizeof(SceneVertex) == 24, "OpenGL reads scene vertices with a stride of 24 bytes");
