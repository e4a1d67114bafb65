/*
 * Reads the effect definitions from an XML file into a map by name and answers lookups by name or
 * effect id. Load works down the tree: each effect reads its particle types and its particles, and
 * each particle its ranges, motions and emissions. Definitions are finished before they enter the
 * map and are shared as const from then on. The texture manager is made at the end of a load, so
 * it is there only after one that found its root element.
 */
#include "renderer/particles/ParticleLoader.h"

#include <algorithm>

#include "Exceptions.h"
#include "Logger.h"
#include "xml.h"

namespace {

// A missing node leaves average and variance at 0, so the range draws 0.
cRandomRange ReadRange(XML::Node& parent, const char* name) {
  cRandomRange range;
  if (XML::Node* node = parent.FindNode(name)) {
    range.average = node->FindFloat("average");
    range.variance = node->FindFloat("variance");
  }
  return range;
}

// A missing node leaves every angle at 0, which cParticleMotion::Draw turns into the vector (0, 0,
// 1), not into rest.
cParticleMotion ReadMotion(XML::Node& parent, const char* name) {
  cParticleMotion motion;
  if (XML::Node* node = parent.FindNode(name)) {
    motion.angle1 = node->FindFloat("angle1");
    motion.angle2 = node->FindFloat("angle2");
    motion.coneAngle = node->FindFloat("coneangle");
    motion.amount = ReadRange(*node, "amount");
  }
  return motion;
}

// Null for an unknown type; the caller then leaves that emission out and keeps the particle.
std::unique_ptr<Particle::cEmissionDefinition> ReadEmission(XML::Node& emission) {
  const std::string type = emission.FindString("type");
  if (type == "rotation") {
    return std::make_unique<Particle::cEmission_Rotation>(emission.FindFloat("angle1"), emission.FindFloat("angle2"));
  }
  if (type == "translation") {
    return std::make_unique<Particle::cEmission_Translation>(emission.FindFloat("average"),
                                                             emission.FindFloat("variance"));
  }
  if (type == "circle") return std::make_unique<Particle::cEmission_Circle>(emission.FindFloat("radius"));
  if (type == "sphere") return std::make_unique<Particle::cEmission_Sphere>(emission.FindFloat("radius"));
  pLog.Write("Warning: unknown emission type: %s", type.c_str());
  return nullptr;
}

std::unique_ptr<cParticleDefinition> ReadParticle(XML::Node& node, const std::string& effectName) {
  auto particle = std::make_unique<cParticleDefinition>();
  particle->speed = ReadMotion(node, "speed");
  particle->acceleration = ReadMotion(node, "acceleration");
  particle->lifetime = ReadRange(node, "lifetime");
  particle->appearTime = ReadRange(node, "appeartime");
  particle->size = ReadRange(node, "size");
  particle->particleType = node.FindInteger("particletype");
  // Brings the count into 0..kMostParticlesPerBurst: -5 becomes 0 silently, 1500 becomes 1000 with
  // a warning.
  particle->amount = std::max(node.FindInteger("amount"), 0);
  if (particle->amount > cParticleLoader::kMostParticlesPerBurst) {
    pLog.Write("Warning: effect %s asks for %d particles per burst, held to %d", effectName.c_str(),
               particle->amount, cParticleLoader::kMostParticlesPerBurst);
    particle->amount = cParticleLoader::kMostParticlesPerBurst;
  }
  particle->fadeIn = node.FindInteger("fadein") != 0;
  particle->fadeOut = node.FindInteger("fadeout") != 0;
  particle->transformSpeed = node.FindInteger("transformspeed") != 0;
  particle->transformAcceleration = node.FindInteger("transformacceleration") != 0;
  // Asks for the first, second and further nodes of the name until there is none. The order is
  // kept because it decides the product of the transforms.
  for (int i = 0; XML::Node* emission = node.FindNode("emission", i); ++i) {
    if (auto read = ReadEmission(*emission)) particle->emissions.push_back(std::move(read));
  }
  return particle;
}

void ReadParticleType(XML::Node& node, cEffectDefinition& effect) {
  const int32_t id = node.FindInteger("id");
  // Id 0 is not stored, so a particle of type 0 finds no rectangle and shows the whole texture.
  if (id == 0) return;
  // The first definition of an id wins; later ones are logged and dropped.
  if (effect.particleTypes.count(id)) {
    pLog.Write("Warning: duplicate definition of particletype");
    return;
  }
  effect.particleTypes[id] = {node.FindInteger("texcoord_x"), node.FindInteger("texcoord_y"),
                              node.FindInteger("texcoord_w"), node.FindInteger("texcoord_h")};
}

// The name serves only the warnings; the map in Load holds it as the key.
std::shared_ptr<const cEffectDefinition> ReadEffect(XML::Node& node, const std::string& name) {
  auto effect = std::make_shared<cEffectDefinition>();
  effect->time = node.FindInteger("time");
  effect->appearType = node.FindInteger("appeartype");
  effect->texture = node.FindString("texture");
  effect->effectId = node.FindInteger("effect_id");
  for (int i = 0; XML::Node* type = node.FindNode("particletype_definition", i); ++i) ReadParticleType(*type, *effect);
  for (int i = 0; XML::Node* particle = node.FindNode("particle_definition", i); ++i) {
    effect->particles.push_back(ReadParticle(*particle, name));
  }
  return effect;
}

}  // namespace

