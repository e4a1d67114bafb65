/*
 * Reads all skills into a table by id through a local file pair, which closes when loading ends or
 * throws. Damaged entries are logged and left out, so the ids may have gaps.
 */
#include "loaders/SkillLoader.h"

#include <vector>

#include "ByteReader.h"
#include "Logger.h"
#include "loaders/IndexedFile.h"

void cSkillLoader::Init(const std::string& dataPath, const std::string& indexPath) {
  DeInit();
  cIndexedFile files(cIndexedFile::kNotPatched);
  files.Open(dataPath, indexPath, "Could not load skill file: ");
  for (int32_t i = 0; i < files.Count(); ++i) {
    EntryLocation where;
    // A length of -1 marks an unused entry and is passed over without a log line, unlike other bad
    // lengths.
    if (!files.Find(i, where) || where.entry.length == -1) continue;
    const IndexEntry& entry = where.entry;
    std::vector<uint8_t> bytes;
    // A skill needs its button byte; a length of 0 or one past the file is damage.
    if (entry.length < 1 || !cIndexedFile::ReadEntry(where, bytes)) {
      pLog.Write("Skill %d (offset %d, length %d) lies outside %s", i + 1, entry.offset, entry.length,
                 dataPath.c_str());
      continue;
    }
    ByteReader reader(bytes);
    SkillEntry skill;
    skill.button = reader.U8();
    // The button takes the first byte, so an entry of 9 bytes leaves 8 for the name. The length
    // check above keeps this subtraction from going below 0.
    skill.name = reader.FixedString(bytes.size() - 1);
    skills_[i + 1] = skill;
  }
}

const SkillEntry* cSkillLoader::GetSkill(int id) const {
  auto found = skills_.find(id);
  return found == skills_.end() ? nullptr : &found->second;
}
