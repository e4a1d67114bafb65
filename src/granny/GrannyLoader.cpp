/*
 * Builds every character model from an XML definition when constructed, keeps the models by key
 * and draws them on request. Animation sets are read first, because each character names its set
 * by id and takes its default animation and action files from it. A key holds the character's id
 * in the low bits and the body it is assigned to from bit 16 up. Each draw call raises a shared
 * counter and passes it to the model with the action and time.
 */
#include "granny/GrannyLoader.h"

#include "Config.h"
#include "Logger.h"
#include "granny/GrannyModelAOS.h"
#include "granny/GrannyModelTD.h"
#include "granny/GrannyNames.h"
#include "granny/GrannyTextures.h"
#include "granny/LowerCaseCopy.h"
#include "xml.h"

namespace {

// These are also the only keys RenderAOS draws, so such a body has 0 in the assign half of its
// key.
constexpr int kMaleBody = 400;
constexpr int kFemaleBody = 401;
// Female versions of items carry the male item's id + this.
constexpr int kFemaleItemOffset = 1000;

}  // namespace

// Without a GRANNY element the loader stays empty: no texture loader is made, the global one is
// left alone, and later draws find no model.
cGrannyLoader::cGrannyLoader(const std::string& definitionFile, const std::string& basePath) : basePath_(basePath) {
  XML::Parser parser;
  XML::Node* granny = parser.LoadElement(definitionFile, "GRANNY");
  if (!granny) {
    pLog.Write("Couldn't load Granny Definitions");
    return;
  }
  if (XML::Node* path = granny->FindNode("TEXTUREPATH")) texturePath_ = basePath_ + path->AsString();
  textures_ = std::make_unique<cGrannyTextureLoader>(texturePath_);
  // cGrannyFile::SetTexture goes through this global, so a file loaded before it is set would get
  // no texture.
  pGrannyTextureLoader = textures_.get();
  AnimationSets sets;
  for (int i = 0; XML::Node* element = granny->FindNode("ANIMSET", i); ++i) {
    AnimationSet set = ReadAnimationSet(*element);
    sets.emplace(set.id, std::move(set));  // the first set of an id stays
  }
  for (int i = 0; XML::Node* element = granny->FindNode("CHARACTER", i); ++i) ReadCharacter(*element, sets);
  // Read after the plain characters, so an assembled one with the same key replaces the plain one.
  for (int i = 0; XML::Node* element = granny->FindNode("CHARACTER_AOS", i); ++i)
    ReadAssembledCharacter(*element, sets);
}

// The models give their textures back to the loader, so they go first.
cGrannyLoader::~cGrannyLoader() {
  models_.clear();
  // Cleared only after the models have gone, since files free their textures through this pointer,
  // and only if it still points to this loader's own textures.
  if (pGrannyTextureLoader == textures_.get()) pGrannyTextureLoader = nullptr;
}

// Only the part from the definition is lower-cased; the base path keeps its case. A missing node
// gives an empty path, not the bare base path.
std::string cGrannyLoader::FilePath(const XML::Node* file) const {
  return file ? basePath_ + LowerCaseCopy(file->AsString()) : std::string();
}

cGrannyLoader::AnimationSet cGrannyLoader::ReadAnimationSet(XML::Node& element) const {
  AnimationSet set;
  set.id = element.FindInteger("ID");
  set.defaultAnimation = FilePath(element.FindNode("DEFAULTANIM"));
  for (int i = 0; XML::Node* animation = element.FindNode("ANIMATION", i); ++i) {
    const int action = GrannyAnimationId(animation->FindString("TYPE"));
    // A type that GrannyAnimationId answers with a negative number is skipped.
    if (action >= 0) set.files.emplace(action, FilePath(animation->FindNode("FILE")));  // the first file stays
  }
  return set;
}

