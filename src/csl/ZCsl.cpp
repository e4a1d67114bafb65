/*
 * Sets up and tears down the script engine and holds its main entry points: compiling a stream,
 * finding and loading a script, registering a native, calling a function, and reading or writing
 * variables by name. Compiling and registering both feed an InputFile to the parser through
 * token_, under a SavedState that puts the interrupted operation back. call() does the same by
 * hand for the state, the module and the stack height. The value of state_ decides which position
 * error() puts before a message.
 */
#include "csl/ZCsl.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "csl/ZCslInput.h"
#include "csl/ZCslSymbols.h"
#include "csl/ZFileName.h"
#include "csl/ZToken.h"
#include "platform/FilePath.h"

// What a compiling operation changes in the engine, put back on every way out of it.
class ZCsl::SavedState {
 public:
  // The copies are taken before the body clears inputFile_ and includes_, so a nested operation
  // starts with no file and its own include count while the outer file stays open.
  explicit SavedState(ZCsl* csl)
      : csl_(csl),
        input_(csl->inputFile_),
        state_(csl->state_),
        module_(csl->currentModule_),
        token_(csl->token_),
        compiling_(csl->compiling_),
        includes_(csl->includes_),
        top_(csl->height()) {
    csl->inputFile_ = nullptr;
    csl->includes_ = 0;
  }
  ~SavedState() {
    delete csl_->inputFile_;  // what is left of the files this operation opened
    csl_->inputFile_ = input_;
    csl_->state_ = state_;
    csl_->currentModule_ = module_;
    csl_->token_ = token_;
    csl_->compiling_ = compiling_;
    csl_->includes_ = includes_;
  }
  // After an error the stack goes back to where the operation found it.
  void failed() { csl_->cutStack(top_); }
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

 private:
  ZCsl* csl_;
  InputFile* input_;
  State state_;
  Block* module_;
  Token token_;
  Function* compiling_;
  int32_t includes_;
  int32_t top_;
};

// last_ is the final usable slot, index 99, so 99 values fit above the bottom one before push()
// has to grow the stack.
ZCsl::ZCsl(uint32_t flags)
    : stack_(100), bottom_(stack_.data()), top_(bottom_), last_(bottom_ + 99), frames_(new FrameArena), flags_(flags) {
  stack_[0] = ZString("<stack bottom>");
  global_ = new Block(this, ZString());
  openModule("ZCsl");
  auto constant = [this](const char* name, const ZString& value) {
    global_->addVar(name, value, true, false, true, false);
  };
  char version[16];
  // Gives "4.03", the second number being padded to two digits.
  snprintf(version, sizeof version, "%d.%02d", 4, 3);
  ZString built = ZString(__DATE__) + " " + __TIME__;
  constant("true", "1");
  constant("false", "0");
  constant("MAXLONG", ZString(static_cast<int32_t>(2147483647)));
  constant("PATHSEPARATOR", ZString(Platform::kDirectorySeparator));
  constant("cslVersion", version);
  constant("cslCompiler", "MICROSOFT");
  constant("cslBuilt", built);
  constant("cssVersion", version);
  constant("cssCompiler", "MICROSOFT");
  constant("cssBuilt", built);
}

ZCsl::~ZCsl() {
  // Libraries go first, while the modules and global variables still exist.
  releaseLibraries();
  delete inputFile_;
  Block::destroyChain(modules_);
  delete global_;
}

void ZCsl::error(const ZString& message, const ZString& name) {
  ZString text = message;
  if (!name.empty()) text += " (" + name + ")";
  if (state_ == compiling && inputFile_) {
    text = inputFile_->fileName_ + "(" + ZString(inputFile_->tokenLine_) + ":" +
           ZString(inputFile_->tokenColumn_) + ") : " + text;
  } else if (state_ == running) {
    ZString function = callStack_ ? callStack_->function->name_ : ZString();
    text = moduleFileName(currentModule_) + "(" + function + ") : " + text;
  }
  ZTHROW(text);
}

ZCsl::Variable* ZCsl::named(const ZString& name) {
  return callStack_ ? callStack_->findVar(name, true) : global_->findVar(name, true);
}

ZCsl& ZCsl::set(const ZString& name, const ZString& value) {
  named(name)->set(value, false);
  return *this;
}

ZString ZCsl::get(const ZString& name) { return named(name)->get().text(); }

ZCsl& ZCsl::compile(const ZString& fileName, std::istream& in) {
  // Declared outside the try, so after an error the catch block cuts the stack first and the
  // remaining fields are restored when saved is destroyed.
  SavedState saved(this);
  try {
    compiling_ = nullptr;
    openModule(fileName);
    inputFile_ = new InputFile(this, fileName, in, nullptr);
    state_ = compiling;
    inputFile_->begin();
    // Fills token_ before the loop tests it; otherwise the token of the interrupted operation
    // would be tested.
    nextSymbol();
    while (token_.kind != ZToken::endOfInput) topDeclaration();
  } catch (...) {
    saved.failed();
    throw;
  }
  return *this;
}

