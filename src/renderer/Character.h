#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "renderer/OverheadText.h"

// One worn item.
struct cEquipEntry {
  uint16_t layer = 0;
  uint32_t serial = 0;
  uint16_t hue = 0;
  uint16_t animationId = 10;  // the item's model in the character-model registry
  uint16_t itemId = 0;        // the item's tile id
};

struct cSkillEntry {
  uint16_t value = 0;
  uint16_t baseValue = 0;
  uint16_t cap = 0;
  uint8_t lock = 0;
};

// The status values of the status packets; only the network client and the scripts read them.
struct cCharacterStatus {
  uint8_t renameAllowed = 0;
  uint8_t sex = 0;
  uint32_t gold = 0;
  uint16_t armour = 0, weight = 0;
  uint16_t strength = 0, dexterity = 0, intelligence = 0;
  uint16_t hits = 0, maxHits = 0, stamina = 0, maxStamina = 0, mana = 0, maxMana = 0;
  uint16_t statCap = 0;
  uint8_t followers = 0, maxFollowers = 0;
  uint16_t fireResistance = 0, coldResistance = 0, poisonResistance = 0, energyResistance = 0;
  uint16_t luck = 0, maxDamage = 0, minDamage = 0;
  uint32_t tithingPoints = 0;
};

// A mobile the server announced: the player, other players, monsters, animals, corpses. Each
// game step it turns toward its direction, walks toward its destination and chooses what to
// play; the network client sets everything else.
class cCharacter {
 public:
  // Bit 7 of the direction: running.
  static constexpr uint8_t kRunning = 0x80;
  static constexpr int kMountLayer = 25;
  // The animation a corpse is drawn with.
  static constexpr int kCorpseAnimation = 22;

  // The facing angle of a direction byte, the run bit left out.
  static float FacingOf(uint8_t direction) { return float(direction & 7) * 45; }

  explicit cCharacter(uint32_t serial) : serial(serial) {}
  virtual ~cCharacter() = default;
  cCharacter(const cCharacter&) = delete;
  cCharacter& operator=(const cCharacter&) = delete;

  virtual void SetBody(uint16_t newBody) { body = newBody; }
  virtual void SetHue(uint16_t newHue) { hue = newHue; }
  // One game step of dt seconds: the attached effect moved to the character, the animation,
  // the turn and the step.
  virtual void Handle(float dt);
  virtual void SetDirection(uint8_t newDirection) { direction = newDirection; }
  void SetName(const std::string& newName) { name = newName; }
  std::string GetName() const { return name; }
  // A copy of a tooltip line; an index outside the lines is a range error.
  std::string GetTooltipLine(size_t index) const { return tooltipLines.at(index); }
  // Attaches a running particle effect (0: none), which then follows the character; the one
  // attached before is stopped.
  void SetEffect(uint32_t id);

  // The entry of the layer, made when missing.
  cEquipEntry* AddEquip(int layer);
  void RemoveEquip(int layer) { equipment.erase(layer); }
  cEquipEntry* GetEquip(int layer);
  // The entry of the skill, made zeroed when missing.
  cSkillEntry* GetSkill(uint16_t skill) { return &skills[skill]; }

  // A text shown above the head for `timeout` ms; hue 100 is white.
  void AddText(const std::string& text, uint32_t timeout, int hue);
  // Draws the texts above the head, newest lowest, in the GUI's 2D pass; drops expired ones.
  void RenderText();

  // Plays the animation of a server action instead of the chosen one, until it ends as the
  // repeat mode says (see SetAnimationTime).
  void SetAnimation(int action, int repeatMode);
  // The time the model reached in its animation; 0 when it finished a cycle. Repeat mode 0
  // loops the action, 2 plays it twice, anything else once.
  void SetAnimationTime(float time);

  uint32_t serial;
  float x = 0, y = 0, z = 0;  // cells and game z units
  float destX = 0, destY = 0, destZ = 0;
  float facing = 0;  // degrees 0..360
  uint16_t body = 0;
  uint16_t hue = 0;
  uint8_t flags = 0;      // as the mobile packets give it
  uint8_t direction = 0;  // bits 0-2 the direction 0..7 (facing = direction x 45), bit 7 running
  float animationTime = 0;
  uint32_t animationTick = 0;
  bool moving = false;  // the network client set a destination; cleared on arrival
  uint16_t nameHue = 0;  // notoriety
  bool corpse = false;
  std::string name;
  cCharacterStatus status;
  uint32_t effectId = 0;  // the attached particle effect, 0: none
  int32_t animation = 0;
  bool warMode = false;
  int32_t forcedAnimation = -1;  // -1: none
  int32_t repeatMode = -1;
  std::map<int32_t, cEquipEntry> equipment;  // by layer
  std::map<uint16_t, cSkillEntry> skills;
  // After an animation changes, the previous one is drawn until the blend-until tick.
  int32_t previousAnimation = 0;
  uint32_t blendUntil = 0;
  std::list<cOverheadText> overheadTexts;  // oldest first
  uint32_t tooltipRevision = 0;
  std::vector<std::string> tooltipLines;

 private:
  // The mount type of the item in the mount layer; 0 when not riding a known mount.
  int MountType() const;
  void ChooseAnimation(uint32_t now);
  void Turn(float t);
  void Walk(float t);
};

// What the character model of a body animates with (1 to 4, as the registry's animation sets
// say); null or 0 while there is no registry.
using AnimationSetLookup = int (*)(int body);
extern AnimationSetLookup pAnimationSetOf;