void cGrannyLoader::ReadCharacter(XML::Node& element, const AnimationSets& sets) {
  int id = element.FindInteger("ID");
  const int assign = element.FindInteger("ASSIGN") & 0xFFFF;
  const int left = element.FindInteger("LEFT_HAND_BONE", -1);
  const int right = element.FindInteger("RIGHT_HAND_BONE", -1);
  // Naming either hand bone makes the model report its hands, but a HAND of "left" or "right", in
  // exactly that case, overrides this.
  int mode = element.FindNode("LEFT_HAND_BONE") || element.FindNode("RIGHT_HAND_BONE") ? cGrannyModel::kReportsHands
                                                                                       : cGrannyModel::kPlain;
  const std::string hand = element.FindString("HAND");
  if (hand == "left") mode = cGrannyModel::kAtLeftHand;
  if (hand == "right") mode = cGrannyModel::kAtRightHand;
  // ID 1500 assigned to 401 is stored under id 500, so the male item's id finds it with the female
  // body in the upper half. Models with a hand mode keep the id they were given.
  if (assign == kFemaleBody && mode == cGrannyModel::kPlain) id -= kFemaleItemOffset;
  const ModelKey key = uint32_t(id) | uint32_t(assign) << 16;
  auto set = sets.find(element.FindInteger("ANIMSET", -1));
  // Key 0 means both id and assign are 0. A missing ANIMSET is looked up as -1. Either way only
  // this definition is dropped, and reading goes on.
  if (key == 0 || set == sets.end()) {
    pLog.Write("Warning: Invalid Granny Definition");
    return;
  }
  auto model =
      std::make_unique<cGrannyModelTD>(FilePath(element.FindNode("FILE")), texturePath_, set->second.defaultAnimation,
                                       LowerCaseCopy(element.FindString("PREFIX")), animations_);
  model->SetHandBones(left, right);
  model->SetHandMode(mode);
  model->SetAnimset(set->second.id);
  for (const auto& [action, file] : set->second.files) model->AddAnimation(action, file);
  StoreModel(key, std::move(model));
}

void cGrannyLoader::ReadAssembledCharacter(XML::Node& element, const AnimationSets& sets) {
  const int id = element.FindInteger("ID");
  const int assign = element.FindInteger("ASSIGN") & 0xFFFF;
  const ModelKey key = uint32_t(id) | uint32_t(assign) << 16;
  auto set = sets.find(element.FindInteger("ANIMSET", -1));
  if (key == 0 || set == sets.end()) {
    pLog.Write("Warning: Invalid Granny AOS Definition");
    return;
  }
  auto body = std::make_unique<cGrannyModelAOS>(texturePath_, set->second.defaultAnimation, animations_);
  body->SetHandBones(element.FindInteger("LEFT_HAND_BONE", -1), element.FindInteger("RIGHT_HAND_BONE", -1));
  body->SetHandMode(cGrannyModel::kReportsHands);
  body->SetAnimset(set->second.id);
  // The table ends at an entry with an empty name. Its ids are one above the part numbers AddPart
  // takes, so id 1 becomes part 0.
  for (const GrannyNameEntry* part = GrannyBodyParts; part->name[0] != '\0'; ++part) {
    if (XML::Node* file = element.FindNode(part->name)) body->AddPart(part->id - 1, FilePath(file));
  }
  for (const auto& [action, file] : set->second.files) body->AddAnimation(action, file);
  StoreModel(key, std::move(body));
}

cGrannyModel* cGrannyLoader::GetModel(ModelKey key) const {
  auto found = models_.find(key);
  return found == models_.end() ? nullptr : found->second.get();
}

// A later definition replaces and destroys the earlier model of its key, unlike animation sets,
// where the first stays.
void cGrannyLoader::StoreModel(ModelKey key, std::unique_ptr<cGrannyModel> model) { models_[key] = std::move(model); }

void cGrannyLoader::Render(ModelKey key, int action, float& time, cCharacterLight* light, float red, float green,
                           float blue, float alpha, float* leftHand, float* rightHand, bool last) {
  // Raised even when the key has no model, so each call has its own number.
  ++drawCounter_;
  if (cGrannyModel* model = GetModel(key)) {
    model->Render(action, drawCounter_, time, leftHand, rightHand, light, red, green, blue, alpha, last);
  }
}

void cGrannyLoader::RenderAOS(ModelKey key, int action, float& time, cCharacterLight* light, float red, float green,
                              float blue, float alpha, const CoveredParts& covered, float* leftHand, float* rightHand,
                              bool last) {
  ++drawCounter_;
  cGrannyModel* model = GetModel(key);
  if (!model || !AOS || (key != kMaleBody && key != kFemaleBody)) return;
  // Set before the draw that follows. A body key may also hold a plain model, which is drawn
  // without regard to the covered parts.
  if (auto* body = dynamic_cast<cGrannyModelAOS*>(model)) body->SetCoveredParts(covered);
  model->Render(action, drawCounter_, time, leftHand, rightHand, light, red, green, blue, alpha, last);
}

// Keeps the low 16 bits, so the lookup is for a model assigned to no body. The answer is 0 without
// a loader or model, which a set with id 0 would give too.
int GrannyAnimationSetOf(int body) {
  cGrannyModel* model = pGrannyLoader ? pGrannyLoader->GetModel(ModelKey(body) & 0xFFFF) : nullptr;
  return model ? model->GetAnimset() : 0;
}
