/*
 * Turns the text of an SMD model into bones, tracks, one mesh and texture polygons in the caller's
 * item list. Read fetches lines and lets Step consume tokens from at_ according to state_, while
 * ReadTriangle fetches its three corner lines itself and so replaces tokens_ and at_ under that
 * loop. The nodes have to come before the skeleton and the triangles, because keys and corners are
 * checked against the bones read so far. Only damaged_, set when LinkBones fails, makes Read
 * return false.
 */
#include "granny/SmdReader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <memory>

#include "Logger.h"
#include "granny/GrannyBoneRegistry.h"
#include "granny/GrannyMatrix.h"
#include "granny/SmdLine.h"

namespace {

constexpr size_t kLineLimit = 1023;
// SMD positions are in units of 2.5 cm; skeleton frames lie 0.1 s apart.
constexpr float kUnit = 0.025f;
constexpr float kSecondsPerFrame = 0.1f;

// As the C library reads numbers: what does not parse is 0.
int ToInt(const std::string& text) { return int(std::clamp<long>(std::strtol(text.c_str(), nullptr, 10), INT_MIN, INT_MAX)); }
float ToFloat(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

GrannyVector Position(const std::string* xyz) {
  return {ToFloat(xyz[0]) * kUnit, ToFloat(xyz[1]) * kUnit, ToFloat(xyz[2]) * kUnit, 0};
}

struct Corner {
  uint32_t bone = 0;
  GrannyVector vertex = {};
  GrannyVector normal = {};
  GrannyVector textureCoordinate = {};
};

}  // namespace

bool SmdReader::Read() {
  items_.meshes.emplace_back();
  while (!damaged_ && ReadLine(tokens_)) {
    // There is no increment because Step must move at_ on or refill the tokens itself; a branch
    // that did neither would loop forever.
    for (at_ = 0; !damaged_ && at_ < tokens_.size();) Step();
  }
  return !damaged_;
}

bool SmdReader::ReadLine(std::vector<std::string>& tokens) {
  if (!inLine_) {
    if (!std::getline(text_, line_)) return false;
    ++lineNumber_;
    lineAt_ = 0;
  }
  // A line of 2000 characters comes out as pieces of 1023 and 977, and a token across the cut
  // becomes two. The line number rises only with a new line, so both pieces log the same one.
  SplitSMDLine(line_.substr(lineAt_, kLineLimit), tokens);
  lineAt_ += kLineLimit;
  inLine_ = lineAt_ < line_.size();
  return true;
}

void SmdReader::Step() {
  // The reference stays on this token when at_ moves, but ReadTriangle refills tokens_, so it must
  // not be used after that call.
  const std::string& token = tokens_[at_];
  // The flag outlives the line, so the value is skipped even when it starts the next one.
  if (skipNext_) {
    skipNext_ = false;
    ++at_;
    return;
  }
  switch (state_) {
    case State::kTop:
      ++at_;
      if (token == "version") skipNext_ = true;
      if (token == "nodes") state_ = State::kNodes;
      if (token == "skeleton") state_ = State::kSkeletonStart;
      if (token == "triangles") state_ = State::kTriangles;
      return;
    case State::kNodes:
      if (token == "end") {
        ++at_;
        state_ = State::kTop;
        damaged_ = !LinkBones();
      } else if (TokensLeft() < 3) {
        SkipShortLine("too few values for a bone; the line is skipped");
      } else {
        ReadBone();
      }
      return;
    case State::kSkeletonStart:
      ++at_;
      if (token == "time") {
        ++frameCount_;
        skipNext_ = true;
        state_ = State::kSkeletonFrames;
      }
      return;
    case State::kSkeletonFrames:
      if (token == "time") {
        ++at_;
        ++frameCount_;
        skipNext_ = true;
      } else if (token == "end") {
        ++at_;
        state_ = State::kTop;
      } else if (TokensLeft() < 7) {
        SkipShortLine("too few values for a key; the line is skipped");
      } else {
        ReadKey();
      }
      return;
    case State::kTriangles:
      if (token == "end") {
        ++at_;
        state_ = State::kTop;
      } else {
        ReadTriangle();
      }
      return;
  }
}

void SmdReader::SkipShortLine(const char* what) {
  Log(what);
  at_ = tokens_.size();
}

// The bone's index as written is not kept: tracks, weights and parents name bones by their
// place in the list.
void SmdReader::ReadBone() {
  auto bone = std::make_unique<cGrannyBone>();
  bone->index = uint32_t(items_.bones.size());
  // A root is its own parent; LinkBones overwrites this for a bone whose written parent is not -1.
  bone->parent = bone->index;
  bone->nameId = GrannyBoneRegistry.GetId(tokens_[at_ + 1]);
  parents_.push_back(ToInt(tokens_[at_ + 2]));
  items_.bones.push_back(std::move(bone));
  at_ += 3;
}

// Called at the end of the nodes, when every parent may be named.
bool SmdReader::LinkBones() {
  auto& bones = items_.bones;
  for (size_t i = 0; i < bones.size(); ++i) {
    // A second nodes section adds to the same bones and links them all again, so old children must
    // go or they would be listed twice.
    bones[i]->children.clear();
    if (parents_[i] != -1 && (parents_[i] < 0 || size_t(parents_[i]) >= bones.size())) {
      pLog.Write("Damaged SMD file %s: bone %zu has the parent %d, which is no bone", name_.c_str(), i, parents_[i]);
      return false;
    }
  }
  // From every bone the parents must lead to a root: a walk that comes back onto itself loops.
  enum Seen : uint8_t { kUnseen, kOnPath, kReachesRoot };
  // Each walk stops at a root or at a bone already seen, so no bone is walked twice. With parents
  // -1, 0, 1 the walk from bone 1 ends at bone 0, already known to reach a root. With parents 1, 0
  // the walk from bone 0 comes back to it while it is still on the path.
  std::vector<Seen> seen(bones.size(), kUnseen);
  std::vector<size_t> path;
  for (size_t i = 0; i < bones.size(); ++i) {
    size_t b = i;
    path.clear();
    while (seen[b] == kUnseen) {
      seen[b] = kOnPath;
      path.push_back(b);
      if (parents_[b] == -1) break;
      b = size_t(parents_[b]);
    }
    // A walk that stopped at a root also ends on its own path; the test for -1 tells it from a
    // loop.
    if (seen[b] == kOnPath && parents_[b] != -1) {
      pLog.Write("Damaged SMD file %s: the parents of bone %zu lead round in a loop", name_.c_str(), i);
      return false;
    }
    for (size_t p : path) seen[p] = kReachesRoot;
  }
  for (size_t i = 0; i < bones.size(); ++i) {
    if (parents_[i] == -1) continue;
    bones[i]->parent = uint32_t(parents_[i]);
    bones[size_t(parents_[i])]->children.push_back(bones[i].get());
  }
  return true;
}

// The first frame is the rest pose and makes a track for each bone it lists.
void SmdReader::ReadKey() {
  int bone = ToInt(tokens_[at_]);
  GrannyVector position = Position(&tokens_[at_ + 1]);
  GrannyVector rotation = {};
  EulerToQuaternion(rotation.data(), ToFloat(tokens_[at_ + 4]), ToFloat(tokens_[at_ + 5]), ToFloat(tokens_[at_ + 6]));
  // Moving on before the checks consumes a rejected key too; otherwise Step would meet it again.
  at_ += 7;
  if (bone < 0 || size_t(bone) >= items_.bones.size()) return Log("a key for no bone; the line is skipped");
  if (frameCount_ == 1) {
    items_.bones[size_t(bone)]->position = position;
    items_.bones[size_t(bone)]->rotation = rotation;
    items_.tracks.emplace_back().bone = uint32_t(bone);
  }
  if (size_t(bone) >= items_.tracks.size()) return Log("a key for no track; the line is skipped");
  cGrannyTrack& track = items_.tracks[size_t(bone)];
  // Frames are timed by counting the "time" words, not by their numbers: the third gives (3 - 1) *
  // 0.1 = 0.2 s.
  float time = float(frameCount_ - 1) * kSecondsPerFrame;
  track.positionTimes.push_back(time);
  track.positions.push_back(position);
  track.rotationTimes.push_back(time);
  track.rotations.push_back(rotation);
  track.positionCount = uint32_t(track.positions.size());
  track.rotationCount = uint32_t(track.rotations.size());
  track.length = time;
}

// A material, then three corner lines read at once: bone, position, normal, texture u and v.
// The state machine goes on after the ninth token of the third.
void SmdReader::ReadTriangle() {
  material_ = tokens_[at_];
  hasMaterial_ = true;
  // Corners are gathered here first, so a bad one leaves the mesh untouched. After a bad corner
  // the remaining lines are still read, or they would be taken for the next material.
  std::array<Corner, 3> corners;
  bool whole = true;
  for (Corner& corner : corners) {
    if (!ReadLine(tokens_)) {
      Log("the file ends inside a triangle; it is dropped");
      // Tokens of an earlier corner may be left; emptying them ends the loop in Read instead of
      // having them parsed as a new triangle.
      tokens_.clear();
      at_ = 0;
      return;
    }
    at_ = std::min<size_t>(9, tokens_.size());
    if (tokens_.size() < 9) {
      Log("too few values for a corner; the triangle is dropped");
      whole = false;
      continue;
    }
    int bone = ToInt(tokens_[0]);
    if (bone < 0 || size_t(bone) >= items_.bones.size()) {
      Log("a corner on no bone; the triangle is dropped");
      whole = false;
    }
    corner.bone = uint32_t(bone);
    corner.vertex = Position(&tokens_[1]);
    corner.normal = {ToFloat(tokens_[4]), ToFloat(tokens_[5]), ToFloat(tokens_[6]), 0};
    corner.textureCoordinate = {ToFloat(tokens_[7]), -ToFloat(tokens_[8]), 0, 0};
  }
  if (!whole) return;
  cGrannyMesh& mesh = items_.meshes.back();
  // Corners are never shared between triangles, and the four vertex lists grow together, so one
  // index serves them all. The third triangle kept starts at 6 and uses 6, 7 and 8.
  uint32_t first = uint32_t(mesh.vertices.size());
  for (const Corner& corner : corners) {
    mesh.vertices.push_back(corner.vertex);
    mesh.normals.push_back(corner.normal);
    mesh.textureCoordinates.push_back(corner.textureCoordinate);
    cGrannyWeight& weight = mesh.weights.emplace_back();
    weight.boneTies[0] = corner.bone;
    weight.weights[0] = 1.0f;
    weight.count = 1;
  }
  mesh.polygons.push_back({first, first + 1, first + 2, 0, 0, 0});
  items_.texturePolygons.push_back({{0, first, first + 1, first + 2, 0, 0}});
}

void SmdReader::Log(const char* what) const {
  pLog.Write("SMD file %s, line %zu: %s", name_.c_str(), lineNumber_, what);
}
