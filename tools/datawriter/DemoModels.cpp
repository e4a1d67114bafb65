/*
 * Builds simple character models out of boxes, with their skeletons and animations, and stores
 * them as encoded files in the caller's FileSet. Skeletons are tables of joints in model space and
 * bodies are lists of boxes. Model turns both into a GrannyModel, while Animation takes the bare
 * bones from Model and adds a track per bone, sampled from a Cycle. AddFile encodes the result as
 * a binary file, and AddSmdFile sends it through AsSmd to become text. Joints find their parents
 * by index, boxes and cycles find bones by name, so the tables and their users must change
 * together.
 */
#include "datawriter/DemoModels.h"

#include <cmath>
#include <functional>

#include "datawriter/GrannyModel.h"
#include "datawriter/SmdWriter.h"
#include "datawriter/TextureWriter.h"

namespace datawriter {

namespace {

using Point = std::array<float, 3>;

constexpr float kTwoPi = 6.28318531f;

// A bone of a skeleton by where its joint lies in model space at rest.
struct Joint {
  // The name is what boxes and cycles look a bone up by, so renaming a joint means changing them
  // too.
  const char* name;
  int parent;
  Point at;
};

using Skeleton = std::vector<Joint>;

// Parents are indices into this same table, so inserting or moving a row means renumbering the
// parents that pointed past it. Every parent stands before its children. Bip01 and Bip01 Pelvis
// share a point, which gives the pelvis a zero offset.
const Skeleton kHumanSkeleton = {
    {"master_h_male", -1, {0, 0, 0}},
    {"Bip01", 0, {0, 0, 0.95f}},
    {"Bip01 Pelvis", 1, {0, 0, 0.95f}},
    {"Bip01 Spine", 2, {0, 0, 1.05f}},
    {"Bip01 Spine1", 3, {0, 0, 1.2f}},
    {"Bip01 Spine2", 4, {0, 0, 1.35f}},
    {"Bip01 Neck", 5, {0, 0, 1.5f}},
    {"Bip01 Head", 6, {0, 0, 1.58f}},
    {"Bip01 L Clavicle", 6, {0.05f, 0, 1.46f}},
    {"Bip01 L UpperArm", 8, {0.22f, 0, 1.46f}},
    {"Bip01 L Forearm", 9, {0.22f, 0, 1.18f}},
    {"Bip01 L Hand", 10, {0.22f, 0, 0.93f}},
    {"CP_Grasp_Lhand", 11, {0.22f, 0.02f, 0.86f}},
    {"Bip01 R Clavicle", 6, {-0.05f, 0, 1.46f}},
    {"Bip01 R UpperArm", 13, {-0.22f, 0, 1.46f}},
    {"Bip01 R Forearm", 14, {-0.22f, 0, 1.18f}},
    {"Bip01 R Hand", 15, {-0.22f, 0, 0.93f}},
    {"CP_Grasp_Rhand", 16, {-0.22f, 0.02f, 0.86f}},
    {"Bip01 L Thigh", 2, {0.1f, 0, 0.92f}},
    {"Bip01 L Calf", 18, {0.1f, 0, 0.5f}},
    {"Bip01 L Foot", 19, {0.1f, 0, 0.08f}},
    {"Bip01 R Thigh", 2, {-0.1f, 0, 0.92f}},
    {"Bip01 R Calf", 21, {-0.1f, 0, 0.5f}},
    {"Bip01 R Foot", 22, {-0.1f, 0, 0.08f}},
};

// The legs must stay last, from index 5 on, because BeastBoxes makes one leg box for each joint
// from there to the end.
const Skeleton kBeastSkeleton = {
    {"master_beast", -1, {0, 0, 0}},
    {"Beast Spine", 0, {0, 0, 0.6f}},
    {"Beast Neck", 1, {0, 0.35f, 0.7f}},
    {"Beast Head", 2, {0, 0.5f, 0.8f}},
    {"Beast Tail", 1, {0, -0.4f, 0.65f}},
    {"Beast FL Leg", 1, {0.15f, 0.3f, 0.55f}},
    {"Beast FR Leg", 1, {-0.15f, 0.3f, 0.55f}},
    {"Beast BL Leg", 1, {0.15f, -0.3f, 0.55f}},
    {"Beast BR Leg", 1, {-0.15f, -0.3f, 0.55f}},
};

// The root of the moving chain is Body1 in the middle: the neck and head hang from it forwards,
// the other segments backwards.
const Skeleton kSerpentSkeleton = {
    {"master_serpent", -1, {0, 0, 0}},
    {"Serpent Body1", 0, {0, 0.15f, 0.1f}},
    {"Serpent Neck", 1, {0, 0.45f, 0.1f}},
    {"Serpent Head", 2, {0, 0.6f, 0.35f}},
    {"Serpent Body2", 1, {0, -0.15f, 0.1f}},
    {"Serpent Body3", 4, {0, -0.45f, 0.1f}},
    {"Serpent Tail", 5, {0, -0.75f, 0.08f}},
};

const Skeleton kSwordSkeleton = {{"Sword Grip", -1, {0, 0, 0}}};

// A name that is not in the table gives 0, the root, so a misspelt bone raises no error but ties
// its corners to the root.
int BoneIndex(const Skeleton& skeleton, const std::string& name) {
  for (size_t i = 0; i < skeleton.size(); ++i) {
    if (name == skeleton[i].name) return int(i);
  }
  return 0;
}

// Bones are stored relative to their parent: Bip01 Spine1 at z 1.2 under Bip01 Spine at 1.05 gives
// an offset of 0.15. Plain subtraction is enough as long as the rest pose turns no bone. A root
// keeps its own position.
Point Relative(const Skeleton& skeleton, size_t bone) {
  const Joint& joint = skeleton[bone];
  if (joint.parent < 0) return joint.at;
  const Point& parent = skeleton[size_t(joint.parent)].at;
  return {joint.at[0] - parent[0], joint.at[1] - parent[1], joint.at[2] - parent[2]};
}

// A box whose lower half is weighted to one bone and upper half to another (often the same).
struct Box {
  // Each coordinate of low must lie below that of high, or the faces are wound the wrong way
  // round.
  Point low;
  Point high;
  std::string lowBone;
  std::string highBone;
};

// The box of the other side of the body: x mirrored, left bones for right ones.
Box Mirrored(const Box& box) {
  // Only an L between two spaces is changed: Bip01 L Hand becomes Bip01 R Hand, while Bip01 Spine
  // passes through as it is.
  auto other = [](std::string name) {
    size_t at = name.find(" L ");
    if (at != std::string::npos) name[at + 1] = 'R';
    return name;
  };
  // The x bounds are swapped as well as negated, so that low stays below high: 0.18 to 0.26
  // becomes -0.26 to -0.18.
  return {{-box.high[0], box.low[1], box.low[2]}, {-box.low[0], box.high[1], box.high[2]}, other(box.lowBone),
          other(box.highBone)};
}

// Six faces of four corners each, wound counter-clockwise seen from outside.
void AddBox(GrannyModel& model, const Skeleton& skeleton, const Box& box) {
  // The middle height decides which bone a corner follows. For the torso, from 1.0 to 1.5, it is
  // 1.25: the corners at 1.0 go to Bip01 Spine and those at 1.5 to Bip01 Spine2, so the box bends
  // between them.
  float middle = (box.low[2] + box.high[2]) / 2;
  int lowBone = BoneIndex(skeleton, box.lowBone), highBone = BoneIndex(skeleton, box.highBone);
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      // Taken in cyclic order, u cross v points along the positive axis; for z they are x and y.
      // The winding below depends on it.
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      // Faces share no corners, since each needs its own normal and texture coordinates, so a box
      // adds 24 vertices and 12 triangles. The index is read before the face's vertices are
      // pushed.
      uint32_t first = uint32_t(model.vertices.size());
      const int corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int c = 0; c < 4; ++c) {
        // The corner table runs counter-clockwise seen from the positive side of the axis, so the
        // low face takes it backwards.
        const int* corner = corners[side ? c : 3 - c];
        GrannyModelVertex vertex;
        vertex.position[axis] = side ? box.high[axis] : box.low[axis];
        vertex.position[u] = corner[0] ? box.high[u] : box.low[u];
        vertex.position[v] = corner[1] ? box.high[v] : box.low[v];
        vertex.normal = {0, 0, 0};
        vertex.normal[axis] = side ? 1.0f : -1.0f;
        vertex.uv = {float(corner[0]), float(corner[1])};
        vertex.weights = {{vertex.position[2] < middle ? lowBone : highBone, 1.0f}};
        model.vertices.push_back(vertex);
      }
      model.triangles.push_back({first, first + 1, first + 2});
      model.triangles.push_back({first, first + 2, first + 3});
    }
  }
}

