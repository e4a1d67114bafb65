// The interpreter: the call protocol, the expression stack and the loop over a function's
// faster form.
#include "csl/ZCslFrame.h"
#include "csl/ZCslSymbols.h"
#include "csl/ZNumber.h"
#include "csl/ZOpcode.h"

namespace {

// The results of comparisons and tests, already numbers.
const ZValue& truth(bool value) {
  static const ZValue one = ZValue::fromNumber(1);
  static const ZValue zero = ZValue::fromNumber(0);
  return value ? one : zero;
}

// Numbers by value when both are numeric, otherwise the texts byte by byte.
int compareValues(const ZValue& a, const ZValue& b) {
  double x, y;
  if (a.numeric(x) && b.numeric(y)) return x < y ? -1 : (x > y ? 1 : 0);
  return ZString::compare(a.text(), b.text());
}

bool equalValues(const ZValue& a, const ZValue& b) {
  double x, y;
  if (a.numeric(x) && b.numeric(y)) return x == y;
  return a.text() == b.text();
}

bool compare(uint32_t opcode, const ZValue& a, const ZValue& b) {
  switch (opcode) {
    case ZOpcode::lss: return compareValues(a, b) < 0;
    case ZOpcode::leq: return compareValues(a, b) <= 0;
    case ZOpcode::gtr: return compareValues(a, b) > 0;
    case ZOpcode::geq: return compareValues(a, b) >= 0;
    case ZOpcode::eql: return equalValues(a, b);
    default: return !equalValues(a, b);
  }
}

constexpr bool isComparison(uint32_t opcode) { return opcode >= ZOpcode::lss && opcode <= ZOpcode::neq; }

[[gnu::always_inline]] inline bool compareNumbers(uint32_t opcode, double x, double y) {
  switch (opcode) {
    case ZOpcode::lss: return x < y;
    case ZOpcode::leq: return x <= y;
    case ZOpcode::gtr: return x > y;
    case ZOpcode::geq: return x >= y;
    case ZOpcode::eql: return x == y;
    default: return x != y;
  }
}

// a := a op y for a number a, where that raises no error and joins no texts; false leaves the
// operation, and a, to the general path.
template <uint32_t opcode>
[[gnu::always_inline]] inline bool numberOperation(ZValue& a, double y) {
  double x = a.number();
  if constexpr (opcode == ZOpcode::add) {
    a.assignNumber(x + y);
  } else if constexpr (opcode == ZOpcode::sub) {
    a.assignNumber(x - y);
  } else if constexpr (opcode == ZOpcode::mul) {
    a.assignNumber(x * y);
  } else if constexpr (opcode == ZOpcode::div) {
    if (y == 0) return false;
    a.assignNumber(x / y);
  } else if constexpr (opcode == ZOpcode::divi || opcode == ZOpcode::mod) {
    int32_t divisor = ZValue::integerOf(y);
    if (divisor == 0) return false;
    int32_t dividend = ZValue::integerOf(x);
    a.assignInteger(opcode == ZOpcode::divi ? ZNumber::quotient(dividend, divisor)
                                            : ZNumber::remainder(dividend, divisor));
  } else if constexpr (isComparison(opcode)) {
    a.assignInteger(compareNumbers(opcode, x, y) ? 1 : 0);
  } else if constexpr (opcode == ZOpcode::andOp) {
    a.assignInteger(x != 0 && y != 0 ? 1 : 0);
  } else if constexpr (opcode == ZOpcode::orOp) {
    a.assignInteger(x != 0 || y != 0 ? 1 : 0);
  } else {
    return false;  // cat joins texts
  }
  return true;
}

bool numberOperation(uint32_t opcode, ZValue& a, double y) {
  switch (opcode) {
    case ZOpcode::add: return numberOperation<ZOpcode::add>(a, y);
    case ZOpcode::sub: return numberOperation<ZOpcode::sub>(a, y);
    case ZOpcode::mul: return numberOperation<ZOpcode::mul>(a, y);
    case ZOpcode::div: return numberOperation<ZOpcode::div>(a, y);
    case ZOpcode::divi: return numberOperation<ZOpcode::divi>(a, y);
    case ZOpcode::mod: return numberOperation<ZOpcode::mod>(a, y);
    default: return false;
  }
}

// The assigning instructions (mulv, ...) as the plain ones.
uint32_t plainOperation(uint32_t opcode) {
  static const uint32_t plain[] = {ZOpcode::mul, ZOpcode::div, ZOpcode::divi, ZOpcode::mod,
                                   ZOpcode::add, ZOpcode::sub, ZOpcode::cat};
  return plain[opcode - ZOpcode::mulv];
}

}  // namespace

