#include "testshard/WorldPlay.h"

#include <algorithm>
#include <cstdlib>

#include "datawriter/DemoGumpIds.h"
#include "datawriter/DemoWorld.h"
#include "net/Walking.h"
#include "testshard/ClientFields.h"
#include "testshard/DialogPlay.h"
#include "testshard/PlayPackets.h"
#include "testshard/WorldPackets.h"

namespace testshard {

namespace {

using Clock = std::chrono::steady_clock;
using datawriter::DemoWorld;
namespace demo = datawriter::demo;

// A double click with this bit asks for the paperdoll.
constexpr uint32_t kPaperdollRequest = 0x80000000;
// The paperdoll's flag that lets the player take items off: set on the player's own.
constexpr uint8_t kPaperdollOwn = 0x02;
// The container of a drop on the ground.
constexpr uint32_t kGround = 0xFFFFFFFF;
constexpr uint8_t kCannotLift = 0;
// Where an item dropped onto the player lands in the backpack.
constexpr int kBackpackDropX = 100, kBackpackDropY = 100;
// How far from the player a container on the ground opens.
constexpr int kReach = 2;
// The status request's types.
constexpr uint8_t kStatusRequest = 4, kSkillsRequest = 5;
constexpr int kWalkerSpeaksEvery = 8;  // steps
constexpr auto kClockEvery = std::chrono::seconds(30);

bool IsWearable(uint16_t art, uint8_t layer) {
  return std::any_of(std::begin(demo::kWearables), std::end(demo::kWearables),
                     [&](const demo::WearableItem& item) { return item.item == art && item.layer == layer; });
}

std::u16string Ucs2(const std::string& text) { return std::u16string(text.begin(), text.end()); }

Bytes Say(uint32_t serial, const std::string& name, const std::string& text) {
  return UnicodeSpeechPacket(serial, demo::kHueSpeech, name, Ucs2(text));
}

Bytes NpcStatus(const ShardMobile& npc) {
  Status status;
  status.serial = npc.mobile.serial;
  status.name = npc.name;
  status.hits = status.maxHits = 50;
  return StatusPacket(status);
}

class WorldScene {
 public:
  WorldScene(TestShard& shard, const DemoPlay& play, const DemoCharacter& player)
      : shard_(shard),
        play_(play),
        player_(player),
        world_(CastDemo(player, play.x, play.y, DemoWorld::GroundZ(play.x, play.y))),
        dialogs_(shard, world_) {}

  bool Play() {
    entered_ = Clock::now();
    nextWalkerStep_ = entered_ + play_.walkerPace;
    nextClock_ = entered_ + kClockEvery;
    if (!Enter()) return EndedWell();
    for (;;) {
      const Clock::time_point now = Clock::now();
      if (play_.vanishAfter && now >= entered_ + *play_.vanishAfter) return GoAway();
      if (now >= nextWalkerStep_ && !WalkerStep()) return EndedWell();
      if (now >= nextClock_ && !TellTime()) return EndedWell();
      ClientPacket packet;
      const TestShard::Heard heard = shard_.Listen(&packet, UntilNextScene());
      if (heard == TestShard::Heard::Ended) return EndedWell();
      if (heard == TestShard::Heard::Packet && !Answer(packet)) return EndedWell();
    }
  }

 private:
  bool EndedWell() const { return shard_.ClientClosed() || shard_.PlayOver(); }

  std::chrono::milliseconds UntilNextScene() const {
    Clock::time_point next = std::min(nextWalkerStep_, nextClock_);
    if (play_.vanishAfter) next = std::min(next, entered_ + *play_.vanishAfter);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now());
    return std::max(left, std::chrono::milliseconds(1));
  }

  Mobile& Me() { return world_.FindMobile(kPlayerSerial)->mobile; }

  // The scenes that come by themselves.

