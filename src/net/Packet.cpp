/*
 * Builds an outgoing packet in one byte buffer. Begin sizes and zeroes it, then each write claims
 * its bytes through Reserve, which advances the position and keeps a variable packet's length
 * current. Before the first Begin the buffer is empty and writes are dropped.
 */
#include "net/Packet.h"

#include <algorithm>
#include <cstring>

#include "net/PacketLengths.h"

void cPacket::Begin(uint8_t id) {
  const uint16_t length = PacketLength(id);
  variable_ = length == kVariablePacketLength;
  bytes_.assign(variable_ ? 3 : length, 0);
  bytes_[0] = id;
  position_ = variable_ ? 3 : 1;
  if (variable_) bytes_[2] = 3;
}

uint8_t* cPacket::Reserve(size_t count) {
  if (bytes_.empty()) return nullptr;
  const size_t limit = variable_ ? kMaxLength : bytes_.size();
  // Compared by subtraction so that a huge count cannot wrap; position_ never exceeds limit. With
  // 5 bytes and position 3, a count of 4 is refused.
  if (count > limit - position_) return nullptr;
  if (variable_) {
    bytes_.resize(position_ + count);
    const size_t length = position_ + count;
    bytes_[1] = static_cast<uint8_t>(length >> 8);
    bytes_[2] = static_cast<uint8_t>(length);
  }
  // Taken only after the resize, which may move the buffer.
  uint8_t* field = bytes_.data() + position_;
  position_ += count;
  return field;
}

void cPacket::PutByte(uint8_t value) { PutBytes(&value, 1); }

void cPacket::PutU16(uint16_t value) {
  const uint8_t bytes[] = {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  PutBytes(bytes, sizeof(bytes));
}

void cPacket::PutU32(uint32_t value) {
  const uint8_t bytes[] = {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16),
                           static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
  PutBytes(bytes, sizeof(bytes));
}

void cPacket::PutBytes(const void* bytes, size_t count) {
  if (uint8_t* field = Reserve(count)) memcpy(field, bytes, count);
}

void cPacket::PutText(const std::string& text, size_t width) {
  if (width == 0) return;
  if (uint8_t* field = Reserve(width)) memcpy(field, text.data(), std::min(text.size(), width - 1));
}

void cPacket::Skip(size_t count) { Reserve(count); }
