/*
 * Turns a model held in memory into SMD text by appending one section after another to a single
 * string. Each key or corner line is a bone number followed by its floats, which a shared helper
 * formats.
 */
#include "datawriter/SmdWriter.h"

#include <cstdio>

namespace datawriter {

namespace {

// Floats as short as they read back exactly.
std::string Numbers(std::initializer_list<float> values) {
  // Nine significant digits are enough to bring a finite float back: 0.1f prints as 0.100000001.
  // The space in front of each number parts it from what stands before it.
  std::string text;
  for (float value : values) {
    char number[32];
    snprintf(number, sizeof(number), " %.9g", double(value));
    text += number;
  }
  return text;
}

}  // namespace

std::string WriteSmd(const SmdModel& model) {
  std::string text = "version 1\nnodes\n";
  for (const SmdNode& node : model.nodes) {
    text += std::to_string(node.index) + " \"" + node.name + "\" " + std::to_string(node.parent) + "\n";
  }
  // The nodes section is written even when it is empty, unlike the two below.
  text += "end\n";
  if (!model.frames.empty()) {
    text += "skeleton\n";
    for (const SmdFrame& frame : model.frames) {
      text += "time " + std::to_string(frame.time) + "\n";
      for (const SmdKey& key : frame.keys) {
        const auto& p = key.position;
        const auto& r = key.rotation;
        text += std::to_string(key.bone) + Numbers({p[0], p[1], p[2], r[0], r[1], r[2]}) + "\n";
      }
    }
    text += "end\n";
  }
  if (!model.triangles.empty()) {
    text += "triangles\n";
    for (const SmdTriangle& triangle : model.triangles) {
      text += triangle.material + "\n";
      for (const SmdCorner& c : triangle.corners) {
        text += std::to_string(c.bone) +
                Numbers({c.position[0], c.position[1], c.position[2], c.normal[0], c.normal[1], c.normal[2], c.uv[0], c.uv[1]}) +
                "\n";
      }
    }
    text += "end\n";
  }
  return text;
}

}  // namespace datawriter