ZCsl& ZCsl::loadScript(const ZString& fileName) {
  ZString base, extension;
  splitExtension(fileName, base, extension);
  ZString found;
  auto search = [&](const char* ext) {
    ZString name = base + ext;
    ZString lower = ZString(ext).lowerCopy();
    // Batch files are sought through PATH, everything else through CSLPATH and, if that finds
    // nothing, CSSPATH. Only the comparison is in lower case; the name looked for keeps its
    // spelling.
    if (lower == ".cmd" || lower == ".bat") return findFile(name, "PATH");
    ZString path = findFile(name, "CSLPATH");
    return path.empty() ? findFile(name, "CSSPATH") : path;
  };
  if (!extension.empty()) {
    found = search(extension.text());
  } else {
    for (const char* ext : {".csl", ".css", ".bat", ".cmd"}) {
      found = search(ext);
      if (!found.empty()) break;
    }
  }
  if (found.empty()) error("file not found ", fileName);
  // The lower-cased name identifies the module, so Util.CSL and util.csl count as one, and a
  // script that is already loaded is not compiled again.
  ZString module = fileNameOf(found).toLower();
  for (Block* m = modules_; m; m = m->outer_) {
    if (moduleFileName(m) == module) return *this;
  }
  std::ifstream in(found.text(), std::ios::binary);
  if (!in.is_open()) error("file cannot be opened ", found);
  return compile(module, in);
}

ZCsl& ZCsl::addFunc(const ZString& moduleName, const ZString& signature, Native native) {
  SavedState saved(this);
  try {
    // Idle while the module is opened, so an error raised there does not carry the position of a
    // running script.
    state_ = idle;
    openModule(moduleName);
    std::istringstream in(std::string(signature.text(), static_cast<size_t>(signature.length())));
    inputFile_ = new InputFile(this, moduleName, in, nullptr);
    state_ = compiling;
    inputFile_->begin();
    getSymbol();
    // For "static f (const a)" token_ is first static, then f; paramList() takes the parentheses,
    // and the input must end after them.
    bool isStatic = token_.kind == ZToken::kwStatic;
    if (isStatic) getSymbol();
    if (token_.kind != ZToken::identifier) error("identifier expected ");
    std::unique_ptr<Function> made(new Function(this, token_.text, currentModule_));
    made->native_ = native;
    getSymbol();
    paramList(made.get(), false);
    if (token_.kind != ZToken::endOfInput) error("unexpected symbol ");
    declareFunc(made.get(), isStatic);
    // Given up only once declareFunc() has returned; an error before that deletes the function.
    made.release();
  } catch (...) {
    saved.failed();
    throw;
  }
  return *this;
}

ZString ZCsl::call(const ZString& moduleName, const ZString& function, int32_t argCount,
                   const char* const* args, const int32_t* lengths) {
  State state = state_;
  Block* module = currentModule_;
  int32_t top = height();
  try {
    state_ = idle;
    Function* f = findFunc(function, true);
    if (argCount < f->requiredCount() || argCount > static_cast<int32_t>(f->params_.size())) {
      error("invalid # of arguments ", f->name_);
    }
    openModule(moduleName);
    // Pushed last to first, so the first argument ends up on top, with the count above it if the
    // function has optional parameters. For f(a, [b]), the arguments "x" and "y" are pushed as y,
    // x, 2, and "x" alone as x, 1.
    for (int32_t i = argCount; i-- > 0;) {
      // A null text, or a null array of them, passes empty texts: call(m, f, 1, nullptr)
      // reaches this form rather than the one with the argument list.
      const char* arg = args ? args[i] : nullptr;
      bool counted = arg && lengths && lengths[i] >= 0;
      push(counted ? ZString(arg, lengths[i]) : ZString(arg));
    }
    if (f->hasOptional()) push(ZString(argCount));
    state_ = running;
    exec(f);
    ZString result = pop().text();
    state_ = state;
    currentModule_ = module;
    return result;
  } catch (...) {
    // Drops whatever the failed call left behind. top is a height and not a pointer, because the
    // values can move when the stack grows.
    cutStack(top);
    state_ = state;
    currentModule_ = module;
    throw;
  }
}

ZString ZCsl::call(const ZString& moduleName, const ZString& function, int32_t argCount, ...) {
  // A negative count gives an empty array but is passed on unchanged for the range check. Each
  // further argument must be a const char*, since va_arg reads them as that.
  std::vector<const char*> args(static_cast<size_t>(argCount > 0 ? argCount : 0));
  va_list list;
  va_start(list, argCount);
  for (const char*& arg : args) arg = va_arg(list, const char*);
  va_end(list);
  return call(moduleName, function, argCount, args.data(), nullptr);
}