void ZCsl::growStack() {
  stack_.resize(stack_.size() + 100);
  stackSize_ = static_cast<int32_t>(stack_.size());
}

void ZCsl::underrun() { error("expression stack underrun "); }

void ZCsl::cutStack(int32_t top) {
  while (top_ > top) stack_[static_cast<size_t>(top_--)] = ZValue();
}

// Undoes what a call set up, on every way out of it.
class ZCsl::CallGuard {
 public:
  CallGuard(ZCsl* csl, Frame& frame, const FrameArena::Mark& storage)
      : csl_(csl), frame_(frame), storage_(storage), module_(csl->currentModule_) {
    frame.caller = csl->callStack_;
    csl->callStack_ = &frame;
    csl->currentModule_ = frame.function->module_;
    ++csl->callDepth_;
  }
  ~CallGuard() {
    frame_.release();
    csl_->frames_->giveBack(storage_);
    csl_->callStack_ = frame_.caller;
    csl_->currentModule_ = module_;
    --csl_->callDepth_;
  }
  CallGuard(const CallGuard&) = delete;
  CallGuard& operator=(const CallGuard&) = delete;

 private:
  ZCsl* csl_;
  Frame& frame_;
  FrameArena::Mark storage_;
  Block* module_;
};

[[gnu::always_inline]] inline void ZCsl::bindParameters(Frame& frame) {
  Function* f = frame.function;
  if (!f->plainParameters_) return bindEveryParameter(frame);
  // Values alone, under names of their own: each goes straight into its slot.
  int32_t n = static_cast<int32_t>(f->params_.size());
  for (int32_t i = 0; i < n; ++i) {
    new (frame.slot(i)) Variable(this, f->slots_[static_cast<size_t>(i)].name, pop(), f->params_[static_cast<size_t>(i)].constant);
    frame.states[i] = Frame::scalar;
  }
  frame.states[n] = frame.states[n + 1] = Frame::callConstant;
}

void ZCsl::bindEveryParameter(Frame& frame) {
  Function* f = frame.function;
  int32_t n = static_cast<int32_t>(f->params_.size());
  if (n > 0 && f->hasOptional()) {
    ZValue count = pop();
    int32_t given = count.integerValue();
    frame.declare(f->argCountSlot(), f->slots_[static_cast<size_t>(f->argCountSlot())].name, std::move(count), true, false);
    n = given < 0 ? 0 : (given < n ? given : n);
  }
  for (int32_t i = 0; i < n; ++i) {
    const Parameter& p = f->params_[static_cast<size_t>(i)];
    frame.declare(i, p.name, pop(), p.constant, p.reference);
  }
  int32_t slot = f->functionSlot();
  if (f->uniqueNames_) {
    // No parameter shares their names, so they are made only if something reads them.
    frame.states[slot] = frame.states[slot + 1] = Frame::callConstant;
    return;
  }
  for (int32_t k = slot; k < slot + 2; ++k) {
    frame.declare(k, f->slots_[static_cast<size_t>(k)].name, ZValue(f->name_), true, false);
  }
}

void ZCsl::exec(Function* f) {
  if (callDepth_ >= kMaxCallDepth) error("function calls nested too deep ", f->name_);
  FrameArena::Mark storage;
  Frame frame(f, frames_->take(f->frameBytes_, storage));
  CallGuard guard(this, frame, storage);
  bindParameters(frame);
  if (f->native_) {
    push(ZValue(f->native_(this)));
    return;
  }
  if (f->code_.empty()) error("function not implemented ");
  // The stack is cut back to where the call began, so that nothing a function leaves behind
  // (the value of a switch it returned from) reaches its caller.
  int32_t base = top_;
  run(frame);
  if (top_ == base + 1) return;  // the result alone
  ZValue result = pop();
  cutStack(base);
  push(std::move(result));
}

[[gnu::always_inline]] inline void ZCsl::run(Frame& frame) {
  int32_t pc = 0;
  for (;;) {
    try {
      execute(frame, pc);
      return;
    } catch (const ZException& e) {
      // The innermost block with a catch entry takes the exception; the outer block stops.
      while (frame.depth > 1 && frame.blocks[frame.depth - 1].catchAddress < 0) frame.closeBlock();
      if (frame.depth <= 1) throw;
      RunBlock& handler = frame.blocks[frame.depth - 1];
      cutStack(handler.savedTop);
      pc = handler.catchAddress;
      frame.closeBlock();
      pending_ = std::make_unique<ZException>(e);
    }
  }
}

