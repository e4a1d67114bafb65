/*
 * Packs a skill into bytes and stores them as an entry of the index writer.
 */
#include "datawriter/SkillWriter.h"

#include "datawriter/ByteWriter.h"

namespace datawriter {

void SkillWriter::Add(int skillId, const std::string& name, bool button) {
  ByteWriter out;
  out.U8(button ? 1 : 0);
  // One byte beyond the name, for its NUL.
  out.FixedString(name, name.size() + 1);
  index_.Add(uint32_t(skillId - 1), out.Data());
}

}  // namespace datawriter
