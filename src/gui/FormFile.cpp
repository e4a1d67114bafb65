#include "gui/FormFile.h"

#include <exception>
#include <memory>

#include "Exceptions.h"
#include "Logger.h"
#include "gui/ControlNames.h"
#include "gui/FormReader.h"
#include "gui/ScriptControls.h"
#include "xml.h"

namespace GUI {

namespace {

// A form read as a container fills the current script container while it is read; later
// controls of scripts must not land in it, also when the reading fails half-way.
class ScriptContainerReset {
 public:
  explicit ScriptContainerReset(bool active) : active_(active) {}
  ~ScriptContainerReset() {
    if (active_) SetScriptContainer(0);
  }
  ScriptContainerReset(const ScriptContainerReset&) = delete;
  ScriptContainerReset& operator=(const ScriptContainerReset&) = delete;

 private:
  bool active_;
};

int32_t ParseAndRead(const std::string& file, int32_t x, int32_t y, bool isContainer) {
  XML::Parser parser;
  parser.LoadFile(file);
  std::unique_ptr<XML::Node> document = parser.GetRootNode();
  XML::Node* form = document->FindNode("form");
  return form ? ReadForm(*form, x, y, isContainer) : 0;
}

}  // namespace

std::string CompanionScript(const std::string& formFile) {
  const size_t slash = formFile.rfind('/');
  const size_t dot = formFile.rfind('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  return formFile.substr(0, dot) + ".csl";
}

int32_t LoadForm(const std::string& file, int32_t x, int32_t y, bool isContainer) {
  pControlNames.Clear();
  ScriptContainerReset reset(isContainer);
  try {
    return ParseAndRead(file, x, y, isContainer);
  } catch (const cException&) {
  } catch (const std::exception&) {
  }
  pLog.Write("Error: loading in %s", file.c_str());
  return 0;
}

}  // namespace GUI
