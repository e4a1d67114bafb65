// The interpreter: the call protocol, the expression stack and the p-code loop.
#include "csl/ZCslSymbols.h"
#include "csl/ZNumber.h"
#include "csl/ZOpcode.h"

namespace {

// The results of comparisons and tests, made once and shared, already known as numbers.
const ZString& truth(bool value) {
  static const ZString one(1);
  static const ZString zero(0);
  return value ? one : zero;
}

// The names of the variables that every call declares, made once and shared.
const ZString& argCountName() {
  static const ZString name("argCount");
  return name;
}

const ZString& cslFunctionName() {
  static const ZString name("cslFunction");
  return name;
}

const ZString& cssFunctionName() {
  static const ZString name("cssFunction");
  return name;
}

// Declares one of those names, which have no dimensions, as a constant of the call.
void declareCallConstant(ZCsl::Block* block, const ZString& name, const ZString& value) {
  block->addVar(name, name.length(), value, true, false, false, false);
}

}  // namespace

void ZCsl::growStack() { stack_.resize(stack_.size() + 100); }

void ZCsl::underrun() { error("expression stack underrun "); }

void ZCsl::cutStack(int32_t top) {
  while (top_ > top) stack_[static_cast<size_t>(top_--)] = ZString();
}

// Undoes what a call set up, on every way out of it.
class ZCsl::CallGuard {
 public:
  CallGuard(ZCsl* csl, Frame& frame) : csl_(csl), frame_(frame), module_(csl->currentModule_) {
    frame.caller = csl->callStack_;
    csl->callStack_ = &frame;
    csl->currentModule_ = frame.function->module_;
    ++csl->callDepth_;
  }
  ~CallGuard() {
    Block::destroyChain(frame_.blocks);
    frame_.blocks = nullptr;
    csl_->callStack_ = frame_.caller;
    csl_->currentModule_ = module_;
    --csl_->callDepth_;
  }
  CallGuard(const CallGuard&) = delete;
  CallGuard& operator=(const CallGuard&) = delete;

 private:
  ZCsl* csl_;
  Frame& frame_;
  Block* module_;
};

void ZCsl::bindParameters(Frame& frame) {
  Function* f = frame.function;
  Block* outer = frame.blocks;
  int32_t n = static_cast<int32_t>(f->params_.size());
  if (n > 0 && f->hasOptional()) {
    ZString count = pop();
    declareCallConstant(outer, argCountName(), count);
    int32_t given = ZNumber::integerValue(count);
    n = given < 0 ? 0 : (given < n ? given : n);
  }
  for (int32_t i = 0; i < n; ++i) {
    const Parameter& p = f->params_[static_cast<size_t>(i)];
    ZString value = pop();
    outer->addVar(p.name, value, p.constant, p.reference, false, false);
  }
  declareCallConstant(outer, cslFunctionName(), f->name_);
  declareCallConstant(outer, cssFunctionName(), f->name_);
}

void ZCsl::exec(Function* f) {
  if (callDepth_ >= kMaxCallDepth) error("function calls nested too deep ", f->name_);
  Frame frame{f, nullptr};
  CallGuard guard(this, frame);
  frame.openBlock(signature(f));
  bindParameters(frame);
  if (f->native_) {
    ZString result = f->native_(this);
    push(result);
    return;
  }
  if (f->code_.empty()) error("function not implemented ");
  // The stack is cut back to where the call began, so that nothing a function leaves behind
  // (the value of a switch it returned from) reaches its caller.
  int32_t base = top_;
  run(frame);
  ZString result = pop();
  cutStack(base);
  push(result);
}

void ZCsl::run(Frame& frame) {
  int32_t pc = 0;
  for (;;) {
    try {
      if (execute(frame, pc)) return;
    } catch (const ZException& e) {
      Block* handler = frame.blocks;
      while (handler->outer_ && handler->catchAddress_ < 0) {
        frame.blocks = handler->outer_;
        delete handler;
        handler = frame.blocks;
      }
      if (!handler->outer_) throw;
      cutStack(handler->savedTop_);
      pc = handler->catchAddress_;
      frame.blocks = handler->outer_;
      delete handler;
      pending_ = std::make_unique<ZException>(e);
    }
  }
}

