#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/DecompressingCopier.h"
#include "net/ListEntry.h"
#include "net/Transport.h"

class cCharacter;
class cPacket;
struct CharacterCreation;

// One walk request that the server has not answered yet.
struct WalkStep {
  uint8_t sequence = 0;
  int32_t x = 0, y = 0, z = 0;
  uint8_t direction = 0;  // with the run bit
};

// The one network client of the program. It connects to the login server named by the
// settings, sends the seed and the account login, follows the server's relay to the game
// server, and from then on decodes, frames and dispatches the server's stream in every Poll.
// Handlers report to the rest of the program through the callbacks, which stay null until
// someone installs them. Texts passed to callbacks are valid only during the call.
//
// A client is never deleted while it is in use (its constructor or its dispatch is running):
// replace and delete it only through ReplaceClient (net/ClientLifetime.h).
class cClient {
 public:
  using ErrorCallback = void (*)(int code);
  // Longer than the longest packet (65535 bytes), so a full buffer always holds a whole packet
  // and the stream never stalls for want of room.
  static constexpr size_t kReceiveBufferSize = 65536;

  // Connects and logs in at once; failures go to `onError` before the constructor returns.
  explicit cClient(ErrorCallback onError);
  ~cClient();
  cClient(const cClient&) = delete;
  cClient& operator=(const cClient&) = delete;

  // Closes what is open and connects again; resets the receive stream.
  bool Connect(const std::string& host, uint16_t port);
  // Reads everything that is ready without waiting and processes it; once per frame.
  void Poll();
  // Decodes (once compression is on), buffers, frames and dispatches received bytes.
  void ProcessData(const uint8_t* bytes, size_t count);
  // Sends at once when connected; a failed send ends the connection.
  void Send(size_t count, const void* bytes);
  void Send(const cPacket& packet);

  // Login steps.
  void SendSeed();
  void SendGameLogin(uint32_t key);
  void FollowRelay(const uint8_t address[4], uint16_t port, uint32_t key);
  // The first pause packet before the login confirmation starts the game.
  void PauseReceived();
  // Raises the error callback, when there is one.
  void RaiseError(int code);

  // The login road: the player's choices and what the server answers (ClientLogin.cpp).
  // Choosing a shard or a character empties the session lists, which the next list refills.
  void SelectServer(uint16_t index);
  void SelectCharacter(uint8_t slot);
  void CreateCharacter(const CharacterCreation& character);
  void DeleteCharacter(uint32_t index);
  // Empties the server and the character list; the start locations stay.
  void ClearSessionLists();
  void ServerListReceived(std::vector<ListEntry> servers);
  void CharacterListReceived(std::vector<ListEntry> characters);
  void StartLocationsReceived(std::vector<ListEntry> cities);
  // The login confirmation: the player's character enters the world and the game starts.
  void LoginConfirmed(uint32_t serial, uint16_t body, int x, int y, int z, uint8_t direction);
  const std::vector<ListEntry>& Servers() const { return servers_; }
  const std::vector<ListEntry>& Characters() const { return characters_; }
  const std::vector<ListEntry>& StartLocations() const { return startLocations_; }

  // Requests of the player's actions (ClientRequests.cpp), each sent at once; without a
  // connection Send drops them. Texts are in the locale's character set.
  void SendSpeech(const std::string& text, uint8_t mode);
  void SendUnicodeSpeech(const std::string& text, uint8_t mode);
  void Rename(uint32_t serial, const std::string& name);
  // Mode 1 asks for the skills, any other mode for the status.
  void RequestStatus(uint32_t serial, int mode);
  void SendDye(uint32_t serial, uint16_t art, uint16_t hue);
  void DoubleClick(uint32_t serial);
  void SingleClick(uint32_t serial);
  void SetWarMode(int flag);
  // Type 0 uses the skill `value`, 1 casts the spell `value` in text form, 2 opens a door,
  // 3 bows, 4 salutes; other types send nothing.
  void DoAction(int type, int value);
  void Attack(uint32_t serial);
  // Only the lock states 0 to 2 are sent.
  void SetSkillLock(uint16_t skill, int lock);
  void PickUp(uint32_t serial, uint16_t amount);
  // On the ground at x, y, z with the container 0xFFFFFFFF, else at x, y inside the container.
  void Drop(uint32_t serial, uint16_t x, uint16_t y, uint8_t z, uint32_t container);
  // The layer is the art's, from its tile data; nothing is sent for art without a record.
  void Wear(uint32_t item, uint32_t wearer, uint16_t art);
  void TargetObject(uint32_t cursor, uint32_t serial);
  void TargetLocation(uint32_t cursor, uint16_t x, uint16_t y, uint8_t z);
  void SelectMenu(uint32_t dialog, uint16_t menu, uint16_t index, uint16_t art);
  // The click position is kept for the context menu the server answers with.
  void RequestPopup(uint32_t serial, int x, int y);
  void SendPopupChoice(uint16_t tag);
  void CastSpell(int spell);
  // An entry of the item-list menu being reported; false, with an empty text and art 0, for an
  // index outside it.
  bool GetMenuItem(int index, std::string& text, int32_t& art) const;
  // The attack target; with IS_UOX3 none is 0xFFFFFFFF (-1) rather than 0.
  uint32_t GetAttackTarget() const;

