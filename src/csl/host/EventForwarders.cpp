#include "csl/host/EventForwarders.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <type_traits>

#include "Game.h"
#include "Logger.h"
#include "csl/host/CSLHandler.h"
#include "gui/GUIHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"

namespace {

// How a number reaches the script: from its full 32 bits (so a serial with its top bit set is
// negative), or from only its low 16 or 8 bits.
enum class Width : uint8_t { Full, Bits16, Bits8 };
constexpr Width F = Width::Full, W16 = Width::Bits16, W8 = Width::Bits8;

struct Event {
  const char* function;
  const char* failure;  // logged when the call fails
  std::array<Width, 6> widths;  // of the arguments in order; a text's entry is not read
};

enum EventId : size_t {
  kServerList, kCharList, kStartGame, kNetError, kLightLevel, kPaperdoll, kStatus, kTradeStart, kTradeCheck,
  kTradeAdd, kSkills, kSpellbook, kStatChange, kOpenContainer, kContainerContent, kStatusDrag, kTooltip,
  kDynamicDrag, kWarmodeChange, kAttackReply, kBuyWindowAdd, kBuyWindow, kSellWindowAdd, kSellWindow, kSpeech,
  kDyeWindow, kMenuItems, kDisplayPopup, kEventCount
};

constexpr Event kEvents[] = {
    {"net_onserverlist", "No Server List Handler - Please Check your Scripts", {}},
    {"net_oncharlist", "No Char List Handler - Please Check your Scripts", {}},
    {"net_startgame", "No Start Handler - Please Check your Scripts", {}},
    {"net_error", "No Neterror Handler - Please Check your Scripts", {}},
    {"net_onlightlevel", "No Lightlevel Handler - Please Check your Scripts", {}},
    {"net_paperdoll", "No Paperdoll Handler - Please Check your Scripts", {F, F, W8}},
    {"net_status", "No Status Info Handler - Please Check your Scripts", {F, W8}},
    {"net_tradestart", "No Trade Window Handler - Please Check your Scripts", {}},
    {"net_tradecheck", "No Trade Window Handler - Please Check your Scripts", {}},
    {"net_tradeadd", "No Trade Window Handler - Please Check your Scripts", {W16, F, W16, W16, W16, W16}},
    {"net_skills", "No Skill Change Handler - Please Check your Scripts", {}},
    {"net_spellbookdisplay", "No Spellbook Handler - Please Check your Scripts", {F, W16}},
    {"net_statchange", "No Stat Change Handler - Please Check your Scripts", {}},
    {"net_opencontainer", "No Container Handler - Please Check your Scripts", {}},
    {"net_containercontent", "No Container Content Handler - Please Check your Scripts", {}},
    {"net_onstatusdrag", "No Status Drag Handler - Please Check your Scripts", {}},
    {"net_onaostooltip", "No Status Drag Handler - Please Check your Scripts", {}},
    {"net_ondynamicdrag", "No  Dynamic Drag Handler - Please Check your Scripts", {F, W16}},
    {"net_warmodechange", "No Warmode Handler - Please Check your Scripts", {}},
    {"net_attackreply", "No Attack Reply Handler - Please Check your Scripts", {}},
    {"net_buywinadd", "No Buy Window Add Handler - Please Check your Scripts", {F, F, F, W16}},
    {"net_buywindow", "No Buy Window Handler - Please Check your Scripts", {}},
    {"net_sellwinadd", "No Sell Window Add Handler - Please Check your Scripts", {F, W16, W16, W16, W16}},
    {"net_sellwindow", "No Sell Window Handler - Please Check your Scripts", {}},
    {"net_speech", "No Speech Handler - Please Check your Scripts", {F, F, F, W16}},
    {"net_dyewindow", "No Dye Window Handler - Please Check your Scripts", {}},
    {"net_menuitems", "No Menu Item Handler - Please Check your Scripts", {}},
    {"net_displaypopup", "No Popup Menu Handler - Please Check your Scripts", {}},
};
static_assert(std::size(kEvents) == kEventCount, "one row per event");

constexpr size_t kMostArguments = 6;
constexpr size_t kCircles = 8;

// One argument as the callback passes it: a number of any width, or a text.
struct Argument {
  Argument(const char* value) : text(value ? value : "") {}  // NOLINT: every callback's texts convert
  template <typename Number, typename = std::enable_if_t<std::is_integral_v<Number>>>
  Argument(Number value) : number(static_cast<int64_t>(value)) {}  // NOLINT: and so do its numbers

