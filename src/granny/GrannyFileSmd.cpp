// Loading a character model or animation from SMD text.

#include <fstream>

#include "granny/GrannyFile.h"
#include "granny/SmdReader.h"

// Success alone does not make the file loaded: Load calls FinishSMD afterwards, which checks the
// indices and sets loaded_.
bool cGrannyFile::LoadSMD(const std::string& path) {
  std::ifstream file(path);
  if (!file.is_open()) return false;
  return ReadSMD(file, path);
}

void cGrannyFile::LoadSMDText(std::istream& text, const std::string& name) {
  if (ReadSMD(text, name)) FinishSMD(name);
}

bool cGrannyFile::ReadSMD(std::istream& text, const std::string& name) {
  SmdReader reader(text, name, items_);
  if (!reader.Read()) return false;
  // SMD weights name bones directly.
  tieToBone_.clear();
  for (const auto& bone : items_.bones) tieToBone_.push_back(bone->index);
  // Must come before the rest pose, which takes the special bones to fill hands_.
  FindSpecialBones();
  if (!items_.bones.empty()) BuildRestPose(*items_.bones.front(), specialBones_, hands_);
  if (reader.HasMaterial()) SetTexture(reader.Material());
  return true;
}

void cGrannyFile::FinishSMD(const std::string& name) {
  // Set before CheckIndices, which then also requires three corners for each polygon.
  // BuildRenderArrays in turn does nothing until loaded_ is set.
  perCorner_ = true;
  if (!CheckIndices(name)) return;
  loaded_ = true;
  BuildRenderArrays();
}
