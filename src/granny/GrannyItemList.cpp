/*
 * Reads sections into the lists and follows the references between them. A texture name, for
 * example, goes from texture info to object, from the object's value to a string, and so has to be
 * fetched before ReleaseLoadData empties those lists.
 */
#include "granny/GrannyItemList.h"

#include <algorithm>

#include "granny/GrannySectionReader.h"
#include "granny/GrannyStream.h"
#include "granny/LowerCaseCopy.h"

// The first matching key wins. The values run parallel to the keys, and 0 also stands for a
// missing key.
uint32_t cGrannyObject::GetValue(uint32_t key) const {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (keys[i] == key) return values[i];
  }
  return 0;
}

bool cGrannyItemList::ReadSection(GrannyStream& stream) {
  // The entry's type word, just read, names the section in messages.
  stream.seekg(stream.tellg() - 4);
  uint32_t type = stream.readDword();
  stream.readDword();
  uint32_t offset = stream.readDword();
  stream.readDword();
  stream.readDword();
  // The entry is five dwords, so this is 20 bytes past its start. Reading the section moves the
  // stream elsewhere, and the next entry is read from here.
  size_t entryEnd = stream.tellg();
  bool read = GrannySectionReader(stream, *this).Read(type, offset);
  if (entryEnd < stream.size()) stream.seekg(entryEnd);
  return read;
}

uint32_t cGrannyItemList::GetStringIndex(const std::string& text) const {
  std::string wanted = LowerCaseCopy(text);
  for (size_t i = 0; i < strings.size(); ++i) {
    // Comparing lengths first spares most strings the lower-cased copy.
    if (strings[i].size() == wanted.size() && LowerCaseCopy(strings[i]) == wanted) return uint32_t(i);
  }
  return 0;
}

std::string cGrannyItemList::GetString(uint32_t index) const {
  return index < strings.size() ? strings[index] : std::string();
}

std::string cGrannyItemList::GetTextureFileName() const {
  if (textureInfos.empty()) return std::string();
  uint32_t object = textureInfos.front().objectIndex;
  // Object numbers count from 1: number 1 is objects[0], and 0 means none.
  if (object == 0 || object > objects.size()) return std::string();
  uint32_t key = GetStringIndex("__FileName");
  std::string path = GetString(objects[object - 1].GetValue(key));
  // Without a backslash, npos + 1 is 0 and the name is used whole.
  return path.substr(path.rfind('\\') + 1);
}

float cGrannyItemList::GetMinTrackLength() const {
  if (tracks.empty()) return 0;
  float shortest = 1e8f;
  for (const cGrannyTrack& track : tracks) shortest = std::min(shortest, track.length);
  return shortest;
}

void cGrannyItemList::ReleaseLoadData() {
  stringCount = 0;
  strings = {};
  objects = {};
  boneTies = {};
}
