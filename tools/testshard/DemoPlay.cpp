#include "testshard/DemoPlay.h"

#include <array>

#include "testshard/ClientFields.h"
#include "testshard/WorldPlay.h"

namespace testshard {

namespace {

// The login denial's reason for a wrong account or password ("incorrect name or password").
constexpr uint8_t kWrongCredentials = 0;
// The world errors 0x53 of the character list.
constexpr uint8_t kNoSuchCharacter = 1, kNoFreeSlot = 6;
// The client sends at most this many characters of the account name and the password.
constexpr size_t kCredentialLength = 29;
constexpr auto kGoodbyeWait = std::chrono::seconds(5);

enum class Scene { Next, Again, Over, Failed };

class DemoStory {
 public:
  DemoStory(TestShard& shard, const DemoPlay& play) : shard_(shard), play_(play) { slots_[0] = FirstCharacter(); }

  bool Play() {
    for (;;) {
      Scene scene = LogIn();
      if (scene == Scene::Next) scene = ChooseCharacter();
      if (scene == Scene::Next) {
        Tell(chosen_.name + " enters the world");
        return PlayWorld(shard_, play_, chosen_);
      }
      if (scene == Scene::Again) continue;
      return scene == Scene::Over;
    }
  }

 private:
  // How a step that returned false ended: the time is up, the client went away (and may come
  // back), or it failed.
  Scene Broken() const {
    if (shard_.PlayOver()) return Scene::Over;
    return shard_.ClientClosed() ? Scene::Again : Scene::Failed;
  }

  void Tell(const std::string& line) const {
    if (play_.narrate) play_.narrate(line);
  }

  bool Admits(const ClientPacket& login, size_t nameAt, size_t passwordAt) const {
    const auto matches = [&](const std::optional<std::string>& wanted, size_t at) {
      return !wanted || TextAt(login.bytes, at, 30) == wanted->substr(0, kCredentialLength);
    };
    return matches(play_.account.name, nameAt) && matches(play_.account.password, passwordAt);
  }

  // The account login, the shard list and the game login on the relayed connection.
  Scene LogIn() {
    ClientPacket login, gameLogin;
    if (!AcceptAccountLogin(shard_, &login)) return Broken();
    const std::string account = TextAt(login.bytes, 1, 30);
    if (!Admits(login, 1, 31)) return Deny("login of account " + account + " denied: wrong account or password");
    Tell("login of account " + account);
    if (!OfferShards(shard_, play_.login.shards) || !RelayToGameServer(shard_, play_.login, &gameLogin)) {
      return Broken();
    }
    if (U32At(gameLogin.bytes, 1) != play_.login.key || !Admits(gameLogin, 5, 35)) {
      return Deny("game login of account " + TextAt(gameLogin.bytes, 5, 30) + " denied");
    }
    return Scene::Next;
  }

  // Sends the denial and lets the client close its side first, so that nothing it might still
  // send makes the close lose the denial on its way.
  Scene Deny(const std::string& why) {
    Tell(why);
    if (!shard_.Send(LoginDeniedPacket(kWrongCredentials))) return Broken();
    const auto end = std::chrono::steady_clock::now() + kGoodbyeWait;
    while (std::chrono::steady_clock::now() < end &&
           shard_.Listen(nullptr, std::chrono::duration_cast<std::chrono::milliseconds>(kGoodbyeWait)) ==
               TestShard::Heard::Packet) {
    }
    shard_.CloseConnection();
    return shard_.PlayOver() ? Scene::Over : Scene::Again;
  }

  CharacterList List() const {
    CharacterList list;
    for (const auto& slot : slots_) list.slots.push_back(slot ? slot->name : "");
    list.cities = DemoCities();
    return list;
  }

  Scene ChooseCharacter() {
    if (!shard_.Send(CharacterListPacket(List()))) return Broken();
    for (ClientPacket packet;;) {
      if (!shard_.ReadPacket(&packet)) return Broken();
      bool chosen = false;
      switch (packet.Id()) {
        case 0x83:
          if (!Delete(packet)) return Broken();
          break;
        case 0x5D:
          if (!Select(packet, &chosen)) return Broken();
          break;
        case 0x00:
          if (!Create(packet, &chosen)) return Broken();
          break;
        default:
          break;  // nothing else belongs here; it is in the record all the same
      }
      if (chosen) return Scene::Next;
    }
  }

  bool Delete(const ClientPacket& deletion) {
    const uint32_t slot = U32At(deletion.bytes, 31);
    if (slot < slots_.size() && slots_[slot]) {
      Tell("character " + slots_[slot]->name + " deleted");
      slots_[slot].reset();
    }
    return shard_.Send(CharacterListUpdatePacket(List()));
  }

  bool Select(const ClientPacket& choice, bool* chosen) {
    const uint32_t slot = U32At(choice.bytes, 65);
    if (slot >= slots_.size() || !slots_[slot]) return shard_.Send(WorldErrorPacket(kNoSuchCharacter));
    chosen_ = *slots_[slot];
    *chosen = true;
    return true;
  }

  // Creation is accepted into the slot the client names, or else the first free one.
  bool Create(const ClientPacket& creation, bool* chosen) {
    size_t slot = U16At(creation.bytes, 94);
    if (slot >= slots_.size() || slots_[slot]) {
      slot = 0;
      while (slot < slots_.size() && slots_[slot]) ++slot;
    }
    if (slot == slots_.size()) return shard_.Send(WorldErrorPacket(kNoFreeSlot));
    slots_[slot] = CreatedCharacter(creation);
    chosen_ = *slots_[slot];
    Tell("character " + chosen_.name + " created");
    *chosen = true;
    return true;
  }

  TestShard& shard_;
  const DemoPlay& play_;
  std::array<std::optional<DemoCharacter>, 5> slots_;
  DemoCharacter chosen_;
};

}  // namespace

bool PlayDemo(TestShard& shard, const DemoPlay& play) {
  shard.SetEndOfPlay(std::chrono::steady_clock::now() + play.timeLimit);
  return DemoStory(shard, play).Play();
}

}  // namespace testshard
