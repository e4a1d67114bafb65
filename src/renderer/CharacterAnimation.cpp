// What a character plays: the animation it chooses itself each game step, and the actions the
// server starts, mapped onto the animations of the body's animation set.

#include <cstdio>

#include "renderer/Character.h"
#include "renderer/MountTable.h"

namespace {

// How long a standing character keeps drawing its previous animation after a change.
constexpr uint32_t kStandingBlend = 100;

// Actions 26 to 28 are attacks on horseback; without a mount they play as they stand.
int MountedAttack(int action, int mountType) {
  if (mountType == 0) return action;
  if (mountType == 1) return action + 1;
  return 7 * mountType + action - 3;
}

// Animation sets 0 and 1: people. Actions the table does not name play as they stand and are
// traced.
int PeopleAnimation(int action, int mountType) {
  switch (action) {
    case 0: case 1: return 0;
    case 2: case 3: return 2;
    case 4: case 5: return 4;
    case 6: return 11;
    case 7: case 8: case 9: return 9;
    case 10: return 12;
    case 11: return 13;
    case 12: return 14;
    case 13: return 15;
    case 14: return 16;
    case 16: return 18;
    case 17: return 19;
    case 18: return 20;
    case 19: return 21;
    case 20: return 10;
    case 21: return 22;
    case 22: return 23;
    case 26: case 27: case 28: return MountedAttack(action, mountType);
    case 32: return 31;
    case 33: return 32;
    case 34: return 33;
    case 35: return 76;
    default: break;
  }
  if (action >= 100) return action - 22;
  printf("Unknown Animation Type: %i\n", action);
  return action;
}

// Animation sets 2 to 4: the rows for the actions up to the last one the set renames; every
// later action plays as it stands.
constexpr int kCreatureRows[3][13] = {
    {0, 2, 4, 33, 12, 12, 12, 10, 22, 4, 4, 11, 22},  // set 2
    {0, 4, 22, 22, 12, 12, 12, 20, 21, 12, 10},       // set 3: up to action 10
    {0, 2, 4, 4, 11, 12, 12, 10, 22},                 // set 4: up to action 8
};
constexpr int kCreatureLastRow[3] = {12, 10, 8};

}  // namespace

void cCharacter::ChooseAnimation(uint32_t now) {
  const int mountType = MountType();
  int choice;
  if (moving) {
    choice = warMode ? 6 : (direction & kRunning) ? 3 : 1;
    // Mounted movement does not tell running from walking.
    if (mountType != 0) choice = mountType == 1 ? 25 : 7 * mountType + 21;
  } else {
    choice = warMode ? 5 : 4;
    if (mountType != 0) choice = mountType == 1 ? 24 : 7 * mountType + 20;
  }
  if (forcedAnimation >= 0) choice = forcedAnimation;
  if (choice == animation) return;
  previousAnimation = animation;
  animation = choice;
  blendUntil = moving ? now : now + kStandingBlend;
}

void cCharacter::SetAnimation(int action, int mode) {
  const int set = pAnimationSetOf ? pAnimationSetOf(body) : 0;
  animationTime = 0;
  if (set == 0 || set == 1) {
    forcedAnimation = PeopleAnimation(action, MountType());
  } else if (set >= 2 && set <= 4) {
    const int column = set - 2;
    const bool renamed = action >= 0 && action <= kCreatureLastRow[column];
    forcedAnimation = renamed ? kCreatureRows[column][action] : action;
  }
  repeatMode = mode;
}

void cCharacter::SetAnimationTime(float time) {
  if (time != 0) {
    animationTime = time;
    return;
  }
  // The model finished a cycle.
  if (repeatMode != 0 && repeatMode != 2) {
    repeatMode = 0;
    forcedAnimation = -1;
  }
  animationTime = 0;
  if (repeatMode == 2) repeatMode = 1;
}