  // The vendor windows' choices (VendorRequests.cpp): mode 0 empties the map, 1 adds the
  // amount, 2 takes it off (an entry below 2 goes).
  void UpdateBuyList(uint32_t item, int32_t amount, int mode);
  void UpdateSellList(uint32_t item, int32_t amount, int mode);
  void SendBuyItems();
  void SendSellItems(uint32_t vendor);
  void SendTradeCheck(uint32_t box, uint32_t firstCheck, uint32_t secondCheck);
  // The answer of a server dialog's button (GumpPackets.cpp): no switches, no texts.
  void SendGumpReply(uint32_t serial, uint32_t gumpId, int32_t replyId);

  bool Connected() const { return connected_; }
  bool Compressed() const { return compression_; }
  bool Started() const { return started_; }
  // The player's character as the server last confirmed it; all 0 until the server names it.
  uint32_t GetPlayerSerial() const { return playerSerial_; }
  void SetPlayerSerial(uint32_t serial) { playerSerial_ = serial; }
  int GetPlayerX() const { return playerX_; }
  int GetPlayerY() const { return playerY_; }
  int GetPlayerZ() const { return playerZ_; }
  // Facing 0..7 in bits 0-2, bit 7 running.
  uint8_t GetDirection() const { return direction_; }
  void SetDirection(uint8_t direction) { direction_ = direction; }
  // 0x20: the server puts the player's character at a cell; the walk queue starts afresh.
  void PlacePlayer(uint32_t serial, int x, int y, int z, uint8_t direction);

  // Walking with prediction (Walking.cpp). A step moves the player's character at once and waits
  // in the queue, at most kMaxQueuedSteps of them, until the server acknowledges or refuses it.
  static constexpr size_t kMaxQueuedSteps = 5;
  // One step, or a turn when the direction's facing is not the player's; false when refused.
  bool Walk(uint8_t direction);
  // Kind 0 turns left, 1 turns right, 2 steps forward, each with the run bit of the run mode.
  bool WalkRelative(int kind);
  // Turns to the direction first when the player does not face it, then steps forward.
  bool WalkDirection(uint8_t direction);
  void WalkAcknowledged(uint8_t sequence);
  void WalkRefused(uint8_t sequence, int x, int y, int z, uint8_t direction);
  // The player's character in the character list; null until the server named it.
  cCharacter* GetPlayerCharacter() const;
  const std::vector<WalkStep>& WalkQueue() const { return walkQueue_; }
  uint8_t GetWalkSequence() const { return walkSequence_; }

  // What the server last said of the fight: war mode (0x72) and the attack target (0xAA, 0 none).
  bool warMode = false;
  uint32_t attackTarget = 0;

  // Use-depth guard: while one is alive the client is in use and ReplaceClient defers its
  // deletion. Every member that may raise a callback holds one.
  class Use {
   public:
    explicit Use(cClient& client) : client_(client) { ++client_.useDepth_; }
    ~Use() { --client_.useDepth_; }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

   private:
    cClient& client_;
  };
  bool InUse() const { return useDepth_ > 0; }
  // Closes the connection and stops the dispatch; the owner deletes the client later.
  void Retire();
  bool Retired() const { return retired_; }
  // Clients are numbered in the order their construction began.
  uint32_t Number() const { return number_; }

  // What the requests remember: the last object used, targeted and attacked, the last spell
  // cast and skill used, and where the click that asked for the last context menu was.
  uint32_t lastObject = 0, lastTarget = 0, lastAttack = 0;
  int32_t lastSpell = 0, lastSkill = 0;
  int32_t popupClickX = 0, popupClickY = 0;
  // The script function that the next target request calls; empty when none.
  std::string targetFunction;
  void SetTargetFunction(const std::string& function) { targetFunction = function; }
  // The context menu last shown: the text ids of its entries and their tags.
  std::vector<uint16_t> popupIds, popupTags;
  // The item-list menu being reported; filled only while OnMenuItems runs.
  std::vector<std::string> menuTexts;
  std::vector<int32_t> menuModels;
  // What the player chose in the vendor windows: item serial to amount, in serial order.
  std::map<uint32_t, int32_t> buyAmounts, sellAmounts;

