#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "testshard/TestShard.h"
#include "testshard/TradePackets.h"
#include "testshard/WorldPackets.h"

// The shard's side of buying, selling and trading, step by step, as a test or a play runs
// them. A step that waits returns false when the client did not answer in time or otherwise than
// expected; the shard's Error() says why.
namespace testshard {

struct VendorGoods {
  uint32_t container = 0;
  std::vector<ContainerItem> items;  // the container's contents
  std::vector<BuyOffer> offers;
};

// The container's contents, the buy list, then the container opened with the vendor gump:
// the client takes a container for the vendor's only once a list has come.
bool OfferGoods(TestShard& shard, const VendorGoods& goods);
// Waits for the client's purchase 0x3B and ends it with 0x3B for the container.
bool TakePurchase(TestShard& shard, uint32_t container, ClientPacket* purchase = nullptr);
// Waits for the client's sale 0x9F and ends it with 0x3B for the vendor.
bool TakeSale(TestShard& shard, uint32_t vendor, ClientPacket* sale = nullptr);

struct TradeOffer {
  uint32_t partner = 0;
  uint32_t playerBox = 0, partnerBox = 0;
  std::string name;              // the partner's
  std::vector<ContainerItem> items;  // what the partner puts into its box
};

// Opens the trade window and puts the partner's items into its box.
bool OpenTrade(TestShard& shard, const TradeOffer& trade);
// Waits for the client's check marks 0x6F and shows the player's mark back beside the partner's.
bool AnswerTradeCheck(TestShard& shard, uint32_t partnerCheck, ClientPacket* check = nullptr);

}  // namespace testshard