void ZCsl::binary(uint32_t opcode) {
  ZString b = pop();
  ZString& a = top();
  double x, y;
  switch (opcode) {
    case ZOpcode::lss: a = truth(ZNumber::compare(a, b) < 0); return;
    case ZOpcode::leq: a = truth(ZNumber::compare(a, b) <= 0); return;
    case ZOpcode::gtr: a = truth(ZNumber::compare(a, b) > 0); return;
    case ZOpcode::geq: a = truth(ZNumber::compare(a, b) >= 0); return;
    case ZOpcode::eql: a = truth(ZNumber::equal(a, b)); return;
    case ZOpcode::neq: a = truth(!ZNumber::equal(a, b)); return;
    case ZOpcode::andOp:
      if (ZNumber::numericValue(a, x) && ZNumber::numericValue(b, y)) {
        a = truth(x != 0 && y != 0);
      } else {
        a = truth(a.length() > 0 && b.length() > 0);
      }
      return;
    case ZOpcode::orOp:
      if (ZNumber::numericValue(a, x) && ZNumber::numericValue(b, y)) {
        a = truth(x != 0 || y != 0);
      } else {
        a = truth(a.length() > 0 || b.length() > 0);
      }
      return;
    default: arithmetic(opcode, a, b);
  }
}

// a := a op b, in place, for the arithmetic and joining instructions; the assigning forms
// (mulv, ...) share it.
void ZCsl::arithmetic(uint32_t opcode, ZString& a, const ZString& b) {
  double x, y;
  switch (opcode) {
    case ZOpcode::cat: a += b; return;
    case ZOpcode::add:
      if (ZNumber::numericValue(a, x) && ZNumber::numericValue(b, y)) {
        a = ZString(x + y);
      } else {
        a += b;
      }
      return;
    case ZOpcode::div:
      // Only the divisor's value is looked at, and only for 0.
      y = ZNumber::decimalValue(b);
      if (y == 0) error("divide by zero ");
      if (!ZNumber::numericValue(a, x)) error("invalid operator for strings ");
      a = ZString(x / y);
      return;
    case ZOpcode::divi:
    case ZOpcode::mod: {
      int32_t divisor = ZNumber::integerValue(b);
      if (divisor == 0) error("divide by zero ");
      if (!ZNumber::isNumeric(a)) error("invalid operator for strings ");
      int32_t dividend = ZNumber::integerValue(a);
      a = ZString(opcode == ZOpcode::divi ? ZNumber::quotient(dividend, divisor)
                                          : ZNumber::remainder(dividend, divisor));
      return;
    }
    default:  // mul, sub
      if (!ZNumber::numericValue(b, y) || !ZNumber::numericValue(a, x)) error("invalid operator for strings ");
      a = ZString(opcode == ZOpcode::mul ? x * y : x - y);
  }
}

void ZCsl::modify(Frame& frame, uint32_t opcode) {
  ZString ref = pop();
  if (opcode == ZOpcode::incv || opcode == ZOpcode::decv) {
    ZString& x = frame.findVar(ref, true)->modifiable();
    double value;
    if (!ZNumber::numericValue(x, value)) error("invalid operator for strings ");
    x = ZString(opcode == ZOpcode::incv ? value + 1 : value - 1);
    return;
  }
  ZString v = pop();
  ZString& x = frame.findVar(ref, true)->modifiable();
  static const uint32_t plain[] = {ZOpcode::mul, ZOpcode::div, ZOpcode::divi, ZOpcode::mod,
                                   ZOpcode::add, ZOpcode::sub, ZOpcode::cat};
  arithmetic(plain[opcode - ZOpcode::mulv], x, v);
}

void ZCsl::declareCatch(Frame& frame, const ZString& name, bool constant) {
  if (!pending_) throw ZException("catch pcode without a pending exception ");
  std::unique_ptr<ZException> caught = std::move(pending_);
  int32_t lines = caught->count() > 0 ? caught->count() : 1;
  Variable* v = frame.blocks->addVar(name + "[" + ZString(lines) + "]", ZString(), constant, false, false, false);
  for (int32_t i = 0; i < caught->count(); ++i) v->element(i) = (*caught)[i];
}