void ZCsl::binary(uint32_t opcode, ZValue& a, const ZValue& b) {
  double x, y;
  switch (opcode) {
    case ZOpcode::lss: case ZOpcode::leq: case ZOpcode::gtr: case ZOpcode::geq:
    case ZOpcode::eql: case ZOpcode::neq:
      a = truth(compare(opcode, a, b));
      return;
    case ZOpcode::andOp:
      if (a.numeric(x) && b.numeric(y)) {
        a = truth(x != 0 && y != 0);
      } else {
        a = truth(a.text().length() > 0 && b.text().length() > 0);
      }
      return;
    case ZOpcode::orOp:
      if (a.numeric(x) && b.numeric(y)) {
        a = truth(x != 0 || y != 0);
      } else {
        a = truth(a.text().length() > 0 || b.text().length() > 0);
      }
      return;
    default: arithmetic(opcode, a, b);
  }
}

// a := a op b, in place, for the arithmetic and joining instructions; the assigning forms
// (mulv, ...) share it.
void ZCsl::arithmetic(uint32_t opcode, ZValue& a, const ZValue& b) {
  double x, y;
  switch (opcode) {
    case ZOpcode::cat: a.modifiableText() += b.text(); return;
    case ZOpcode::add:
      if (a.numeric(x) && b.numeric(y)) {
        a.assignNumber(x + y);
      } else {
        a.modifiableText() += b.text();
      }
      return;
    case ZOpcode::div:
      // Only the divisor's value is looked at, and only for 0.
      y = b.decimalValue();
      if (y == 0) error("divide by zero ");
      if (!a.numeric(x)) error("invalid operator for strings ");
      a.assignNumber(x / y);
      return;
    case ZOpcode::divi:
    case ZOpcode::mod: {
      int32_t divisor = b.integerValue();
      if (divisor == 0) error("divide by zero ");
      if (!a.numeric(x)) error("invalid operator for strings ");
      int32_t dividend = a.integerValue();
      a.assignNumber(opcode == ZOpcode::divi ? ZNumber::quotient(dividend, divisor)
                                             : ZNumber::remainder(dividend, divisor));
      return;
    }
    default:  // mul, sub
      if (!b.numeric(y) || !a.numeric(x)) error("invalid operator for strings ");
      a.assignNumber(opcode == ZOpcode::mul ? x * y : x - y);
  }
}

void ZCsl::modify(Variable* v, uint32_t opcode, const ZValue* value) {
  ZValue& x = v->modifiable();
  if (opcode == ZOpcode::incv || opcode == ZOpcode::decv) {
    double number;
    if (!x.numeric(number)) error("invalid operator for strings ");
    x.assignNumber(opcode == ZOpcode::incv ? number + 1 : number - 1);
    return;
  }
  arithmetic(plainOperation(opcode), x, *value);
}

void ZCsl::declareCatch(Frame& frame, const Access* access, const ZString& name, bool constant) {
  if (!pending_) throw ZException("catch pcode without a pending exception ");
  std::unique_ptr<ZException> caught = std::move(pending_);
  int32_t lines = caught->count() > 0 ? caught->count() : 1;
  ZString text = name + "[" + ZString(lines) + "]";
  Variable* v = access ? frame.declare(access->slot, text, ZValue(), constant, false)
                       : frame.declareExtra(text, ZValue(), constant, false);
  for (int32_t i = 0; i < caught->count(); ++i) v->element(i) = ZValue((*caught)[i]);
}

ZCsl::Variable* ZCsl::resolve(Frame& frame, const Access& access, bool fail) {
  if (!access.byName) {
    if (access.slot >= 0) {
      if (Variable* v = frame.variable(access.slot)) return v;
    } else if (access.variable) {
      return access.variable;
    }
  }
  return frame.named(access.name, fail);
}

void ZCsl::select(Variable* v, const Access& access, const ZValue* values) {
  if (access.plain && access.groups.size() <= static_cast<size_t>(Variable::kMaxDimensions)) {
    int64_t indexes[Variable::kMaxDimensions];
    int32_t count = static_cast<int32_t>(access.groups.size());
    const ZValue* next = values;
    bool read = true;
    for (int32_t k = 0; k < count && read; ++k) {
      int64_t group = access.groups[static_cast<size_t>(k)];
      if (group != Access::kDynamic) {
        indexes[k] = group;
      } else {
        read = (next++)->index(indexes[k]);
      }
    }
    if (read && v->select(indexes, count)) return;
  }
  // The text selects, or raises the error that quotes it.
  v->select(access.text(values));
}

void ZCsl::load(Frame& frame, const Access& access) {
  int32_t n = access.values();
  ZValue* values = topValues(n);
  Variable* v = resolve(frame, access);
  select(v, access, values);
  if (n == 0) {
    push(v->get());
  } else {
    values[0] = v->get();
    drop(n - 1);
  }
}

