// The expression compiler: one pass of recursive descent into pre, main and post lists, with
// constant folding.
#include <cmath>

#include "csl/Instruction.h"
#include "csl/ZCslNesting.h"
#include "csl/ZCslSymbols.h"
#include "csl/ZNumber.h"
#include "csl/ZOpcode.h"
#include "csl/ZToken.h"

namespace {

// Looks at the last instruction alone. An assignment whose value is wanted can end in a push with
// its store still in front, so callers that need a single literal also test the count.
bool isConstant(const InstructionList& list) { return list.endsWith(ZOpcode::push); }

double numeric(ZCsl* csl, const ZString& text) {
  double value;
  if (!ZNumber::numericValue(text, value)) csl->error("invalid operator for strings ");
  return value;
}

}  // namespace

// Inside a function the search is left to its findVar. Outside, the module is asked without
// failing, so that a name missing there can still be found among the globals, where fail decides.
ZCsl::Variable* ZCsl::lookup(Function* f, const ZString& name, bool fail) {
  if (f) return f->findVar(name, fail);
  if (Variable* v = currentModule_->findVar(name, false)) return v;
  return global_->findVar(name, fail);
}

// A variable with a slot is recorded by its number, because each call builds it anew in its own
// frame; one without a slot is recorded by pointer. With nothing found, the access stays as it was
// made.
void ZCsl::bind(Access& access, Variable* found) {
  if (!found) return;
  access.slot = found->slot_;
  if (access.slot < 0) access.variable = found;
}

// Binds by bare name, from the innermost block outwards, then the module, then the globals. It
// neither selects an element nor fails, which suits exists, where the name may be missing.
void ZCsl::bindByName(Function* f, Access& access) {
  int32_t length = access.name.length();
  for (Block* b = f ? f->blocks_ : nullptr; b; b = b->outer_) {
    if (Variable* v = b->find(access.name, length)) return bind(access, v);
  }
  Block* module = f ? f->module_ : currentModule_;
  if (Variable* v = module->find(access.name, length)) return bind(access, v);
  bind(access, global_->find(access.name, length));
}

// Computes at compile time what the operator would give for two constant texts. Comparisons and
// logic yield "1" or "0"; arithmetic other than plus raises an error for text that is not numeric.
ZString ZCsl::fold(int32_t token, const ZString& a, const ZString& b) {
  using namespace ZToken;
  switch (token) {
    case times: return ZString(numeric(this, a) * numeric(this, b));
    case divide: {
      double x = numeric(this, a);
      double y = numeric(this, b);
      if (y == 0) error("divide by zero ");
      return ZString(x / y);
    }
    case divideInt:
    case modulo: {
      // These two calls serve only to reject strings. The divisor is tested for zero after its
      // conversion to an integer, since that is the value divided by.
      numeric(this, a);
      numeric(this, b);
      int32_t x = ZNumber::integerValue(a);
      int32_t y = ZNumber::integerValue(b);
      if (y == 0) error("divide by zero ");
      return ZString(token == divideInt ? ZNumber::quotient(x, y) : ZNumber::remainder(x, y));
    }
    // Plus adds when both sides are numeric and joins otherwise, while bar joins whatever it gets:
    // "1" + "2" is 3, but "1" | "2" is "12".
    case plus: {
      double x, y;
      if (ZNumber::numericValue(a, x) && ZNumber::numericValue(b, y)) return ZString(x + y);
      chargeJoin(b.length());
      return a + b;
    }
    case minus: return ZString(numeric(this, a) - numeric(this, b));
    case bar:
      chargeJoin(b.length());
      return a + b;
    case less: return ZString(ZNumber::compare(a, b) < 0 ? "1" : "0");
    case lessEqual: return ZString(ZNumber::compare(a, b) <= 0 ? "1" : "0");
    case greater: return ZString(ZNumber::compare(a, b) > 0 ? "1" : "0");
    case greaterEqual: return ZString(ZNumber::compare(a, b) >= 0 ? "1" : "0");
    case equal: return ZString(ZNumber::equal(a, b) ? "1" : "0");
    case notEqual: return ZString(ZNumber::equal(a, b) ? "0" : "1");
    case logicalAnd:
      return ZString(ZNumber::isConstantTrue(a) && ZNumber::isConstantTrue(b) ? "1" : "0");
    case logicalOr:
      return ZString(ZNumber::isConstantTrue(a) || ZNumber::isConstantTrue(b) ? "1" : "0");
    default: error("csl internal error (fold)");
  }
}

