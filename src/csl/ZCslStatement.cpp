// The statements and local declarations of function bodies.
#include <algorithm>

#include "csl/Instruction.h"
#include "csl/ZCslCompile.h"
#include "csl/ZCslNesting.h"
#include "csl/ZCslSymbols.h"
#include "csl/ZNumber.h"
#include "csl/ZOpcode.h"
#include "csl/ZToken.h"

namespace {

// A list ending in push has no operator after its last operand, so callers read the value of the
// code from that operand at compile time.
bool isConstant(const InstructionList& list) { return list.endsWith(ZOpcode::push); }

// Stricter than isConstant: the push must also be the only instruction, so its operand is the
// complete reference text, sizes included, and nothing is computed at run time to build it.
bool isConstantText(const InstructionList& list) { return list.count() == 1 && isConstant(list); }

}  // namespace

// Each block opened between a loop and a jump must be closed by that jump, so both counts rise
// together. The number of values to pop stays, as a plain block leaves nothing on the stack.
ZCsl::Loop ZCsl::Loop::innerBlock() const {
  Loop inner = *this;
  ++inner.breakBlocks;
  ++inner.continueBlocks;
  return inner;
}

// Starts from a new Loop instead of the enclosing one, so that jumps in the body are measured from
// this loop and not from the blocks around it. The marks belong to the caller and must live until
// finishLoop has replaced them.
ZCsl::Loop ZCsl::Loop::body(Instruction* breakMark, Instruction* continueMark) {
  Loop loop;
  loop.breakAllowed = loop.continueAllowed = true;
  loop.breakMark = breakMark;
  loop.continueMark = continueMark;
  return loop;
}

// Sets truth only when it returns true, so a caller must look at the result first. The list itself
// is left as it was; dropping or emitting it is up to the caller.
bool ZCsl::constantTruth(InstructionList& list, bool& truth) {
  if (!isConstant(list)) return false;
  truth = ZNumber::isConstantTrue(list.last()->operand);
  return true;
}

void ZCsl::condition(Function* f, InstructionList& out) {
  expect(ZToken::openParen, "( expected ");
  expression(true, f, out);
  expect(ZToken::closeParen, ") expected ");
}

// Compiles one statement from the current token, appends its code to out and leaves token_ on the
// first symbol behind it. Nested statements come back here through the block, branch and loop
// methods, each with the Loop that tells its jumps how far they reach. The code relies on error
// not returning, as the case for the end of input would otherwise run on into the default case.
void ZCsl::statement(Function* f, InstructionList& out, const Loop& loop) {
  Nesting nesting(this);
  switch (token_.kind) {
    case ZToken::openBrace: blockStatement(f, out, loop); return;
    case ZToken::kwReturn:
      nextSymbol();
      if (token_.kind == ZToken::semicolon) {
        // A return without a value pushes an empty string, so that ret finds a value on the stack
        // in both forms.
        out.append(ZOpcode::push, ZString());
      } else {
        expression(true, f, out);
      }
      out.append(ZOpcode::ret);
      expect(ZToken::semicolon, "; expected ");
      return;
    case ZToken::kwIf: ifStatement(f, out, loop); return;
    case ZToken::kwWhile: whileStatement(f, out, loop); return;
    case ZToken::kwDo: doStatement(f, out, loop); return;
    case ZToken::kwFor: forStatement(f, out, loop); return;
    case ZToken::kwSwitch: switchStatement(f, out, loop); return;
    case ZToken::kwTry: tryStatement(f, out, loop); return;
    case ZToken::kwBreak: jumpStatement(f, out, loop, true); return;
    case ZToken::kwContinue: jumpStatement(f, out, loop, false); return;
    case ZToken::kwThrow: {
      nextSymbol();
      // The value gets a list of its own because its last instruction decides the form of the
      // throw. If that is a load, it is overwritten by throv, which leaves the reference on the
      // stack instead of a loaded value; for anything else throwOp is added behind the value.
      InstructionList value;
      expression(true, f, value);
      if (value.endsWith(ZOpcode::load)) {
        value.last()->opcode = ZOpcode::throv;
      } else {
        value.append(ZOpcode::throwOp);
      }
      out.moveAppend(value);
      expect(ZToken::semicolon, "; expected ");
      return;
    }
    case ZToken::kwResize: nextSymbol(); resizeStatement(f, out); return;
    case ZToken::kwTrace:
      nextSymbol();
      expression(true, f, out);
      out.append(ZOpcode::trace);
      expect(ZToken::semicolon, "; expected ");
      return;
    case ZToken::semicolon: nextSymbol(); return;
    case ZToken::endOfInput: error("unexpected end of file ");
    default:
      // What starts with no statement keyword is either a var or const declaration or a list of
      // expressions; declaration tells them apart and leaves the semicolon to this method.
      declaration(f, out);
      expect(ZToken::semicolon, "; expected ");
  }
}