  const char* text = nullptr;
  int64_t number = 0;
};

std::string Decimal(int64_t number, Width width) {
  uint32_t bits = static_cast<uint32_t>(number);
  if (width == Width::Bits16) bits &= 0xFFFF;
  if (width == Width::Bits8) bits &= 0xFF;
  return std::to_string(static_cast<int32_t>(bits));
}

// The one routine behind every forwarder: the arguments as texts, the call, the log line.
void Forward(EventId id, std::initializer_list<Argument> arguments) {
  const Event& event = kEvents[id];
  std::array<std::string, kMostArguments> numbers;
  std::array<const char*, kMostArguments> texts{};
  size_t i = 0;
  for (const Argument& argument : arguments) {
    if (argument.text) {
      texts[i] = argument.text;
    } else {
      numbers[i] = Decimal(argument.number, event.widths[i]);
      texts[i] = numbers[i].c_str();
    }
    ++i;
  }
  const int result =
      arguments.size() > 4
          ? pCSLHandler.ExecuteFunction8(event.function, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5])
          : pCSLHandler.ExecuteFunction(event.function, texts[0], texts[1], texts[2], texts[3]);
  if (result != 0) pLog.WriteString(event.failure);
}

// A forwarder with the very signature of the callback it fills.
template <EventId id, typename... Arguments>
void Forwarder(Arguments... arguments) {
  Forward(id, {Argument(arguments)...});
}

void ForwardStartGame() {
  Forward(kStartGame, {});
  // The world is drawn from the next frame on, whatever the script made of the event.
  pGame.OnEnterWorld();
}

void ForwardWarmodeChange(int mode) {
  pGUIHandler.SetWarMode(mode != 0);  // the war cursors
  Forward(kWarmodeChange, {mode});
}

// The mask's bytes go into the script's array "circles" first, one element each. A script
// without a fitting array gets the engine's lines once, and the event all the same.
void ForwardSpellbook(uint32_t book, int model, const uint8_t* spellMask) {
  for (size_t i = 0; spellMask && i < kCircles; ++i) {
    const std::string element = "circles[" + std::to_string(i) + "]";
    if (pCSLHandler.SetVariable(element.c_str(), std::to_string(spellMask[i]).c_str()) != 0) break;
  }
  Forward(kSpellbook, {book, model});
}

}  // namespace

void ForwardNetError(int code) { Forward(kNetError, {code}); }

void CSLHandler::InstallNetHandlers() {
  if (cClient* client = pClient) {
    client->OnServerList = Forwarder<kServerList>;
    client->OnCharList = Forwarder<kCharList>;
    client->OnStartGame = ForwardStartGame;
    client->OnError = ForwardNetError;
    client->OnLightLevel = Forwarder<kLightLevel>;
    client->OnSpeech = Forwarder<kSpeech>;
    client->OnStatChange = Forwarder<kStatChange>;
    client->OnStatus = Forwarder<kStatus>;
    client->OnOpenContainer = Forwarder<kOpenContainer>;
    client->OnContainerContent = Forwarder<kContainerContent>;
    client->OnSkills = Forwarder<kSkills>;
    client->OnPaperdoll = Forwarder<kPaperdoll>;
    client->OnAttackReply = Forwarder<kAttackReply>;
    client->OnDyeWindow = Forwarder<kDyeWindow>;
    client->OnWarmodeChange = ForwardWarmodeChange;
    client->OnMenuItems = Forwarder<kMenuItems>;
    client->OnDisplayPopup = Forwarder<kDisplayPopup>;
    client->OnSpellbook = ForwardSpellbook;
    client->OnBuyWindow = Forwarder<kBuyWindow>;
    client->OnBuyWindowAdd = Forwarder<kBuyWindowAdd>;
    client->OnSellWindow = Forwarder<kSellWindow>;
    client->OnSellWindowAdd = Forwarder<kSellWindowAdd>;
    client->OnTradeStart = Forwarder<kTradeStart>;
    client->OnTradeCheck = Forwarder<kTradeCheck>;
    client->OnTradeAdd = Forwarder<kTradeAdd>;
  }
  pGame.StatusDragCallback = Forwarder<kStatusDrag>;
  pGame.DynamicDragCallback = Forwarder<kDynamicDrag>;
  pGame.TooltipCallback = Forwarder<kTooltip>;
}
