#pragma once

// A frame of the demo world with a network client on the network tests' fake transport, which
// the renderer needs to draw characters.

#include "SDLEvent.h"
#include "WorldFrame.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/NetTestSupport.h"
#include "renderer/CharacterList.h"
#include "renderer/DynamicObjects.h"

class ConnectedWorldFrame : public WorldFrame {
 protected:
  static constexpr uint32_t kPlayer = 0x1234;

  void TearDown() override {
    ReplaceClient(nullptr);
    DeleteRetiredClients();
    pDynamicObjectList.Clear();
    pCharacterList.Clear();
    cameraFirstPerson = false;
    PERSPECTIVE = 0;
    WorldFrame::TearDown();
  }

  // A client whose player is the character of kPlayer.
  void Connect() {
    testing::internal::CaptureStdout();
    ReplaceClient(new cClient(nettest::RecordError));
    testing::internal::GetCapturedStdout();
    pClient->SetPlayerSerial(kPlayer);
  }

  nettest::SettingsGuard settings_;
  nettest::FakeNetwork network_;
};