void ZCsl::blockStatement(Function* f, InstructionList& out, const Loop& loop) {
  // The block is open before the next token is read, so that a "block" directive right after
  // the brace names it.
  f->openBlock(ZString());
  appendOpen(f, out);
  nextSymbol();
  Loop inner = loop.innerBlock();
  while (token_.kind != ZToken::closeBrace) statement(f, out, inner);
  nextSymbol();
  // The close takes its scope from the block that closeBlock deletes, so these two calls cannot
  // change places.
  appendClose(out, f->blocks_);
  f->closeBlock();
}

// With a test known at compile time, neither test nor jump is emitted: "if (0) a(); else b();"
// leaves just the code of b(). Otherwise the layout is test, jf to the else part, first branch,
// jmp to the end, else part, and without an else the jf goes straight to the end.
void ZCsl::ifStatement(Function* f, InstructionList& out, const Loop& loop) {
  nextSymbol();
  InstructionList test;
  condition(f, test);
  bool truth;
  if (constantTruth(test, truth)) {
    // Only the chosen branch is compiled; the other is still checked.
    InstructionList dropped;
    statement(f, truth ? out : dropped, loop);
    if (token_.kind == ZToken::kwElse) {
      nextSymbol();
      statement(f, truth ? dropped : out, loop);
    }
    return;
  }
  out.moveAppend(test);
  // The target is not known yet. It is filled in from out.end(), which stands for the place of the
  // next instruction, once the first branch has been generated.
  Instruction* skip = out.appendJump(ZOpcode::jf, nullptr);
  statement(f, out, loop);
  if (token_.kind != ZToken::kwElse) {
    skip->target = out.end();
    return;
  }
  nextSymbol();
  // This jump must be appended before skip gets its target, or a failed test would land on the
  // jump and miss the else part.
  Instruction* over = out.appendJump(ZOpcode::jmp, nullptr);
  skip->target = out.end();
  statement(f, out, loop);
  over->target = out.end();
}

// Break and continue are generated before their destinations exist, so they point at marks that
// are in no list. Here the jumps from start onwards that hold one of the two marks get the real
// place. Marks are told apart by address, so jumps of an enclosing loop inside this range keep
// theirs. It must run before the caller returns, since the marks are its local variables.
void ZCsl::finishLoop(InstructionList& out, Instruction* start, const Instruction* breakMark,
                      const Instruction* continueMark, Instruction* continuePoint) {
  out.redirect(start, continueMark, continuePoint);
  out.redirect(start, breakMark, out.end());
}

void ZCsl::whileStatement(Function* f, InstructionList& out, const Loop& loop) {
  nextSymbol();
  // Taken before any code of the loop is appended, so it becomes the address of the first
  // instruction: of the test, or of the body when a constant test is left out.
  Instruction* start = out.end();
  Instruction breakMark{ZOpcode::nop, ZString()};
  Instruction continueMark{ZOpcode::nop, ZString()};
  Loop body = Loop::body(&breakMark, &continueMark);
  InstructionList test;
  condition(f, test);
  bool truth;
  bool constant = constantTruth(test, truth);
  if (constant && !truth) {
    // The body of a loop that never runs is still compiled, into a list that is thrown away, so
    // its errors are reported and its tokens consumed. Jumps in it need no finishLoop, as they
    // vanish with the list.
    InstructionList dropped;
    statement(f, dropped, body);
    return;
  }
  // A constant true test costs nothing per round: "while (1)" becomes the body and a jump back,
  // which only a jump or another way out of the body can leave.
  if (!constant) {
    out.moveAppend(test);
    out.appendJump(ZOpcode::jf, &breakMark);
  }
  statement(f, out, body);
  out.appendJump(ZOpcode::jmp, start);
  finishLoop(out, start, &breakMark, &continueMark, start);
}