// Folds two constants into the push already in left; otherwise the code of right follows that of
// left and the operator comes last. Thus 2 * 3 + x becomes push 6, load x, add, while x + 2 + 3
// keeps both additions, as its left side ends in add after the first.
void ZCsl::combine(InstructionList& left, InstructionList& right, int32_t token, uint32_t opcode) {
  if (isConstant(left) && isConstant(right)) {
    Instruction* push = left.last();
    push->operand = fold(token, push->operand, right.last()->operand);
    return;
  }
  left.moveAppend(right);
  left.append(opcode);
}

void ZCsl::unary(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post) {
  Nesting nesting(this);
  int32_t kind = token_.kind;
  if (kind != ZToken::notOp && kind != ZToken::minus && kind != ZToken::plus) {
    factor(f, pre, main, post);
    return;
  }
  nextSymbol();
  // The operand is compiled first, prefixes included, so the innermost sign applies first, and a
  // sign binds tighter than any binary operator: -2 * 3 is (-2) * 3.
  unary(f, pre, main, post);
  // Plus leaves its operand as it is, without checking that it is a number; minus on a constant
  // does check.
  if (kind == ZToken::plus) return;
  if (!isConstant(main)) {
    main.append(kind == ZToken::notOp ? ZOpcode::notOp : ZOpcode::neg);
    return;
  }
  Instruction* push = main.last();
  if (kind == ZToken::notOp) {
    push->operand = ZNumber::isConstantTrue(push->operand) ? "0" : "1";
  } else {
    push->operand = ZString(-numeric(this, push->operand));
  }
}

// One left-associative level: operands of the next level joined by the level's operators.
void ZCsl::binaryLevel(Level operand, const Operator* operators, Function* f, InstructionList& pre,
                       InstructionList& main, InstructionList& post) {
  (this->*operand)(f, pre, main, post);
  // Each turn merges one more operand into main, which makes the level left-associative: 8 - 3 - 2
  // becomes 5 - 2, then 3. Each right operand gets a main list of its own, while pre and post are
  // shared by the whole expression.
  for (;;) {
    const Operator* op = operators;
    while (op->token != ZToken::endOfInput && op->token != token_.kind) ++op;
    // The endOfInput entry closes the table. A token that belongs to no operator of this level is
    // left current for the looser level that called.
    if (op->token == ZToken::endOfInput) return;
    nextSymbol();
    InstructionList right;
    (this->*operand)(f, pre, right, post);
    combine(main, right, op->token, op->opcode);
  }
}

// The levels call one another from orExpr down through andExpr, equality, relation, simpleExpr and
// term to unary, so the deeper one binds tighter. In 1 + 2 * 3 the product is folded to 6 here
// before simpleExpr adds 1.
void ZCsl::term(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post) {
  static const Operator operators[] = {{ZToken::times, ZOpcode::mul},
                                       {ZToken::divide, ZOpcode::div},
                                       {ZToken::divideInt, ZOpcode::divi},
                                       {ZToken::modulo, ZOpcode::mod},
                                       {ZToken::endOfInput, 0}};
  binaryLevel(&ZCsl::unary, operators, f, pre, main, post);
}

// Bar shares its level with plus and minus and is taken from left to right, so 1 | 5 + 7 joins to
// "15" first and gives 22, not "112".
void ZCsl::simpleExpr(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post) {
  static const Operator operators[] = {
      {ZToken::plus, ZOpcode::add}, {ZToken::minus, ZOpcode::sub}, {ZToken::bar, ZOpcode::cat}, {ZToken::endOfInput, 0}};
  binaryLevel(&ZCsl::term, operators, f, pre, main, post);
}

// Comparisons chain on their results: 3 > 2 > 1 folds to "1" > 1, which is "0".
void ZCsl::relation(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post) {
  static const Operator operators[] = {{ZToken::less, ZOpcode::lss},
                                       {ZToken::lessEqual, ZOpcode::leq},
                                       {ZToken::greater, ZOpcode::gtr},
                                       {ZToken::greaterEqual, ZOpcode::geq},
                                       {ZToken::endOfInput, 0}};
  binaryLevel(&ZCsl::simpleExpr, operators, f, pre, main, post);
}