// Bones go in by table order, so the index that BoneIndex finds in the skeleton is also the bone's
// index in the model. Without boxes the result is a bare skeleton.
GrannyModel Model(const Skeleton& skeleton, const std::vector<Box>& boxes, const std::string& texture) {
  GrannyModel model;
  for (size_t i = 0; i < skeleton.size(); ++i) model.bones.push_back({skeleton[i].name, skeleton[i].parent, Relative(skeleton, i)});
  for (const Box& box : boxes) AddBox(model, skeleton, box);
  model.texture = texture;
  return model;
}

// Both sides of the body for a box on the left.
std::vector<Box> BothSides(const Box& left) { return {left, Mirrored(left)}; }

struct Part {
  const char* name;
  std::vector<Box> boxes;
};

// Each name becomes part of a file name, and all the boxes together make the whole body.
// Neighbours meet at the same height, as the forearms and upper arms do at 1.18. The feet reach
// further to +y than to -y because the body faces that way.
std::vector<Part> HumanParts() {
  return {
      {"head", {{{-0.1f, -0.11f, 1.56f}, {0.1f, 0.11f, 1.8f}, "Bip01 Head", "Bip01 Head"}}},
      {"torso", {{{-0.18f, -0.1f, 1.0f}, {0.18f, 0.1f, 1.5f}, "Bip01 Spine", "Bip01 Spine2"}}},
      {"upperarms", BothSides({{0.17f, -0.05f, 1.18f}, {0.27f, 0.05f, 1.48f}, "Bip01 L UpperArm", "Bip01 L UpperArm"})},
      {"forearms", BothSides({{0.175f, -0.045f, 0.93f}, {0.265f, 0.045f, 1.18f}, "Bip01 L Forearm", "Bip01 L Forearm"})},
      {"hands", BothSides({{0.18f, -0.04f, 0.8f}, {0.26f, 0.04f, 0.93f}, "Bip01 L Hand", "Bip01 L Hand"})},
      {"pelvis", {{{-0.17f, -0.1f, 0.85f}, {0.17f, 0.1f, 1.0f}, "Bip01 Pelvis", "Bip01 Pelvis"}}},
      {"upperlegs", BothSides({{0.03f, -0.07f, 0.5f}, {0.17f, 0.07f, 0.9f}, "Bip01 L Thigh", "Bip01 L Thigh"})},
      {"lowerlegs", BothSides({{0.04f, -0.06f, 0.08f}, {0.16f, 0.06f, 0.5f}, "Bip01 L Calf", "Bip01 L Calf"})},
      {"feet", BothSides({{0.04f, -0.06f, 0}, {0.16f, 0.2f, 0.08f}, "Bip01 L Foot", "Bip01 L Foot"})},
  };
}

