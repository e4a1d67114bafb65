// The character natives: status values, skills, the highlight hue and overhead texts.

#include <iterator>

#include "csl/host/GameNatives.h"
#include "csl/host/NativeArgs.h"
#include "loaders/SkillLoader.h"
#include "renderer/CharacterList.h"

namespace {

// Used when the script passes no timeout of its own.
constexpr uint32_t kDefaultTextTimeout = 5000;

// The id goes to the list as unsigned. Callers must test the result for null before using it.
const cCharacter* Character(ZCsl* csl) { return pCharacterList.Get(uint32_t(native::Int(csl, "id"))); }

// A status value by its property number; false for a number that names none.
bool StatusValue(const cCharacterStatus& status, int32_t property, uint32_t& value) {
  // The index is the property number, so the order is what scripts rely on. Entry 0 only fills the
  // place of the name, which char_getstatus answers itself. The last number is 25, tithingPoints;
  // 26 is refused. Note that maxDamage (23) comes before minDamage (24).
  const uint32_t values[] = {
      0, status.hits, status.maxHits, status.renameAllowed, status.sex, status.strength, status.dexterity,
      status.intelligence, status.stamina, status.maxStamina, status.mana, status.maxMana, status.gold,
      status.armour, status.weight, status.statCap, status.followers, status.maxFollowers, status.fireResistance,
      status.coldResistance, status.poisonResistance, status.energyResistance, status.luck, status.maxDamage,
      status.minDamage, status.tithingPoints,
  };
  if (property < 1 || size_t(property) >= std::size(values)) return false;
  value = values[property];
  return true;
}

}  // namespace

ZString char_gethighlighthue(ZCsl* csl) {
  const cCharacter* character = Character(csl);
  return character ? native::Unsigned(character->nameHue) : native::Failed();
}

ZString char_getstatus(ZCsl* csl) {
  const cCharacter* character = Character(csl);
  // An absent character and an unknown property both answer None, so a script cannot tell them
  // apart.
  if (!character) return native::None();
  const int32_t property = native::Int(csl, "property");
  if (property == 0) return native::String(character->GetName());
  uint32_t value = 0;
  return StatusValue(character->status, property, value) ? native::Unsigned(value) : native::None();
}

// The reference parameters are written as far as the script passed them.
ZString char_getskill(ZCsl* csl) {
  cCharacter* character = pCharacterList.Get(uint32_t(native::Int(csl, "id")));
  if (!character) return native::None();
  // The count includes id and skillid, so the first reference parameter is the third argument. A
  // script passing four gets name and unmodified set, and skillcap, skilllock and skill_button are
  // left alone. The name and the button come from the skill loader and are skipped when it does
  // not know the skill; the function's result is the skill's current value in either case.
  const int32_t count = native::Count(csl);
  const int32_t id = native::Int(csl, "skillid");
  const cSkillEntry& skill = *character->GetSkill(uint16_t(id));
  const SkillEntry* known = pSkillLoader.GetSkill(id);
  if (count >= 3 && known) csl->set("name", native::String(known->name));
  if (count >= 4) csl->set("unmodified", native::Unsigned(skill.baseValue));
  if (count >= 5) csl->set("skillcap", native::Unsigned(skill.cap));
  if (count >= 6) csl->set("skilllock", native::Signed(skill.lock));
  if (count >= 7 && known) csl->set("skill_button", native::Signed(known->button));
  return native::Unsigned(skill.value);
}

ZString char_addtext(ZCsl* csl) {
  cCharacter* character = pCharacterList.Get(uint32_t(native::Int(csl, "id")));
  if (!character) return native::Flag(false);
  // Optional parameters are read only when passed. With two arguments the timeout is 5000 and the
  // hue 0; a hue needs four, so a script that sets it must give a timeout as well.
  const int32_t count = native::Count(csl);
  const uint32_t timeout = count > 2 ? uint32_t(native::Int(csl, "timeout")) : kDefaultTextTimeout;
  const int hue = count > 3 ? native::Int(csl, "hue") : 0;
  character->AddText(native::Text(csl, "text"), timeout, hue);
  return native::Flag(true);
}
