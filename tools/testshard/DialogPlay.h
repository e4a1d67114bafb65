#pragma once

#include <optional>
#include <string>

#include "testshard/ShardWorld.h"
#include "testshard/TestShard.h"

namespace testshard {

// The windows the demo shard opens for the player: Mira's buy and sell lists, a secure trade
// with Aldric and Aldric's question in a gump of the server's own layout.
enum class DemoDialog { Buy, Sell, Trade, Gump };

// The dialog of a name ("buy", "sell", "trade", "gump").
std::optional<DemoDialog> DialogNamed(const std::string& name);
// The dialog the player asks for by a word of the speech ("I would like to buy" opens the buy
// list).
std::optional<DemoDialog> DialogAskedIn(const std::u16string& speech);

// Opens the dialogs and answers the player's choices in them; each call sends what the client
// is to see and is false when the shard cannot send.
class DialogPlay {
 public:
  DialogPlay(TestShard& shard, ShardWorld& world) : shard_(shard), world_(world) {}

  bool Open(DemoDialog dialog);
  // 0x3B: the player buys the chosen goods; they go into the backpack.
  bool Buy(const Bytes& request);
  // 0x9F: the player sells the chosen items; they leave the backpack.
  bool Sell(const Bytes& request);
  // 0x6F: the player's check mark or cancel. Aldric accepts as soon as the player does, and the
  // trade is done: each gets what the other offered.
  bool Trade(const Bytes& request);
  // 0xB1: Aldric answers the button.
  bool GumpReply(const Bytes& reply);

 private:
  bool OpenBuy();
  bool OpenSell();
  bool OpenTrade();
  bool OpenGump();
  // Moves what lies in the box to the mobile's backpack.
  void Empty(uint32_t box, uint32_t to, std::vector<Bytes>& batch);
  bool CloseTrade(bool done);

  TestShard& shard_;
  ShardWorld& world_;
  uint32_t ownBox_ = 0, partnerBox_ = 0;
};

}  // namespace testshard
