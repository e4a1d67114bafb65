#pragma once

// The program as a player uses it: the demo world in the program's window in world mode, a
// client logged in through the test shard with a script that records every event, and the
// shard's items and a mobile beside the player. The X server's own pointer is moved and its
// buttons pressed (XTest), and SDL hands what the server reports to the event pump. Each test
// has an X server of its own, where the program's window is the only one.

#include <functional>
#include <string>
#include <vector>

#include "SDLEvent.h"
#include "net/NetTestSupport.h"
#include "renderer/3d/WorldFrame.h"
#include "support/EventScript.h"
#include "testshard/PlayPackets.h"
#include "testshard/TestShard.h"
#include "testshard/WorldPackets.h"
// After the shard's packets: Xlib defines Status as a macro.
#include <X11/keysym.h>
#include "support/XDisplay.h"

class WorldPointer : public WorldFrame {
 protected:
  static constexpr uint32_t kPlayer = 0x00001234;
  static constexpr uint32_t kMobile = 0x00000051;
  static constexpr uint32_t kChest = 0x40000001;
  static constexpr int kPlayerX = datawriter::DemoWorld::kStartX, kPlayerY = datawriter::DemoWorld::kStartY;
  static constexpr int kYardZ = datawriter::DemoWorld::kGroundZ;
  static constexpr int kChestX = kPlayerX + 2, kChestY = kPlayerY + 1;
  static constexpr int kMobileX = kPlayerX - 2, kMobileY = kPlayerY + 1;

  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // One pass of the main loop without the drawing: input, the game step, the network.
  void Frame();
  // Runs frames until `done` holds; false when it does not within a few seconds.
  bool FramesUntil(const std::function<bool()>& done);
  // The pointer moved to a window pixel (y downward), the motion handled.
  void MoveTo(int x, int y);
  void Press(unsigned button = 1);
  void Release(unsigned button = 1);
  // A press and a release where the pointer is.
  void ClickHere(unsigned button = 1);
  void HoldKey(KeySym key);
  void ReleaseKey(KeySym key);
  // Lets the double-click window of a waiting click pass, so that it is delivered as a single one.
  void LetClickWaitPass();

  // The window pixel of a point of the world; the test fails when it is not in the window.
  void PixelOfWorld(float x, float y, float z, int& mouseX, int& mouseY) const;
  void MoveOverChest();
  void MoveOverMobile();
  void MoveOverSky();

  // Sends the packets and waits until the client has handled them.
  bool Deliver(const std::vector<testshard::Bytes>& packets);
  // The packets the client sent since the last call.
  std::vector<testshard::ClientPacket> Sent();
  // The bytes of the first of them, empty when there is none.
  testshard::Bytes FirstSent();
  // Their ids.
  std::vector<uint8_t> SentIds();
  // The events the script heard since the last call.
  std::vector<std::string> TakeEvents();

  nettest::SettingsGuard settings_;
  testshard::TestShard shard_;
  SDLEvent pump_;
  XDisplay display_;
  Window xwindow_ = 0;
  testsupport::EventScript script_;

 private:
  std::vector<testshard::ClientPacket> replies_;
  uint8_t nextPing_ = 0;
};
