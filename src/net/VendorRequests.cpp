// The player's side of buying, selling and secure trade: the amounts chosen in the vendor
// windows, and the requests that send them.

#include <cstdio>
#include <map>

#include "net/Client.h"
#include "net/NetworkState.h"
#include "net/Packet.h"

namespace {

constexpr uint8_t kBuyEntry = 0x1A;
constexpr size_t kBuyHeader = 8, kBuyEntrySize = 7;
constexpr size_t kSellHeader = 9, kSellEntrySize = 6;

using Amounts = std::map<uint32_t, int32_t>;

void UpdateAmounts(Amounts& amounts, uint32_t item, int32_t amount, int mode, const char* label) {
  if (mode == 0) {
    amounts.clear();
    return;
  }
  const auto entry = amounts.find(item);
  if (mode == 1) {
    if (entry == amounts.end()) {
      amounts[item] = amount;
      return;
    }
    entry->second += amount;
  } else if (mode == 2) {
    if (entry == amounts.end()) return;
    if (entry->second < 2) {
      amounts.erase(entry);
      return;
    }
    entry->second -= amount;
  } else {
    return;
  }
  printf("%s%d\n", label, entry->second);
}

// The entries that a request carries: an amount of 0 or less is no choice (the 16-bit field
// would ask for 65535 pieces), and no more go than the packet holds.
std::map<uint32_t, uint16_t> Chosen(const Amounts& amounts, size_t header, size_t entrySize) {
  std::map<uint32_t, uint16_t> chosen;
  const size_t most = (cPacket::kMaxLength - header) / entrySize;
  for (const auto& [item, amount] : amounts) {
    if (chosen.size() == most) break;
    if (amount > 0) chosen[item] = static_cast<uint16_t>(amount);
  }
  return chosen;
}

}  // namespace

void cClient::UpdateBuyList(uint32_t item, int32_t amount, int mode) {
  UpdateAmounts(buyAmounts, item, amount, mode, "BUYLIST AMT: ");
}

void cClient::UpdateSellList(uint32_t item, int32_t amount, int mode) {
  UpdateAmounts(sellAmounts, item, amount, mode, "SELLLIST AMT: ");
}

void cClient::SendBuyItems() {
  cPacket packet;
  packet.Begin(0x3B);
  packet.PutU32(netVendorContainer);
  packet.PutByte(2);
  for (const auto& [item, amount] : Chosen(buyAmounts, kBuyHeader, kBuyEntrySize)) {
    packet.PutByte(kBuyEntry);
    packet.PutU32(item);
    packet.PutU16(amount);
  }
  Send(packet);
}

void cClient::SendSellItems(uint32_t vendor) {
  const std::map<uint32_t, uint16_t> chosen = Chosen(sellAmounts, kSellHeader, kSellEntrySize);
  cPacket packet;
  packet.Begin(0x9F);
  packet.PutU32(vendor);
  packet.PutU16(static_cast<uint16_t>(chosen.size()));
  for (const auto& [item, amount] : chosen) {
    packet.PutU32(item);
    packet.PutU16(amount);
  }
  Send(packet);
}

void cClient::SendTradeCheck(uint32_t box, uint32_t firstCheck, uint32_t secondCheck) {
  cPacket packet;
  packet.Begin(0x6F);
  packet.PutByte(2);
  packet.PutU32(box);
  packet.PutU32(firstCheck);
  packet.PutU32(secondCheck);
  packet.PutByte(0);
  Send(packet);
}