void ZCsl::doStatement(Function* f, InstructionList& out, const Loop& loop) {
  nextSymbol();
  Instruction* start = out.end();
  Instruction breakMark{ZOpcode::nop, ZString()};
  Instruction continueMark{ZOpcode::nop, ZString()};
  statement(f, out, Loop::body(&breakMark, &continueMark));
  if (token_.kind != ZToken::kwWhile) error("'while' expected ");
  nextSymbol();
  InstructionList test;
  condition(f, test);
  // A continue must still evaluate the test, so its destination lies behind the body and before
  // the test. If the test is constant false, no code follows and the same place is the end of the
  // loop.
  Instruction* testPoint = out.end();
  bool truth;
  if (!constantTruth(test, truth)) {
    out.moveAppend(test);
    out.appendJump(ZOpcode::jt, start);
  } else if (truth) {
    out.appendJump(ZOpcode::jmp, start);
  }
  finishLoop(out, start, &breakMark, &continueMark, testPoint);
}

// The source gives test, step and body in that order, but the step has to run after the body, so
// its code waits in a list of its own. Variables declared in the header go into the block around
// the loop, as none is opened for them, and start is taken behind their code so that it runs once.
void ZCsl::forStatement(Function* f, InstructionList& out, const Loop& loop) {
  nextSymbol();
  expect(ZToken::openParen, "( expected ");
  if (token_.kind != ZToken::semicolon) declaration(f, out);
  expect(ZToken::semicolon, "; expected ");
  Instruction* start = out.end();
  InstructionList test;
  if (token_.kind != ZToken::semicolon) {
    expression(true, f, test);
  } else {
    // An omitted test counts as the constant 1, so "for (;;)" takes the same path as any constant
    // true test and gets no jf.
    test.append(ZOpcode::push, "1");
  }
  expect(ZToken::semicolon, "; expected ");
  InstructionList step;
  if (token_.kind != ZToken::closeParen) declaration(f, step);
  expect(ZToken::closeParen, ") expected ");
  Instruction breakMark{ZOpcode::nop, ZString()};
  Instruction continueMark{ZOpcode::nop, ZString()};
  Loop body = Loop::body(&breakMark, &continueMark);
  bool truth;
  bool constant = constantTruth(test, truth);
  InstructionList dropped;
  // With a constant false test the body goes to the list that is thrown away, and the return
  // further down drops the step too. The first part of the header is already in out and still
  // runs.
  InstructionList& target = constant && !truth ? dropped : out;
  if (!constant) {
    out.moveAppend(test);
    out.appendJump(ZOpcode::jf, &breakMark);
  }
  // A body that is no block gets a block of its own, fresh in every round.
  bool wrap = token_.kind != ZToken::openBrace;
  if (wrap) {
    f->openBlock(ZString());
    appendOpen(f, target);
    // The added block counts like a written one, so a break or continue in the body closes it
    // before it jumps.
    body = body.innerBlock();
  }
  statement(f, target, body);
  if (wrap) {
    appendClose(target, f->blocks_);
    f->closeBlock();
  }
  if (&target == &dropped) return;
  // Normal flow and continue both get here with the block of the body closed, so the step runs
  // with the same blocks open whichever way it was reached.
  Instruction* stepPoint = out.end();
  out.moveAppend(step);
  out.appendJump(ZOpcode::jmp, start);
  finishLoop(out, start, &breakMark, &continueMark, stepPoint);
}

