// Arbitrary bytes as a whole Granny file through what loading a character model runs on it: the
// main chunk's magic, the main chunk list into the item lists, and the texture file name. An
// empty corpus is first seeded with the demo world's model and animation files, which hold
// texture polygons of both record sizes.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "datawriter/ByteWriter.h"
#include "datawriter/DemoModels.h"
#include "granny/GrannyItemList.h"
#include "granny/GrannyMainChunk.h"
#include "granny/GrannyStream.h"

namespace {

void WriteSeeds(const std::string& corpus) {
  datawriter::FileSet files;
  std::string error;
  if (!datawriter::DemoModels::Add(files, error)) return;
  for (const auto& [name, bytes] : files) {
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".grn") != 0) continue;
    datawriter::WriteFile(corpus + "/seed-" + std::filesystem::path(name).filename().string(), bytes);
  }
}

// What the model code relies on once a file counts as read.
void CheckItems(const cGrannyItemList& items) {
  for (size_t i = 0; i < items.bones.size(); ++i) {
    const cGrannyBone& bone = *items.bones[i];
    if (bone.index != i || bone.parent > bone.index) abort();
    for (const cGrannyBone* child : bone.children) {
      if (child->index <= i || child->index >= items.bones.size() || items.bones[child->index].get() != child) abort();
    }
  }
  for (const cGrannyMesh& mesh : items.meshes) {
    for (const cGrannyWeight& weight : mesh.weights) {
      if (weight.count > cGrannyWeight::kMaxWeights) abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    std::error_code failed;
    if ((*argv)[i][0] != '-' && std::filesystem::is_empty((*argv)[i], failed) && !failed) {
      WriteSeeds((*argv)[i]);
      break;
    }
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  GrannyStream stream(std::vector<uint8_t>(data, data + size), "fuzz.grn");
  cGrannyItemList items;
  if (!ReadGrannyMagic(stream) || !ReadGrannyMainChunkList(stream, items)) return 0;
  CheckItems(items);
  if (items.GetTextureFileName().find('\\') != std::string::npos) abort();
  items.GetMinTrackLength();
  items.ReleaseLoadData();
  return 0;
}
