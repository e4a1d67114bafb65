// The server's side of buying, selling and secure trade: what a vendor offers or would buy, the
// end of a purchase or a sale, and the trade window's opening, check marks and close.

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ByteReader.h"
#include "Config.h"
#include "Logger.h"
#include "gui/GUIHandler.h"
#include "loaders/ClilocLoader.h"
#include "net/Client.h"
#include "net/ItemRecords.h"
#include "net/NetworkState.h"
#include "net/PacketHandlers.h"
#include "renderer/DynamicObjects.h"

namespace {

constexpr size_t kMaxSellName = 255;
constexpr size_t kPartnerNameWidth = 30;
constexpr int kVendorGump = 0x30;

enum TradeAction : uint8_t { kTradeOpen = 0, kTradeCancel = 1, kTradeChecks = 2 };

// What a vendor list shows for an entry: a text that begins with a digit is the number of a
// localised message, held to the 32-bit range.
std::string VendorText(const std::string& text) {
  if (text.empty() || text[0] < '0' || text[0] > '9') return text;
  const long long number = std::min<long long>(strtoll(text.c_str(), nullptr, 10), std::numeric_limits<int32_t>::max());
  return pClilocLoader.GetMessage(int32_t(number));
}

struct VendorEntry {
  uint32_t serial = 0;
  int art = 0, amount = 0, hue = 0, price = 0;
  std::string text;
};

// The items of the container in the order the server lists their offers: ascending serials,
// descending for a POL server.
std::vector<const cDynamicObject*> ItemsIn(uint32_t container) {
  std::vector<const cDynamicObject*> items;
  for (const auto& entry : pDynamicObjectList.GetItems()) {
    if (entry.second->parent == container) items.push_back(entry.second.get());
  }
  if (IS_POL) std::reverse(items.begin(), items.end());
  return items;
}

}  // namespace

// 0x74 buy list: one offer, price and description, per item of the vendor container; items
// beyond the last whole offer are not offered.
void HandleBuyList(cClient& client, ByteReader& packet) {
  packet.Skip(3);
  const uint32_t container = packet.U32BE();
  packet.Skip(1);  // the item count: the offers fill the packet
  if (packet.Failed()) return;
  netVendorWindow = true;
  if (client.OnBuyWindow) client.OnBuyWindow(container);
  // Collected before any script runs: one may change or empty the item list.
  std::vector<VendorEntry> offers;
  for (const cDynamicObject* item : ItemsIn(container)) {
    if (!packet.Has(5)) break;
    VendorEntry offer;
    offer.serial = item->serial;
    offer.art = int(item->tileId);
    offer.amount = int(item->amount);
    offer.hue = item->hue;
    offer.price = int(packet.U32BE());
    const size_t length = packet.U8();
    if (!packet.Has(length)) break;
    offer.text = VendorText(packet.FixedString(length));
    offers.push_back(std::move(offer));
  }
  if (!client.OnBuyWindowAdd) return;
  for (const VendorEntry& offer : offers) {
    client.OnBuyWindowAdd(offer.serial, offer.art, offer.amount, offer.hue, offer.price, offer.text.c_str());
  }
}

// 0x9E sell list: what the vendor would buy of the player's items. A list that runs past its
// packet raises nothing.
void HandleSellList(cClient& client, ByteReader& packet) {
  pLog.Write("Vendor SELL");
  packet.Skip(3);
  const uint32_t vendor = packet.U32BE();
  const size_t count = packet.U16BE();
  std::vector<VendorEntry> wanted;
  for (size_t i = 0; i < count && !packet.Failed(); ++i) {
    VendorEntry entry;
    entry.serial = packet.U32BE();
    entry.art = packet.U16BE();
    entry.hue = packet.U16BE();
    entry.amount = packet.U16BE();
    entry.price = packet.U16BE();
    std::string name = packet.FixedString(packet.U16BE());
    if (name.size() > kMaxSellName) name.resize(kMaxSellName);
    entry.text = VendorText(name);
    wanted.push_back(std::move(entry));
  }
  if (packet.Failed()) return;
  netVendorWindow = true;
  if (client.OnSellWindow) client.OnSellWindow(vendor);
  if (!client.OnSellWindowAdd) return;
  for (const VendorEntry& entry : wanted) {
    client.OnSellWindowAdd(entry.serial, entry.art, entry.amount, entry.hue, entry.price, entry.text.c_str());
  }
}

// 0x3B buy done: for the vendor container the purchase is over. Any other serial ends a sale,
// which takes the pieces sold from the player's items, once: the sale is then forgotten, so a
// later 0x3B cannot take them again.
void HandleBuyDone(cClient& client, ByteReader& packet) {
  packet.Skip(3);
  const uint32_t serial = packet.U32BE();
  if (packet.Failed()) return;
  if (serial == netVendorContainer) {
    netVendorContainer = 0;
    return;
  }
  const std::map<uint32_t, int32_t> sale = std::exchange(client.sellAmounts, {});
  for (const auto& [itemSerial, sold] : sale) {
    cDynamicObject* item = pDynamicObjectList.Get(itemSerial);
    if (!item || sold <= 0) continue;  // an amount of 0 or less was never sent
    if (item->amount > uint32_t(sold)) {
      item->amount -= uint32_t(sold);
    } else {
      pDynamicObjectList.Delete(itemSerial);
    }
  }
  pGUIHandler.Rewind();
}

// 0x6F secure trade: the window opens with its two boxes, closes, or shows the check marks.
void HandleSecureTrade(cClient& client, ByteReader& packet) {
  packet.Skip(3);
  const uint8_t action = packet.U8();
  if (packet.Failed()) return;
  if (action == kTradeCancel) {
    if (client.OnTradeCheck) client.OnTradeCheck(0, 0, 1);
    return;
  }
  packet.Skip(4);  // the partner or the box
  const uint32_t first = packet.U32BE(), second = packet.U32BE();
  if (action == kTradeOpen) {
    packet.Skip(1);
    const std::string partner = packet.FixedString(kPartnerNameWidth);
    if (packet.Failed()) return;
    netTradeBoxes[0] = first;
    netTradeBoxes[1] = second;
    if (client.OnTradeStart) client.OnTradeStart(first, second, partner.c_str());
  } else if (action == kTradeChecks && !packet.Failed()) {
    if (client.OnTradeCheck) client.OnTradeCheck(first, second, 0);
  }
}

bool TakeVendorContainer(uint32_t container, int gump) {
  if (!netVendorWindow || gump != kVendorGump) return false;
  netVendorContainer = container;
  return true;
}

bool ReportTradeItem(cClient& client, const ContainedItem& item) {
  // Before the first trade the boxes are 0, which no container is.
  if (item.container == 0 || (item.container != netTradeBoxes[0] && item.container != netTradeBoxes[1])) return false;
  if (client.OnTradeAdd) client.OnTradeAdd(item.art, item.container, item.amount, item.hue, item.x, item.y);
  return true;
}
