// The linker from instruction lists to p-code, and the listing of linked functions.
#include <cstdio>
#include <string>
#include <unordered_map>

#include "csl/Instruction.h"
#include "csl/ZCslSymbols.h"
#include "csl/ZOpcode.h"

namespace {

// Opens a pair in a stored text: doubled it stands for itself, followed by '0' for a NUL.
constexpr unsigned char kEscape = 0xDF;

// Pool texts end at a NUL, so a text that holds a NUL or the escape byte is stored escaped.
ZString encode(const ZString& text) {
  bool plain = true;
  for (int32_t i = 0; i < text.length() && plain; ++i) {
    unsigned char b = static_cast<unsigned char>(text.text()[i]);
    plain = b != 0 && b != kEscape;
  }
  if (plain) return text;
  ZString out;
  for (int32_t i = 0; i < text.length(); ++i) {
    unsigned char b = static_cast<unsigned char>(text.text()[i]);
    if (b == kEscape) {
      out += static_cast<char>(kEscape);
      out += static_cast<char>(kEscape);
    } else if (b == 0) {
      out += static_cast<char>(kEscape);
      out += '0';
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

// Reverses encode: the bytes 41 00 DF are stored as 41 DF 30 DF DF and come back as they were. The
// test of at[1] keeps a lone escape at the end from carrying the loop past the closing NUL.
ZString decode(const char* text) {
  ZString out;
  for (const char* at = text; *at; ++at) {
    if (static_cast<unsigned char>(*at) != kEscape) {
      out += *at;
    } else if (static_cast<unsigned char>(at[1]) == kEscape) {
      out += static_cast<char>(kEscape);
      ++at;
    } else {
      out += '\0';
      if (at[1]) ++at;
    }
  }
  return out;
}

std::string key(const ZString& text) { return std::string(text.text(), static_cast<size_t>(text.length())); }

}  // namespace

// Works in two passes, since a jump may lead forward: the first numbers the instructions, the
// second emits code with those numbers as jump targets. The tables are emptied first, so linking a
// function again starts afresh.
void ZCsl::link(Function* f) {
  std::unordered_map<const Instruction*, int32_t> positions;
  int32_t count = 0;
  for (Instruction* at = f->instructions_.first(); at != f->instructions_.end(); at = at->next) {
    positions[at] = count++;
  }
  // The list's end gets a number as well, so a jump behind the last instruction resolves to the
  // code's size.
  positions[f->instructions_.end()] = count;
  f->code_.clear();
  f->pool_.clear();
  // Index 0 is kept for the empty text, which has no place in the pool; an instruction whose text
  // is empty just keeps operand 0.
  f->texts_.assign(1, ZString());
  f->textOffsets_.assign(1, -1);
  f->callees_.clear();
  std::unordered_map<std::string, int32_t> pooled;
  for (Instruction* at = f->instructions_.first(); at != f->instructions_.end(); at = at->next) {
    int32_t operand = 0;
    if (ZOpcode::hasText(at->opcode) && !at->operand.empty()) {
      ZString stored = encode(at->operand);
      // Equal texts share one entry: the operands "a", "bc", "a" become 1, 2, 1, with offsets 0
      // and 2 in a pool of 5 bytes.
      auto found = pooled.find(key(stored));
      if (found != pooled.end()) {
        operand = found->second;
      } else {
        operand = static_cast<int32_t>(f->texts_.size());
        pooled[key(stored)] = operand;
        f->textOffsets_.push_back(static_cast<int32_t>(f->pool_.size()));
        f->pool_.insert(f->pool_.end(), stored.text(), stored.text() + stored.length());
        f->pool_.push_back(0);
        f->texts_.push_back(decode(&f->pool_[static_cast<size_t>(f->textOffsets_.back())]));
      }
    } else if (ZOpcode::isJump(at->opcode)) {
      auto target = positions.find(at->target);
      if (target == positions.end()) error("csl internal error (link)");
      operand = target->second;
    } else if (at->opcode == ZOpcode::call) {
      // Calls are not merged as texts are: two calls of one function get two entries.
      operand = static_cast<int32_t>(f->callees_.size());
      f->callees_.push_back(at->function);
    }
    f->code_.push_back(Code{at->opcode, operand});
  }
  linkFaster(f);
}

ZString ZCsl::signature(Function* f) {
  if (!f->signature_.empty()) return f->signature_;
  ZString text = moduleFileName(f->module_) + ": ";
  if (f->static_) text += "static ";
  text += "var " + f->name_ + "(";
  bool optional = false;
  for (size_t i = 0; i < f->params_.size(); ++i) {
    const Parameter& p = f->params_[i];
    if (i > 0) text += ", ";
    // The bracket opens once, before the first optional parameter, and closes behind the last
    // parameter. A constant a and an optional reference b[] give "(const a, [var &b[]])".
    if (p.optional && !optional) {
      text += "[";
      optional = true;
    }
    text += p.constant ? "const " : "var ";
    if (p.reference) text += "&";
    text += p.name;
  }
  if (optional) text += "]";
  text += ")";
  f->signature_ = text;
  return text;
}

void ZCsl::list(Function* f) {
  auto log = [this](const ZString& line) {
    const char* args[] = {line.text(), "1"};
    int32_t lengths[] = {line.length(), -1};
    call("ZCsl", "sysLog", 2, args, lengths);
  };
  log("");
  log(signature(f));
  log("");
  log("address  opcode parameter");
  log("-------- ------ --------------------------------------------------------------");
  for (size_t i = 0; i < f->code_.size(); ++i) {
    const Code& code = f->code_[i];
    ZString parameter;
    if (ZOpcode::hasText(code.opcode)) {
      // An offset of -1 marks the empty text and must not index the pool. Other texts are shown in
      // their stored form, which holds no NUL before its end.
      int32_t offset = f->textOffsets_[static_cast<size_t>(code.operand)];
      parameter = offset < 0 ? ZString() : ZString(&f->pool_[static_cast<size_t>(offset)]).escape();
    } else if (ZOpcode::isJump(code.opcode)) {
      parameter = ZString(code.operand);
    } else if (code.opcode == ZOpcode::call) {
      parameter = f->callees_[static_cast<size_t>(code.operand)]->name_;
    }
    char line[128];
    // The precisions cut the opcode name to 6 characters and the parameter to 62, in step with the
    // heading's columns, so a long text cannot overrun the line.
    snprintf(line, sizeof line, "%8ld %-7.6s%-.62s", static_cast<long>(i), ZOpcode::name(code.opcode),
             parameter.text());
    log(line);
  }
  log("");
  // A Code is two 32-bit fields, hence 8 bytes: ten instructions and 5 pool bytes total 85.
  int32_t codeSize = static_cast<int32_t>(f->code_.size()) * 8;
  int32_t textSize = static_cast<int32_t>(f->pool_.size());
  log("code: " + ZString(codeSize) + "  text: " + ZString(textSize) + "  total: " + ZString(codeSize + textSize));
}