// The boxes stand about 0.01 out from the torso and upper arms, so that cloth and skin do not lie
// in the same plane. They use the same bones as the body parts below them and therefore move with
// them.
std::vector<Box> ShirtBoxes() {
  std::vector<Box> boxes = {{{-0.19f, -0.11f, 0.98f}, {0.19f, 0.11f, 1.52f}, "Bip01 Spine", "Bip01 Spine2"}};
  for (const Box& arm : BothSides({{0.16f, -0.06f, 1.2f}, {0.28f, 0.06f, 1.49f}, "Bip01 L UpperArm", "Bip01 L UpperArm"})) {
    boxes.push_back(arm);
  }
  return boxes;
}

std::vector<Box> BeastBoxes() {
  std::vector<Box> boxes = {
      {{-0.2f, -0.4f, 0.5f}, {0.2f, 0.4f, 0.8f}, "Beast Spine", "Beast Spine"},
      {{-0.1f, 0.35f, 0.65f}, {0.1f, 0.7f, 0.9f}, "Beast Neck", "Beast Head"},
      {{-0.03f, -0.7f, 0.6f}, {0.03f, -0.4f, 0.68f}, "Beast Tail", "Beast Tail"},
  };
  // Each leg reaches from the ground up to its joint and 0.05 to either side: the joint at x 0.15,
  // y 0.3, z 0.55 gives a box from 0.1, 0.25, 0 to 0.2, 0.35, 0.55.
  for (size_t leg = 5; leg < kBeastSkeleton.size(); ++leg) {
    const Point& at = kBeastSkeleton[leg].at;
    boxes.push_back({{at[0] - 0.05f, at[1] - 0.05f, 0}, {at[0] + 0.05f, at[1] + 0.05f, at[2]}, kBeastSkeleton[leg].name, kBeastSkeleton[leg].name});
  }
  return boxes;
}