bool ZCsl::execute(Frame& frame, int32_t& pc) {
  Function* f = frame.function;
  const Code* code = f->code_.data();
  const int32_t count = static_cast<int32_t>(f->code_.size());
  for (;;) {
    if (pc < 0 || pc >= count) error("no return from function ");
    const Code& entry = code[pc];
    int32_t next = pc + 1;
    switch (entry.opcode) {
      case ZOpcode::open: frame.openBlock(f->texts_[static_cast<size_t>(entry.operand)]); break;
      case ZOpcode::close: frame.closeBlock(); break;
      case ZOpcode::size: {
        ZString ref = pop();
        push(ZString(frame.findVar(ref, true)->selectionSize_));
        break;
      }
      case ZOpcode::exist: {
        ZString ref = pop();
        bool found = false;
        try {
          Variable* v = frame.findVar(ref, false);
          found = v && v->readable();
        } catch (const ZException&) {
          found = false;
        }
        push(truth(found));
        break;
      }
      case ZOpcode::rsize: {
        ZString ref = pop();
        int32_t bracket = ref.indexOf('[');
        ZString name = bracket > 0 ? ref.subString(1, bracket - 1) : ref;
        frame.findVar(name, true)->resize(ref);
        break;
      }
      case ZOpcode::neg: {
        double value;
        if (!ZNumber::numericValue(top(), value)) error("invalid operator for strings ");
        top() = ZString(-value);
        break;
      }
      case ZOpcode::notOp: top() = truth(!ZNumber::isTrue(top())); break;
      case ZOpcode::load: {
        ZString& slot = top();
        slot = frame.findVar(slot, true)->get();
        break;
      }
      case ZOpcode::store:
      case ZOpcode::storc: {
        ZString ref = pop();
        ZString value = pop();
        frame.findVar(ref, true)->set(value, entry.opcode == ZOpcode::storc);
        break;
      }
      case ZOpcode::push: push(f->texts_[static_cast<size_t>(entry.operand)]); break;
      case ZOpcode::pop: pop(); break;
      case ZOpcode::dupl: {
        ZString copy = top();  // push may move the stack
        push(copy);
        break;
      }
      case ZOpcode::mul: case ZOpcode::div: case ZOpcode::divi: case ZOpcode::mod:
      case ZOpcode::add: case ZOpcode::sub: case ZOpcode::cat:
      case ZOpcode::lss: case ZOpcode::leq: case ZOpcode::gtr: case ZOpcode::geq:
      case ZOpcode::eql: case ZOpcode::neq: case ZOpcode::andOp: case ZOpcode::orOp:
        binary(entry.opcode);
        break;
      case ZOpcode::mulv: case ZOpcode::divv: case ZOpcode::diviv: case ZOpcode::modv:
      case ZOpcode::addv: case ZOpcode::subv: case ZOpcode::catv: case ZOpcode::incv:
      case ZOpcode::decv:
        modify(frame, entry.opcode);
        break;
      case ZOpcode::jmp: next = entry.operand; break;
      case ZOpcode::jf:
        if (!ZNumber::isTrue(pop())) next = entry.operand;
        break;
      case ZOpcode::jt:
        if (ZNumber::isTrue(pop())) next = entry.operand;
        break;
      case ZOpcode::call: exec(f->callees_[static_cast<size_t>(entry.operand)]); break;
      case ZOpcode::ret: return true;
      case ZOpcode::tryOp:
        frame.blocks->catchAddress_ = entry.operand;
        frame.blocks->savedTop_ = top_;
        break;
      case ZOpcode::throv: {
        ZString ref = pop();
        Variable* v = frame.findVar(ref, true);
        ZException raised;
        int32_t first = v->selected_;
        for (int32_t i = 0; i < v->selectionSize_; ++i) raised.add(v->element(first + i));
        throw raised;
      }
      case ZOpcode::throwOp: throw ZException(pop());
      case ZOpcode::alltv:
      case ZOpcode::alltc:
        declareCatch(frame, f->texts_[static_cast<size_t>(entry.operand)], entry.opcode == ZOpcode::alltc);
        break;
      case ZOpcode::allv:
      case ZOpcode::allc: {
        ZString ref = pop();
        ZString value = pop();
        frame.blocks->addVar(ref, value, entry.opcode == ZOpcode::allc, false, false, false);
        break;
      }
      case ZOpcode::allvr:
      case ZOpcode::allcr: {
        ZString name = pop();
        ZString ref = pop();
        frame.blocks->addVar(name, ref, entry.opcode == ZOpcode::allcr, true, false, false);
        break;
      }
      case ZOpcode::trace: pop(); break;
      case ZOpcode::nop: break;
      default: error("illegal instruction in p-code ");
    }
    pc = next;
  }
}
