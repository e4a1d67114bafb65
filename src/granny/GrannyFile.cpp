#include "granny/GrannyFile.h"

#include <map>

#include "Logger.h"
#include "granny/GrannyBoneRegistry.h"
#include "granny/GrannyMainChunk.h"
#include "granny/GrannyStream.h"
#include "granny/GrannyTextures.h"
#include "granny/LowerCaseCopy.h"
#include "granny/SmdLine.h"

cGrannyFile::~cGrannyFile() { ReleaseTexture(); }

float cGrannyFile::GetDuration() { return 0; }

float cGrannyFile::GetMinTrackLength() { return items_.GetMinTrackLength(); }

void cGrannyFile::Animate(cGrannyBone*, float&) {}

cDeformedArray* cGrannyFile::GetCachedFrame(int32_t) { return nullptr; }

void cGrannyFile::SetCachedFrame(std::unique_ptr<cDeformedArray>, int32_t) {}

void cGrannyFile::Load(const std::string& path) {
  if (LowerCaseCopy(RightString(path, 4)) == ".smd") {
    if (LoadSMD(path)) FinishSMD(path);
    return;
  }
  std::unique_ptr<GrannyStream> stream = GrannyStream::FromFile(path);
  if (!stream) {
    pLog.Write("Error: File not found: %s", path.c_str());
    return;
  }
  LoadGranny(*stream);
}

void cGrannyFile::LoadGranny(GrannyStream& stream) {
  if (!ReadGrannyMagic(stream) || !ReadGrannyMainChunkList(stream, items_)) return;
  // The bones are named before the rest pose, so that it finds the hands.
  NameBones();
  if (!CheckIndices(stream.name())) return;
  SetTexture(items_.GetTextureFileName());
  if (!items_.bones.empty()) BuildRestPose(*items_.bones.front(), specialBones_, hands_);
  loaded_ = true;
  BuildRenderArrays();
  items_.ReleaseLoadData();
}

bool cGrannyFile::SetTexture(const std::string& name) {
  ReleaseTexture();
  textureName_ = name;
  if (pGrannyTextureLoader && !name.empty()) texture_ = pGrannyTextureLoader->LoadTexture(name);
  return bool(texture_);
}

// Only a texture the file took is given back: a name whose image failed to load may have been
// loaded by another file since, and its count is that file's.
void cGrannyFile::ReleaseTexture() {
  if (texture_ && pGrannyTextureLoader) pGrannyTextureLoader->FreeTexture(textureName_);
  texture_ = TextureRef();
}

int32_t cGrannyFile::GetBoneIndex(const std::string& name) const {
  if (!loaded_) return -1;
  uint32_t id = GrannyBoneRegistry.GetId(name);
  for (const auto& bone : items_.bones) {
    if (bone->nameId == id) return int32_t(bone->index);
  }
  return -1;
}

// A bone's name is the "__ObjectName" of the object its bone number leads to; a number or an
// object beyond the lists gives string 0, as an object without the key does. Tracks name
// their bone by number and are turned to bone indices.
void cGrannyFile::NameBones() {
  const cGrannyBoneTies& ties = items_.boneTies;
  tieToBone_.clear();
  for (const auto& record : ties.tieRecords) tieToBone_.push_back(record[0]);
  uint32_t key = items_.GetStringIndex("__ObjectName");
  std::map<uint32_t, uint32_t> boneOfNumber;
  for (const auto& bone : items_.bones) {
    uint32_t name = 0;
    if (bone->index < ties.boneNumbers.size()) {
      uint32_t number = ties.boneNumbers[bone->index];
      boneOfNumber[number] = bone->index;
      uint32_t object = number >= 1 && number <= ties.objectIndices.size() ? ties.objectIndices[number - 1] : 0;
      if (object >= 1 && object <= items_.objects.size()) name = items_.objects[object - 1].GetValue(key);
    }
    bone->nameId = GrannyBoneRegistry.GetId(items_.GetString(name));
  }
  FindSpecialBones();
  for (cGrannyTrack& track : items_.tracks) {
    auto found = boneOfNumber.find(track.bone);
    track.bone = found == boneOfNumber.end() ? cGrannyTrack::kNoBone : found->second;
  }
}

