#pragma once

#include <array>
#include <string>
#include <vector>

namespace datawriter {

// An SMD text model or animation as the file lists it. Positions are in the file's units
// (40 to a unit of the game's models), rotations are angles about X, Y and Z in radians.
struct SmdNode {
  int index = 0;
  std::string name;
  int parent = -1;  // -1 for a root
};

struct SmdKey {
  int bone = 0;
  std::array<float, 3> position = {};
  std::array<float, 3> rotation = {};
};

// One skeleton frame: a key for each bone, in bone order.
struct SmdFrame {
  int time = 0;
  std::vector<SmdKey> keys;
};

struct SmdCorner {
  int bone = 0;
  std::array<float, 3> position = {};
  std::array<float, 3> normal = {0, 0, 1};
  std::array<float, 2> uv = {};
};

struct SmdTriangle {
  std::string material;
  std::array<SmdCorner, 3> corners;
};

struct SmdModel {
  std::vector<SmdNode> nodes;
  std::vector<SmdFrame> frames;
  std::vector<SmdTriangle> triangles;
};

// "version 1", the nodes with quoted names, the skeleton frames when there are any and the
// triangles when there are any, each section closed by "end"; one item a line.
std::string WriteSmd(const SmdModel& model);

}  // namespace datawriter
