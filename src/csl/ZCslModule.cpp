// The top level of a module: declarations of variables, constants and functions.
#include "csl/ZCslCompile.h"
#include "csl/ZCslSymbols.h"
#include "csl/ZOpcode.h"
#include "csl/ZToken.h"

namespace {

// Looks at the last instruction alone. Callers go on to read that instruction's operand as the
// constant's value, so a list has to pass here before its last operand is used.
bool isConstant(const InstructionList& list) { return list.endsWith(ZOpcode::push); }

// Names count as well as kinds. paramList puts the brackets of an array into the name, so "a[]"
// and "a[][]" differ, and so do two lists that merely rename a parameter.
bool sameParameters(const ZCsl::Function& a, const ZCsl::Function& b) {
  if (a.params_.size() != b.params_.size()) return false;
  for (size_t i = 0; i < a.params_.size(); ++i) {
    const ZCsl::Parameter& p = a.params_[i];
    const ZCsl::Parameter& q = b.params_[i];
    if (p.name != q.name || p.constant != q.constant || p.reference != q.reference || p.optional != q.optional) {
      return false;
    }
  }
  return true;
}

// Walks the chain that declareFunc builds by prepending, so the newest function is met first.
ZCsl::Function* findIn(ZCsl::Block* block, const ZString& name) {
  for (ZCsl::Function* f = block->functions_; f; f = f->next_) {
    if (f->name_ == name) return f;
  }
  return nullptr;
}

}  // namespace

// A global function hides a static one of the same name, because the global block is searched
// first. With fail false the caller must be ready for null.
ZCsl::Function* ZCsl::findFunc(const ZString& name, bool fail) {
  Function* f = findIn(global_, name);
  if (!f) f = findIn(currentModule_, name);
  if (!f && fail) error("function not found ", name);
  return f;
}

// Takes ownership of the function when it returns: a new name is linked into its block, while the
// contents of a definition move into the object of its forward declaration and the new object is
// deleted. Callers must go on with the returned pointer. After one of the errors raised here the
// caller still owns the function.
ZCsl::Function* ZCsl::declareFunc(Function* function, bool isStatic) {
  bool inModule = false;
  Function* found = findIn(global_, function->name_);
  if (!found) {
    found = findIn(currentModule_, function->name_);
    inModule = found != nullptr;
  }
  if (!found) {
    Block* block = isStatic ? currentModule_ : global_;
    function->static_ = isStatic;
    function->next_ = block->functions_;
    block->functions_ = function;
    return function;
  }
  if (found->defined()) error("function allready declared ", function->name_);
  // A static definition needs its forward declaration in the current module, a global one in the
  // global block. After a global "f(var a);" a "static f(var a) {" is refused, as inModule is
  // false and isStatic true.
  if (!sameParameters(*found, *function) || inModule != isStatic) {
    error("function differs from previous forward declaration ", function->name_);
  }
  // Calls compiled against the forward declaration reach the definition.
  found->takeOver(*function);
  delete function;
  return found;
}

ZString ZCsl::moduleFileName(Block* module) {
  Variable* name = module->findVar("cslFileName", false);
  return name ? name->get().text() : ZString();
}

// Opening a file again returns to its existing module, so that its static names are found once
// more. Modules are chained through outer_, newest first.
void ZCsl::openModule(const ZString& fileName) {
  for (Block* module = modules_; module; module = module->outer_) {
    if (moduleFileName(module) == fileName) {
      currentModule_ = module;
      return;
    }
  }
  Block* module = new Block(this, ZString());
  module->outer_ = modules_;
  modules_ = module;
  currentModule_ = module;
  // moduleFileName reads this constant back as the module's key, so a module without it could not
  // be found again.
  module->addVar("cslFileName", fileName, true, false, false, false);
  module->addVar("cssFileName", fileName, true, false, false, false);
}

