#pragma once

#include <cstdint>
#include <map>
#include <string>

// A skill's name and whether it has a use button.
struct SkillEntry {
  std::string name;
  uint8_t button = 0;
};

// The skills of skills.mul by skill id; the index entry i describes the skill i + 1.
class cSkillLoader {
 public:
  virtual ~cSkillLoader() { DeInit(); }

  // Empties the table and reads both files completely; nothing stays open. Throws cException
  // "Could not load skill file: " followed by the path that cannot be opened.
  void Init(const std::string& dataPath, const std::string& indexPath);
  void DeInit() { skills_.clear(); }

  // Null for an id without a skill.
  const SkillEntry* GetSkill(int id) const;

 private:
  std::map<int, SkillEntry> skills_;
};

extern cSkillLoader pSkillLoader;