void ZCsl::store(Frame& frame, const Access& access, bool initialising) {
  int32_t n = access.values();
  ZValue* values = topValues(n + 1);
  Variable* v = resolve(frame, access);
  select(v, access, values + 1);
  v->set(values[0], initialising);
  drop(n + 1);
}

void ZCsl::accessOp(Frame& frame, const Op& op) {
  const Access& access = *op.access;
  int32_t n = access.values();
  switch (op.code) {
    case Op::load:
    case Op::loadLocal:
    case Op::loadElement:
      load(frame, access);
      return;
    case Op::store:
    case Op::storeLocal:
    case Op::storeElement:
      store(frame, access, op.sub == ZOpcode::storc);
      return;
    case Op::modify:
    case Op::modifyLocal: {
      int32_t taken = op.sub == ZOpcode::incv || op.sub == ZOpcode::decv ? 0 : 1;
      ZValue* values = topValues(n + taken);
      Variable* v = resolve(frame, access);
      select(v, access, values + taken);
      modify(v, op.sub, values);
      drop(n + taken);
      return;
    }
    case Op::size: {
      ZValue* values = topValues(n);
      Variable* v = resolve(frame, access);
      select(v, access, values);
      int32_t size = v->selectionSize_;
      drop(n);
      push(ZValue::fromNumber(size));
      return;
    }
    case Op::exist: {
      ZValue* values = topValues(n);
      bool found = false;
      try {
        Variable* v = resolve(frame, access, false);
        if (v) {
          select(v, access, values);
          found = v->readable();
        }
      } catch (const ZException&) {
        found = false;
      }
      drop(n);
      push(truth(found));
      return;
    }
    case Op::resize: {
      ZValue* values = topValues(n);
      Variable* v = resolve(frame, access);
      ZString text = access.text(values);
      v->selectAll();
      v->resize(text);
      drop(n);
      return;
    }
    case Op::throwVariable: {
      ZValue* values = topValues(n);
      Variable* v = resolve(frame, access);
      select(v, access, values);
      ZException raised;
      int32_t first = v->selected_;
      for (int32_t i = 0; i < v->selectionSize_; ++i) raised.add(v->element(first + i).text());
      throw raised;
    }
    case Op::declare: {
      ZValue* values = topValues(n + 1);
      ZString text = access.text(values + 1);
      frame.declare(access.slot, text, std::move(values[0]), op.sub == ZOpcode::allc, false);
      drop(n + 1);
      return;
    }
    case Op::declareCatch:
      declareCatch(frame, &access, access.name, op.sub == ZOpcode::alltc);
      return;
    default: error("illegal instruction in p-code ");
  }
}

// An instruction that finds its variable by the reference text on the stack, as the p-code
// does everywhere.
void ZCsl::executeGeneric(Frame& frame, const Op& op) {
  uint32_t opcode = op.sub;
  switch (opcode) {
    case ZOpcode::size: {
      ZValue ref = pop();
      push(ZValue::fromNumber(frame.findVar(ref.text(), true)->selectionSize_));
      return;
    }
    case ZOpcode::exist: {
      ZValue ref = pop();
      bool found = false;
      try {
        Variable* v = frame.findVar(ref.text(), false);
        found = v && v->readable();
      } catch (const ZException&) {
        found = false;
      }
      push(truth(found));
      return;
    }
    case ZOpcode::rsize: {
      ZString ref = pop().text();
      int32_t bracket = ref.indexOf('[');
      ZString name = bracket > 0 ? ref.subString(1, bracket - 1) : ref;
      frame.findVar(name, true)->resize(ref);
      return;
    }
    case ZOpcode::neg: {
      double value;
      if (!top().numeric(value)) error("invalid operator for strings ");
      top().assignNumber(-value);
      return;
    }
    case ZOpcode::notOp: top() = truth(!top().isTrue()); return;
    case ZOpcode::load: {
      ZValue& slot = top();
      slot = frame.findVar(slot.text(), true)->get();
      return;
    }
    case ZOpcode::store:
    case ZOpcode::storc: {
      ZValue ref = pop();
      ZValue value = pop();
      frame.findVar(ref.text(), true)->set(value, opcode == ZOpcode::storc);
      return;
    }
    case ZOpcode::throv: {
      ZValue ref = pop();
      Variable* v = frame.findVar(ref.text(), true);
      ZException raised;
      int32_t first = v->selected_;
      for (int32_t i = 0; i < v->selectionSize_; ++i) raised.add(v->element(first + i).text());
      throw raised;
    }
    case ZOpcode::throwOp: throw ZException(pop().text());
    case ZOpcode::alltv:
    case ZOpcode::alltc:
      declareCatch(frame, nullptr, *static_cast<const ZString*>(op.p), opcode == ZOpcode::alltc);
      return;
    case ZOpcode::allv:
    case ZOpcode::allc: {
      ZValue ref = pop();
      ZValue value = pop();
      frame.declareExtra(ref.text(), value, opcode == ZOpcode::allc, false);
      return;
    }
    case ZOpcode::allvr:
    case ZOpcode::allcr: {
      ZValue name = pop();
      ZValue ref = pop();
      frame.declareExtra(name.text(), ref, opcode == ZOpcode::allcr, true);
      return;
    }
    case ZOpcode::trace: pop(); return;
    case ZOpcode::nop: return;
    default:
      if (opcode >= ZOpcode::mulv && opcode <= ZOpcode::decv) {
        ZValue ref = pop();
        if (opcode == ZOpcode::incv || opcode == ZOpcode::decv) {
          modify(frame.findVar(ref.text(), true), opcode, nullptr);
        } else {
          ZValue value = pop();
          modify(frame.findVar(ref.text(), true), opcode, &value);
        }
        return;
      }
      error("illegal instruction in p-code ");
  }
}