// The parenthesis after the name tells a function from a variable, so the keywords are collected
// first and judged later. In "static extern var x" the second word is no identifier and leads to
// the error about 'var' or 'const'.
void ZCsl::topDeclaration() {
  bool isStatic = token_.kind == ZToken::kwStatic;
  bool isExtern = token_.kind == ZToken::kwExtern;
  if (isStatic || isExtern) nextSymbol();
  bool isVar = token_.kind == ZToken::kwVar;
  bool isConst = token_.kind == ZToken::kwConst;
  if (isVar || isConst) nextSymbol();
  if (token_.kind != ZToken::identifier) {
    // Without a name this can only be a variable declaration, which needs "var" or "const".
    if (isVar || isConst) error("identifier expected ");
    if (isStatic || isExtern) error("'var' or 'const' expected ");
    error("unexpected symbol ");
  }
  ZString name = token_.text;
  nextSymbol();
  if (token_.kind == ZToken::openParen) {
    if (isConst) error("initializer for const expected ");
    if (isExtern) error("; expected ");
    topFunction(name, isStatic);
    return;
  }
  if (!isVar && !isConst) error("'var' or 'const' expected ");
  topVariable(isStatic, isExtern, isConst, name);
}

void ZCsl::topFunction(const ZString& name, bool isStatic) {
  // The unique_ptr frees the function if the parameter list raises an error.
  std::unique_ptr<Function> made(new Function(this, name, currentModule_));
  // paramList declares the parameters in this block, so it has to be open before.
  made->openBlock(ZString());
  paramList(made.get(), true);
  Function* f = declareFunc(made.get(), isStatic);
  // declareFunc has linked or deleted the object by now, so it must not be deleted here. From now
  // on f may be the older, forward-declared object.
  made.release();
  if (token_.kind == ZToken::semicolon) {
    f->closeBlock();
    nextSymbol();
    return;
  }
  if (token_.kind != ZToken::openBrace) error("{ expected ");
  nextSymbol();
  compiling_ = f;
  while (token_.kind != ZToken::closeBrace) statement(f, f->instructions_, Loop());
  // A body that does not end in a return gets one that yields an empty string.
  if (!f->instructions_.endsWith(ZOpcode::ret)) {
    f->instructions_.append(ZOpcode::push, ZString());
    f->instructions_.append(ZOpcode::ret);
  }
  f->closeBlock();
  link(f);
  if (listing_) list(f);
  compiling_ = nullptr;
  nextSymbol();
}

void ZCsl::topVariable(bool isStatic, bool isExtern, bool isConst, const ZString& firstName) {
  ZString name = firstName;
  for (;;) {
    topDeclarator(name, isStatic, isExtern, isConst);
    if (token_.kind != ZToken::comma) break;
    nextSymbol();
    if (token_.kind != ZToken::identifier) error("identifier expected ");
    name = token_.text;
    nextSymbol();
  }
  expect(ZToken::semicolon, "; expected ");
}

