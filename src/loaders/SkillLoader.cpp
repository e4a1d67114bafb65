#include "loaders/SkillLoader.h"

#include <vector>

#include "BinaryFile.h"
#include "ByteReader.h"
#include "Exceptions.h"
#include "Logger.h"
#include "loaders/IndexFile.h"

void cSkillLoader::Init(const std::string& dataPath, const std::string& indexPath) {
  DeInit();
  BinaryFile data;
  cIndexFile index;
  if (!data.Open(dataPath)) THROWEXCEPTION("Could not load skill file: " + dataPath);
  if (!index.Open(indexPath)) THROWEXCEPTION("Could not load skill file: " + indexPath);
  for (int32_t i = 0; i < index.Count(); ++i) {
    IndexEntry entry;
    if (!index.Read(i, entry) || entry.IsAbsent() || entry.length == -1) continue;
    std::vector<uint8_t> bytes;
    // A skill needs its button byte; a length of 0 or one past the file is damage.
    if (entry.offset < 0 || entry.length < 1 || !data.ReadAt(uint64_t(entry.offset), uint64_t(entry.length), bytes)) {
      pLog.Write("Skill %d (offset %d, length %d) lies outside %s", i + 1, entry.offset, entry.length,
                 dataPath.c_str());
      continue;
    }
    ByteReader reader(bytes);
    SkillEntry skill;
    skill.button = reader.U8();
    skill.name = reader.FixedString(bytes.size() - 1);
    skills_[i + 1] = skill;
  }
}

const SkillEntry* cSkillLoader::GetSkill(int id) const {
  auto found = skills_.find(id);
  return found == skills_.end() ? nullptr : &found->second;
}
