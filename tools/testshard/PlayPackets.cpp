/*
 * Builds the packets of play as byte vectors, each through a Writer that appends the fields in
 * wire order. Packets of variable length call LengthField right after the id, because Finish(true)
 * patches the total size into bytes 1 and 2; those of fixed length end with Finish(false), which
 * leaves these bytes alone. The functions keep no state between calls.
 */
#include "testshard/PlayPackets.h"

#include "testshard/PacketWriter.h"

namespace testshard {

namespace {

// Serial, body, type, hue and font: what every speech packet opens with.
Writer& SpeechHeader(Writer& w, uint32_t serial, uint16_t hue) {
  // With the id this makes 14 bytes, so what is peculiar to each speech packet starts at offset
  // 14.
  return w.LengthField().U32(serial).U16(0x0190).U8(0).U16(hue).U16(3);
}

}  // namespace

Bytes SpeechPacket(uint32_t serial, uint16_t hue, const std::string& name, const std::string& text) {
  Writer w(0x1C);
  SpeechHeader(w, serial, hue).Field(name, 30).Field(text, text.size()).U8(0);
  return w.Finish(true);
}

Bytes UnicodeSpeechPacket(uint32_t serial, uint16_t hue, const std::string& name, const std::u16string& text) {
  Writer w(0xAE);
  SpeechHeader(w, serial, hue).Field("ENU", 4).Field(name, 30);
  for (char16_t unit : text) w.U16(uint16_t(unit));
  return w.U16(0).Finish(true);
}

Bytes LocalizedMessagePacket(uint32_t serial, uint16_t hue, int32_t number, const std::string& name,
                             const Bytes& arguments) {
  Writer w(0xC1);
  SpeechHeader(w, serial, hue).U32(uint32_t(number)).Field(name, 30);
  // No terminator is added here: arguments that need one must bring it along.
  for (uint8_t byte : arguments) w.U8(byte);
  return w.Finish(true);
}

Bytes DamagePacket(uint32_t serial, uint8_t damage) {
  return Writer(0xBF).LengthField().U16(0x0022).U8(1).U32(serial).U8(damage).Finish(true);
}

Bytes TargetCursorPacket(uint8_t type, uint32_t cursor) {
  // The zeros fill the packet up to its fixed 19 bytes.
  return Writer(0x6C).U8(type).U32(cursor).Zeros(13).Finish(false);
}

Bytes MenuPacket(uint32_t dialog, uint16_t menu, const std::string& title, const std::vector<MenuEntry>& entries,
                 int count) {
  Writer w(0x7C);
  w.LengthField().U32(dialog).U16(menu).U8(uint8_t(title.size())).Field(title, title.size());
  // Only the count byte follows `count`; the loop still writes the entries given. A count of 5
  // with two entries claims five and carries two.
  w.U8(uint8_t(count < 0 ? entries.size() : size_t(count)));
  for (const MenuEntry& entry : entries) {
    // The length is a single byte, so a text must not exceed 255 bytes to agree with it.
    w.U16(entry.art).U16(0).U8(uint8_t(entry.text.size())).Field(entry.text, entry.text.size());
  }
  return w.Finish(true);
}

Bytes DyeWindowPacket(uint32_t serial, uint16_t art) { return Writer(0x95).U32(serial).U16(0).U16(art).Finish(false); }

Bytes ContextMenuPacket(uint32_t serial, const std::vector<PopupEntry>& entries, int count) {
  Writer w(0xBF);
  w.LengthField().U16(0x0014).U16(1).U32(serial).U8(uint8_t(count < 0 ? entries.size() : size_t(count)));
  for (const PopupEntry& entry : entries) {
    w.U16(entry.tag).U16(entry.text).U16(entry.flags);
    // The flag lengthens the entry from 6 to 8 bytes, so the extra word must be written exactly
    // when the bit is set.
    if (entry.flags & 0x20) w.U16(0xFFFF);
  }
  return w.Finish(true);
}

Bytes SoundPacket(uint16_t sound, uint16_t x, uint16_t y) {
  return Writer(0x54).U8(1).U16(sound).U16(0).U16(x).U16(y).U16(0).Finish(false);
}

Bytes MusicPacket(uint16_t music) { return Writer(0x6D).U16(music).Finish(false); }

Bytes EffectPacket(uint8_t type, uint32_t source, int8_t sourceZ, uint16_t effect) {
  Writer w(0xC7);
  w.U8(type).U32(source).U32(0).U16(0).U16(100).U16(200).U8(uint8_t(sourceZ)).U16(110).U16(210).U8(20);
  // 22 bytes stand before the zeros, which puts the effect at offset 36 and the packet's end at
  // 49.
  return w.Zeros(14).U16(effect).Zeros(11).Finish(false);
}

Bytes MapDialogPacket(uint32_t key, uint16_t gump, const std::vector<uint16_t>& values) {
  Writer w(0x90);
  w.U32(key).U16(gump);
  // Six words are always written: missing values become 0 and surplus ones are dropped, which
  // keeps the packet at 19 bytes.
  for (size_t i = 0; i < 6; ++i) w.U16(i < values.size() ? values[i] : 0);
  return w.Finish(false);
}

}  // namespace testshard
