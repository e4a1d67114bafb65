/*
 * Plays the server's half of buying, selling and trading by joining the packet builders with the
 * shard's Expect and Send. Steps that open something send one batch; steps that answer send their
 * reply only after the expected packet has come.
 */
#include "testshard/TradePlay.h"

#include "testshard/ClientFields.h"

namespace testshard {

namespace {

constexpr uint16_t kVendorGump = 0x30;

}  // namespace

bool OfferGoods(TestShard& shard, const VendorGoods& goods) {
  return shard.SendBatch({ContainerContentsPacket(goods.items), BuyListPacket(goods.container, goods.offers),
                          OpenContainerPacket(goods.container, kVendorGump)});
}

bool TakePurchase(TestShard& shard, uint32_t container, ClientPacket* purchase) {
  return shard.Expect(0x3B, purchase) && shard.Send(BuyDonePacket(container));
}

bool TakeSale(TestShard& shard, uint32_t vendor, ClientPacket* sale) {
  return shard.Expect(0x9F, sale) && shard.Send(BuyDonePacket(vendor));
}

bool OpenTrade(TestShard& shard, const TradeOffer& trade) {
  std::vector<Bytes> packets = {TradeOpenPacket(trade.partner, trade.playerBox, trade.partnerBox, trade.name)};
  // Taken by copy, since the container is overwritten with the partner's box whatever the caller
  // set.
  for (ContainerItem item : trade.items) {
    item.container = trade.partnerBox;
    packets.push_back(AddToContainerPacket(item));
  }
  return shard.SendBatch(packets);
}

bool AnswerTradeCheck(TestShard& shard, uint32_t partnerCheck, ClientPacket* check) {
  ClientPacket packet;
  if (!shard.Expect(0x6F, &packet)) return false;
  if (check) *check = packet;
  // Offset 4 lies past the id, the two length bytes and the action byte.
  return shard.Send(TradeChecksPacket(U32At(packet.bytes, 4), U32At(packet.bytes, 8), partnerCheck));
}

}  // namespace testshard
