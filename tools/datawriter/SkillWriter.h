#pragma once

#include <cstdint>
#include <string>

#include "datawriter/IndexWriter.h"

namespace datawriter {

// skills.mul and Skills.idx: the index entry i describes the skill id i + 1; an entry is a
// button byte (1: the skill has a use button) and the name with a terminating NUL.
class SkillWriter {
 public:
  void Add(int skillId, const std::string& name, bool button);
  IndexWriter& Index() { return index_; }
  bool Write(const std::string& dataPath, const std::string& indexPath) const { return index_.Write(dataPath, indexPath); }

 private:
  IndexWriter index_;
};

}  // namespace datawriter
