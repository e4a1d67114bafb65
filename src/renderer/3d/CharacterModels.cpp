#include "renderer/3d/CharacterModels.h"

#include <GL/gl.h>

#include <algorithm>
#include <map>
#include <vector>

#include "Config.h"
#include "Game.h"
#include "granny/GrannyLoader.h"
#include "loaders/HueLoader.h"
#include "loaders/ModelInfoLoader.h"
#include "loaders/StitchinLoader.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "renderer/3d/Matrix.h"
#include "renderer/Character.h"
#include "renderer/MountTable.h"

namespace {

constexpr int kMaleBody = 400;
constexpr int kFemaleBody = 401;
// The ghosts of people are drawn see-through whatever the model information says.
constexpr int kMaleGhost = 402;
constexpr int kFemaleGhost = 403;
constexpr float kGhostAlpha = 0.4f;
constexpr int kLastWornLayer = 24;
// The mount's actions.
constexpr int kMountWalk = 0, kMountRun = 2, kMountStand = 4;

// What the equipment of an assembled body does to it: the parts it covers, the models it
// hides and the models it puts in place of others (the first replacement of a model counts).
struct Stitching {
  CoveredParts covered{};
  std::vector<int32_t> removed;
  std::map<int32_t, int32_t> replaced;

  int32_t ModelOf(int32_t model) const {
    auto found = replaced.find(model);
    return found == replaced.end() ? model : found->second;
  }
  bool Removes(int32_t model) const { return std::find(removed.begin(), removed.end(), model) != removed.end(); }
};

bool IsWorn(int layer) { return layer >= 0 && layer <= kLastWornLayer; }

Stitching StitchingOf(const cCharacter& character) {
  Stitching stitching;
  for (const auto& [layer, item] : character.equipment) {
    const StitchinEntry* entry = IsWorn(layer) ? pStitchinLoader.GetEntry(item.animationId) : nullptr;
    if (!entry) continue;
    for (size_t part = 0; part < stitching.covered.size(); ++part) stitching.covered[part] |= entry->covered[part];
    stitching.removed.insert(stitching.removed.end(), entry->remove.begin(), entry->remove.end());
    for (const auto& pair : entry->replace) stitching.replaced.insert(pair);
  }
  stitching.covered[cGrannyModelAOS::kHandsPart] = 0;
  return stitching;
}

// A hue's colour; white for no hue.
struct Colour {
  explicit Colour(int hue) { pHueLoader.GetRGBHue(hue, red, green, blue); }
  float red = 1, green = 1, blue = 1;
};

// The registry's draw of one model in the colour of a hue.
struct ModelDraw {
  int action;
  float& time;
  float alpha;
  float* leftHand;
  float* rightHand;
  bool last;

  void Render(ModelKey key, int hue) const {
    const Colour colour(hue);
    pGrannyLoader->Render(key, action, time, nullptr, colour.red, colour.green, colour.blue, alpha, leftHand, rightHand,
                          last);
  }
  void RenderAssembled(ModelKey key, int hue, const CoveredParts& covered) const {
    const Colour colour(hue);
    pGrannyLoader->RenderAOS(key, action, time, nullptr, colour.red, colour.green, colour.blue, alpha, covered,
                             leftHand, rightHand, last);
  }
};

// The character under the mouse and the attack target show their notoriety: the body, what it
// wears and its mount are drawn in the name hue.
bool ShowsNotoriety(const cCharacter& character) {
  return character.serial == pGame.GetHoveredObject() || (pClient && character.serial == pClient->GetAttackTarget());
}

int MountActionOf(const cCharacter& rider) {
  if (!rider.moving) return kMountStand;
  return (rider.direction & cCharacter::kRunning) ? kMountRun : kMountWalk;
}

void DrawMount(const cCharacter& rider, const ModelDraw& draw, bool notoriety) {
  auto mount = rider.equipment.find(cCharacter::kMountLayer);
  if (mount == rider.equipment.end()) return;
  const MountInfo info = GetMountInfo(mount->second.itemId);
  if (info.body == 0) return;
  const ModelDraw mountDraw{MountActionOf(rider), draw.time, draw.alpha, draw.leftHand, draw.rightHand, false};
  mountDraw.Render(MakeModelKey(info.body, 0), notoriety ? rider.nameHue : mount->second.hue);
}

}  // namespace

CharacterModelLook LookOfBody(int body) {
  CharacterModelLook look;
  const ModelInfoEntry* entry = pModelInfoLoader.GetModelInfo(body);
  if (!entry) {
    look.scaleX = look.scaleY = look.scaleZ = pModelInfoLoader.GetScaleFactor();
    return look;
  }
  look.scaleX = entry->scaleX;
  look.scaleY = entry->scaleY;
  look.scaleZ = entry->scaleZ;
  look.alpha = float(entry->alpha) / 255;
  look.defaultHue = entry->defaultHue;
  look.altBody = entry->altBody;
  return look;
}

void DrawCharacterModels(const cCharacter& character, const CharacterModelLook& look, int action, float& time) {
  if (!pGrannyLoader) return;
  int body = character.body;
  if (!pGrannyLoader->HasModel(MakeModelKey(body, 0)) && look.altBody != 0) body = look.altBody;
  const float alpha = body == kMaleGhost || body == kFemaleGhost ? kGhostAlpha : look.alpha;
  const bool notoriety = ShowsNotoriety(character);
  const int hue = look.defaultHue != 0 ? look.defaultHue : notoriety ? character.nameHue : character.hue;
  float leftHand[16], rightHand[16];
  MatrixIdentity(leftHand);
  MatrixIdentity(rightHand);
  const ModelDraw draw{action, time, alpha, leftHand, rightHand, character.corpse};
  const bool assembled = AOS && (body == kMaleBody || body == kFemaleBody);
  const Stitching stitching = assembled ? StitchingOf(character) : Stitching();
  if (assembled) {
    draw.RenderAssembled(MakeModelKey(body, 0), hue, stitching.covered);
  } else {
    draw.Render(MakeModelKey(body, 0), hue);
  }
  // The body reported its hands in its own space; the held items are drawn in the world's.
  float modelview[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  MatrixMultiply(modelview, leftHand);
  MatrixMultiply(modelview, rightHand);
  for (const auto& [layer, item] : character.equipment) {
    if (!IsWorn(layer)) continue;
    const int32_t model = stitching.ModelOf(item.animationId);
    if (!stitching.Removes(model))
      draw.Render(MakeModelKey(uint32_t(model), uint32_t(body)), notoriety ? character.nameHue : item.hue);
  }
  DrawMount(character, draw, notoriety);
}