// The three body boxes begin at their own joint and reach forward to the next segment, so each
// turns about its rear end. The neck box is shared: its upper corners follow the head, which
// closes the gap when the head moves.
std::vector<Box> SerpentBoxes() {
  return {
      {{-0.1f, 0.15f, 0}, {0.1f, 0.45f, 0.18f}, "Serpent Body1", "Serpent Body1"},
      {{-0.09f, 0.45f, 0}, {0.09f, 0.6f, 0.3f}, "Serpent Neck", "Serpent Head"},
      {{-0.1f, 0.5f, 0.28f}, {0.1f, 0.78f, 0.42f}, "Serpent Head", "Serpent Head"},
      {{-0.1f, -0.15f, 0}, {0.1f, 0.15f, 0.18f}, "Serpent Body2", "Serpent Body2"},
      {{-0.09f, -0.45f, 0}, {0.09f, -0.15f, 0.16f}, "Serpent Body3", "Serpent Body3"},
      {{-0.06f, -0.85f, 0}, {0.06f, -0.45f, 0.12f}, "Serpent Tail", "Serpent Tail"},
  };
}

// The origin, where the only bone sits, lies inside the handle, so the sword turns about the place
// where it is held.
std::vector<Box> SwordBoxes() {
  return {
      {{-0.015f, -0.015f, -0.1f}, {0.015f, 0.015f, 0.05f}, "Sword Grip", "Sword Grip"},
      {{-0.08f, -0.02f, 0.05f}, {0.08f, 0.02f, 0.08f}, "Sword Grip", "Sword Grip"},
      {{-0.03f, -0.008f, 0.08f}, {0.03f, 0.008f, 0.85f}, "Sword Grip", "Sword Grip"},
  };
}

// Quaternions in the order x, y, z, w, hence the half angles. An angle of 0 gives 0, 0, 0, 1,
// which is no turn.
std::array<float, 4> AboutX(float angle) { return {std::sin(angle / 2), 0, 0, std::cos(angle / 2)}; }
std::array<float, 4> AboutZ(float angle) { return {0, 0, std::sin(angle / 2), std::cos(angle / 2)}; }

