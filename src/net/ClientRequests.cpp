// The requests of the player's actions: speech, using and looking at objects, moving and
// wearing items, targets, war mode, attacks, skills and spells, gestures, menus and context
// menus. Each is built in a packet and sent at once; none waits for an answer.

#include <algorithm>
#include <cstdio>
#include <string>

#include "Config.h"
#include "Logger.h"
#include "UnicodeText.h"
#include "loaders/TileDataLoader.h"
#include "net/Client.h"
#include "net/NetworkState.h"
#include "net/Packet.h"

namespace {

constexpr uint16_t kSpeechHue = 0x0064;
constexpr uint16_t kSpeechFont = 3;
constexpr size_t kLanguageWidth = 4;
constexpr size_t kRenameWidth = 30;  // 29 characters and a zero
constexpr uint8_t kUseSkill = 0x24, kCastByText = 0x56, kOpenDoor = 0x58, kGesture = 0xC7;
constexpr uint16_t kPopupRequest = 0x0013, kPopupChoice = 0x0015, kCast = 0x001C;

// The 0x12 action request: its type and a zero-terminated text.
void SendTextAction(cClient& client, uint8_t type, const std::string& text) {
  cPacket packet;
  packet.Begin(0x12);
  packet.PutByte(type);
  // The text goes out without its terminator, so the zero is added separately; an empty text sends
  // just the type and that zero.
  packet.PutBytes(text.data(), text.size());
  packet.PutByte(0);
  client.Send(packet);
}

// Leaves the packet open: the caller appends the fields of the subcommand and sends it.
void BeginExtended(cPacket& packet, uint16_t subcommand) {
  packet.Begin(0xBF);
  packet.PutU16(subcommand);
}

}  // namespace

// Plain speech has no packet of its own; both calls end in the same 0xAD request.
void cClient::SendSpeech(const std::string& text, uint8_t mode) { SendUnicodeSpeech(text, mode); }

void cClient::SendUnicodeSpeech(const std::string& text, uint8_t mode) {
  cUnicodeText unicode;
  unicode.SetLocal(text.c_str(), static_cast<int>(text.size()), false, "");
  // No units from a text that had some means the conversion failed. A text that was empty to begin
  // with passes and goes out as a lone terminator.
  if (unicode.Length() == 0 && !text.empty()) {
    // Sent empty, the player's words would be lost without a trace.
    pLog.Write("NET | Speech not sent: it is not in the character set of the locale");
    return;
  }
  cPacket packet;
  packet.Begin(0xAD);
  packet.PutByte(mode);
  packet.PutU16(kSpeechHue);
  packet.PutU16(kSpeechFont);
  // The language field keeps its width whatever the setting holds: a three-letter code is followed
  // by one skipped byte, and a longer one is cut to four.
  const size_t language = std::min(CLILOC_LANGUAGE.size(), kLanguageWidth);
  packet.PutBytes(CLILOC_LANGUAGE.data(), language);
  packet.Skip(kLanguageWidth - language);
  // The units are big-endian in memory already; the terminator goes with them.
  packet.PutBytes(unicode.Unicode(), (static_cast<size_t>(unicode.Length()) + 1) * 2);
  Send(packet);
}

void cClient::Rename(uint32_t serial, const std::string& name) {
  cPacket packet;
  packet.Begin(0x75);
  packet.PutU32(serial);
  packet.PutText(name, kRenameWidth);
  Send(packet);
}

void cClient::RequestStatus(uint32_t serial, int mode) {
  cPacket packet;
  packet.Begin(0x34);
  packet.PutU32(0xEDEDEDED);
  // Only mode 1 sends 5; every other value, such as 0 or 2, sends 4.
  packet.PutByte(mode == 1 ? 5 : 4);
  packet.PutU32(serial);
  Send(packet);
}

void cClient::SendDye(uint32_t serial, uint16_t art, uint16_t hue) {
  cPacket packet;
  packet.Begin(0x95);
  packet.PutU32(serial);
  packet.PutU16(art);
  packet.PutU16(hue);
  Send(packet);
}

void cClient::DoubleClick(uint32_t serial) {
  cPacket packet;
  packet.Begin(0x06);
  packet.PutU32(serial);
  Send(packet);
  lastObject = serial;
}

void cClient::SingleClick(uint32_t serial) {
  cPacket packet;
  packet.Begin(0x09);
  packet.PutU32(serial);
  Send(packet);
}

void cClient::SetWarMode(int flag) {
  cPacket packet;
  packet.Begin(0x72);
  // Any nonzero flag counts as on, so -1 also sends 1.
  packet.PutByte(flag ? 1 : 0);
  packet.PutByte(0);
  packet.PutByte(0x32);
  Send(packet);
}

// Turns a type number into a 0x12 text action. The value matters to types 0 and 1 only, and an
// unknown type sends nothing. Type 0 with value 21 sends the text "21 0" and remembers 21 as the
// last skill.
void cClient::DoAction(int type, int value) {
  switch (type) {
    case 0:
      SendTextAction(*this, kUseSkill, std::to_string(value) + " 0");
      lastSkill = value;
      break;
    case 1:
      // The last spell is not recorded here; CastSpell does that before it takes this path.
      SendTextAction(*this, kCastByText, std::to_string(value));
      break;
    case 2:
      SendTextAction(*this, kOpenDoor, "");
      break;
    case 3:
      SendTextAction(*this, kGesture, "bow");
      break;
    case 4:
      SendTextAction(*this, kGesture, "salute");
      break;
    default:
      break;
  }
}