  // The login confirmation, the player, the people and the things of the yard, the time.
  bool Enter() {
    const Mobile& me = Me();
    std::vector<Bytes> batch = {LoginConfirmPacket(kPlayerSerial, me.body, me.x, me.y, me.z, me.direction),
                                world_.MobilePacketOf(*world_.FindMobile(kPlayerSerial)),
                                PlayerStatusPacket(world_, player_)};
    for (const auto& [serial, mobile] : world_.Mobiles()) {
      if (serial == kPlayerSerial) continue;
      batch.push_back(world_.MobilePacketOf(mobile));
      batch.push_back(NpcStatus(mobile));
    }
    for (const auto& [serial, item] : world_.Items()) {
      if (item.place == ShardItem::Place::Ground) batch.push_back(world_.ItemPacket(item));
    }
    AppendTime(batch);
    batch.push_back(LoginCompletePacket());
    if (!shard_.SendBatch(batch)) return false;
    for (DemoDialog dialog : play_.dialogs) {
      if (!dialogs_.Open(dialog)) return false;
    }
    return true;
  }

  void AppendTime(std::vector<Bytes>& batch) const {
    const DemoTime time = TimeAfter(std::chrono::duration_cast<std::chrono::seconds>(Clock::now() - entered_));
    batch.push_back(TimePacket(time.hour, time.minute, 0));
    batch.push_back(LightLevelPacket(LightLevelAt(time)));
  }

  bool TellTime() {
    nextClock_ += kClockEvery;
    std::vector<Bytes> batch;
    AppendTime(batch);
    return shard_.SendBatch(batch);
  }

  // The walker goes on to the next cell of its round, and now and then says something.
  bool WalkerStep() {
    nextWalkerStep_ += play_.walkerPace;
    const auto& round = WalkerRound();
    walkerAt_ = (walkerAt_ + 1) % (round.size() - 1);  // the round's last cell is its first
    ShardMobile& walker = *world_.FindMobile(kWalkerSerial);
    const auto [x, y] = round[walkerAt_];
    walker.mobile.direction = StepDirection(x - walker.mobile.x, y - walker.mobile.y);
    walker.mobile.x = x;
    walker.mobile.y = y;
    walker.mobile.z = DemoWorld::GroundZ(x, y);
    std::vector<Bytes> batch = {MobileMovingPacket(walker.mobile)};
    if (++walkerSteps_ % kWalkerSpeaksEvery == 0) {
      const auto& lines = WalkerLines();
      batch.push_back(Say(kWalkerSerial, walker.name, lines[(walkerSteps_ / kWalkerSpeaksEvery - 1) % lines.size()]));
    }
    return shard_.SendBatch(batch);
  }

  bool GoAway() {
    if (play_.narrate) play_.narrate("the shard goes away");
    shard_.CloseConnection();
    return true;
  }

  // The answers to what the player does. What needs no answer (the resynchronisation after a
  // refused step, the client's version, ...) is only recorded.
  bool Answer(const ClientPacket& packet) {
    switch (packet.Id()) {
      case 0x02:
        return Walk(packet.bytes);
      case 0xAD:
        return Speak(packet.bytes);
      case 0x06:
        return Use(packet.bytes);
      case 0x09:
        return Look(packet.bytes);
      case 0x07:
        return PickUp(packet.bytes);
      case 0x08:
        return Drop(packet.bytes);
      case 0x13:
        return Wear(packet.bytes);
      case 0x34:
        return ShowStatus(packet.bytes);
      case 0x72:
        return shard_.Send(WarModePacket(U8At(packet.bytes, 1) ? 1 : 0));
      case 0x73:
        return shard_.Send(packet.bytes);
      case 0x3B:
        return dialogs_.Buy(packet.bytes);
      case 0x9F:
        return dialogs_.Sell(packet.bytes);
      case 0x6F:
        return dialogs_.Trade(packet.bytes);
      case 0xB1:
        return dialogs_.GumpReply(packet.bytes);
      default:
        return true;
    }
  }