// A cycle of the given length: every bone gets a track, its rotation sampled at 17 keys (they
// are not interpolated) from the pose at phase 0..1, its position kept at rest but for a bob.
struct Cycle {
  // In seconds; the key times are spread evenly from 0 to this value.
  float length;
  // Both functions must be set, even if they return nothing but zero, since Animation calls them
  // for every bone and key and an empty std::function throws.
  std::function<std::array<float, 4>(const std::string& bone, float phase)> rotation;
  std::function<float(const std::string& bone, float phase)> lift;
};

GrannyModel Animation(const Skeleton& skeleton, const Cycle& cycle) {
  GrannyModel model = Model(skeleton, {}, "");
  constexpr int kKeys = 16;
  for (size_t i = 0; i < skeleton.size(); ++i) {
    GrannyModelTrack& track = model.tracks.emplace_back();
    track.bone = skeleton[i].name;
    Point rest = Relative(skeleton, i);
    // The end is included: k = 16 gives phase 1, where the sines are back at their value for phase
    // 0, so the cycle closes without a jump.
    for (int k = 0; k <= kKeys; ++k) {
      float phase = float(k) / kKeys;
      float time = cycle.length * phase;
      track.positionTimes.push_back(time);
      // The lift is added to the offset from the parent, so it carries along every bone further
      // down.
      track.positions.push_back({rest[0], rest[1], rest[2] + cycle.lift(track.bone, phase)});
      track.rotationTimes.push_back(time);
      track.rotations.push_back(cycle.rotation(track.bone, phase));
    }
  }
  return model;
}

bool Is(const std::string& bone, const char* part) { return bone.find(part) != std::string::npos; }

// Legs and arms swing against each other; the amplitude sets walk or run.
Cycle HumanGait(float length, float swing, float elbow) {
  Cycle cycle;
  cycle.length = length;
  cycle.rotation = [swing, elbow](const std::string& bone, float phase) {
    float s = std::sin(kTwoPi * phase);
    // Names without the left mark count as right, even those in the middle of the body; that does
    // no harm, as only the paired limbs use the sign.
    float side = Is(bone, " L ") ? 1.0f : -1.0f;
    if (Is(bone, "Thigh")) return AboutX(side * swing * s);
    // The factor runs from 0 to 2, so the knee bends one way only. With a swing of 0.5 at a
    // quarter of the cycle the left calf is at -0.6 and the right one straight.
    if (Is(bone, "Calf")) return AboutX(-swing * 0.6f * (1 + side * s));
    // The sign is opposite to that of the thigh on the same side, which makes the left arm go with
    // the right leg.
    if (Is(bone, "UpperArm")) return AboutX(-side * swing * 0.8f * s);
    if (Is(bone, "Forearm")) return AboutX(elbow);
    return AboutX(0);
  };
  cycle.lift = [swing](const std::string& bone, float phase) {
    // The name is compared whole, because a search for Bip01 would also find its descendants and
    // add the lift again at each of them. The absolute sine peaks twice in a cycle, once per step;
    // a swing of 0.5 lifts the body by 0.025.
    return bone == "Bip01" ? swing * 0.05f * std::fabs(std::sin(kTwoPi * phase)) : 0.0f;
  };
  return cycle;
}

Cycle HumanStand() {
  Cycle cycle;
  cycle.length = 2.0f;
  cycle.rotation = [](const std::string& bone, float phase) {
    // Only one spine bone moves, by at most 0.03 radians each way, and the chest, arms and head
    // follow it as its descendants.
    return AboutX(bone == "Bip01 Spine1" ? 0.03f * std::sin(kTwoPi * phase) : 0.0f);
  };
  cycle.lift = [](const std::string&, float) { return 0.0f; };
  return cycle;
}