void cClient::Attack(uint32_t serial) {
  lastAttack = serial;
  cPacket packet;
  packet.Begin(0x05);
  packet.PutU32(serial);
  Send(packet);
}

void cClient::SetSkillLock(uint16_t skill, int lock) {
  // The range is tested before the cast to a byte, which would otherwise turn 256 into a valid 0.
  if (lock < 0 || lock > 2) return;
  cPacket packet;
  packet.Begin(0x3A);
  packet.PutU16(skill);
  packet.PutByte(static_cast<uint8_t>(lock));
  Send(packet);
}

void cClient::PickUp(uint32_t serial, uint16_t amount) {
  cPacket packet;
  packet.Begin(0x07);
  packet.PutU32(serial);
  packet.PutU16(amount);
  Send(packet);
}

void cClient::Drop(uint32_t serial, uint16_t x, uint16_t y, uint8_t z, uint32_t container) {
  cPacket packet;
  packet.Begin(0x08);
  packet.PutU32(serial);
  packet.PutU16(x);
  packet.PutU16(y);
  // The height travels as a raw byte, so a negative one comes in as its two's complement: -5 as
  // 251.
  packet.PutByte(z);
  packet.PutU32(container);
  Send(packet);
}

void cClient::Wear(uint32_t item, uint32_t wearer, uint16_t art) {
  TileDataStaticEntry tile;
  // The layer comes from the tile data of the art, not from the caller. Without a tile entry there
  // is no layer to name, and nothing is sent.
  if (!pTileDataLoader.LoadStaticTileData(art, &tile)) return;
  cPacket packet;
  packet.Begin(0x13);
  packet.PutU32(item);
  packet.PutByte(tile.layer);
  packet.PutU32(wearer);
  Send(packet);
}

void cClient::TargetObject(uint32_t cursor, uint32_t serial) {
  cPacket packet;
  packet.Begin(0x6C);
  packet.PutByte(0);  // an object
  packet.PutU32(cursor);
  packet.Skip(1);
  packet.PutU32(serial);
  Send(packet);
  // Only object targets are remembered; TargetLocation leaves the last target as it was.
  lastTarget = serial;
}

void cClient::TargetLocation(uint32_t cursor, uint16_t x, uint16_t y, uint8_t z) {
  cPacket packet;
  packet.Begin(0x6C);
  packet.PutByte(1);  // a location
  packet.PutU32(cursor);
  // Passes over the five bytes that TargetObject uses for its skipped byte and the serial, so the
  // coordinates land behind them.
  packet.Skip(5);
  packet.PutU16(x);
  packet.PutU16(y);
  packet.Skip(1);
  packet.PutByte(z);
  Send(packet);
}

void cClient::SelectMenu(uint32_t dialog, uint16_t menu, uint16_t index, uint16_t art) {
  cPacket packet;
  packet.Begin(0x7D);
  packet.PutU32(dialog);
  packet.PutU16(menu);
  packet.PutU16(index);
  packet.PutU16(art);
  Send(packet);
}

void cClient::RequestPopup(uint32_t serial, int x, int y) {
  // The click position stays on the client: the request carries the serial alone, so the place is
  // kept here before it is sent.
  popupClickX = x;
  popupClickY = y;
  cPacket packet;
  BeginExtended(packet, kPopupRequest);
  packet.PutU32(serial);
  Send(packet);
}

void cClient::SendPopupChoice(uint16_t tag) {
  cPacket packet;
  BeginExtended(packet, kPopupChoice);
  // The choice names the object held in the shared network state, not one passed in, so it belongs
  // to whichever context menu that state describes at this moment.
  packet.PutU32(netContextMenuSerial);
  packet.PutU16(tag);
  Send(packet);
}

void cClient::CastSpell(int spell) {
  lastSpell = spell;
  // HandleContainerContents sets this flag when a spellbook arrives as scrolls. Such a server gets
  // the spell as text, so spell 5 goes out as "5" in a 0x12 request; otherwise the number goes in
  // an extended packet.
  if (netOldSpellbook == 1) {
    DoAction(1, spell);
    return;
  }
  cPacket packet;
  BeginExtended(packet, kCast);
  packet.PutU16(2);
  packet.PutU16(static_cast<uint16_t>(spell));
  Send(packet);
}

bool cClient::GetMenuItem(int index, std::string& text, int32_t& art) const {
  // The index has to fit both lists, since nothing here ties their lengths together. The negative
  // test comes first because the cast would make -1 a huge number. On failure both outputs are
  // reset, so the caller never keeps old values.
  if (index < 0 || static_cast<size_t>(index) >= menuTexts.size() || static_cast<size_t>(index) >= menuModels.size()) {
    text.clear();
    art = 0;
    return false;
  }
  text = menuTexts[static_cast<size_t>(index)];
  art = menuModels[static_cast<size_t>(index)];
  return true;
}

// The comparison and the && bind before the ?:, so only a zero target with IS_UOX3 set becomes
// 0xFFFFFFFF; any other target, and zero without that setting, is returned unchanged.
uint32_t cClient::GetAttackTarget() const { return attackTarget == 0 && IS_UOX3 ? 0xFFFFFFFF : attackTarget; }