  // A step in the facing direction moves unless a wall or an item bars the cell; a step in
  // another direction turns on the spot.
  bool Walk(const Bytes& request) {
    const uint8_t facing = U8At(request, 1) & 7, sequence = U8At(request, 2);
    Mobile& me = Me();
    if (facing != me.direction) {
      me.direction = facing;
      return shard_.Send(WalkAcknowledgePacket(sequence));
    }
    const int x = me.x + kDirectionDx[facing], y = me.y + kDirectionDy[facing];
    if (!world_.Passable(x, y)) {
      return shard_.Send(WalkRefusePacket(sequence, me.x, me.y, me.direction, me.z));
    }
    me.x = x;
    me.y = y;
    me.z = DemoWorld::GroundZ(x, y);
    return shard_.Send(WalkAcknowledgePacket(sequence));
  }

  // Echoed as the player's own words; a word such as "buy" opens its dialog.
  bool Speak(const Bytes& speech) {
    const std::u16string text = Ucs2At(speech, 12);
    if (!shard_.Send(UnicodeSpeechPacket(kPlayerSerial, U16At(speech, 4), player_.name, text))) return false;
    const std::optional<DemoDialog> asked = DialogAskedIn(text);
    return !asked || dialogs_.Open(*asked);
  }

  // A double click opens a human's paperdoll and a container within reach.
  bool Use(const Bytes& request) {
    const uint32_t serial = U32At(request, 1) & ~kPaperdollRequest;
    if (const ShardMobile* mobile = world_.FindMobile(serial)) {
      if (!mobile->human) return true;
      return shard_.Send(PaperdollPacket(serial, mobile->title, serial == kPlayerSerial ? kPaperdollOwn : 0));
    }
    const ShardItem* item = world_.FindItem(serial);
    if (!item || !item->gump) return true;
    if (!Reachable(*item)) return shard_.Send(Say(serial, item->name, "That is too far away."));
    return shard_.SendBatch({OpenContainerPacket(serial, item->gump), world_.ContentsPacket(serial)});
  }

  // A single click shows the name above the object.
  bool Look(const Bytes& request) {
    const uint32_t serial = U32At(request, 1);
    if (const ShardMobile* mobile = world_.FindMobile(serial))
      return shard_.Send(Say(serial, mobile->name, mobile->name));
    const ShardItem* item = world_.FindItem(serial);
    if (!item) return true;
    const std::string label = item->amount > 1 ? std::to_string(item->amount) + " " + item->name : item->name;
    return shard_.Send(Say(serial, item->name, label));
  }

  // Whether the item is the player's or lies near the player.
  bool Reachable(const ShardItem& item) const {
    const ShardItem* at = &item;
    for (int depth = 0; at && depth < kDeepestNesting; ++depth) {
      switch (at->place) {
        case ShardItem::Place::Worn:
          return at->parent == kPlayerSerial;
        case ShardItem::Place::Ground: {
          const Mobile& me = world_.FindMobile(kPlayerSerial)->mobile;
          return std::abs(at->x - me.x) <= kReach && std::abs(at->y - me.y) <= kReach;
        }
        case ShardItem::Place::Inside:
          at = world_.FindItem(at->parent);
          break;
      }
    }
    return false;
  }

  // Whether the container is the item or lies inside it.
  bool Within(uint32_t container, uint32_t item) const {
    const ShardItem* at = world_.FindItem(container);
    for (int depth = 0; at && depth < kDeepestNesting; ++depth) {
      if (at->serial == item) return true;
      if (at->place != ShardItem::Place::Inside) return false;
      at = world_.FindItem(at->parent);
    }
    return at != nullptr;
  }

  // The item stays in the player's hand until it is dropped.
  bool PickUp(const Bytes& request) {
    const ShardItem* item = world_.FindItem(U32At(request, 1));
    if (item && item->movable && Reachable(*item)) return true;
    return shard_.Send(DragRejectPacket(kCannotLift));
  }

