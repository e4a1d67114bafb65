/*
 * Generates the definition files of the demo's characters as text and the tile entries of two
 * items. Add puts the four texts into the file set, while AddItemTiles fills the tile data in a
 * separate call. Model numbers tie the results together: the model of an item is the basis of its
 * character id in the XML, heads its section in stitchin.def and is the animation of its tile. A
 * model changed in just one of these places would break the link.
 */
#include "datawriter/DemoCharacters.h"

namespace datawriter {

namespace {

using C = DemoCharacters;

// The parts of an assembled body by their elements, in the order of the body-part table.
const std::pair<const char*, const char*> kBodyParts[] = {
    {"FACE", "face"},   {"FEET", "feet"},       {"HANDS", "hands"},     {"HEAD", "head"},      {"LLEGS", "lowerlegs"},
    {"TORSO", "torso"}, {"UARMS", "upperarms"}, {"ULEGS", "upperlegs"}, {"FARMS", "forearms"}, {"PELVIS", "pelvis"},
};
// The grasp points of the human skeleton, which the bodies name as their hands.
constexpr int kLeftGrasp = 12, kRightGrasp = 17;

// Nothing is escaped, so the text must be free of markup characters unless it is meant to be
// nested XML.
std::string Element(const std::string& name, const std::string& text) {
  return "<" + name + ">" + text + "</" + name + ">";
}

// The standing animation is the set's default and not part of the list, so a set may have an empty
// list, as the serpent's has.
std::string AnimationSet(int id, const std::string& standing,
                         const std::vector<std::pair<const char*, const char*>>& animations) {
  std::string xml = "  <ANIMSET>" + Element("ID", std::to_string(id)) + Element("DEFAULTANIM", standing) + "\n";
  for (const auto& [type, file] : animations) {
    xml += "    <ANIMATION>" + Element("TYPE", type) + Element("FILE", file) + "</ANIMATION>\n";
  }
  return xml + "  </ANIMSET>\n";
}

// `more` is finished XML that goes in unchanged before the closing tag.
std::string Character(int id, const std::string& file, int set, const std::string& more = "") {
  return "  <CHARACTER>" + Element("ID", std::to_string(id)) + Element("FILE", file) +
         Element("ANIMSET", std::to_string(set)) + more + "</CHARACTER>\n";
}

std::string HandBones() {
  return Element("LEFT_HAND_BONE", std::to_string(kLeftGrasp)) +
         Element("RIGHT_HAND_BONE", std::to_string(kRightGrasp));
}

// File names are written in mixed case, as definition files often are: the program lower-cases
// them, and the files on disk are lower case.
std::string Person(int body, bool assembled) {
  // The plain form names a single model for the whole body; the assembled form names one file for
  // each entry of kBodyParts. Both use the same animation set and hand bones, so the items defined
  // by ItemFor are written identically for either.
  if (!assembled) return Character(body, "Models/Human.grn", C::kPeopleSet, HandBones());
  std::string xml = "  <CHARACTER_AOS>" + Element("ID", std::to_string(body)) +
                    Element("ANIMSET", std::to_string(C::kPeopleSet)) + HandBones() + "\n";
  for (const auto& [element, part] : kBodyParts) {
    xml += "    " + Element(element, std::string("Models/Human_") + part + ".grn") + "\n";
  }
  return xml + "  </CHARACTER_AOS>\n";
}

// A worn item of the female body is defined under the model + 1000, which the program reduces
// again; a held item under its model.
std::string ItemFor(int body, int model, const std::string& file, const std::string& hand) {
  // A worn item with model 500 becomes 1500 for the female body and stays 500 for the male. A held
  // item has the same id for both, so only ASSIGN tells its two definitions apart.
  const int id = body == C::kFemale && hand.empty() ? model + 1000 : model;
  const std::string held = hand.empty() ? "" : Element("HAND", hand);
  return Character(id, file, C::kPeopleSet, Element("ASSIGN", std::to_string(body)) + held);
}

TileDataStaticEntry Wearable(const DemoItem& item, const char* name) {
  constexpr uint32_t kWearable = 0x400000;
  TileDataStaticEntry entry;
  entry.name = name;
  entry.flags = kWearable;
  entry.layer = item.layer;
  // Links the tile to the model: this is the number under which GrannyXml defines the item, before
  // the 1000 added for the female body.
  entry.animation = item.model;
  entry.weight = 1;
  entry.height = 1;
  return entry;
}

}  // namespace

// Writes the animation sets first, then the creatures, then each human body followed by its items.
// The flag changes only how Person describes the bodies; the rest of the text is the same in both
// forms.
std::string DemoCharacters::GrannyXml(bool assembled) {
  std::string xml = "<?xml version=\"1.0\" ?>\n<GRANNY>\n  <TEXTUREPATH>models/textures/</TEXTUREPATH>\n";
  xml += AnimationSet(kPeopleSet, "models/human_stand.grn",
                      {{"walkunarmed", "models/human_walk.grn"},
                       {"walkarmed", "models/human_walk.grn"},
                       {"rununarmed", "models/human_run.grn"},
                       {"runarmed", "models/human_run.grn"},
                       {"walkinattackpositiononehanded", "models/human_walk.grn"}});
  // The beast's walk also serves as its run.
  xml += AnimationSet(kBeastSet, "models/beast_stand.grn",
                      {{"walkunarmed", "models/beast_walk.grn"},
                       {"walkarmed", "models/beast_walk.grn"},
                       {"rununarmed", "models/beast_walk.grn"},
                       {"runarmed", "models/beast_walk.grn"}});
  xml += AnimationSet(kSerpentSet, "models/serpent_slither.smd", {});
  xml += Character(kBeast, "models/beast.grn", kBeastSet);
  xml += Character(kSerpent, "models/serpent.smd", kSerpentSet);
  for (int body : {kMale, kFemale}) {
    xml += Person(body, assembled);
    for (const DemoItem& item : kItems) xml += ItemFor(body, item.model, item.file, item.hand);
    // The breeches need a definition for both bodies because StitchinDef puts them in place of the
    // trousers when boots are worn.
    xml += ItemFor(body, kBreechesModel, "models/breeches.grn", "");
  }
  return xml + "</GRANNY>\n";
}

// Each section runs from "# model" to "# enddef" and lists the body parts that the item covers.
// Trousers reach the top of the lower legs and boots cover the bottom, so the two do not claim the
// same part. The numbers are the plain models, without the 1000 that ItemFor adds for the female
// body.
std::string DemoCharacters::StitchinDef() {
  auto model = [](uint16_t id) { return std::to_string(id); };
  return "# " + model(kShirt.model) + "\ncovers TORSO UPPER_ARMS_TOP UPPER_ARMS_BOTTOM\n# enddef\n\n" + "# " +
         model(kTrousers.model) + "\ncovers PELVIS UPPER_LEGS_TOP UPPER_LEGS_BOTTOM LOWER_LEGS_TOP\n# enddef\n\n" +
         "# " + model(kBoots.model) + "\ncovers FEET LOWER_LEGS_BOTTOM\nreplace " + model(kTrousers.model) + " with " +
         model(kBreechesModel) + "\n# enddef\n\n" + "# " + model(kHat.model) + "\ncovers HEAD\nremove " +
         model(kHair.model) + " " + model(kLongHair.model) + " " + model(kPonytail.model) + " " + model(kMohawk.model) +
         "\n# enddef\n";
}

std::string DemoCharacters::ModelsInfoXml() {
  // One factor for all three axes keeps the model's proportions.
  auto scale = [](float s) {
    const std::string text = std::to_string(s);
    return Element("SCALE_X", text) + Element("SCALE_Y", text) + Element("SCALE_Z", text);
  };
  return "<?xml version=\"1.0\" ?>\n<MODELS>\n  " + Element("SCALE_FACTOR", std::to_string(kScaleFactor)) + "\n" +
         "  <MODEL>" + Element("ID", std::to_string(kBeast)) + scale(kBeastScale) + "</MODEL>\n" + "  <MODEL>" +
         Element("ID", std::to_string(kSerpent)) + Element("ALPHA", std::to_string(kSerpentAlpha)) + "</MODEL>\n" +
         "  <MODEL>" + Element("ID", std::to_string(kPaleBeast)) +
         Element("DEFAULT_HUE", std::to_string(kPaleBeastHue)) + Element("ALT_BODY", std::to_string(kBeast)) +
         "</MODEL>\n</MODELS>\n";
}

// The entries take layer and model from the same DemoItem constants as the XML, so a change there
// reaches both.
void DemoCharacters::AddItemTiles(TileDataWriter& tiles) {
  tiles.SetStatic(kBoots.tile, Wearable(kBoots, "boots"));
  tiles.SetStatic(kShield.tile, Wearable(kShield, "buckler"));
}

void DemoCharacters::Add(FileSet& files) {
  // Copies the characters alone, without a terminating NUL.
  auto text = [](const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); };
  files["xml/granny.xml"] = text(GrannyXml(false));
  files["xml/granny_aos.xml"] = text(GrannyXml(true));
  files["stitchin.def"] = text(StitchinDef());
  files["xml/ModelsInfo.xml"] = text(ModelsInfoXml());
}

}  // namespace datawriter