// Emits the closes and pops that the skipped code would have done, then the jump to a mark. For a
// continue directly in a case of a switch that stands in the braces of a while body,
// continueBlocks is 2 and continueValues is 1: two closes, one pop, one jmp. A break in the same
// place needs just the jmp.
void ZCsl::jumpStatement(Function* f, InstructionList& out, const Loop& loop, bool isBreak) {
  if (isBreak && !loop.breakAllowed) error("break not allowed in this context ");
  if (!isBreak && !loop.continueAllowed) error("continue not allowed outside loops ");
  int32_t blocks = isBreak ? loop.breakBlocks : loop.continueBlocks;
  int32_t values = isBreak ? 0 : loop.continueValues;
  // Only walks outwards over the blocks and leaves f->blocks_ alone: the source after the jump
  // still belongs to the same blocks, which are closed when their own end is read.
  Block* closed = f->blocks_;
  for (int32_t k = 0; k < blocks; ++k, closed = closed->outer_) {
    if (!closed) error("csl internal error (close)");
    appendClose(out, closed);
  }
  for (int32_t k = 0; k < values; ++k) out.append(ZOpcode::pop);
  out.appendJump(ZOpcode::jmp, isBreak ? loop.breakMark : loop.continueMark);
  nextSymbol();
  expect(ZToken::semicolon, "; expected ");
}

// Each label becomes dupl, the case value, eql and a jf to the next label, followed by the
// increment of the counter and the statements. A case that does not end in its own break jumps
// into the statements of the next one, past that label's test and increment. The last failed test,
// the last fall-through and the breaks all meet before the final close and pop.
void ZCsl::switchStatement(Function* f, InstructionList& out, const Loop& loop) {
  nextSymbol();
  Instruction* start = out.end();
  condition(f, out);
  expect(ZToken::openBrace, "{ expected ");
  // The value stays on the stack while the labels are tested; the hidden counter % tells
  // whether a case has matched.
  f->openBlock(ZString());
  appendOpen(f, out);
  // The counter has a slot like any local, though no lookup of the compiler sees it.
  std::shared_ptr<Access> counter = newAccess(f, "%");
  counter->pieces.push_back("%");
  counter->slot = declareLocal(f, "%", ZString(), false, false)->slot_;
  // The copy is made after the slot is set, so the declaring access and the later ones reach the
  // same variable and differ only in declares.
  std::shared_ptr<Access> declaration = std::make_shared<Access>(*counter);
  declaration->declares = true;
  auto pushCounter = [&](const std::shared_ptr<Access>& access) {
    out.appendMarked(ZOpcode::push, "%", InstructionMark::whole, access);
  };
  out.append(ZOpcode::push, "0");
  pushCounter(declaration);
  out.append(ZOpcode::allv);
  Instruction breakMark{ZOpcode::nop, ZString()};
  // Copied from the enclosing Loop, so continue still belongs to the loop outside. It jumps past
  // the end of the switch and must itself close the block of the counter and pop the tested value;
  // hence one more of each. A break lands before that close and pop, so its count starts at 0.
  Loop cases = loop;
  cases.breakAllowed = true;
  cases.breakMark = &breakMark;
  cases.breakBlocks = 0;
  ++cases.continueBlocks;
  ++cases.continueValues;
  auto endsWithBreak = [&] { return out.endsWith(ZOpcode::jmp) && out.last()->target == &breakMark; };
  // Only a break that is a statement of the case itself ends it: one inside an "if" is taken
  // or not at run time, and falls through when it is not.
  const Instruction* caseBreak = nullptr;
  auto caseStatement = [&] {
    bool isBreak = token_.kind == ZToken::kwBreak;
    statement(f, out, cases);
    if (isBreak) caseBreak = out.last();
  };
  Instruction* test = nullptr;  // the previous label's test, which fails to the next label
  Instruction* fall = nullptr;  // the previous label's fall-through into the next statements
  while (token_.kind == ZToken::kwCase) {
    nextSymbol();
    // A failed test goes on at the next label, before its dupl, where the stack again holds just
    // the tested value.
    if (test) test->target = out.end();
    out.append(ZOpcode::dupl);
    expression(true, f, out);
    expect(ZToken::colon, ": expected ");
    out.append(ZOpcode::eql);
    test = out.appendJump(ZOpcode::jf, nullptr);
    pushCounter(counter);
    out.append(ZOpcode::incv);
    // Set behind the test and the increment, so a case that falls through enters the statements
    // directly whatever the value of this label.
    if (fall) fall->target = out.end();
    fall = nullptr;
    while (token_.kind != ZToken::kwCase && token_.kind != ZToken::kwDefault &&
           token_.kind != ZToken::closeBrace) {
      caseStatement();
    }
    // Compares the instruction itself, not its kind: if anything was generated after the break, or
    // the last jmp belongs to a nested statement, the case still gets a jump to the next
    // statements.
    if (out.last() != caseBreak) fall = out.appendJump(ZOpcode::jmp, nullptr);
  }
  if (token_.kind == ZToken::kwDefault) {
    nextSymbol();
    expect(ZToken::colon, ": expected ");
    if (test) test->target = out.end();
    test = nullptr;
    pushCounter(counter);
    out.append(ZOpcode::load);
    // Default is left at once if the counter is not 0. A fall-through from the last case gets its
    // target behind this jump, so it is not subject to the test.
    out.appendJump(ZOpcode::jt, &breakMark);
    if (fall) fall->target = out.end();
    fall = nullptr;
    while (token_.kind != ZToken::closeBrace) statement(f, out, cases);
    // A break at the end of default would jump to the place where control arrives anyway.
    if (endsWithBreak()) out.removeLast();
  }
  if (token_.kind != ZToken::closeBrace) error("} expected ");
  nextSymbol();
  if (test) test->target = out.end();
  if (fall) fall->target = out.end();
  // The breaks have to be resolved before the close is appended. The value was pushed before the
  // block was opened, so the pop comes after the close.
  out.redirect(start, &breakMark, out.end());
  appendClose(out, f->blocks_);
  out.append(ZOpcode::pop);
  f->closeBlock();
}

