/*
 * Turns a model described by bone names and indices into the numbered lists of a Granny section.
 * GrannyModelSection handles bones, mesh, texture and tracks in turn, with one string table behind
 * the names they store. The bones must come first: their objects have to take the numbers from 1
 * up, and the tracks look their bones up in the map that the bone loop fills.
 */
#include "datawriter/GrannyModel.h"

#include <map>

namespace datawriter {

namespace {

class StringTable {
 public:
  explicit StringTable(std::vector<std::string>& strings) : strings_(strings) { Index(""); }
  uint32_t Index(const std::string& text) {
    // The size is read before the push, so a new text gets the very index where push_back then
    // puts it. A known text leaves the map unchanged and yields its old index.
    auto [entry, added] = indices_.emplace(text, uint32_t(strings_.size()));
    if (added) strings_.push_back(text);
    return entry->second;
  }

 private:
  std::vector<std::string>& strings_;
  std::map<std::string, uint32_t> indices_;
};

GrannyMesh Mesh(const GrannyModel& model) {
  GrannyMesh mesh;
  for (const GrannyModelVertex& vertex : model.vertices) {
    mesh.vertices.push_back(vertex.position);
    mesh.normals.push_back(vertex.normal);
    mesh.textureCoordinates.push_back(vertex.uv);
    std::vector<GrannyWeight>& weights = mesh.weights.emplace_back();
    for (const auto& [bone, weight] : vertex.weights) weights.push_back({uint32_t(bone), weight});
  }
  for (const auto& triangle : model.triangles) mesh.polygons.push_back({triangle[0], triangle[1], triangle[2], 0, 0, 0});
  return mesh;
}

}  // namespace

GrannySection GrannyModelSection(const GrannyModel& model) {
  GrannySection section;
  StringTable strings(section.strings);
  uint32_t objectName = strings.Index("__ObjectName");
  std::map<std::string, uint32_t> boneNumbers;
  for (size_t i = 0; i < model.bones.size(); ++i) {
    const GrannyModelBone& bone = model.bones[i];
    uint32_t index = uint32_t(i);
    // A root names itself as its parent: bone 0 with parent -1 is stored with parent 0.
    section.bones.push_back({bone.parent < 0 ? index : uint32_t(bone.parent), bone.position, bone.rotation});
    section.objects.push_back({{{objectName, strings.Index(bone.name)}}});
    section.boneTies.boneNumbers.push_back(index + 1);
    section.boneTies.objectIndices.push_back(index + 1);
    section.boneTies.tieRecords.push_back({index, 0, 0, 0, 0, 0, 0, 0});
    // When two bones share a name, emplace keeps the first, so tracks of that name go to the
    // earlier bone.
    boneNumbers.emplace(bone.name, index + 1);
  }
  if (!model.vertices.empty()) {
    section.meshes.push_back(Mesh(model));
    GrannyTexturePolygons block{model.sevenWordTexturePolygons, {}};
    for (const auto& triangle : model.triangles) block.polygons.push_back({0, triangle[0], triangle[1], triangle[2]});
    section.texturePolygons.push_back(block);
  }
  if (!model.texture.empty()) {
    uint32_t fileName = strings.Index("__FileName");
    section.objects.push_back({{{fileName, strings.Index(model.texture)}}});
    // The size after the push is the 1-based index of the object just added: 4 in a model of three
    // bones.
    section.textureInfos.push_back({std::array<uint32_t, 3>{}, uint32_t(section.objects.size())});
  }
  for (const GrannyModelTrack& track : model.tracks) {
    auto number = boneNumbers.find(track.bone);
    // A track whose bone the model lacks gets number 0, which belongs to no bone.
    section.tracks.push_back({number == boneNumbers.end() ? 0 : number->second, track.positionTimes, track.positions,
                              track.rotationTimes, track.rotations, {}, {}});
  }
  return section;
}

}  // namespace datawriter
