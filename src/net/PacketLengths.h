#pragma once

#include <cstddef>
#include <cstdint>

// The protocol's length of every packet id: the whole packet, id included, or
// kVariablePacketLength for a packet that carries its length big-endian in bytes 1..2.
inline constexpr uint16_t kVariablePacketLength = 0;

// Fills the table from the server-variant settings (IS_SPHERE, IS_SPHERE55R). The first lookup
// fills it by itself, so settings changed after that have no effect unless this runs again.
void InitPacketLengths();
uint16_t PacketLength(uint8_t id);

// Where the first packet of a byte stream ends.
struct PacketFrame {
  enum Status { Complete, Incomplete, Malformed };
  Status status;
  size_t length;  // Complete: the packet's length; Malformed: the length it declared
};

PacketFrame FramePacket(const uint8_t* bytes, size_t count);
