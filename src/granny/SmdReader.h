#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

#include "granny/GrannyItemList.h"

// Reads an SMD text file into the lists a Granny file fills: one mesh of one vertex a triangle
// corner, the bones, one track a bone of the first skeleton frame, and a texture polygon a
// triangle. The tokens of each line run through a state machine: "version", then the "nodes"
// (index, name, parent), the "skeleton" frames (after each "time": bone, position, rotation
// angles) and the "triangles" (a material, then three corner lines), each up to its "end".
// A line too short for what its section needs, a key for no bone and a triangle with a corner
// on no bone are left out with a log line; the rest of the file still counts.
class SmdReader {
 public:
  SmdReader(std::istream& text, std::string name, cGrannyItemList& items)
      : text_(text), name_(std::move(name)), items_(items) {}

  // False, with a log line, when the bones' parents are damaged: a parent that is no bone, or
  // parents that lead round in a loop.
  bool Read();

  // The material of the last triangle named; the whole file uses its texture.
  bool HasMaterial() const { return hasMaterial_; }
  const std::string& Material() const { return material_; }

 private:
  enum class State { kTop, kNodes, kSkeletonStart, kSkeletonFrames, kTriangles };

  // The next line as tokens; a line longer than the format's limit goes on as the next one.
  bool ReadLine(std::vector<std::string>& tokens);
  void Step();
  size_t TokensLeft() const { return tokens_.size() - at_; }
  // Drops the rest of the line, which is too short for what its section needs.
  void SkipShortLine(const char* what);
  void ReadBone();
  bool LinkBones();
  void ReadKey();
  void ReadTriangle();
  void Log(const char* what) const;

  std::istream& text_;
  std::string name_;
  cGrannyItemList& items_;
  State state_ = State::kTop;
  std::vector<std::string> tokens_;
  size_t at_ = 0;
  // "version" and "time" are followed by a number that is not read.
  bool skipNext_ = false;
  int frameCount_ = 0;
  std::vector<int> parents_;  // by bone, as written: -1 for a root
  bool damaged_ = false;
  bool hasMaterial_ = false;
  std::string material_;
  std::string line_;
  size_t lineAt_ = 0;
  bool inLine_ = false;
  size_t lineNumber_ = 0;
};