void ZCsl::tryStatement(Function* f, InstructionList& out, const Loop& loop) {
  nextSymbol();
  if (token_.kind != ZToken::openBrace) error("{ expected ");
  nextSymbol();
  f->openBlock(ZString());
  appendOpen(f, out);
  Instruction* handler = out.appendJump(ZOpcode::tryOp, nullptr);
  // Serves the catch part as well: the block of the try part is closed before that of the catch
  // part opens, so jumps in either have one block more to close.
  Loop inner = loop.innerBlock();
  while (token_.kind != ZToken::closeBrace) statement(f, out, inner);
  nextSymbol();
  appendClose(out, f->blocks_);
  f->closeBlock();
  Instruction* over = out.appendJump(ZOpcode::jmp, nullptr);
  if (token_.kind != ZToken::kwCatch) error("catch expected ");
  nextSymbol();
  expect(ZToken::openParen, "( expected ");
  if (token_.kind != ZToken::kwVar && token_.kind != ZToken::kwConst) error("'var' or 'const' expected ");
  bool isConst = token_.kind == ZToken::kwConst;
  nextSymbol();
  if (token_.kind != ZToken::identifier) error("identifier expected ");
  ZString name = token_.text;
  nextSymbol();
  expect(ZToken::openBracket, "[ expected ");
  expect(ZToken::closeBracket, "] expected ");
  expect(ZToken::closeParen, ") expected ");
  if (token_.kind != ZToken::openBrace) error("{ expected ");
  nextSymbol();
  f->openBlock(ZString());
  // The handler starts at the open of the catch block. Normal flow does not come here, since the
  // jump in over leads past the whole catch part.
  handler->target = out.end();
  appendOpen(f, out);
  std::shared_ptr<Access> caught = newAccess(f, name);
  caught->declares = true;
  // The caught variable is written "name[]" and declared with one dimension. The 1 fixes only the
  // number of dimensions for the compiler, since Variable::select does not check index ranges
  // while compiling.
  caught->slot = declareLocal(f, name + "[1]", ZString(), isConst, false)->slot_;
  out.appendMarked(isConst ? ZOpcode::alltc : ZOpcode::alltv, name, InstructionMark::whole, caught);
  while (token_.kind != ZToken::closeBrace) statement(f, out, inner);
  nextSymbol();
  appendClose(out, f->blocks_);
  f->closeBlock();
  over->target = out.end();
}