// The first master bone stays; of the hands and grasp points a later bone replaces an earlier.
void cGrannyFile::FindSpecialBones() {
  specialBones_ = cGrannySpecialBones();
  for (const auto& bone : items_.bones) {
    int32_t index = int32_t(bone->index);
    uint32_t id = bone->nameId;
    if (specialBones_.master < 0 && IsMasterBoneName(GrannyBoneRegistry.GetName(id))) {
      specialBones_.master = index;
    } else if (id == cGrannyBoneRegistry::kLeftHand) {
      specialBones_.leftHand = index;
    } else if (id == cGrannyBoneRegistry::kRightHand) {
      specialBones_.rightHand = index;
    } else if (id == cGrannyBoneRegistry::kLeftGrasp) {
      specialBones_.leftGrasp = index;
    } else if (id == cGrannyBoneRegistry::kRightGrasp) {
      specialBones_.rightGrasp = index;
    }
  }
}

// Every index that deforming and drawing the first mesh follows.
bool cGrannyFile::CheckIndices(const std::string& name) const {
  for (size_t tie = 0; tie < tieToBone_.size(); ++tie) {
    if (tieToBone_[tie] >= items_.bones.size()) {
      pLog.Write("Damaged model file %s: bone tie %zu names bone %u of %zu", name.c_str(), tie, tieToBone_[tie],
                 items_.bones.size());
      return false;
    }
  }
  if (items_.meshes.empty()) return true;
  const cGrannyMesh& mesh = items_.meshes.front();
  if (mesh.weights.size() > mesh.vertices.size()) {
    pLog.Write("Damaged model file %s: %zu weight records for %zu vertices", name.c_str(), mesh.weights.size(),
               mesh.vertices.size());
    return false;
  }
  for (size_t v = 0; v < mesh.weights.size(); ++v) {
    const cGrannyWeight& weight = mesh.weights[v];
    for (uint32_t i = 0; i < weight.count; ++i) {
      if (weight.boneTies[i] >= tieToBone_.size()) {
        pLog.Write("Damaged model file %s: vertex %zu is weighted to bone tie %u of %zu", name.c_str(), v,
                   weight.boneTies[i], tieToBone_.size());
        return false;
      }
    }
  }
  // Corners index the weight records when there are any, else the vertices.
  size_t corners = mesh.weights.empty() ? mesh.vertices.size() : mesh.weights.size();
  if (perCorner_ && mesh.polygons.size() * 3 > corners) {
    pLog.Write("Damaged model file %s: %zu triangles for %zu corners", name.c_str(), mesh.polygons.size(), corners);
    return false;
  }
  for (size_t l = 0; l < mesh.polygons.size(); ++l) {
    for (int c = 0; c < 3; ++c) {
      if (mesh.polygons[l][c] >= corners) {
        pLog.Write("Damaged model file %s: polygon %zu names vertex %u of %zu", name.c_str(), l, mesh.polygons[l][c],
                   corners);
        return false;
      }
    }
  }
  return true;
}

// Only the first mesh is drawn. A normal or texture coordinate that is absent, or whose index
// lies beyond its list, is drawn as (1, 1, 1) or (0, 0).
void cGrannyFile::BuildRenderArrays() {
  if (!loaded_ || items_.meshes.empty()) return;
  const cGrannyMesh& mesh = items_.meshes.front();
  size_t corners = mesh.polygons.size() * 3;
  cGrannyRenderArrays& arrays = renderArrays_;
  arrays.indices.resize(corners);
  arrays.normals.assign(corners * 3, 0.0f);
  arrays.textureCoordinates.assign(corners * 2, 0.0f);
  arrays.colours.assign(corners * 4, 1.0f);
  for (size_t corner = 0; corner < corners; ++corner) {
    size_t l = corner / 3, c = corner % 3;
    arrays.indices[corner] = uint32_t(corner);
    uint32_t normal = mesh.polygons[l][c];
    for (int i = 0; i < 3; ++i) arrays.normals[corner * 3 + i] = normal < mesh.normals.size() ? mesh.normals[normal][i] : 1.0f;
    if (l >= items_.texturePolygons.size()) continue;
    uint32_t coordinate = items_.texturePolygons[l].words[c + 1];
    if (coordinate >= mesh.textureCoordinates.size()) continue;
    arrays.textureCoordinates[corner * 2] = mesh.textureCoordinates[coordinate][0];
    arrays.textureCoordinates[corner * 2 + 1] = mesh.textureCoordinates[coordinate][1];
  }
}
