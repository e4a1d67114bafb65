/*
 * Runs the four dialogs that the demo's townsfolk hold with the player: buying, selling, trading
 * and a gump with two answers. A dialog is picked by name or by a word in the player's speech, and
 * Open sends its first packets; the client's answer then goes to Buy, Sell, Trade or GumpReply,
 * which change the shared world and send the outcome. Only the trade keeps state between the two,
 * in ownBox_ and partnerBox_, which are 0 while no trade is open. A false result means that
 * sending failed; a request that does not apply is ignored with true.
 */
#include "testshard/DialogPlay.h"

#include <cctype>

#include "datawriter/DemoGumpIds.h"
#include "testshard/ClientFields.h"
#include "testshard/DemoCast.h"
#include "testshard/PlayPackets.h"
#include "testshard/TradePlay.h"
#include "testshard/WorldPackets.h"

namespace testshard {

namespace {

namespace demo = datawriter::demo;

constexpr uint8_t kTradeCancel = 1, kTradeChecks = 2;
// Where the entries start in each request and how long one is. A buy entry has a byte before its
// serial and amount, a sell entry does not.
constexpr size_t kBuyEntries = 8, kBuyEntrySize = 7, kSellEntries = 9, kSellEntrySize = 6;
constexpr uint32_t kGuardGump = 0x0000A1D1;
// These must equal the last number of each button in OpenGump's layout.
constexpr uint32_t kGumpYes = 1, kGumpNo = 2;
// The trade boxes lie on their owners, on a layer that no mobile packet shows.
constexpr uint8_t kTradeLayer = 0;
// Where goods land in the backpack.
constexpr int kGoodsX = 80, kGoodsY = 110;

struct Word {
  const char* word;
  DemoDialog dialog;
};
constexpr Word kWords[] = {
    {"buy", DemoDialog::Buy}, {"sell", DemoDialog::Sell}, {"trade", DemoDialog::Trade}, {"gump", DemoDialog::Gump}};

// Widens char by char without decoding, so the text must be plain ASCII.
std::u16string Ucs2(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// The speaker must be in the world, as its name is read from there.
Bytes Says(const ShardWorld& world, uint32_t serial, const std::string& text) {
  return UnicodeSpeechPacket(serial, demo::kHueSpeech, world.FindMobile(serial)->name, Ucs2(text));
}

ContainerItem Contained(const ShardItem& item) {
  return {item.serial, item.art, item.amount, item.x, item.y, item.parent, item.hue};
}

}  // namespace

std::optional<DemoDialog> DialogNamed(const std::string& name) {
  for (const Word& word : kWords) {
    if (name == word.word) return word.dialog;
  }
  return std::nullopt;
}

// Matches whole words in any case, and the first one known wins: "Buy, please" asks for buy,
// "buyer" for nothing.
std::optional<DemoDialog> DialogAskedIn(const std::u16string& speech) {
  std::string word;
  // Runs one past the end, where a made-up space closes the last word.
  for (size_t i = 0; i <= speech.size(); ++i) {
    const char16_t unit = i < speech.size() ? speech[i] : u' ';
    // The range is tested first because isalpha is undefined for values beyond a byte.
    if (unit < 0x80 && isalpha(int(unit))) {
      word += char(tolower(int(unit)));
      continue;
    }
    if (const auto dialog = DialogNamed(word)) return dialog;
    word.clear();
  }
  return std::nullopt;
}

bool DialogPlay::Open(DemoDialog dialog) {
  switch (dialog) {
    case DemoDialog::Buy:
      return OpenBuy();
    case DemoDialog::Sell:
      return OpenSell();
    case DemoDialog::Trade:
      return OpenTrade();
    case DemoDialog::Gump:
      return OpenGump();
  }
  return true;
}

// The stock's prices go in the order of the serials, as the client pairs them.
bool DialogPlay::OpenBuy() {
  VendorGoods goods;
  goods.container = kVendorStockSerial;
  // One loop fills both lists, so an item and its offer share an index.
  for (const ShardItem* item : world_.ItemsIn(kVendorStockSerial)) {
    goods.items.push_back(Contained(*item));
    goods.offers.push_back({VendorPrice(item->art), item->name});
  }
  return OfferGoods(shard_, goods);
}

// What of the backpack Mira buys, at half her price.
bool DialogPlay::OpenSell() {
  std::vector<SellOffer> offers;
  for (const auto& [serial, item] : world_.Items()) {
    const uint32_t price = VendorPrice(item.art);
    // Clothes the player is wearing are left out, though their art has a price.
    if (world_.Owner(item) != kPlayerSerial || item.place != ShardItem::Place::Inside || price == 0) continue;
    offers.push_back({serial, item.art, item.hue, item.amount, uint16_t(price / 2), item.name});
  }
  if (offers.empty()) return shard_.Send(Says(world_, kVendorSerial, "You have nothing I would buy."));
  return shard_.Send(SellListPacket(kVendorSerial, offers));
}

bool DialogPlay::OpenTrade() {
  // A trade is already open; a second pair of boxes would lose the serials of the first.
  if (ownBox_) return true;
  ShardItem box;
  box.art = demo::kBagItem;
  box.name = "trade box";
  box.place = ShardItem::Place::Worn;
  box.layer = kTradeLayer;
  box.gump = demo::kTradeWindow;
  box.movable = false;
  // The two boxes differ only in serial and parent.
  box.serial = ownBox_ = world_.NewSerial();
  box.parent = kPlayerSerial;
  world_.Add(box);
  box.serial = partnerBox_ = world_.NewSerial();
  box.parent = kGuardSerial;
  world_.Add(box);
  TradeOffer trade{kGuardSerial, ownBox_, partnerBox_, world_.FindMobile(kGuardSerial)->name, {}};
  // The goods come without serial or parent, and both must be set before Contained copies them
  // into the offer.
  for (ShardItem offer : TradeGoods()) {
    offer.serial = world_.NewSerial();
    offer.parent = partnerBox_;
    world_.Add(offer);
    trade.items.push_back(Contained(offer));
  }
  // Qualified because the plain name would find this member function instead.
  return testshard::OpenTrade(shard_, trade) &&
         shard_.Send(Says(world_, kGuardSerial, "A fair trade: this for whatever you offer."));
}

bool DialogPlay::OpenGump() {
  const std::string layout = "{ page 0 }{ resizepic 0 0 " + std::to_string(demo::kBorderGreyStone) +
                             " 320 190 }{ text 20 14 1153 0 }{ htmlgump 20 42 280 80 1 0 0 }"
                             "{ button 30 140 4005 4007 1 0 1 }{ text 66 142 1153 2 }{ button 170 140 4017 4019 1 0 2 }"
                             "{ text 206 142 1153 3 }";
  // The layout refers to these by index: 0 is the title, 1 the html text, 2 and 3 the button
  // labels, so their order matters.
  const std::vector<std::u16string> texts = {
      u"Aldric the Guard", u"The lamps of the yard want lighting before dusk. Will you see to them tonight?", u"I will",
      u"Not tonight"};
  return shard_.Send(GumpPacket(kGuardSerial, kGuardGump, 140, 100, layout, texts));
}

bool DialogPlay::Buy(const Bytes& request) {
  std::vector<Bytes> batch;
  uint32_t total = 0;
  const ShardItem* backpack = world_.WornOn(kPlayerSerial, kBackpackLayer);
  // Starts at 9, past the first entry's leading byte, and stops when fewer than the six bytes of
  // serial and amount remain. Without a backpack nothing is bought.
  for (size_t at = kBuyEntries + 1; at + 6 <= request.size() && backpack; at += kBuyEntrySize) {
    const ShardItem* goods = world_.FindItem(U32At(request, at));
    const uint16_t amount = U16At(request, at + 4);
    if (!goods || goods->parent != kVendorStockSerial || amount == 0) continue;
    // A copy with its own serial; the vendor's item stays in the stock as it was.
    ShardItem bought = *goods;
    bought.serial = world_.NewSerial();
    bought.amount = amount;
    bought.parent = backpack->serial;
    bought.x = kGoodsX;
    bought.y = kGoodsY;
    world_.Add(bought);
    batch.push_back(AddToContainerPacket(Contained(bought)));
    // Two shirts and a bag come to 2 * 12 + 4 = 28.
    total += VendorPrice(bought.art) * amount;
  }
  // Sent even when nothing was bought.
  batch.push_back(BuyDonePacket(kVendorStockSerial));
  batch.push_back(
      Says(world_, kVendorSerial,
           total ? "That is " + std::to_string(total) + " gold. Thank you!" : "Nothing today? Come again."));
  return shard_.SendBatch(batch);
}

// The client takes the sold items away itself when it hears that the sale is done.
bool DialogPlay::Sell(const Bytes& request) {
  uint32_t total = 0;
  for (size_t at = kSellEntries; at + kSellEntrySize <= request.size(); at += kSellEntrySize) {
    ShardItem* item = world_.FindItem(U32At(request, at));
    const uint16_t amount = U16At(request, at + 4);
    if (!item || world_.Owner(*item) != kPlayerSerial || VendorPrice(item->art) == 0 || amount == 0) continue;
    // Halved for each piece and capped at what the item holds: asking to sell 3 shirts from a
    // single one pays 12 / 2 * 1 = 6.
    total += VendorPrice(item->art) / 2 * std::min(amount, item->amount);
    if (amount < item->amount) {
      item->amount = uint16_t(item->amount - amount);
    } else {
      world_.Remove(item->serial);
    }
  }
  return shard_.SendBatch({BuyDonePacket(kVendorSerial),
                           Says(world_, kVendorSerial, "Here are " + std::to_string(total) + " gold for you.")});
}

bool DialogPlay::Trade(const Bytes& request) {
  if (!ownBox_) return true;
  const uint8_t action = U8At(request, 3);
  if (action == kTradeCancel) return CloseTrade(false);
  if (action != kTradeChecks) return true;
  // Unticking clears both marks. Ticking makes the guard agree at once, so the trade closes in the
  // same step.
  if (U32At(request, 8) == 0) return shard_.Send(TradeChecksPacket(ownBox_, 0, 0));
  return shard_.Send(TradeChecksPacket(ownBox_, 1, 1)) && CloseTrade(true);
}

// Hands the box's contents to the backpack of the mobile named by `to`. Only the player's client
// is told of the new place; for the guard the items just vanish from view.
void DialogPlay::Empty(uint32_t box, uint32_t to, std::vector<Bytes>& batch) {
  const ShardItem* backpack = world_.WornOn(to, kBackpackLayer);
  for (const ShardItem* inside : world_.ItemsIn(box)) {
    ShardItem* item = world_.FindItem(inside->serial);
    // Must precede the add below, which uses the same serial.
    batch.push_back(DeletePacket(item->serial));
    // The cast gives the guard no backpack, so what he receives leaves the world.
    if (!backpack) {
      world_.Remove(item->serial);
      continue;
    }
    item->parent = backpack->serial;
    if (to == kPlayerSerial) batch.push_back(AddToContainerPacket(Contained(*item)));
  }
}

// Done, each gets what the other offered; cancelled, what was offered goes back.
bool DialogPlay::CloseTrade(bool done) {
  std::vector<Bytes> batch;
  // Both boxes are emptied before they are removed, while their contents can still be found by
  // parent.
  Empty(ownBox_, done ? kGuardSerial : kPlayerSerial, batch);
  Empty(partnerBox_, done ? kPlayerSerial : kGuardSerial, batch);
  batch.push_back(TradeCancelPacket(ownBox_));
  batch.push_back(Says(world_, kGuardSerial, done ? "Done, and well done." : "As you wish."));
  world_.Remove(ownBox_);
  world_.Remove(partnerBox_);
  // Reset last, since the packets and removals above need the serials; 0 lets the next trade open.
  ownBox_ = partnerBox_ = 0;
  return shard_.SendBatch(batch);
}

// Replies to other gumps are ignored, and a button other than the two gets no answer.
bool DialogPlay::GumpReply(const Bytes& reply) {
  if (U32At(reply, 3) != kGuardSerial || U32At(reply, 7) != kGuardGump) return true;
  const uint32_t button = U32At(reply, 11);
  if (button == kGumpYes) return shard_.Send(Says(world_, kGuardSerial, "Good. The lamp post stands by the inn."));
  if (button == kGumpNo) return shard_.Send(Says(world_, kGuardSerial, "Another time, then."));
  return true;
}

}  // namespace testshard
