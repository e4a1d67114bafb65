/*
 * Reads key macros from XML into a table ordered by key, picks those that a key press should run
 * and calls their script functions. LoadMacros builds each entry through ReadMacro and
 * ReadParameter, which keep defaults where the file says nothing. At a key press, MacrosToRun
 * copies the matching macros out and ExecuteMacro passes each one on through pScriptCall. The
 * table is the caller's and is handed to each function that needs it.
 */
#include "MacroTable.h"

#include "Logger.h"
#include "ScriptCall.h"
#include "xml.h"

namespace {

// Checked in this order; only the value 1 sets a bit.
const struct {
  const char* element;
  uint32_t bit;
} kModifierElements[] = {
    {"LEFT_SHIFT", KMOD_LSHIFT}, {"RIGHT_SHIFT", KMOD_RSHIFT},   {"RIGHT_ALT", KMOD_RALT},
    {"LEFT_ALT", KMOD_LALT},     {"RIGHT_CONTROL", KMOD_RCTRL}, {"LEFT_CONTROL", KMOD_LCTRL},
};

// No Macros.xml can name the lock keys, so a lit Num Lock or Caps Lock must not keep a macro
// from running.
constexpr uint32_t kLockBits = KMOD_NUM | KMOD_CAPS;

bool ReadParameter(XML::Node& element, MacroParameter& parameter) {
  std::string type;
  if (!element.LookupAttribute("TYPE", type)) {
    pLog.Write("Warning: Macros.xml: no parameter type specified, skipping...");
    return false;
  }
  if (type == "string") {
    parameter.type = MacroParameter::kText;
    parameter.text = element.AsString();
  } else if (type == "integer") {
    parameter.type = MacroParameter::kInteger;
    parameter.value = element.AsInteger();
  } else {
    pLog.Write("Warning: Macros.xml: wrong parameter type, skipping...");
    return false;
  }
  return true;
}

Macro ReadMacro(XML::Node& element, int position) {
  Macro macro;
  XML::Node* id = element.FindNode("ID");
  // The fallback id is the macro's place in the file, counted from 0.
  macro.id = id ? id->AsInteger() : position;
  if (XML::Node* key = element.FindNode("KEY")) macro.key = KeyNameToCode(key->AsString());
  for (const auto& modifier : kModifierElements) {
    XML::Node* set = element.FindNode(modifier.element);
    // A missing element or a value other than 1 leaves the bit clear, and the macro then needs
    // that modifier released.
    if (set && set->AsInteger() == 1) macro.modifiers |= modifier.bit;
  }
  if (XML::Node* function = element.FindNode("SCRIPT_FUNCTION")) macro.function = function->AsString();
  for (int i = 0; XML::Node* parameter = element.FindNode("PARAMETER", i); ++i) {
    MacroParameter read;
    // A rejected parameter takes no place. Of six good ones five are kept, which is enough for
    // ExecuteMacro to refuse the macro.
    if (ReadParameter(*parameter, read) && macro.parameters.size() < Macro::kMaxParameters) {
      macro.parameters.push_back(read);
    }
  }
  return macro;
}

}  // namespace

// Adds to what the table already holds, so loading again without FreeMacros would hold every macro
// twice.
void LoadMacros(MacroTable& table) {
  XML::Parser parser;
  XML::Node* macros = parser.LoadElement("./xml/Macros.xml", "MACROS");
  if (!macros) {
    pLog.Write("Couldn't load Macros.xml");
    return;
  }
  for (int position = 0; XML::Node* element = macros->FindNode("MACRO", position); ++position) {
    Macro macro = ReadMacro(*element, position);
    table.emplace(macro.key, std::move(macro));  // after the macros already held for the key
  }
}

void FreeMacros(MacroTable& table) { table.clear(); }

int CountMacros(const MacroTable& table, int32_t key) { return int(table.count(key)); }

// An index that is negative or not below the key's count gives null. The pointer lasts until its
// macro is removed from the table.
const Macro* GetMacro(const MacroTable& table, int32_t key, int index) {
  auto [first, last] = table.equal_range(key);
  for (; first != last && index > 0; ++first) --index;
  return first != last && index == 0 ? &first->second : nullptr;
}

// The first macro of the key when its modifiers match; otherwise, of a key with several, every
// one that matches.
std::vector<Macro> MacrosToRun(const MacroTable& table, int32_t key, SDLMod state) {
  // Left Shift with Num Lock lit is 0x1001 and becomes 0x0001, equal to a LEFT_SHIFT macro's bits.
  // Other extra bits stay and prevent a match.
  const uint32_t modifiers = uint32_t(state) & ~kLockBits;
  std::vector<Macro> chosen;
  auto [first, last] = table.equal_range(key);
  if (first == last) return chosen;
  // With macros A (Left Shift), B and C (no modifier) on one key, Left Shift runs A alone, while
  // the bare key runs B and C.
  if (first->second.modifiers == modifiers) {
    chosen.push_back(first->second);
    return chosen;
  }
  if (CountMacros(table, key) < 2) return chosen;
  for (; first != last; ++first) {
    if (first->second.modifiers == modifiers) chosen.push_back(first->second);
  }
  return chosen;
}

void ExecuteMacro(const Macro& macro) {
  if (macro.parameters.size() >= Macro::kMaxParameters) {
    pLog.WriteString("Macro " + macro.function + " has five parameters, one more than a call can pass: not run");
    return;
  }
  // Two passes put integers first: text "a", integer 5, text "b" become "5", "a", "b".
  std::vector<std::string> arguments;
  for (const MacroParameter& parameter : macro.parameters) {
    if (parameter.type == MacroParameter::kInteger) arguments.push_back(std::to_string(parameter.value));
  }
  for (const MacroParameter& parameter : macro.parameters) {
    if (parameter.type == MacroParameter::kText) arguments.push_back(parameter.text);
  }
  pScriptCall(macro.function, arguments);
}
