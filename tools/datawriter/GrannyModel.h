#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "datawriter/GrannySection.h"

namespace datawriter {

// A skinned model or an animation named as a person thinks of it; GrannyModelSection numbers
// it the way a Granny file does.
struct GrannyModelBone {
  std::string name;
  int parent = -1;  // an earlier bone's index; -1 for the root
  std::array<float, 3> position = {};            // relative to the parent
  std::array<float, 4> rotation = {0, 0, 0, 1};  // relative to the parent, {x, y, z, w}
};

struct GrannyModelVertex {
  std::array<float, 3> position = {};  // in model space at rest
  std::array<float, 3> normal = {0, 0, 1};
  std::array<float, 2> uv = {};
  std::vector<std::pair<int, float>> weights;  // (bone index, weight)
};

struct GrannyModelTrack {
  std::string bone;
  std::vector<float> positionTimes;
  std::vector<std::array<float, 3>> positions;
  std::vector<float> rotationTimes;
  std::vector<std::array<float, 4>> rotations;
};

struct GrannyModel {
  std::vector<GrannyModelBone> bones;  // parents before children
  std::vector<GrannyModelVertex> vertices;
  std::vector<std::array<uint32_t, 3>> triangles;
  std::string texture;  // the file name as the model names it, e.g. "C:\art\Skin.PNG"
  bool sevenWordTexturePolygons = false;
  std::vector<GrannyModelTrack> tracks;
};

// The section of the model: string 0 empty; one object per bone that names it ("__ObjectName")
// and one for the texture ("__FileName"); bone i has the bone number i + 1, which uses object
// i + 1, and tie i stands for bone i, so that vertex weights name bones by index; the mesh (when
// there are vertices) with one texture polygon per triangle whose corners use the vertices'
// own texture coordinates; tracks name their bone by its number.
GrannySection GrannyModelSection(const GrannyModel& model);

}  // namespace datawriter
