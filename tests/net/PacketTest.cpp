/*
 * Checks how packets are measured, split from a stream and built. The lengths come from one table
 * shared by the whole program, which InitPacketLengths() fills according to the server settings;
 * FramePacket() uses a packet's length to find its end, and cPacket writes fixed packets of the
 * table's size or variable ones that carry their own length.
 */
#include <gtest/gtest.h>

#include "Config.h"
#include "NetTestSupport.h"
#include "net/Packet.h"
#include "net/PacketLengths.h"

using nettest::Bytes;
using nettest::Hex;

namespace {

// Returns a copy, so it stays valid when the packet is begun again.
Bytes BytesOf(const cPacket& packet) { return Bytes(packet.Data(), packet.Data() + packet.Length()); }

TEST(PacketLengths, ServerVariantsChangeThreeEntries) {
  nettest::SettingsGuard settings;
  struct Case {
    int sphere, sphere55r;
    uint16_t walk, x69, xBC;
  };
  // IS_SPHERE shortens 0x02 from 7 to 3 and 0x69 from 5 to 4; IS_SPHERE55R only takes 0xBC from 3
  // to 2.
  for (const Case& c : {Case{0, 0, 7, 5, 3}, Case{1, 0, 3, 4, 3}, Case{0, 1, 7, 5, 2}}) {
    IS_SPHERE = c.sphere;
    IS_SPHERE55R = c.sphere55r;
    InitPacketLengths();
    EXPECT_EQ(PacketLength(0x02), c.walk);
    EXPECT_EQ(PacketLength(0x69), c.x69);
    EXPECT_EQ(PacketLength(0xBC), c.xBC);
  }
  // The guard restores the settings but not the table, so it is rebuilt here for the tests that
  // follow.
  IS_SPHERE = IS_SPHERE55R = 0;
  InitPacketLengths();
  // A few entries of the table, fixed and variable.
  EXPECT_EQ(PacketLength(0x00), 0x68);
  EXPECT_EQ(PacketLength(0x1B), 37);
  EXPECT_EQ(PacketLength(0x44), 0x2C9);
  EXPECT_EQ(PacketLength(0x8C), 11);
  EXPECT_EQ(PacketLength(0xDC), 9);
  EXPECT_EQ(PacketLength(0xA9), kVariablePacketLength);
  EXPECT_EQ(PacketLength(0xF0), kVariablePacketLength);
}

TEST(PacketLengths, FramesTheFirstPacketOfAStream) {
  struct Case {
    const char* bytes;
    PacketFrame::Status status;
    size_t length;
  };
  // A variable packet holds its length in bytes 1 and 2, high byte first, and counts its 3 header
  // bytes. Once known, the length is reported even if the packet is incomplete: F0 00 05 01 has 4
  // of 5 bytes.
  const Case cases[] = {
      {"", PacketFrame::Incomplete, 0},
      {"73", PacketFrame::Incomplete, 2},          // fixed, one byte short
      {"73 01 73", PacketFrame::Complete, 2},      // fixed, more behind it
      {"F0", PacketFrame::Incomplete, 0},          // variable, no length yet
      {"F0 00", PacketFrame::Incomplete, 0},
      {"F0 00 05 01", PacketFrame::Incomplete, 5},
      {"F0 00 05 01 02", PacketFrame::Complete, 5},
      {"F0 00 03", PacketFrame::Complete, 3},      // header only
      {"F0 00 00", PacketFrame::Malformed, 0},     // would never move the stream on
      {"F0 00 02 99", PacketFrame::Malformed, 2},  // shorter than its own header
      {"A9 00 01", PacketFrame::Malformed, 1},
  };
  for (const Case& c : cases) {
    const Bytes bytes = Hex(c.bytes);
    const PacketFrame frame = FramePacket(bytes.data(), bytes.size());
    EXPECT_EQ(frame.status, c.status) << c.bytes;
    EXPECT_EQ(frame.length, c.length) << c.bytes;
  }
}

TEST(Packet, FixedPacketHasTheTableLengthAndZerosWhereNothingWasWritten) {
  cPacket packet;
  packet.Begin(0x83);  // 39 bytes: the 30-byte password field stays zero, the index follows
  packet.Skip(30);
  packet.PutU32(2);
  const Bytes bytes = BytesOf(packet);
  ASSERT_EQ(bytes.size(), 39u);
  EXPECT_EQ(bytes[0], 0x83);
  EXPECT_EQ(Bytes(bytes.begin() + 1, bytes.begin() + 31), Bytes(30, 0));  // no length field in it
  EXPECT_EQ(Bytes(bytes.begin() + 31, bytes.begin() + 35), Hex("00 00 00 02"));
}

TEST(Packet, FieldThatDoesNotFitIsDroppedWhole) {
  cPacket packet;
  packet.Begin(0x73);  // 2 bytes
  // One byte is left after the id. The 16-bit value is dropped without moving the write position,
  // so 0x01 still fits and 0x02 does not.
  packet.PutU16(0xABCD);
  packet.PutByte(0x01);
  packet.PutByte(0x02);
  EXPECT_EQ(BytesOf(packet), Hex("73 01"));
}

TEST(Packet, VariablePacketCarriesItsLength) {
  cPacket packet;
  packet.Begin(0xBD);
  packet.PutBytes("4.0.10a", 7);
  packet.PutByte(0);
  // The length is 3 + 7 + 1 = 11, or 0x0B.
  EXPECT_EQ(BytesOf(packet), Hex("BD 00 0B 34 2E 30 2E 31 30 61 00"));

  packet.Begin(0xBD);
  EXPECT_EQ(BytesOf(packet), Hex("BD 00 03"));
  const Bytes big(cPacket::kMaxLength, 1);
  packet.PutBytes(big.data(), big.size());  // would pass 65535 bytes
  EXPECT_EQ(packet.Length(), 3u);
  // Exactly fills the packet: 3 + 65532 = 65535, stored as FF FF.
  packet.PutBytes(big.data(), cPacket::kMaxLength - 3);
  EXPECT_EQ(packet.Length(), cPacket::kMaxLength);
  EXPECT_EQ(packet.Data()[1], 0xFF);
  EXPECT_EQ(packet.Data()[2], 0xFF);
}

TEST(Packet, TextFieldKeepsAtMostWidthMinusOneCharactersAndAZero) {
  const std::string name29(29, 'a');
  // Lengths around the limit: 29 letters just leave room for the zero, and 40 are cut to 29.
  for (const std::string& text : {std::string(), std::string("bob"), name29, std::string(40, 'a')}) {
    cPacket packet;
    packet.Begin(0x80);
    packet.PutText(text, 30);
    const Bytes bytes = BytesOf(packet);
    const std::string expected = text.substr(0, 29);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 1 + static_cast<long>(expected.size())), expected);
    EXPECT_EQ(Bytes(bytes.begin() + 1 + static_cast<long>(expected.size()), bytes.begin() + 31),
              Bytes(30 - expected.size(), 0));
  }
}

}  // namespace
