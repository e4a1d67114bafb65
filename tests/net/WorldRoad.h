#pragma once

// The world side of the game over real TCP against the test shard: the demo world's data loaded
// as the game loads it, a client made and its forwarders installed as quarn_connect does it, a
// script that records every event, and the login played up to the player standing in the yard
// of the demo world. Packets the shard sends reach the world model before Deliver returns.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "NetTestSupport.h"
#include "datawriter/DemoWorld.h"
#include "gui/Control.h"
#include "support/EventScript.h"
#include "support/FakeClock.h"
#include "support/ScratchDir.h"
#include "testshard/TestShard.h"
#include "testshard/WorldPackets.h"

// The demo world, written once per test program, and its data loaded as Game::LoadData loads it
// while an object lives (from inside the folder, as the program runs); the lists start empty.
class DemoWorldData {
 public:
  DemoWorldData();
  ~DemoWorldData();
  static const std::string& Path();

 private:
  testsupport::WorkingDir cwd_{Path()};
};

// Two of the demo's wearables: a shirt and a sword.
inline constexpr const datawriter::demo::WearableItem& kShirt = datawriter::demo::kWearables[0];
inline constexpr const datawriter::demo::WearableItem& kSword = datawriter::demo::kWearables[3];

class WorldRoad : public testing::Test {
 protected:
  static constexpr uint32_t kPlayer = 0x00001234;
  // The player enters the world in the flat yard of the demo world, facing east.
  static constexpr int kStartX = datawriter::DemoWorld::kStartX, kStartY = datawriter::DemoWorld::kStartY;
  static constexpr int kYardZ = datawriter::DemoWorld::kGroundZ;
  static constexpr uint8_t kStartDirection = 2;

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  WorldRoad();
  void SetUp() override;
  void TearDown() override;

  // Sends the packets in one batch and waits until the client has handled all of them; what the
  // client sends in the meantime is kept in Replies(). False, with the reason added to the
  // test's failures, when the client does not answer in time.
  bool Deliver(const std::vector<testshard::Bytes>& packets);
  // What the client sent during the last Deliver.
  const std::vector<testshard::ClientPacket>& Replies() const { return replies_; }
  // The events the script heard since the last call, emptied.
  std::vector<std::string> TakeEvents();

  nettest::SettingsGuard settings_;
  testsupport::FakeClock clock_{10000};
  std::unique_ptr<DemoWorldData> data_;
  testshard::TestShard shard_;
  // Every event recorded; the spellbook's adds the circles the mask filled.
  testsupport::EventScript script_{
      "var circles[8];\n"
      "var net_spellbookdisplay(const book, const model) {\n"
      "  var s = \"net_spellbookdisplay(\" | book | \",\" | model | \")\";\n"
      "  for (var i = 0; i < 8; i++) s |= \" \" | circles[i];\n"
      "  record(s);\n"
      "}\n",
      {},
      {"net_spellbookdisplay"}};

 private:
  std::vector<testshard::ClientPacket> replies_;
  uint8_t nextPing_ = 0;
};

// The fields of an equipment entry as "layer:serial,hue,animation,art" (serial and art in hex).
std::string EquipmentText(const struct cEquipEntry& entry);

// A top-level control that records the item messages the root's pump gives it, as
// "13(container)", "14(container,item)" and "15(mobile)", in one list shared by all of them.
class ItemMessageRecorder : public GUI::Control {
 public:
  int HandleMessage(const gui_message* message) override;
  static std::vector<std::string>& Heard();
};