namespace {

const ZValue& constant(const ZCsl::Op& op) { return *static_cast<const ZValue*>(op.p); }

// The array that an access with one index value reaches through its binding, when it is one
// of one dimension that holds its elements itself; else null.
[[gnu::always_inline]] inline ZCsl::Variable* boundArray(ZCsl::Frame& frame, const ZCsl::Op& op) {
  const ZCsl::Access& access = *op.access;
  ZCsl::Variable* v = access.variable;
  if (access.slot >= 0) v = frame.states[access.slot] == ZCsl::Frame::live ? frame.slot(access.slot) : nullptr;
  return v && v->dimensionCount_ == 1 && !v->referenced_ && !v->external_ ? v : nullptr;
}

// The element of such an array that the index value names, when it lies within it; else null.
[[gnu::always_inline]] inline ZValue* elementAt(ZCsl::Variable* v, const ZValue& index) {
  int64_t at;
  if (!v || !index.isNumber() || !index.index(at) || at >= v->count_) return nullptr;
  return &v->values_[static_cast<size_t>(at)];
}

}  // namespace

template <uint32_t opcode>
[[gnu::always_inline]] inline void ZCsl::operate() {
  if (top_ >= 2) {
    ZValue& a = stack_[static_cast<size_t>(top_ - 1)];
    const ZValue& b = stack_[static_cast<size_t>(top_)];
    if (a.isNumber() && b.isNumber() && numberOperation<opcode>(a, b.number())) {
      --top_;  // a number holds nothing to let go of
      return;
    }
  }
  ZValue right = pop();
  binary(opcode, top(), right);
}

template <uint32_t opcode>
[[gnu::always_inline]] inline void ZCsl::operate(const ZValue& right) {
  ZValue& a = top();
  if (!a.isNumber() || !right.isNumber() || !numberOperation<opcode>(a, right.number())) binary(opcode, a, right);
}

template <uint32_t opcode>
[[gnu::always_inline]] inline bool ZCsl::compared() {
  if (top_ < 2) underrun();
  const ZValue& a = stack_[static_cast<size_t>(top_ - 1)];
  const ZValue& b = stack_[static_cast<size_t>(top_)];
  bool holds = a.isNumber() && b.isNumber() ? compareNumbers(opcode, a.number(), b.number()) : compare(opcode, a, b);
  discard(2);
  return holds;
}

template <uint32_t opcode>
[[gnu::always_inline]] inline bool ZCsl::compared(const ZValue& right) {
  const ZValue& a = top();
  bool holds = a.isNumber() && right.isNumber() ? compareNumbers(opcode, a.number(), right.number())
                                                : compare(opcode, a, right);
  discard(1);
  return holds;
}

template <uint32_t opcode>
[[gnu::always_inline]] inline void ZCsl::operateLocal(Frame& frame, const Op& op) {
  if (Variable* v = frame.local(op.a)) {
    push(v->value_);
  } else {
    load(frame, *op.access);
  }
  operate<opcode>(constant(op));
}

template <uint32_t opcode>
[[gnu::always_inline]] inline bool ZCsl::comparedLocal(Frame& frame, const Op& op) {
  const ZValue& right = constant(op);
  if (Variable* v = frame.local(op.access->slot)) {
    const ZValue& x = v->value_;
    return x.isNumber() && right.isNumber() ? compareNumbers(opcode, x.number(), right.number()) : compare(opcode, x, right);
  }
  load(frame, *op.access);
  return compared<opcode>(right);
}

