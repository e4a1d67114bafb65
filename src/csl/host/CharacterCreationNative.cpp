// net_createchar: the new character's record, checked as the character screens promise,
// then sent, or the first failed check reported to the script by its code.

#include <algorithm>
#include <iterator>
#include <string>

#include "Logger.h"
#include "csl/host/CSLHandler.h"
#include "csl/host/NativeArgs.h"
#include "csl/host/NetNatives.h"
#include "net/CharacterCreation.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"

namespace {

// Counted in bytes of the text, not in characters.
constexpr size_t kNameLength = 30;
// The position is the town number scripts pass, so the order must stay: 2 is Britain. The spelling
// must equal the city's name exactly.
constexpr const char* kTowns[] = {"Yew",      "Minoc",   "Britain",    "Moonglow", "Trinsic",
                                  "Magincia", "Jhelom",  "Skara Brae", "Vesper"};

bool Within(int value, int low, int high) { return value >= low && value <= high; }

// Keeps the low 8 bits, so -1 is read as 255; Word keeps 16 bits, and -1 becomes 65535.
uint8_t Byte(ZCsl* csl, const char* name) { return uint8_t(native::Int(csl, name)); }
uint16_t Word(ZCsl* csl, const char* name) { return uint16_t(native::Int(csl, name)); }

CharacterCreation ReadRecord(ZCsl* csl) {
  CharacterCreation record;
  const std::string name = native::Text(csl, "name");
  // Cuts at the first zero byte or after 30 bytes, whichever comes first. With no zero byte, find
  // gives npos and the minimum is 30. A name that starts with a zero byte becomes empty and fails
  // the last check.
  record.name = name.substr(0, std::min(name.find('\0'), kNameLength));
  record.sex = Byte(csl, "sex") ? 1 : 0;
  record.strength = Byte(csl, "str_val");
  record.dexterity = Byte(csl, "dex_val");
  record.intelligence = Byte(csl, "int_val");
  record.skill1 = Byte(csl, "skill1");
  record.skill2 = Byte(csl, "skill2");
  record.skill3 = Byte(csl, "skill3");
  record.skill1Value = Byte(csl, "skill1_val");
  record.skill2Value = Byte(csl, "skill2_val");
  record.skill3Value = Byte(csl, "skill3_val");
  record.skinHue = Word(csl, "skin_color");
  record.hairStyle = Word(csl, "hair");
  record.hairHue = Word(csl, "hair_color");
  record.facialHairStyle = Word(csl, "facial_hair");
  record.facialHairHue = Word(csl, "facial_hair_color");
  record.startLocation = Word(csl, "starting_location");
  record.slot = Word(csl, "slot");
  record.pantsHue = Word(csl, "pants_color");
  record.shirtHue = Word(csl, "shirt_color");
  return record;
}

// A town number 0 to 8 becomes the id of the starting city of that name, when the server
// offered one.
uint16_t StartLocation(uint16_t value) {
  // Without a client, or for a number above 8, the value passes through unchanged, as it does when
  // no city matches. The search also ends at the first city with an empty name.
  if (!pClient || value >= std::size(kTowns)) return value;
  for (const ListEntry& city : pClient->StartLocations()) {
    if (city.name.empty()) break;
    if (city.GetName() == kTowns[value]) return uint16_t(city.id);
  }
  return value;
}

// The code of the first check that fails, 0 when all pass.
int FailedCheck(const CharacterCreation& c) {
  // The position in this list plus 1 is the code that scripts receive, so inserting or reordering
  // checks changes the meaning of the codes. Strength 60, dexterity 15 and intelligence 10 pass
  // the first six checks but add up to 85, which gives code 7. An empty name gives 23. When
  // several checks fail, the lowest code is reported.
  const bool checks[] = {
      c.strength >= 10,
      c.strength <= 60,
      c.dexterity >= 10,
      c.dexterity <= 60,
      c.intelligence >= 10,
      c.intelligence <= 60,
      c.strength + c.dexterity + c.intelligence == 80,
      c.skill1 <= 49,
      c.skill2 <= 49,
      c.skill3 <= 49,
      c.skill1 != c.skill2 && c.skill1 != c.skill3 && c.skill2 != c.skill3,
      c.skill1Value <= 50,
      c.skill2Value <= 50,
      c.skill3Value <= 50,
      c.skill1Value + c.skill2Value + c.skill3Value == 100,
      Within(c.skinHue, 1002, 1058),
      Within(c.hairHue, 1102, 1149),
      Within(c.facialHairHue, 1102, 1149),
      Within(c.hairStyle, 0x203B, 0x203D) || Within(c.hairStyle, 0x2044, 0x204A),
      Within(c.facialHairStyle, 0x203E, 0x2041) || Within(c.facialHairStyle, 0x204B, 0x204D),
      Within(c.pantsHue, 2, 1001),
      Within(c.shirtHue, 2, 1001),
      !c.name.empty(),
  };
  for (size_t i = 0; i < std::size(checks); ++i) {
    if (!checks[i]) return int(i) + 1;
  }
  return 0;
}

}  // namespace

ZString net_createchar(ZCsl* csl) {
  CharacterCreation record = ReadRecord(csl);
  record.startLocation = StartLocation(record.startLocation);
  // The script learns of a failed check only through this handler, because the native answers Ok
  // either way. A result other than 0 means the call did not succeed, for instance because the
  // host is off, and that is logged. A valid record with no client is dropped without a message.
  if (const int code = FailedCheck(record)) {
    if (pCSLHandler.ExecuteFunction("net_on_createchar_error", std::to_string(code).c_str()) != 0) {
      pLog.Write("No Character Creation Error Handler - Please Check your Scripts");
    }
  } else if (pClient) {
    pClient->CreateCharacter(record);
  }
  return native::Ok();
}
