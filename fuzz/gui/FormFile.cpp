// Arbitrary bytes read as a form file by the form reader of the scripts' natives.
//
// Input: bit 0 of byte 0 asks for the form in a container of its own, bit 1 makes a top-level
// container the current script container first; the rest is the file. Besides crashes, hangs
// and sanitizer reports, a fault is a current script container left wrong: 0 after a form read
// as a container, as it was after any other. An empty corpus is first seeded with a few forms.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "FuzzCorpus.h"
#include "gui/Container.h"
#include "gui/FormFile.h"
#include "gui/GUIHandler.h"
#include "gui/ScriptControls.h"

namespace {

std::string folder;

const char* const kSeeds[] = {
    "\x01<form width='300' shape='back'><fade alpha='255' time='500'/><event onclose='c'/>"
    "<control class='picture' name='back'><gump>60</gump></control>"
    "<control class='button' left='5'><gump normal='10'/><event onclick='ok'/></control>"
    "<control class='label'><text font='1' align='center'>a</text></control>"
    "<control class='edit' width='50'><password>1</password><event onkeypressed='k'/></control></form>",
    "\x02<form><version>0.3.2</version>"
    "<control class='button' name='r'><button type='radio' grouped='1' checked='1'/><text>x</text></control>"
    "<control class='border'><picture gump='100'/></control><control class='edit'><event>f</event></control>"
    "<control class='paperdoll' width='80'/><control class='scrollbar' height='90'><gump><body track='1'/>"
    "<ltup normal='2'/></gump><range min='5' max='1' pos='3'/><option arrow='1' vert='1'/><event>s</event></control>"
    "</form>",
};

void WriteSeeds(const std::string& corpus) {
  if (!CorpusIsEmpty(corpus)) return;
  int n = 0;
  for (const char* seed : kSeeds) std::ofstream(corpus + "/seed" + std::to_string(n++)) << seed;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  folder = MakeRunFolder();
  const std::string corpus = CorpusFolder(*argc, *argv);
  if (!corpus.empty()) WriteSeeds(corpus);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const bool isContainer = data[0] & 1;
  const std::string file = folder + "/form.xml";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data + 1), std::streamsize(size - 1));
  GUI::SetScriptContainer(0);
  if (data[0] & 2) {
    pGUIHandler.AddControl(new GUI::Container());
    GUI::SetScriptContainer(1);
  }
  const int32_t before = GUI::GetScriptContainer();
  GUI::LoadForm(file, 3, 4, isContainer);
  if (GUI::GetScriptContainer() != (isContainer ? 0 : before)) abort();
  // Nothing is left for the next input, nor at the end of the run.
  pGUIHandler.Reset();
  return 0;
}