void ZCsl::resizeStatement(Function* f, InstructionList& out) {
  if (token_.kind != ZToken::identifier) error("identifier expected ");
  ZString name = token_.text;
  nextSymbol();
  InstructionList ref, post;
  ZString lookupName;
  std::shared_ptr<Access> access;
  int32_t indexes = reference(f, out, ref, post, name, lookupName, &access);
  Variable* v = lookup(f, name, true);
  bind(*access, v);
  if (v->constant_) error("attemp to change a const ", name);
  // The new sizes are written as indexes, so there must be one for each dimension: "resize
  // m[4][2]" needs a variable with two. Variable::resize makes the same check again at run time.
  if (indexes != v->dimensionCount()) error("invalid array index ", name);
  out.moveAppend(ref);
  out.append(ZOpcode::rsize);
  out.moveAppend(post);
}

// Stops at the first symbol that continues no list and leaves it to the caller, which lets
// forStatement use it before ";" as well as before ")".
void ZCsl::declaration(Function* f, InstructionList& out) {
  if (token_.kind != ZToken::kwVar && token_.kind != ZToken::kwConst) {
    for (;;) {
      expression(false, f, out);
      if (token_.kind != ZToken::comma) return;
      nextSymbol();
    }
  }
  bool isConst = token_.kind == ZToken::kwConst;
  nextSymbol();
  for (;;) {
    localDeclarator(f, out, isConst);
    if (token_.kind != ZToken::comma) return;
    nextSymbol();
  }
}

// Expects token_ on the "{" and calls itself for each inner list. path holds the position at each
// depth, and counts the longest list seen at each depth. For {{1,2},{3}} the elements get the
// paths 0 0, 0 1 and 1 0, and counts becomes 2, 2.
void ZCsl::initList(Function* f, InstructionList& pre, InstructionList& post, std::vector<int32_t>& path,
                    std::vector<InitElement>& elements, std::vector<int32_t>& counts) {
  Nesting nesting(this);
  nextSymbol();  // the "{"
  size_t level = path.size();
  if (counts.size() <= level) counts.push_back(0);
  int32_t k = 0;
  for (;;) {
    path.push_back(k++);
    if (token_.kind == ZToken::openBrace) {
      initList(f, pre, post, path, elements, counts);
    } else {
      elements.emplace_back();
      elements.back().path = path;
      elements.back().code = std::make_unique<InstructionList>();
      orExpr(f, pre, *elements.back().code, post);
    }
    path.pop_back();
    if (token_.kind != ZToken::comma) break;
    nextSymbol();
  }
  expect(ZToken::closeBrace, "} expected ");
  // Reached by index, because an inner list may have made the vector grow and move.
  counts[level] = std::max(counts[level], k);
}

ZString ZCsl::InitElement::reference(const ZString& name) const {
  ZString text = name;
  for (int32_t index : path) text += "[" + ZString(index) + "]";
  return text;
}

// The bound on k comes first so that dims_ is not read past its end. Unused dimensions are 0, so a
// path deeper than the variable fails as well, while a shorter one passes.
bool ZCsl::InitElement::fits(const Variable& variable) const {
  for (size_t k = 0; k < path.size(); ++k) {
    if (k >= static_cast<size_t>(Variable::kMaxDimensions) || path[k] >= variable.dims_[k]) return false;
  }
  return true;
}

