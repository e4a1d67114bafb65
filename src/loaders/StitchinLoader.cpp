#include "loaders/StitchinLoader.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "BinaryFile.h"
#include "Exceptions.h"
#include "SplitString.h"

namespace {

// A body-part word of a "covers" line: the part indices it covers, unless the definition is of
// one of the models that leave the part alone.
struct CoveredWord {
  const char* word;
  std::vector<int> parts;
  std::vector<int32_t> notFor;
};

const CoveredWord kCoveredWords[] = {
    {"EARS", {0}, {}},
    {"FACE", {1}, {}},
    {"FEET", {2}, {}},
    {"HANDS", {3}, {}},
    {"HEAD", {4}, {}},
    {"LOWER_LEGS_TOP", {5}, {430, 461, 477}},
    {"LOWER_LEGS_BOTTOM", {5}, {430, 461, 477}},
    {"NECK", {6}, {}},
    {"TORSO", {7, 8}, {}},
    {"UPPER_ARMS_TOP", {9}, {447, 687}},
    {"UPPER_ARMS_BOTTOM", {9}, {447, 687}},
    {"UPPER_LEGS_TOP", {10}, {}},
    {"UPPER_LEGS_BOTTOM", {10}, {}},
    {"LOWER_ARMS_TOP", {11}, {}},
    {"LOWER_ARMS_BOTTOM", {11}, {}},
    {"PELVIS", {12}, {449, 971}},
};

// As atoi reads a number, without its undefined overflow: leading blanks, a sign, digits; no
// digits give 0, and a number beyond 32 bits is held to the nearest end.
int32_t ReadInteger(const std::string& token) {
  const long long value = std::strtoll(token.c_str(), nullptr, 10);
  return int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

void Cover(const std::vector<std::string>& tokens, StitchinEntry& entry) {
  entry.covered.fill(0);
  for (size_t t = 1; t < tokens.size(); ++t) {
    for (const CoveredWord& word : kCoveredWords) {
      if (tokens[t] != word.word) continue;
      if (std::find(word.notFor.begin(), word.notFor.end(), entry.modelId) != word.notFor.end()) continue;
      for (int part : word.parts) entry.covered[size_t(part)] = 1;
    }
  }
}

}  // namespace

void cStitchinLoader::Init(const std::string& path) {
  DeInit();
  std::vector<uint8_t> bytes;
  if (!BinaryFile::ReadAll(path, bytes)) THROWEXCEPTION("Could not load stitchin.def: " + path);
  std::istringstream text(std::string(bytes.begin(), bytes.end()));
  Read(text);
}

// The definition being read gathers every line until its "# enddef"; lines before its "#"
// line count too, and so does a definition without one, under the id 0.
void cStitchinLoader::Read(std::istream& text) {
  StitchinEntry current;
  std::string line;
  std::vector<std::string> tokens;
  while (std::getline(text, line)) {
    line.erase(std::min(line.find_first_of("\r\n"), line.size()));
    SplitString(line, " ", tokens);
    const std::string& first = tokens.front();
    if (first.empty()) continue;
    if (first == "#" && tokens.size() >= 2 && tokens[1] == "enddef") {
      entries_[current.modelId] = std::make_unique<StitchinEntry>(std::move(current));
      current = StitchinEntry();
    } else if (first == "#" && tokens.size() >= 2) {
      current.modelId = ReadInteger(tokens[1]);
    } else if (first == "covers") {
      Cover(tokens, current);
    } else if (first == "remove") {
      for (size_t t = 1; t < tokens.size(); ++t) current.remove.push_back(ReadInteger(tokens[t]));
    } else if (first == "replace" && tokens.size() >= 4) {
      current.replace.emplace(ReadInteger(tokens[1]), ReadInteger(tokens[3]));  // the first of a model stays
    }
  }
}

const StitchinEntry* cStitchinLoader::GetEntry(int32_t modelId) const {
  auto found = entries_.find(modelId);
  return found == entries_.end() ? nullptr : found->second.get();
}
