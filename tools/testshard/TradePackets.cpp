/*
 * Builds the vendor, trade and dialog packets by chaining field writes on a Writer that begins
 * with the packet id. Each packet here has a length field after the id and ends with Finish(true).
 * Counts and text lengths are cast to the width of their field, so callers must keep them within
 * it.
 */
#include "testshard/TradePackets.h"

#include "testshard/PacketWriter.h"

namespace testshard {

namespace {

constexpr uint8_t kTradeOpen = 0, kTradeCancel = 1, kTradeChecks = 2;

// The head shared by the 0x6F packets. It returns the caller's own Writer, which must outlive the
// chain.
Writer& Trade(Writer& w, uint8_t action, uint32_t serial) { return w.LengthField().U8(action).U32(serial); }

}  // namespace

Bytes BuyListPacket(uint32_t container, const std::vector<BuyOffer>& offers) {
  Writer w(0x74);
  // One byte holds the count, so at most 255 offers fit.
  w.LengthField().U32(container).U8(uint8_t(offers.size()));
  for (const BuyOffer& offer : offers) {
    w.U32(offer.price).U8(uint8_t(offer.description.size())).Field(offer.description, offer.description.size());
  }
  return w.Finish(true);
}

Bytes SellListPacket(uint32_t vendor, const std::vector<SellOffer>& offers, int count) {
  Writer w(0x9E);
  // A count of 3 with two offers claims three entries and still writes two.
  w.LengthField().U32(vendor).U16(uint16_t(count < 0 ? offers.size() : size_t(count)));
  for (const SellOffer& offer : offers) {
    w.U32(offer.serial).U16(offer.art).U16(offer.hue).U16(offer.amount).U16(offer.price);
    w.U16(uint16_t(offer.name.size())).Field(offer.name, offer.name.size());
  }
  return w.Finish(true);
}

Bytes BuyDonePacket(uint32_t serial) { return Writer(0x3B).LengthField().U32(serial).U8(0).Finish(true); }

Bytes TradeOpenPacket(uint32_t partner, uint32_t firstBox, uint32_t secondBox, const std::string& name) {
  Writer w(0x6F);
  return Trade(w, kTradeOpen, partner).U32(firstBox).U32(secondBox).U8(1).Field(name, 30).Finish(true);
}

Bytes TradeCancelPacket(uint32_t box) {
  Writer w(0x6F);
  return Trade(w, kTradeCancel, box).Finish(true);
}

Bytes TradeChecksPacket(uint32_t box, uint32_t firstCheck, uint32_t secondCheck) {
  Writer w(0x6F);
  return Trade(w, kTradeChecks, box).U32(firstCheck).U32(secondCheck).Finish(true);
}

Bytes GumpPacket(uint32_t serial, uint32_t gumpId, int32_t x, int32_t y, const std::string& layout,
                 const std::vector<std::u16string>& texts) {
  Writer w(0xB0);
  w.LengthField().U32(serial).U32(gumpId).U32(uint32_t(x)).U32(uint32_t(y));
  w.U16(uint16_t(layout.size())).Field(layout, layout.size()).U16(uint16_t(texts.size()));
  for (const std::u16string& text : texts) {
    // Counts 16-bit units, not bytes or characters: a surrogate pair counts as two.
    w.U16(uint16_t(text.size()));
    for (char16_t unit : text) w.U16(uint16_t(unit));
  }
  return w.Finish(true);
}

}  // namespace testshard
