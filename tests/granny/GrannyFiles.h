#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datawriter/GrannyModel.h"
#include "datawriter/GrannySection.h"
#include "granny/GrannyAnimation.h"
#include "granny/GrannyFile.h"
#include "granny/GrannyItemList.h"
#include "granny/GrannyMainChunk.h"
#include "granny/GrannyStream.h"

namespace grannytest {

// What reading a file did: whether it may be used, and what it wrote to standard error (the
// log and the readers' messages both go there).
struct ReadResult {
  bool read = false;
  std::string output;
};

// The bytes through what loading a model file runs: the magic, then the main chunk list.
inline ReadResult Read(const std::vector<uint8_t>& bytes, cGrannyItemList& items, const std::string& name = "test.grn") {
  GrannyStream stream(bytes, name);
  testing::internal::CaptureStderr();
  ReadResult result;
  result.read = ReadGrannyMagic(stream) && ReadGrannyMainChunkList(stream, items);
  result.output = testing::internal::GetCapturedStderr();
  return result;
}

inline void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes.at(offset + i) = uint8_t(value >> (8 * i));
}

inline uint32_t GetWord(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value |= uint32_t(bytes.at(offset + i)) << (8 * i);
  return value;
}

// Two bones (a root and its child), a triangle weighted to both, a texture and one track.
inline datawriter::GrannyModel SmallModel() {
  datawriter::GrannyModel model;
  model.bones = {{"master_h_male", -1, {0, 0, 0}, {0, 0, 0, 1}}, {"Bip01 Head", 0, {0, 0, 1.5f}, {0, 0, 0.6f, 0.8f}}};
  model.vertices = {{{0, 0, 0}, {0, 0, 1}, {0, 0}, {{0, 1.0f}}},
                    {{1, 0, 0}, {0, 1, 0}, {1, 0}, {{0, 0.5f}, {1, 0.5f}}},
                    {{0, 1, 2}, {1, 0, 0}, {0, 1}, {{1, 1.0f}}}};
  model.triangles = {{0, 1, 2}};
  model.texture = "C:\\art\\Skin.PNG";
  model.tracks = {{"Bip01 Head", {0, 0.5f}, {{0, 0, 1.5f}, {0, 0, 1.6f}}, {0.25f}, {{0, 0, 0, 1}}}};
  return model;
}

inline std::vector<uint8_t> Bytes(const datawriter::GrannyModel& model) {
  return datawriter::WriteGrannyFile(datawriter::GrannyModelSection(model));
}

// Loads the bytes into the file as loading a file of that name does; returns what it wrote to
// standard error.
inline std::string LoadBytes(cGrannyFile& file, const std::vector<uint8_t>& bytes, const std::string& name = "test.grn") {
  GrannyStream stream(bytes, name);
  testing::internal::CaptureStderr();
  file.LoadGranny(stream);
  return testing::internal::GetCapturedStderr();
}

template <class File = cGrannyFile>
std::unique_ptr<File> Loaded(const datawriter::GrannyModel& model) {
  auto file = std::make_unique<File>();
  LoadBytes(*file, Bytes(model));
  return file;
}

// An animation loaded and bound to the model.
inline std::unique_ptr<cGrannyAnimation> Bound(cGrannyFile& model, const datawriter::GrannyModel& animation) {
  auto loaded = Loaded<cGrannyAnimation>(animation);
  cGrannyAnimation::BindToModel(&model, loaded.get());
  return loaded;
}

// A bone of the file, to pose it directly.
inline cGrannyBone& BoneOf(const cGrannyFile& file, size_t index) { return *file.GetItems().bones.at(index); }

}  // namespace grannytest