Cycle BeastWalk() {
  Cycle cycle;
  cycle.length = 1.2f;
  cycle.rotation = [](const std::string& bone, float phase) {
    float s = std::sin(kTwoPi * phase);
    // Diagonal pairs of legs swing together, one pair against the other.
    if (Is(bone, "FL") || Is(bone, "BR")) return AboutX(0.4f * s);
    if (Is(bone, "FR") || Is(bone, "BL")) return AboutX(-0.4f * s);
    if (Is(bone, "Tail")) return AboutZ(0.3f * s);
    return AboutX(0);
  };
  cycle.lift = [](const std::string&, float) { return 0.0f; };
  return cycle;
}

// The body sways from side to side, each segment a little after the one before it. SMD frames
// lie 0.1 s apart, so the cycle's 17 keys make 1.6 s.
Cycle SerpentSlither() {
  Cycle cycle;
  cycle.length = 1.6f;
  cycle.rotation = [](const std::string& bone, float phase) {
    // The place in this list sets both the delay, 0.6 radians a step, and the sign, which
    // alternates. Neck gets no delay and Tail 2.4 radians. The head is not listed and simply
    // follows the neck.
    const char* const segments[] = {"Neck", "Body1", "Body2", "Body3", "Tail"};
    for (int i = 0; i < 5; ++i) {
      if (Is(bone, segments[i])) return AboutZ((i % 2 ? 0.3f : -0.3f) * std::sin(kTwoPi * phase - 0.6f * float(i)));
    }
    return AboutZ(0);
  };
  cycle.lift = [](const std::string&, float) { return 0.0f; };
  return cycle;
}

// The angles about X, Y and Z that make the rotation, turned about X first.
std::array<float, 3> EulerAngles(const std::array<float, 4>& q) {
  float x = q[0], y = q[1], z = q[2], w = q[3];
  // Rounding can push the value slightly past 1, and asin would then return NaN.
  float sinY = std::fmax(-1.0f, std::fmin(1.0f, 2 * (w * y - z * x)));
  // For a turn by 0.5 about X, the first term is atan2 of sin 0.5 and cos 0.5, which gives 0.5
  // back, and the other two are 0.
  return {std::atan2(2 * (w * x + y * z), 1 - 2 * (x * x + y * y)), std::asin(sinY),
          std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z))};
}

// Applies to lengths only: the top of the serpent's head at 0.42 is written as 16.8, while angles
// and normals stay unscaled.
constexpr float kSmdUnitsPerUnit = 40;

SmdKey SmdPose(int bone, const Point& position, const std::array<float, 4>& rotation) {
  return {bone, {position[0] * kSmdUnitsPerUnit, position[1] * kSmdUnitsPerUnit, position[2] * kSmdUnitsPerUnit},
          EulerAngles(rotation)};
}

// The model as SMD text: a corner per vertex of each triangle on the vertex's first bone, the
// rest pose as the first frame of a model, and a frame per key of an animation whose tracks
// follow the bones and share their key times.
SmdModel AsSmd(const GrannyModel& model) {
  SmdModel smd;
  for (size_t i = 0; i < model.bones.size(); ++i) smd.nodes.push_back({int(i), model.bones[i].name, model.bones[i].parent});
  // The first track stands for them all, so a track with fewer keys would be read past its end
  // below.
  size_t frames = model.tracks.empty() ? 1 : model.tracks.front().positions.size();
  for (size_t k = 0; k < frames; ++k) {
    SmdFrame& frame = smd.frames.emplace_back();
    // Only the number of the key is kept. The key times of the tracks are dropped, so the length
    // of the cycle has to suit the spacing of the frames.
    frame.time = int(k);
    for (size_t i = 0; i < model.bones.size(); ++i) {
      const GrannyModelBone& bone = model.bones[i];
      frame.keys.push_back(model.tracks.empty() ? SmdPose(int(i), bone.position, bone.rotation)
                                                : SmdPose(int(i), model.tracks[i].positions[k], model.tracks[i].rotations[k]));
    }
  }
  for (const auto& triangle : model.triangles) {
    SmdTriangle& out = smd.triangles.emplace_back();
    out.material = model.texture;
    for (int c = 0; c < 3; ++c) {
      // AddBox gives each vertex exactly one weight, so taking the first bone loses nothing; a
      // vertex without weights would break this. The second texture coordinate changes sign on the
      // way, so 1 becomes -1.
      const GrannyModelVertex& vertex = model.vertices[triangle[c]];
      const Point& p = vertex.position;
      out.corners[c] = {vertex.weights.front().first,
                        {p[0] * kSmdUnitsPerUnit, p[1] * kSmdUnitsPerUnit, p[2] * kSmdUnitsPerUnit},
                        vertex.normal,
                        {vertex.uv[0], -vertex.uv[1]}};
    }
  }
  return smd;
}