  // The event callbacks, null until installed. 8- and 16-bit values arrive widened.
  void (*OnStartGame)() = nullptr;
  void (*OnPlayerPosition)(int x, int y, int z) = nullptr;
  void (*OnServerList)(int count) = nullptr;
  void (*OnCharList)(int count) = nullptr;
  ErrorCallback OnError = nullptr;
  void (*OnLightLevel)(int level) = nullptr;
  void (*OnSpeech)(const char* text, const char* speaker, uint32_t serial, int hue) = nullptr;
  void (*OnStatus)(uint32_t serial, int type) = nullptr;
  void (*OnStatChange)(uint32_t serial, int kind, int current, int maximum) = nullptr;
  void (*OnContainerContent)(uint32_t container) = nullptr;
  void (*OnOpenContainer)(uint32_t container, int gump) = nullptr;
  void (*OnSkills)(int first, int second) = nullptr;
  void (*OnDragReject)() = nullptr;
  void (*OnPaperdoll)(uint32_t serial, const char* title, int flags) = nullptr;
  void (*OnTargetCursor)(uint32_t cursor, int type) = nullptr;
  void (*OnAttackReply)(uint32_t serial) = nullptr;
  void (*OnDyeWindow)(uint32_t serial, int model) = nullptr;
  void (*OnWarmodeChange)(int mode) = nullptr;
  void (*OnMenuItems)(uint32_t dialog, int menu, int count, const char* title) = nullptr;
  void (*OnDisplayPopup)(int count, int x, int y) = nullptr;
  void (*OnSpellbook)(uint32_t book, int model, const uint8_t* spellMask) = nullptr;
  void (*OnBuyWindow)(uint32_t container) = nullptr;
  void (*OnBuyWindowAdd)(uint32_t item, int art, int amount, int hue, int price, const char* description) = nullptr;
  void (*OnSellWindow)(uint32_t vendor) = nullptr;
  void (*OnSellWindowAdd)(uint32_t item, int art, int amount, int hue, int price, const char* name) = nullptr;
  void (*OnTradeStart)(uint32_t firstBox, uint32_t secondBox, const char* partner) = nullptr;
  void (*OnTradeCheck)(uint32_t firstCheck, uint32_t secondCheck, int closed) = nullptr;
  void (*OnTradeAdd)(int model, uint32_t container, int amount, int hue, int x, int y) = nullptr;

 private:
  static constexpr size_t kAccountFieldWidth = 30;  // login and password: 29 characters and a zero

  // The login and the password fields that three of the login requests carry.
  static void PutAccount(cPacket& packet);
  void SendAccountLogin();
  void SendClientVersion();
  // Frames and dispatches what the buffer holds; false when the stream may not go on.
  bool DispatchBuffered(uint32_t stream);
  void Dispatch(const uint8_t* bytes, size_t length, size_t buffered);
  void CloseConnection();
  void SendWalkRequest(uint8_t direction, uint8_t sequence);
  void PlayFootstep();
  // Ends a connection that cannot go on, once: the log line (when not empty), then the error
  // callback.
  void LoseConnection(const std::string& logLine);

  std::unique_ptr<Transport> transport_;
  DecompressingCopier decompressor_;
  bool compression_ = false;
  bool connected_ = false;
  bool started_ = false;
  bool retired_ = false;
  int useDepth_ = 0;
  uint32_t number_;
  uint32_t stream_ = 0;  // counts connections, so that a reconnect ends the old stream's dispatch
  std::vector<uint8_t> buffer_;  // decoded bytes not yet dispatched
  size_t fill_ = 0;
  std::vector<uint8_t> block_;  // one poll's raw bytes
  uint8_t lastPacketId_ = 0xFF;
  uint32_t playerSerial_ = 0;
  int playerX_ = 0, playerY_ = 0, playerZ_ = 0;
  uint8_t direction_ = 0;
  uint8_t walkSequence_ = 0;
  std::vector<WalkStep> walkQueue_;
  uint32_t lastFootstepTick_ = 0;
  std::vector<ListEntry> servers_;
  std::vector<ListEntry> characters_;
  std::vector<ListEntry> startLocations_;
};
