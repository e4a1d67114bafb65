// The preprocessor: directives run while the parser asks for its next token.
#include <cstdio>
#include <vector>

#include "csl/Instruction.h"
#include "csl/ZCslInput.h"
#include "csl/ZCslSymbols.h"
#include "csl/ZFileName.h"
#include "csl/ZNumber.h"
#include "csl/ZOpcode.h"
#include "csl/ZToken.h"

// Takes the next token from the innermost open file. When an included file ends, it is removed and
// the token saved in its includer becomes current again. Conditions are kept per file, so an #if
// must be closed in the file that opened it.
void ZCsl::getSymbol() {
  if (!inputFile_) {
    token_.kind = ZToken::endOfInput;
    return;
  }
  if (inputFile_->getSymbol() != ZToken::endOfInput) return;
  if (!inputFile_->conditions_.empty()) error("#if block not closed ");
  InputFile* done = inputFile_;
  inputFile_ = done->parent_;
  done->parent_ = nullptr;
  delete done;
  if (inputFile_) {
    // The including file had read its next token before the include took effect.
    token_.kind = inputFile_->tokenKind_;
    token_.text = inputFile_->tokenText_;
    token_.value = inputFile_->tokenValue_;
  }
}

void ZCsl::nextSymbol() {
  getSymbol();
  // A directive leaves the token after it current, and that may be the mark of another one, hence
  // the loop. While inDirective_ is set, a mark met by the expression parser merely ends the
  // argument, and its directive waits for the next turn here.
  while (!inDirective_ && token_.kind == ZToken::directiveMark) {
    inDirective_ = true;
    try {
      directive();
    } catch (...) {
      inDirective_ = false;
      throw;
    }
    inDirective_ = false;
  }
}

void ZCsl::expect(int32_t kind, const char* message) {
  if (token_.kind != kind) error(message);
  nextSymbol();
}

// else and endif take no argument and are settled first. Other names need an expression that folds
// to a constant, parsed before the name itself is judged.
void ZCsl::directive() {
  getSymbol();
  int32_t kind = token_.kind;
  if (kind != ZToken::identifier && kind != ZToken::kwIf && kind != ZToken::kwElse) {
    error("directive expected ");
  }
  if (kind == ZToken::kwElse) {
    if (flags_ & noConditional) error("unknown directive ");
    std::vector<int32_t>& open = inputFile_->conditions_;
    // An entry of 0 means that an else may still come, 1 that the else branch is open, so a second
    // else is refused. Getting here means the branch before was compiled, so the text up to endif
    // is skipped.
    if (open.empty() || open.back() == 1) error("no #if block open ");
    open.pop_back();
    getSymbol();
    skipIf(false);
    return;
  }
  ZString name = kind == ZToken::kwIf ? ZString("if") : token_.text;
  if (name == "endif") {
    if (flags_ & noConditional) error("unknown directive ", name);
    std::vector<int32_t>& open = inputFile_->conditions_;
    if (open.empty()) error("no #if block open ");
    open.pop_back();
    getSymbol();
    return;
  }
  getSymbol();
  ZString value;
  {
    InstructionList pre, main, post;
    orExpr(nullptr, pre, main, post);
    inDirective_ = false;
    if (!main.endsWith(ZOpcode::push)) error("initializer of identifier is non-const ");
    value = main.last()->operand;
  }
  auto allowed = [&](uint32_t bit) {
    if (flags_ & bit) error("unknown directive ", bit == noConditional ? ZString() : name);
  };
  if (name == "if") {
    allowed(noConditional);
    if (ZNumber::decimalValue(value) != 0) {
      if (inputFile_) inputFile_->conditions_.push_back(0);
    } else if (skipIf(true) && inputFile_) {
      // The skip stopped at this conditional's else, so the branch now compiled needs an entry for
      // its endif to remove.
      inputFile_->conditions_.push_back(1);
    }
  } else if (name == "include") {
    allowed(noInclude);
    includeFile(value);
  } else if (name == "loadScript") {
    allowed(noLoadScript);
    loadScript(value);
  } else if (name == "loadLibrary") {
    allowed(noLoadLibrary);
    loadLibrary(value);
  } else if (name == "list") {
    allowed(noList);
    listing_ = ZNumber::decimalValue(value) != 0;
  } else if (name == "logFile") {
    allowed(noLogFile);
    const char* args[] = {value.text()};
    int32_t lengths[] = {value.length()};
    call("ZCsl", "sysLogFile", value.empty() ? 0 : 1, args, lengths);
  } else if (name == "error") {
    allowed(noError);
    error(value);
  } else if (name == "message") {
    allowed(noMessage);
    fwrite(value.text(), 1, static_cast<size_t>(value.length()), stdout);
    fputc('\n', stdout);
    fflush(stdout);
  } else if (name == "block") {
    if (compiling_) {
      std::vector<Instruction*> open;
      // Pairs the opens and closes emitted so far to find the innermost block still open: after
      // open A, open B, close, only A is left and takes the value.
      for (Instruction* at = compiling_->instructions_.first(); at != compiling_->instructions_.end(); at = at->next) {
        if (at->opcode == ZOpcode::open) open.push_back(at);
        if (at->opcode == ZOpcode::close && !open.empty()) open.pop_back();
      }
      if (!open.empty()) open.back()->operand = value;
    }
  } else {
    error("unknown directive ", name);
  }
}

// Returns true at the else of the skipped conditional, false at its endif. For #if 0 #if a #else
// #endif #else the list goes [true], [true, true], [true, false], [true], and the last else, met
// at size 1, ends the skip.
bool ZCsl::skipIf(bool elseAllowed) {
  // Tokens are still read one by one, so a skipped part must be lexically sound; the end of the
  // file being skipped is the end of the skip.
  auto skipToken = [this] {
    if (!inputFile_ || inputFile_->getSymbol() == ZToken::endOfInput) {
      token_.kind = ZToken::endOfInput;
    }
  };
  // One entry per conditional open inside the skipped part, the outermost being the one skipped:
  // whether its "else" may still come. A list rather than recursion, so that no nesting of
  // skipped text can exhaust the stack.
  std::vector<bool> open{elseAllowed};
  for (;;) {
    while (token_.kind != ZToken::directiveMark) {
      if (token_.kind == ZToken::endOfInput) error("#if block not closed ");
      skipToken();
    }
    skipToken();
    int32_t kind = token_.kind;
    if (kind == ZToken::kwIf) {
      skipToken();
      open.push_back(true);
    } else if (kind == ZToken::kwElse) {
      if (!open.back()) error("no #if block open ");
      getSymbol();
      if (open.size() == 1) return true;
      open.back() = false;
    } else if (kind == ZToken::identifier && token_.text == "endif") {
      getSymbol();
      if (open.size() == 1) return false;
      open.pop_back();
    } else if (kind != ZToken::identifier) {
      error("directive expected ");
    }
  }
}

void ZCsl::includeFile(const ZString& name) {
  ZString found = findFile(withDefaultExtension(name, ".csl"), "CSLPATH");
  if (found.empty()) found = findFile(withDefaultExtension(name, ".hss"), "CSSPATH");
  if (found.empty()) error("file not found ", name);
  // depth() limits how far includes nest, includes_ how many are made in total, so files included
  // side by side are bounded too.
  if ((inputFile_ && inputFile_->depth() >= kMaxIncludeDepth) || includes_ >= kMaxIncludes) {
    error("include nesting too deep ", name);
  }
  ++includes_;
  inputFile_ = new InputFile(found, this, inputFile_);
  inputFile_->begin();
  getSymbol();
}
