// The natives of the vendor windows and the secure trade.

#include "csl/host/NativeArgs.h"
#include "csl/host/NetNatives.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"

namespace {

// Mode 0 empties the map; otherwise an item with one piece, or with the amount given.
void UpdateAmounts(ZCsl* csl, void (cClient::*update)(uint32_t, int32_t, int)) {
  const int32_t mode = native::Int(csl, "mode");
  const int32_t count = native::Count(csl);
  // Without a client nothing is updated, yet both list natives still answer "0", unlike the
  // sending natives below, which answer an empty text.
  if (!pClient) return;
  if (mode == 0) {
    (pClient->*update)(0, 0, 0);
  } else if (count > 1) {
    // The count includes the mode: two arguments are mode and itemid and give an amount of 1,
    // three bring their own amount. A nonzero mode without an itemid changes nothing.
    const int32_t amount = count > 2 ? native::Int(csl, "amount") : 1;
    (pClient->*update)(uint32_t(native::Int(csl, "itemid")), amount, mode);
  }
}

}  // namespace

ZString net_updatebuylist(ZCsl* csl) {
  UpdateAmounts(csl, &cClient::UpdateBuyList);
  return native::Ok();
}

ZString net_updateselllist(ZCsl* csl) {
  UpdateAmounts(csl, &cClient::UpdateSellList);
  return native::Ok();
}

ZString net_buyitems(ZCsl*) {
  // An empty text tells the script that there was no client to send the purchase.
  if (!pClient) return native::None();
  pClient->SendBuyItems();
  return native::Ok();
}

ZString net_sellitems(ZCsl* csl) {
  if (!pClient) return native::None();
  pClient->SendSellItems(uint32_t(native::Int(csl, "id")));
  return native::Ok();
}

ZString net_sendtradecheck(ZCsl* csl) {
  if (!pClient) return native::None();
  // Both check values are passed on as unsigned 32-bit numbers, not reduced to flags.
  pClient->SendTradeCheck(uint32_t(native::Int(csl, "id")), uint32_t(native::Int(csl, "check1")),
                          uint32_t(native::Int(csl, "check2")));
  return native::Ok();
}