void ZCsl::equality(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post) {
  static const Operator operators[] = {
      {ZToken::equal, ZOpcode::eql}, {ZToken::notEqual, ZOpcode::neq}, {ZToken::endOfInput, 0}};
  binaryLevel(&ZCsl::relation, operators, f, pre, main, post);
}

// Both operands are compiled one after the other with no jump between them, so the right side of a
// logical operator is evaluated whatever the left side gives. The same holds for orExpr.
void ZCsl::andExpr(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post) {
  static const Operator operators[] = {{ZToken::logicalAnd, ZOpcode::andOp}, {ZToken::endOfInput, 0}};
  binaryLevel(&ZCsl::equality, operators, f, pre, main, post);
}

// The entry for a value without assignment: indexes, arguments, parentheses and directive
// arguments come through here, so an assignment sign inside them is left over and reported by the
// caller.
void ZCsl::orExpr(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post) {
  static const Operator operators[] = {{ZToken::logicalOr, ZOpcode::orOp}, {ZToken::endOfInput, 0}};
  binaryLevel(&ZCsl::andExpr, operators, f, pre, main, post);
}

// Right-associative through its own recursion. The value's code comes first, then the target's
// reference, then the store, so the left side waits in a list of its own until the right side is
// compiled.
void ZCsl::assignment(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post,
                      bool wantValue) {
  Nesting nesting(this);
  InstructionList left;
  orExpr(f, pre, left, post);
  uint32_t opcode;
  switch (token_.kind) {
    case ZToken::assign: opcode = ZOpcode::store; break;
    case ZToken::timesAssign: opcode = ZOpcode::mulv; break;
    case ZToken::divideAssign: opcode = ZOpcode::divv; break;
    case ZToken::plusAssign: opcode = ZOpcode::addv; break;
    case ZToken::minusAssign: opcode = ZOpcode::subv; break;
    case ZToken::catAssign: opcode = ZOpcode::catv; break;
    case ZToken::divideIntAssign: opcode = ZOpcode::diviv; break;
    case ZToken::modAssign: opcode = ZOpcode::modv; break;
    default:
      // An unused value without a call is dropped whole: for the statement i++; the load of i
      // disappears and only the increment in post remains. A call must still run, so its code is
      // kept and its result popped.
      if (wantValue || left.containsCall()) {
        bool call = left.containsCall();
        main.moveAppend(left);
        if (!wantValue && call) main.append(ZOpcode::pop);
      }
      return;
  }
  if (!left.endsWith(ZOpcode::load)) error("target of assignment must be a variable ");
  // Without its load, the left side is the code that pushes the target's name, which the storing
  // instruction takes.
  left.removeLast();
  nextSymbol();
  assignment(f, pre, main, post, true);
  bool constant = isConstant(main);
  ZString value = constant ? main.last()->operand : ZString();
  // The store uses up the value, so a wanted one is duplicated before it, or, if constant, pushed
  // again after it. In a = b = 5 the inner part yields push 5, b, store, push 5; the list ends in
  // a constant again, and the outer part adds a, store.
  if (wantValue && !constant) main.append(ZOpcode::dupl);
  main.moveAppend(left);
  main.append(opcode);
  if (wantValue && constant) main.append(ZOpcode::push, value);
}

// Fixes the order of execution: pre goes straight into out, main follows, post comes last. With x
// at 3, y = x++ loads 3 and stores it in y before x becomes 4.
void ZCsl::expression(bool wantValue, Function* f, InstructionList& out) {
  InstructionList main, post;
  assignment(f, out, main, post, wantValue);
  if (wantValue && isConstant(main)) {
    // The constant stays last, so that callers recognise a constant expression.
    ZString value = main.last()->operand;
    main.removeLast();
    out.moveAppend(main);
    out.moveAppend(post);
    out.append(ZOpcode::push, value);
    return;
  }
  out.moveAppend(main);
  out.moveAppend(post);
}

// One Access is shared by the marked instructions of a reference. Its scope is that of the
// innermost block open at this point, or -1 outside a function's blocks.
std::shared_ptr<ZCsl::Access> ZCsl::newAccess(Function* f, const ZString& name) {
  auto access = std::make_shared<Access>();
  access->name = name;
  access->scope = f && f->blocks_ ? f->blocks_->scope_ : -1;
  return access;
}

