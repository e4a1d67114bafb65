#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testshard/ShardPackets.h"

// The server's packets of vendors, secure trade and server dialogs that the test shard sends,
// laid out byte by byte as the server writes them.
namespace testshard {

// One offer of a vendor's buy list, for the container's items in the order the client pairs
// them (ascending serials, descending for POL).
struct BuyOffer {
  uint32_t price = 0;
  std::string description;  // at most 255 bytes; digits name a localised message
};
// 0x74.
Bytes BuyListPacket(uint32_t container, const std::vector<BuyOffer>& offers);

// One of the player's items that a vendor would buy.
struct SellOffer {
  uint32_t serial = 0;
  uint16_t art = 0, hue = 0, amount = 1, price = 0;
  std::string name;  // its full length goes on the wire
};
// 0x9E; `count` is the number of entries claimed, the number given when negative.
Bytes SellListPacket(uint32_t vendor, const std::vector<SellOffer>& offers, int count = -1);
// 0x3B: the purchase (for the vendor container) or the sale is over.
Bytes BuyDonePacket(uint32_t serial);

// 0x6F opening a trade with the partner named, with the player's box and the partner's.
Bytes TradeOpenPacket(uint32_t partner, uint32_t firstBox, uint32_t secondBox, const std::string& name);
Bytes TradeCancelPacket(uint32_t box);
Bytes TradeChecksPacket(uint32_t box, uint32_t firstCheck, uint32_t secondCheck);

// 0xB0: a server dialog of a layout and texts.
Bytes GumpPacket(uint32_t serial, uint32_t gumpId, int32_t x, int32_t y, const std::string& layout,
                 const std::vector<std::u16string>& texts);

}  // namespace testshard
