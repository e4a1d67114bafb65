#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testshard/ShardPackets.h"

// The server's packets of play that the test shard sends: speech, choices and cues, laid out
// byte by byte as the server writes them.
namespace testshard {

// 0x1C: 8-bit speech; the name field is 30 bytes.
Bytes SpeechPacket(uint32_t serial, uint16_t hue, const std::string& name, const std::string& text);
// 0xAE: the text in big-endian UCS-2 with its zero unit.
Bytes UnicodeSpeechPacket(uint32_t serial, uint16_t hue, const std::string& name, const std::u16string& text);
// 0xC1: the argument bytes as they stand (the servers send them in either byte order).
Bytes LocalizedMessagePacket(uint32_t serial, uint16_t hue, int32_t number, const std::string& name,
                             const Bytes& arguments);
// 0xBF/0x22.
Bytes DamagePacket(uint32_t serial, uint8_t damage);
// 0x6C: type 0 an object, 1 a location.
Bytes TargetCursorPacket(uint8_t type, uint32_t cursor);

struct MenuEntry {
  uint16_t art = 0;
  std::string text;
};
// 0x7C; `count` is the number of entries claimed, the number given when negative.
Bytes MenuPacket(uint32_t dialog, uint16_t menu, const std::string& title, const std::vector<MenuEntry>& entries,
                 int count = -1);
// 0x95.
Bytes DyeWindowPacket(uint32_t serial, uint16_t art);

struct PopupEntry {
  uint16_t tag = 0;
  uint16_t text = 0;
  uint16_t flags = 0;  // with 0x20 a colour follows
};
// 0xBF/0x14; `count` as for the menu.
Bytes ContextMenuPacket(uint32_t serial, const std::vector<PopupEntry>& entries, int count = -1);
// 0x54.
Bytes SoundPacket(uint16_t sound, uint16_t x, uint16_t y);
// 0x6D.
Bytes MusicPacket(uint16_t music);
// 0xC7.
Bytes EffectPacket(uint8_t type, uint32_t source, int8_t sourceZ, uint16_t effect);
// 0x90: the key, the gump and the six corner and size values.
Bytes MapDialogPacket(uint32_t key, uint16_t gump, const std::vector<uint16_t>& values);

}  // namespace testshard