// Compiles a name with its indexes into code that leaves the reference text on the stack, and
// returns the number of indexes. Constant indexes are merged into the text, others are joined at
// run time. For x[i][2] the pieces are "x[" and "][2]"; with i at 4 the joins give x[4], then
// x[4][2].
int32_t ZCsl::reference(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post,
                        const ZString& name, ZString& lookupName, std::shared_ptr<Access>* made) {
  using Role = InstructionMark::Role;
  std::shared_ptr<Access> access = newAccess(f, name);
  lookupName = name;
  ZString text = name;
  bool joined = false;
  int32_t count = 0;
  while (token_.kind == ZToken::openBracket) {
    nextSymbol();
    InstructionList index;
    orExpr(f, pre, index, post);
    expect(ZToken::closeBracket, "] expected ");
    // Index values may be unknown here, so the compile-time lookup uses element 1 in each
    // dimension: x[i][2] is looked up as x[1][1].
    lookupName += "[1]";
    ++count;
    if (isConstant(index)) {
      text += "[" + index.last()->operand + "]";
      continue;
    }
    access->pieces.push_back(text + "[");
    main.appendMarked(ZOpcode::push, access->pieces.back(), joined ? Role::glue : Role::start, access);
    if (joined) main.appendMarked(ZOpcode::add, ZString(), Role::glue, access);
    main.moveAppend(index);
    main.appendMarked(ZOpcode::add, ZString(), Role::glue, access);
    joined = true;
    text = "]";
  }
  access->pieces.push_back(text);
  if (joined) {
    main.appendMarked(ZOpcode::push, text, Role::glue, access);
    main.appendMarked(ZOpcode::add, ZString(), Role::end, access);
  } else {
    // Without a variable index the whole reference is a single push. Callers recognise a literal
    // reference by that count of one.
    main.appendMarked(ZOpcode::push, text, Role::whole, access);
  }
  if (made) *made = access;
  return count;
}

void ZCsl::callArgs(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post,
                    const ZString& name) {
  Function* callee = findFunc(name, true);
  nextSymbol();  // the "("
  std::vector<std::unique_ptr<InstructionList>> args;
  size_t parameters = callee->params_.size();
  if (token_.kind != ZToken::closeParen) {
    for (;;) {
      auto arg = std::make_unique<InstructionList>();
      size_t n = args.size();
      // A reference parameter receives the text of the variable's reference, not its value, so no
      // load is added and the argument must start with an identifier.
      if (n < parameters && callee->params_[n].reference) {
        if (token_.kind != ZToken::identifier) {
          error("identifier expected ", callee->name_ + " #" + ZString(static_cast<int32_t>(n + 1)));
        }
        ZString variable = token_.text;
        nextSymbol();
        ZString lookupName;
        reference(f, pre, *arg, post, variable, lookupName);
        Variable* v = lookup(f, lookupName, true);
        if (v->constant_ && !callee->params_[n].constant) {
          error("invalid argument for non-const parameter ", callee->name_ + "<--" + variable);
        }
      } else {
        orExpr(f, pre, *arg, post);
      }
      args.push_back(std::move(arg));
      if (token_.kind != ZToken::comma) break;
      nextSymbol();
    }
  }
  int32_t given = static_cast<int32_t>(args.size());
  if (given > static_cast<int32_t>(parameters) || given < callee->requiredCount()) {
    error("invalid # of parameters ", callee->name_);
  }
  expect(ZToken::closeParen, ") expected ");
  // Arguments are appended last to first, so the first lies on top of the stack, where
  // bindParameters takes parameter 0. Their code therefore also runs from last to first. For a
  // function with optional parameters the number given goes on top of them.
  for (size_t i = args.size(); i-- > 0;) main.moveAppend(*args[i]);
  if (callee->hasOptional()) main.append(ZOpcode::push, ZString(given));
  main.append(ZOpcode::call, callee);
}

void ZCsl::variableFactor(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post,
                          const ZString& name) {
  InstructionList ref;
  ZString lookupName;
  std::shared_ptr<Access> access;
  reference(f, pre, ref, post, name, lookupName, &access);
  Variable* v = lookup(f, lookupName, true);
  bind(*access, v);
  if (token_.kind == ZToken::increment || token_.kind == ZToken::decrement) {
    if (v->constant_) error("attemp to change a const ", v->name_);
    // Copied, because the same reference is still needed for the load in main, which reads the
    // value before the change.
    post.copyAppend(ref);
    post.append(token_.kind == ZToken::increment ? ZOpcode::incv : ZOpcode::decv);
    nextSymbol();
  }
  // A known variable with a literal reference is replaced by its text. The second lookup is needed
  // because the first selected element 1, not the one named: for c[3] it selects 3, and fails here
  // if that cannot be found.
  if (v->known_ && ref.count() == 1 && isConstant(ref)) {
    Variable* selected = lookup(f, ref.last()->operand, true);
    main.append(ZOpcode::push, selected->get().text());
    return;
  }
  main.moveAppend(ref);
  main.append(ZOpcode::load);
}