void ZCsl::topDeclarator(const ZString& name, bool isStatic, bool isExtern, bool isConst) {
  if (isExtern) {
    // An extern array gives no sizes: "extern var a[][];" is entered in the global block as
    // "a[1][1]".
    ZString dimensions = name;
    while (token_.kind == ZToken::openBracket) {
      nextSymbol();
      expect(ZToken::closeBracket, "] expected ");
      dimensions += "[1]";
    }
    global_->addVar(dimensions, ZString(), isConst, false, false, true);
    return;
  }
  InstructionList pre, ref, post;
  ZString lookupName;
  reference(nullptr, pre, ref, post, name, lookupName);
  // A constant reference folds to a single push whose operand is the name with its dimensions,
  // which addVar then takes as the declaration.
  if (ref.count() != 1 || !isConstant(ref)) error("index of identifier is non-const ");
  ZString text = ref.last()->operand;
  ZString value;
  std::vector<InitElement> elements;
  if (token_.kind == ZToken::assign) {
    nextSymbol();
    if (token_.kind == ZToken::openBrace) {
      std::vector<int32_t> path, counts;
      initList(nullptr, pre, post, path, elements, counts);
    } else {
      InstructionList initial;
      expression(true, nullptr, initial);
      if (!isConstant(initial)) error("initializer of identifier is non-const ");
      value = initial.last()->operand;
    }
  } else if (isConst) {
    error("initializer for const expected ");
  }
  if (currentModule_->findVar(name, false)) error("variable or constant allready declared ", name);
  Block* block = isStatic ? currentModule_ : global_;
  // A second declaration of a global name passes only if the first was extern, and then it must
  // not be static.
  if (Variable* existing = global_->findVar(name, false)) {
    if (!existing->external_) error("variable or constant allready declared ", name);
    if (isStatic) error("identifier differs from previous extern declaration ", name);
    block = global_;
  }
  Variable* v = block->addVar(text, value, isConst, false, isConst, false);
  for (InitElement& element : elements) {
    if (!isConstant(*element.code)) error("initializer of identifier is non-const ");
    v->select(element.reference(name));
    // Selections made while compiling are not checked per dimension, so an element past its row
    // would land silently on a later element.
    if (!element.fits(*v)) error("invalid array index ", name);
    v->set(element.code->last()->operand, true);
  }
}

// One bracket may open the optional part, which runs to the end of the list: "(var a, [var b, var
// c])". Optional parameters therefore come last.
void ZCsl::paramList(Function* f, bool declareLocals) {
  expect(ZToken::openParen, "( expected ");
  bool optional = false;
  if (token_.kind != ZToken::closeParen) {
    for (;;) {
      if (token_.kind == ZToken::openBracket) {
        if (optional) error("unexpected symbol ", "[");
        optional = true;
        nextSymbol();
      }
      if (token_.kind != ZToken::kwVar && token_.kind != ZToken::kwConst) error("'var' or 'const' expected ");
      bool isConst = token_.kind == ZToken::kwConst;
      nextSymbol();
      bool byReference = token_.kind == ZToken::ampersand;
      if (byReference) nextSymbol();
      if (token_.kind != ZToken::identifier) error("identifier expected ");
      ZString name = token_.text;
      nextSymbol();
      int32_t dimensions = 0;
      while (token_.kind == ZToken::openBracket) {
        if (!byReference) error("array parameters must be passed by reference ");
        if (dimensions == Variable::kMaxDimensions) error("unexpected symbol ", "[");
        nextSymbol();
        expect(ZToken::closeBracket, "] expected ");
        name += "[]";
        ++dimensions;
      }
      f->addParam(name, isConst, byReference, optional);
      if (token_.kind != ZToken::comma) break;
      nextSymbol();
    }
    if (optional) expect(ZToken::closeBracket, "] expected ");
  }
  expect(ZToken::closeParen, ") expected ");
  f->addCallSlots();
  f->finishLayout();
  if (!declareLocals) return;
  // Declared in the order of the call slots, each given its slot.
  Block* outer = f->blocks_;
  // For "f(var a, [var b])" the slots are a 0, b 1, argCount 2, cslFunction 3 and cssFunction 4;
  // without an optional part argCount is left out and the two names move up.
  int32_t slot = 0;
  auto declare = [&](const ZString& name, const ZString& value, bool constant) {
    outer->addVar(name, value, constant, false, false, false)->slot_ = slot++;
  };
  for (const Parameter& p : f->params_) {
    // Positions count from 1: in "a[][]" the bracket is at 2, which leaves one character, "a", and
    // the two brackets make it "a[1][1]".
    ZString local = p.name.subString(1, p.name.indexOf('[') > 0 ? p.name.indexOf('[') - 1 : -1);
    for (int32_t k = p.name.countOf('['); k > 0; --k) local += "[1]";
    declare(local, ZString(), p.constant);
  }
  if (f->hasOptional()) declare("argCount", "1", true);
  declare("cslFunction", "1", true);
  declare("cssFunction", "1", true);
}