void AddSmdFile(FileSet& files, const std::string& name, const GrannyModel& model) {
  std::string text = WriteSmd(AsSmd(model));
  files[std::string(DemoModels::kFolder) + name] = std::vector<uint8_t>(text.begin(), text.end());
}

void AddFile(FileSet& files, const std::string& name, const GrannyModel& model) {
  files[std::string(DemoModels::kFolder) + name] = WriteGrannyFile(GrannyModelSection(model));
}

bool AddTexture(FileSet& files, const std::string& name, uint32_t rgba, std::string& error) {
  return PngBytes(ImageRGBA(8, 8, rgba), true, files[std::string(DemoModels::kTextureFolder) + name], error);
}

}  // namespace

// The models are put into the set before the textures are encoded, so after a false result the set
// is already partly filled.
bool DemoModels::Add(FileSet& files, std::string& error) {
  // The textures are stored under plain lower-case names, so a reader finds skin.png from this
  // path only after dropping the folders and ignoring case.
  const std::string skin = "C:\\art\\Skin.PNG";
  std::vector<Box> body;
  for (const Part& part : HumanParts()) {
    AddFile(files, std::string("human_") + part.name + ".grn", Model(kHumanSkeleton, part.boxes, skin));
    // Collects the boxes of the parts, so that the whole body and its pieces cannot drift apart.
    body.insert(body.end(), part.boxes.begin(), part.boxes.end());
  }
  AddFile(files, "human.grn", Model(kHumanSkeleton, body, skin));
  AddFile(files, "human_stand.grn", Animation(kHumanSkeleton, HumanStand()));
  // The run is the same gait as the walk with a shorter cycle, a wider swing and the elbows bent
  // by a full radian.
  AddFile(files, "human_walk.grn", Animation(kHumanSkeleton, HumanGait(1.0f, 0.5f, 0.15f)));
  AddFile(files, "human_run.grn", Animation(kHumanSkeleton, HumanGait(0.6f, 0.9f, 1.0f)));
  GrannyModel beast = Model(kBeastSkeleton, BeastBoxes(), "C:\\Art\\Creatures\\Hide.PNG");
  // Has to be set before AddFile, which encodes the model at once.
  beast.sevenWordTexturePolygons = true;
  AddFile(files, "beast.grn", beast);
  AddFile(files, "beast_walk.grn", Animation(kBeastSkeleton, BeastWalk()));
  AddFile(files, "shirt.grn", Model(kHumanSkeleton, ShirtBoxes(), "D:\\Art\\Items\\Shirt.Png"));
  AddFile(files, "sword.grn", Model(kSwordSkeleton, SwordBoxes(), "c:\\ART\\Weapons\\SWORD.png"));
  AddSmdFile(files, "serpent.smd", Model(kSerpentSkeleton, SerpentBoxes(), "Scales.png"));
  AddSmdFile(files, "serpent_slither.smd", Animation(kSerpentSkeleton, SerpentSlither()));
  // Encoding stops at the first texture that fails, and its reason is left in error.
  return AddTexture(files, "skin.png", kSkin, error) && AddTexture(files, "hide.png", kHide, error) &&
         AddTexture(files, "shirt.png", kShirt, error) && AddTexture(files, "sword.png", kSword, error) &&
         AddTexture(files, "scales.png", kScales, error);
}

}  // namespace datawriter