void ZCsl::sizeofOrExists(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post,
                          bool isSizeof) {
  nextSymbol();
  bool parenthesised = token_.kind == ZToken::openParen;
  if (parenthesised) nextSymbol();
  if (token_.kind != ZToken::identifier) error("identifier expected ");
  ZString name = token_.text;
  nextSymbol();
  InstructionList ref;
  ZString lookupName;
  std::shared_ptr<Access> access;
  reference(f, pre, ref, post, name, lookupName, &access);
  if (parenthesised) expect(ZToken::closeParen, ") expected ");
  bool constantText = ref.count() == 1 && isConstant(ref);
  // Bound by name before the lookup, since for exists a missing variable is an answer and not an
  // error.
  bindByName(f, *access);
  if (isSizeof) {
    Variable* v = lookup(f, lookupName, true);
    if (v->known_ && constantText) {
      Variable* selected = lookup(f, ref.last()->operand, true);
      main.append(ZOpcode::push, ZString(selected->selectionSize_));
      return;
    }
    main.moveAppend(ref);
    main.append(ZOpcode::size);
    return;
  }
  // A directive needs its argument as a constant, so exists is decided at once here; elsewhere it
  // is left to run time. An exception from the lookup counts as not found.
  if (inDirective_) {
    bool found = false;
    try {
      Variable* v = lookup(f, constantText ? ref.last()->operand : lookupName, false);
      found = v && v->readable();
    } catch (const ZException&) {
      found = false;
    }
    main.append(ZOpcode::push, found ? "1" : "0");
    return;
  }
  main.moveAppend(ref);
  main.append(ZOpcode::exist);
}

void ZCsl::factor(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post) {
  switch (token_.kind) {
    case ZToken::openParen:
      nextSymbol();
      orExpr(f, pre, main, post);
      expect(ZToken::closeParen, ") expected ");
      return;
    case ZToken::string: {
      ZString text = token_.text;
      nextSymbol();
      // Adjacent strings form one constant: "ab" "cd" is pushed as "abcd".
      while (token_.kind == ZToken::string) {
        text += token_.text;
        nextSymbol();
      }
      main.append(ZOpcode::push, text);
      return;
    }
    case ZToken::number:
      // The value is taken before nextSymbol overwrites token_; names are copied first for the
      // same reason.
      main.append(ZOpcode::push, ZString(token_.value));
      nextSymbol();
      return;
    case ZToken::identifier: {
      ZString name = token_.text;
      nextSymbol();
      if (token_.kind == ZToken::openParen) {
        callArgs(f, pre, main, post, name);
      } else {
        variableFactor(f, pre, main, post, name);
      }
      return;
    }
    case ZToken::increment:
    case ZToken::decrement: {
      uint32_t opcode = token_.kind == ZToken::increment ? ZOpcode::incv : ZOpcode::decv;
      nextSymbol();
      if (token_.kind != ZToken::identifier) error("identifier expected ");
      ZString name = token_.text;
      nextSymbol();
      InstructionList ref;
      ZString lookupName;
      std::shared_ptr<Access> access;
      reference(f, pre, ref, post, name, lookupName, &access);
      Variable* v = lookup(f, lookupName, true);
      bind(*access, v);
      if (v->constant_) error("attemp to change a const ", v->name_);
      // The change goes into pre and so runs before the whole expression, not just before this
      // operand: with x at 3, x + ++x raises x to 4 first and gives 8.
      pre.copyAppend(ref);
      pre.append(opcode);
      main.moveAppend(ref);
      main.append(ZOpcode::load);
      return;
    }
    case ZToken::kwSizeof: sizeofOrExists(f, pre, main, post, true); return;
    case ZToken::kwExists: sizeofOrExists(f, pre, main, post, false); return;
    default: error("missing factor ");
  }
}