void cParticleLoader::Load(const std::string& path) {
  // Cleared before parsing, so a failed load cannot leave the old definitions in use.
  Clear();
  XML::Parser parser;
  try {
    parser.LoadFile(path);
  } catch (const cXMLException&) {
    pLog.Write("Couldn't parse %s", path.c_str());
    return;
  }
  // Keeps the tree alive while the loop below works with plain pointers into it.
  std::unique_ptr<XML::Node> document = parser.GetRootNode();
  XML::Node* root = document->FindNode("effect_collection");
  if (!root) {
    pLog.Write("could not find effect root node");
    return;
  }
  for (int i = 0; XML::Node* effect = root->FindNode("effect", i); ++i) {
    const std::string name = effect->FindString("name");
    // Checked before reading, so a repeated effect costs no parsing and logs no warnings of its
    // own particles.
    if (definitions_.count(name)) {
      pLog.Write("Warning: duplicate definition of effect %s", name.c_str());
      continue;
    }
    definitions_[name] = ReadEffect(*effect, name);
  }
  // Takes the loader function as it stands now; a later SetTextureLoader needs another Load to
  // have an effect.
  textureManager_ = std::make_unique<cParticleTextureManager>(textureLoader_);
}

std::shared_ptr<const cEffectDefinition> cParticleLoader::GetEffect(const std::string& name) const {
  // A find and not operator[], which would add an empty entry for each unknown name.
  auto found = definitions_.find(name);
  return found == definitions_.end() ? nullptr : found->second;
}

std::shared_ptr<const cEffectDefinition> cParticleLoader::GetEffectById(int32_t effectId) const {
  // A linear search in the map's name order: of effects "a" and "b" with the same id, "a" is
  // returned.
  for (const auto& entry : definitions_) {
    if (entry.second->effectId == effectId) return entry.second;
  }
  return nullptr;
}

cParticleTextureManager& cParticleLoader::texture_manager() {
  // Throws before the first successful Load and again after a Clear, so callers need not test for
  // null.
  if (!textureManager_) THROWEXCEPTION("invalid call of cParticleLoader::texture_manager ()");
  return *textureManager_;
}

void cParticleLoader::Clear() {
  // Dropping the manager along with the definitions makes texture_manager() throw until a load
  // succeeds again.
  textureManager_.reset();
  definitions_.clear();
}