  // Puts the item into the container that the drop names: a container, the backpack for a drop
  // onto the player, the container of an item it was dropped onto. False, leaving the item as
  // it is, for anything else.
  bool PutInto(uint32_t target, int x, int y, ShardItem& item) const {
    uint32_t container = target;
    if (target == kPlayerSerial) {
      const ShardItem* backpack = world_.WornOn(kPlayerSerial, kBackpackLayer);
      if (!backpack) return false;
      container = backpack->serial;
      x = kBackpackDropX;
      y = kBackpackDropY;
    } else if (const ShardItem* onto = world_.FindItem(target); onto && !onto->gump) {
      if (onto->place != ShardItem::Place::Inside) return false;
      container = onto->parent;
      x = onto->x;
      y = onto->y;
    }
    const ShardItem* into = world_.FindItem(container);
    if (!into || !into->gump || Within(container, item.serial)) return false;
    item.place = ShardItem::Place::Inside;
    item.parent = container;
    item.x = x;
    item.y = y;
    item.z = 0;
    return true;
  }

  // The item is taken from where it was and shown where it lands; a drop that names nowhere it
  // can go puts it back.
  bool Drop(const Bytes& request) {
    ShardItem* item = world_.FindItem(U32At(request, 1));
    if (!item || !item->movable) return true;
    const int x = U16At(request, 5), y = U16At(request, 7);
    const uint32_t target = U32At(request, 10);
    ShardItem moved = *item;
    if (target == kGround) {
      moved.place = ShardItem::Place::Ground;
      moved.parent = 0;
      moved.x = x;
      moved.y = y;
      moved.z = int8_t(U8At(request, 9));
    } else if (!PutInto(target, x, y, moved)) {
      return shard_.Send(world_.ItemPacket(*item));
    }
    *item = moved;
    return shard_.SendBatch({DeletePacket(item->serial), world_.ItemPacket(*item)});
  }

  // The player puts on a wearable on its layer; what it wore there goes into the backpack.
  bool Wear(const Bytes& request) {
    ShardItem* item = world_.FindItem(U32At(request, 1));
    if (!item) return true;
    const uint8_t layer = U8At(request, 5);
    if (!item->movable || U32At(request, 6) != kPlayerSerial || !IsWearable(item->art, layer)) {
      return shard_.Send(world_.ItemPacket(*item));
    }
    std::vector<Bytes> batch;
    if (const ShardItem* worn = world_.WornOn(kPlayerSerial, layer); worn && worn->serial != item->serial) {
      ShardItem* old = world_.FindItem(worn->serial);
      if (!PutInto(kPlayerSerial, 0, 0, *old)) return shard_.Send(world_.ItemPacket(*item));
      batch.push_back(DeletePacket(old->serial));
      batch.push_back(world_.ItemPacket(*old));
    }
    item->place = ShardItem::Place::Worn;
    item->parent = kPlayerSerial;
    item->layer = layer;
    batch.push_back(world_.ItemPacket(*item));
    return shard_.SendBatch(batch);
  }

  bool ShowStatus(const Bytes& request) {
    const uint8_t type = U8At(request, 5);
    const uint32_t serial = U32At(request, 6);
    if (serial == kPlayerSerial) {
      return shard_.Send(type == kSkillsRequest ? PlayerSkillsPacket(player_) : PlayerStatusPacket(world_, player_));
    }
    const ShardMobile* mobile = world_.FindMobile(serial);
    return !mobile || type != kStatusRequest || shard_.Send(NpcStatus(*mobile));
  }

  TestShard& shard_;
  const DemoPlay& play_;
  const DemoCharacter player_;
  ShardWorld world_;
  DialogPlay dialogs_;
  Clock::time_point entered_, nextWalkerStep_, nextClock_;
  size_t walkerAt_ = 0, walkerSteps_ = 0;
};

}  // namespace

bool PlayWorld(TestShard& shard, const DemoPlay& play, const DemoCharacter& player) {
  return WorldScene(shard, play, player).Play();
}

}  // namespace testshard