// The variable is declared to the compiler last, after its initialiser has been compiled, so in
// "var x = x;" the right side finds an x declared further out. The instructions already emitted
// share the Access object and see the slot that is set at the end. The run-time order is value,
// reference, allocation.
void ZCsl::localDeclarator(Function* f, InstructionList& out, bool isConst) {
  if (token_.kind != ZToken::identifier) error("identifier expected ");
  ZString name = token_.text;
  nextSymbol();
  InstructionList ref, post;
  ZString lookupName;
  std::shared_ptr<Access> access;
  reference(f, out, ref, post, name, lookupName, &access);
  access->declares = true;
  bool constantSizes = isConstantText(ref);
  ZString declared = constantSizes ? ref.last()->operand : lookupName;
  uint32_t allocate = isConst ? ZOpcode::allc : ZOpcode::allv;
  if (token_.kind != ZToken::assign) {
    if (isConst) error("initializer for const expected ");
    out.append(ZOpcode::push, ZString());
    out.moveAppend(ref);
    out.append(ZOpcode::allv);
    out.moveAppend(post);
    access->slot = declareLocal(f, declared, ZString(), false, false)->slot_;
    return;
  }
  nextSymbol();
  if (token_.kind == ZToken::openBrace) {
    // The initialiser decides the dimensions; sizes written in the declaration are ignored.
    std::vector<int32_t> path, counts;
    std::vector<InitElement> elements;
    initList(f, out, post, path, elements, counts);
    // The counts give the declared text: "var a[9] = {1,2,3};" declares a[3], and the reference
    // code in ref is not emitted.
    ZString dimensions = name;
    for (int32_t count : counts) dimensions += "[" + ZString(count) + "]";
    // The declaration and each element's store reach the new variable through its slot.
    auto constantAccess = [&](const ZString& text, bool declares) {
      std::shared_ptr<Access> made = newAccess(f, name);
      made->pieces.push_back(text);
      made->declares = declares;
      return made;
    };
    std::vector<std::shared_ptr<Access>> accesses{constantAccess(dimensions, true)};
    // The array is allocated with empty strings first. Positions the list leaves out, such as
    // [1][1] for {{1,2},{3}}, get no store of their own.
    out.append(ZOpcode::push, ZString());
    out.appendMarked(ZOpcode::push, dimensions, InstructionMark::whole, accesses.back());
    out.append(allocate);
    for (InitElement& element : elements) {
      out.moveAppend(*element.code);
      accesses.push_back(constantAccess(element.reference(name), false));
      out.appendMarked(ZOpcode::push, accesses.back()->pieces[0], InstructionMark::whole, accesses.back());
      out.append(ZOpcode::storc);
    }
    out.moveAppend(post);
    int32_t slot = declareLocal(f, dimensions, ZString(), isConst, false)->slot_;
    for (auto& made : accesses) made->slot = slot;
    return;
  }
  InstructionList value;
  expression(true, f, value);
  bool constantValue = isConstant(value);
  ZString known = constantValue ? value.last()->operand : ZString();
  out.moveAppend(value);
  out.moveAppend(ref);
  out.append(allocate);
  out.moveAppend(post);
  // The compiler may treat the value as known only if the variable is const and both its value and
  // its sizes are constants.
  access->slot = declareLocal(f, declared, known, isConst, isConst && constantValue && constantSizes)->slot_;
}

// Looks for duplicates in the innermost block alone, so a local may hide one of an outer block.
// The block must be open already, as its scope goes into the slot.
ZCsl::Variable* ZCsl::declareLocal(Function* f, const ZString& name, const ZValue& value, bool constant, bool known) {
  Variable* v = f->blocks_->addVar(name, value, constant, false, known, false);
  v->slot_ = f->addSlot(v->name_, f->blocks_->scope_);
  return v;
}

// Reads the scope from the innermost block, so openBlock has to be called first.
void ZCsl::appendOpen(Function* f, InstructionList& out) {
  out.append(ZOpcode::open, ZString())->mark.scope = f->blocks_->scope_;
}

// Takes the block as an argument because jumpStatement also closes outer blocks, which stay open
// for the compiler.
void ZCsl::appendClose(InstructionList& out, Block* block) { out.append(ZOpcode::close)->mark.scope = block->scope_; }