template <uint32_t opcode>
[[gnu::always_inline]] inline bool ZCsl::comparedWithLocal(Frame& frame, const Op& op) {
  const Access& right = *static_cast<const Access*>(op.p);
  if (Variable* v = frame.local(right.slot)) {
    const ZValue& a = top();
    const ZValue& b = v->value_;
    bool holds = a.isNumber() && b.isNumber() ? compareNumbers(opcode, a.number(), b.number()) : compare(opcode, a, b);
    discard(1);
    return holds;
  }
  load(frame, right);
  return compared<opcode>();
}

template <uint32_t opcode>
[[gnu::always_inline]] inline bool ZCsl::comparedLocals(Frame& frame, const Op& op) {
  const Access& right = *static_cast<const Access*>(op.p);
  Variable* v = frame.local(op.access->slot);
  Variable* w = frame.local(right.slot);
  if (v && w) {
    const ZValue& a = v->value_;
    const ZValue& b = w->value_;
    return a.isNumber() && b.isNumber() ? compareNumbers(opcode, a.number(), b.number()) : compare(opcode, a, b);
  }
  load(frame, *op.access);
  load(frame, right);
  return compared<opcode>();
}

[[gnu::always_inline]] inline bool ZCsl::modifyNumber(ZValue& x, uint32_t opcode) {
  if (!x.isNumber()) return false;
  if (opcode == ZOpcode::incv || opcode == ZOpcode::decv) {
    x.assignNumber(opcode == ZOpcode::incv ? x.number() + 1 : x.number() - 1);
    return true;
  }
  if (top_ == 0) return false;
  const ZValue& y = stack_[static_cast<size_t>(top_)];
  if (!y.isNumber() || !numberOperation(plainOperation(opcode), x, y.number())) return false;
  --top_;  // a number holds nothing to let go of
  return true;
}

