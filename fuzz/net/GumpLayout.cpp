// Arbitrary server dialogs through the gump packet's reader, the layout parser and the builder,
// without data files and without a display, as a client shows them before its data is loaded;
// then clicks and a key go to the dialog and it is closed. The memory of one dialog stays within
// the pixel budget, which the fuzzer's memory limit watches.
//
// Input: byte 0 chooses USE_CLILOCS (bit 0); the rest is the packet, from its id byte on. An
// empty corpus is first seeded with the dialogs of the tests.

#include <cstdint>
#include <string>
#include <vector>

#include "ByteReader.h"
#include "Config.h"
#include "FuzzCorpus.h"
#include "datawriter/ByteWriter.h"
#include "gui/GUIHandler.h"
#include "net/Client.h"
#include "net/ClientLifetime.h"
#include "net/PacketHandlers.h"
#include "testshard/NullTransport.h"
#include "testshard/TradePackets.h"

namespace {

cClient* gClient = nullptr;

void WriteSeeds(const std::string& corpus) {
  if (!CorpusIsEmpty(corpus)) return;
  const std::vector<std::pair<std::string, std::vector<std::u16string>>> dialogs = {
      {"{ page 0 }{ resizepic 0 0 5054 200 100 }{ button 10 10 4005 4007 1 0 7 }", {}},
      {"{BUTTON 10 10 4005 4007 0 2 0}{PAGE 1}{gumppic 40 10 4005}{page 2}{gumppic 40 10 4007}", {}},
      {"{text 0 0 0 0}{text 0 20 7 1}{croppedtext 0 40 30 20 0 2}{textentry 0 60 100 20 0 1 2}",
       {u"", u"%s%n", u"abcdefgh"}},
      {"{gumppic 0 0 4005}{checkertrans 0 0 100 100}{gumppictiled 0 0 4096 4096 1}{tilepic 5 5 3}",
       {}},
      {"{xmfhtmlgump 0 0 200 50 1000 0 1}{xmfhtmlgumpcolor 0 20 200 50 1000 0 0 32767}"
       "{htmlgump 0 0 100 100 0 0 1}",
       {u"<BASEFONT COLOR=#FF0000>Hello<BR>World</BASEFONT>"}},
      {"{resizepic 2147483647 -2147483648 5054 99999999999 10}{button -2147483648 0 1 2 1 1 1}", {u"x"}},
  };
  for (size_t i = 0; i < dialogs.size(); ++i) {
    std::vector<uint8_t> input = {uint8_t(i % 2)};
    const testshard::Bytes packet =
        testshard::GumpPacket(0x40000000u + uint32_t(i), 7, 10, 20, dialogs[i].first, dialogs[i].second);
    input.insert(input.end(), packet.begin(), packet.end());
    datawriter::WriteFile(corpus + "/seed" + std::to_string(i), input);
  }
}

void Offer(gui_message message) {
  pGUIHandler.HandleMessage(&message);
  pGUIHandler.ProcessMessages();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i)
    if ((*argv)[i][0] != '-') WriteSeeds((*argv)[i]);
  SetTransportFactory(testshard::NullTransport::Make);
  gClient = new cClient(nullptr);
  pClient = gClient;  // the reply buttons answer through it
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  USE_CLILOCS = data[0] & 1;
  ByteReader packet(data + 1, size - 1);
  HandleGump(*gClient, packet);
  // A click on every control of the dialog, so that its buttons reply or turn pages.
  if (GUI::Control* dialog = pGUIHandler.GetControl(1)) {
    const int32_t x = dialog->x, y = dialog->y;
    for (int32_t step = 0; step < 64; step += 4) {
      Offer({gui_message::kMouseDown, x + step, y + step, 1});
      Offer({gui_message::kMouseUp, x + step, y + step, 1});
    }
    Offer({gui_message::kKey, 'a'});
  }
  pGUIHandler.Reset();
  return 0;
}