void ZCsl::execute(Frame& frame, int32_t pc) {
  const Op* ops = frame.function->ops_.data();
  for (;;) {
    const Op& op = ops[pc++];
    switch (op.code) {
      case Op::generic: executeGeneric(frame, op); break;
      case Op::open: frame.openBlock(op.a); break;
      case Op::close: frame.closeBlock(); break;
      case Op::push: push(constant(op)); break;
      case Op::pop: pop(); break;
      case Op::dupl: {
        ZValue copy = top();  // push may move the stack
        push(std::move(copy));
        break;
      }
      case Op::kOperation + ZOpcode::mul: operate<ZOpcode::mul>(); break;
      case Op::kOperation + ZOpcode::div: operate<ZOpcode::div>(); break;
      case Op::kOperation + ZOpcode::divi: operate<ZOpcode::divi>(); break;
      case Op::kOperation + ZOpcode::mod: operate<ZOpcode::mod>(); break;
      case Op::kOperation + ZOpcode::add: operate<ZOpcode::add>(); break;
      case Op::kOperation + ZOpcode::sub: operate<ZOpcode::sub>(); break;
      case Op::kOperation + ZOpcode::cat: operate<ZOpcode::cat>(); break;
      case Op::kOperation + ZOpcode::lss: operate<ZOpcode::lss>(); break;
      case Op::kOperation + ZOpcode::leq: operate<ZOpcode::leq>(); break;
      case Op::kOperation + ZOpcode::gtr: operate<ZOpcode::gtr>(); break;
      case Op::kOperation + ZOpcode::geq: operate<ZOpcode::geq>(); break;
      case Op::kOperation + ZOpcode::eql: operate<ZOpcode::eql>(); break;
      case Op::kOperation + ZOpcode::neq: operate<ZOpcode::neq>(); break;
      case Op::kOperation + ZOpcode::andOp: operate<ZOpcode::andOp>(); break;
      case Op::kOperation + ZOpcode::orOp: operate<ZOpcode::orOp>(); break;
      case Op::kOperationK + ZOpcode::mul: operate<ZOpcode::mul>(constant(op)); break;
      case Op::kOperationK + ZOpcode::div: operate<ZOpcode::div>(constant(op)); break;
      case Op::kOperationK + ZOpcode::divi: operate<ZOpcode::divi>(constant(op)); break;
      case Op::kOperationK + ZOpcode::mod: operate<ZOpcode::mod>(constant(op)); break;
      case Op::kOperationK + ZOpcode::add: operate<ZOpcode::add>(constant(op)); break;
      case Op::kOperationK + ZOpcode::sub: operate<ZOpcode::sub>(constant(op)); break;
      case Op::kOperationK + ZOpcode::cat: operate<ZOpcode::cat>(constant(op)); break;
      case Op::kOperationK + ZOpcode::lss: operate<ZOpcode::lss>(constant(op)); break;
      case Op::kOperationK + ZOpcode::leq: operate<ZOpcode::leq>(constant(op)); break;
      case Op::kOperationK + ZOpcode::gtr: operate<ZOpcode::gtr>(constant(op)); break;
      case Op::kOperationK + ZOpcode::geq: operate<ZOpcode::geq>(constant(op)); break;
      case Op::kOperationK + ZOpcode::eql: operate<ZOpcode::eql>(constant(op)); break;
      case Op::kOperationK + ZOpcode::neq: operate<ZOpcode::neq>(constant(op)); break;
      case Op::kOperationK + ZOpcode::andOp: operate<ZOpcode::andOp>(constant(op)); break;
      case Op::kOperationK + ZOpcode::orOp: operate<ZOpcode::orOp>(constant(op)); break;
      case Op::kLocalOperationK + ZOpcode::mul: operateLocal<ZOpcode::mul>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::div: operateLocal<ZOpcode::div>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::divi: operateLocal<ZOpcode::divi>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::mod: operateLocal<ZOpcode::mod>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::add: operateLocal<ZOpcode::add>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::sub: operateLocal<ZOpcode::sub>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::cat: operateLocal<ZOpcode::cat>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::lss: operateLocal<ZOpcode::lss>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::leq: operateLocal<ZOpcode::leq>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::gtr: operateLocal<ZOpcode::gtr>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::geq: operateLocal<ZOpcode::geq>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::eql: operateLocal<ZOpcode::eql>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::neq: operateLocal<ZOpcode::neq>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::andOp: operateLocal<ZOpcode::andOp>(frame, op); break;
      case Op::kLocalOperationK + ZOpcode::orOp: operateLocal<ZOpcode::orOp>(frame, op); break;
      case Op::kLocalJumpUnlessK + ZOpcode::lss: pc = comparedLocal<ZOpcode::lss>(frame, op) ? pc : op.a; break;
      case Op::kLocalJumpUnlessK + ZOpcode::leq: pc = comparedLocal<ZOpcode::leq>(frame, op) ? pc : op.a; break;
      case Op::kLocalJumpUnlessK + ZOpcode::gtr: pc = comparedLocal<ZOpcode::gtr>(frame, op) ? pc : op.a; break;
      case Op::kLocalJumpUnlessK + ZOpcode::geq: pc = comparedLocal<ZOpcode::geq>(frame, op) ? pc : op.a; break;
      case Op::kLocalJumpUnlessK + ZOpcode::eql: pc = comparedLocal<ZOpcode::eql>(frame, op) ? pc : op.a; break;
      case Op::kLocalJumpUnlessK + ZOpcode::neq: pc = comparedLocal<ZOpcode::neq>(frame, op) ? pc : op.a; break;
      case Op::kJumpUnlessL + ZOpcode::lss: pc = comparedWithLocal<ZOpcode::lss>(frame, op) ? pc : op.a; break;
      case Op::kJumpUnlessL + ZOpcode::leq: pc = comparedWithLocal<ZOpcode::leq>(frame, op) ? pc : op.a; break;
      case Op::kJumpUnlessL + ZOpcode::gtr: pc = comparedWithLocal<ZOpcode::gtr>(frame, op) ? pc : op.a; break;
      case Op::kJumpUnlessL + ZOpcode::geq: pc = comparedWithLocal<ZOpcode::geq>(frame, op) ? pc : op.a; break;
      case Op::kJumpUnlessL + ZOpcode::eql: pc = comparedWithLocal<ZOpcode::eql>(frame, op) ? pc : op.a; break;
      case Op::kJumpUnlessL + ZOpcode::neq: pc = comparedWithLocal<ZOpcode::neq>(frame, op) ? pc : op.a; break;
      case Op::kLocalJumpUnlessL + ZOpcode::lss: pc = comparedLocals<ZOpcode::lss>(frame, op) ? pc : op.a; break;
      case Op::kLocalJumpUnlessL + ZOpcode::leq: pc = comparedLocals<ZOpcode::leq>(frame, op) ? pc : op.a; break;
      case Op::kLocalJumpUnlessL + ZOpcode::gtr: pc = comparedLocals<ZOpcode::gtr>(frame, op) ? pc : op.a; break;
      case Op::kLocalJumpUnlessL + ZOpcode::geq: pc = comparedLocals<ZOpcode::geq>(frame, op) ? pc : op.a; break;
      case Op::kLocalJumpUnlessL + ZOpcode::eql: pc = comparedLocals<ZOpcode::eql>(frame, op) ? pc : op.a; break;
      case Op::kLocalJumpUnlessL + ZOpcode::neq: pc = comparedLocals<ZOpcode::neq>(frame, op) ? pc : op.a; break;
      case Op::kJumpUnless + ZOpcode::lss: pc = compared<ZOpcode::lss>() ? pc : op.a; break;
      case Op::kJumpUnless + ZOpcode::leq: pc = compared<ZOpcode::leq>() ? pc : op.a; break;
      case Op::kJumpUnless + ZOpcode::gtr: pc = compared<ZOpcode::gtr>() ? pc : op.a; break;
      case Op::kJumpUnless + ZOpcode::geq: pc = compared<ZOpcode::geq>() ? pc : op.a; break;
      case Op::kJumpUnless + ZOpcode::eql: pc = compared<ZOpcode::eql>() ? pc : op.a; break;
      case Op::kJumpUnless + ZOpcode::neq: pc = compared<ZOpcode::neq>() ? pc : op.a; break;
      case Op::kJumpUnlessK + ZOpcode::lss: pc = compared<ZOpcode::lss>(constant(op)) ? pc : op.a; break;
      case Op::kJumpUnlessK + ZOpcode::leq: pc = compared<ZOpcode::leq>(constant(op)) ? pc : op.a; break;
      case Op::kJumpUnlessK + ZOpcode::gtr: pc = compared<ZOpcode::gtr>(constant(op)) ? pc : op.a; break;
      case Op::kJumpUnlessK + ZOpcode::geq: pc = compared<ZOpcode::geq>(constant(op)) ? pc : op.a; break;
      case Op::kJumpUnlessK + ZOpcode::eql: pc = compared<ZOpcode::eql>(constant(op)) ? pc : op.a; break;
      case Op::kJumpUnlessK + ZOpcode::neq: pc = compared<ZOpcode::neq>(constant(op)) ? pc : op.a; break;
      case Op::jump: pc = op.a; break;
      case Op::jumpFalse:
        if (!pop().isTrue()) pc = op.a;
        break;
      case Op::jumpTrue:
        if (pop().isTrue()) pc = op.a;
        break;
      case Op::call: exec(static_cast<Function*>(const_cast<void*>(op.p))); break;
      case Op::ret: return;
      case Op::tryBlock: {
        RunBlock& block = frame.blocks[frame.depth - 1];
        block.catchAddress = op.a;
        block.savedTop = top_;
        break;
      }
      case Op::loadLocal:
        if (Variable* v = frame.local(op.a)) {
          push(v->value_);
        } else {
          accessOp(frame, op);
        }
        break;
      case Op::loadElement:
        if (ZValue* element = elementAt(boundArray(frame, op), top())) {
          top() = *element;
        } else {
          accessOp(frame, op);
        }
        break;
      case Op::loadElementAt: {
        const Access& index = *static_cast<const Access*>(op.p);
        Variable* i = frame.local(index.slot);
        if (ZValue* element = i ? elementAt(boundArray(frame, op), i->value_) : nullptr) {
          push(*element);
        } else {
          load(frame, index);
          load(frame, *op.access);
        }
        break;
      }
      case Op::storeElementAt: {
        const Access& index = *static_cast<const Access*>(op.p);
        Variable* i = frame.local(index.slot);
        Variable* v = boundArray(frame, op);
        bool writable = top_ >= 1 && (!v || !v->constant_ || op.sub == ZOpcode::storc);
        if (ZValue* element = i && writable ? elementAt(v, i->value_) : nullptr) {
          *element = std::move(stack_[static_cast<size_t>(top_)]);
          discard(1);
        } else {
          load(frame, index);
          store(frame, *op.access, op.sub == ZOpcode::storc);
        }
        break;
      }
      case Op::storeElement: {
        Variable* v = boundArray(frame, op);
        ZValue* element = top_ >= 2 && (!v || !v->constant_ || op.sub == ZOpcode::storc) ? elementAt(v, top()) : nullptr;
        if (element) {
          *element = std::move(stack_[static_cast<size_t>(top_ - 1)]);
          discard(2);
        } else {
          accessOp(frame, op);
        }
        break;
      }
      case Op::storeLocal: {
        Variable* v = frame.local(op.a);
        if (v && top_ > 0 && (!v->constant_ || op.sub == ZOpcode::storc)) {
          v->value_ = std::move(stack_[static_cast<size_t>(top_--)]);
        } else {
          accessOp(frame, op);
        }
        break;
      }
      case Op::modifyLocal: {
        Variable* v = frame.local(op.a);
        if (!v || v->constant_ || !modifyNumber(v->value_, op.sub)) accessOp(frame, op);
        break;
      }
      case Op::noReturn: error("no return from function ");
      default: accessOp(frame, op);
    }
  }
}
