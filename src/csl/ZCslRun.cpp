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

ZCSL_INLINE bool compareNumbers(uint32_t opcode, double x, double y) {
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
ZCSL_INLINE bool numberOperation(ZValue& a, double y) {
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

// The assigning instructions (mulv, ...) as the plain ones.
uint32_t plainOperation(uint32_t opcode) {
  static const uint32_t plain[] = {ZOpcode::mul, ZOpcode::div, ZOpcode::divi, ZOpcode::mod,
                                   ZOpcode::add, ZOpcode::sub, ZOpcode::cat};
  return plain[opcode - ZOpcode::mulv];
}

}  // namespace

void ZCsl::growStack() {
  int32_t height = this->height();
  stack_.resize(stack_.size() + 100);
  bottom_ = stack_.data();
  top_ = bottom_ + height;
  last_ = bottom_ + stack_.size() - 1;
}

void ZCsl::underrun() { error("expression stack underrun "); }

void ZCsl::stepLimitReached() {
  steps_ = 0;  // and every later step raises too
  error("step limit reached ");
}

void ZCsl::cutStack(int32_t top) {
  for (ZValue* to = bottom_ + top; top_ > to;) *top_-- = ZValue();
}

ZCSL_INLINE ZCsl::Frame* ZCsl::enterFrame(Function* f) {
  if (callDepth_ >= kMaxCallDepth) error("function calls nested too deep ", f->name_);
  chargeSteps(1);
  FrameArena::Mark storage;
  char* at = static_cast<char*>(frames_->take(f->frameBytes_, storage));
  Frame* frame = new (at) Frame(f, at);
  frame->storage = storage;
  frame->caller = callStack_;
  frame->module = currentModule_;
  callStack_ = frame;
  currentModule_ = f->module_;
  ++callDepth_;
  try {
    bindParameters(*frame);
  } catch (...) {
    leaveFrame(frame);
    throw;
  }
  return frame;
}

ZCSL_INLINE void ZCsl::leaveFrame(Frame* frame) {
  frame->release();
  FrameArena::Mark storage = frame->storage;
  callStack_ = frame->caller;
  currentModule_ = frame->module;
  --callDepth_;
  frames_->giveBack(storage);
}

// Leaves the frame of a call from outside the interpreter's loop on every way out of it.
class ZCsl::CallGuard {
 public:
  CallGuard(ZCsl* csl, Frame* frame) : csl_(csl), frame_(frame) {}
  ~CallGuard() { csl_->leaveFrame(frame_); }
  CallGuard(const CallGuard&) = delete;
  CallGuard& operator=(const CallGuard&) = delete;

 private:
  ZCsl* csl_;
  Frame* frame_;
};

ZCSL_INLINE void ZCsl::bindParameters(Frame& frame) {
  Function* f = frame.function;
  if (!f->plainParameters_) return bindEveryParameter(frame);
  // Values alone, under names of their own: each goes straight into its slot.
  int32_t n = f->paramCount_;
  if (!holds(n)) underrun();
  for (int32_t i = 0; i < n; ++i) {
    ZValue& value = *top_--;
    new (frame.slot(i)) Variable(this, f->slots_[static_cast<size_t>(i)].name, std::move(value), f->params_[static_cast<size_t>(i)].constant);
    frame.states[i] = Frame::scalar;
  }
  frame.used = n;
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
  Frame* frame = enterFrame(f);
  CallGuard guard(this, frame);
  if (f->native_) {
    push(ZValue(f->native_(this)));
    return;
  }
  if (f->code_.empty()) error("function not implemented ");
  frame->base = stackBytes();
  run(frame);
  finishCall(frame->base);
}

// The stack is cut back to where the call began, so that nothing a function leaves behind (the
// value of a switch it returned from) reaches its caller.
ZCSL_INLINE void ZCsl::finishCall(size_t base) {
  if (stackBytes() == base + sizeof(ZValue)) return;  // the result alone
  ZValue result = pop();
  cutStack(static_cast<int32_t>(base / sizeof(ZValue)));
  push(std::move(result));
}

// Runs the frame, and the script functions it calls in the same loop, until it returns.
ZCSL_INLINE void ZCsl::run(Frame* entry) {
  Frame* frame = entry;
  int32_t pc = 0;
  for (;;) {
    try {
      execute(entry, frame, pc);
      return;
    } catch (const ZException& e) {
      // The innermost block with a catch entry takes the exception, in the innermost call that
      // has one; the calls without one end. The entry's outer block stops the search.
      frame = callStack_;
      for (;;) {
        while (frame->depth > 1 && frame->blocks[frame->depth - 1].catchAddress < 0) frame->closeBlock();
        if (frame->depth > 1) break;
        if (frame == entry) throw;
        leaveFrame(frame);
        frame = callStack_;
      }
      RunBlock& handler = frame->blocks[frame->depth - 1];
      cutStack(handler.savedTop);
      pc = handler.catchAddress;
      frame->closeBlock();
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
    case ZOpcode::cat:
      chargeJoin(b.text().length());
      a.modifiableText() += b.text();
      return;
    case ZOpcode::add:
      if (a.numeric(x) && b.numeric(y)) {
        a.assignNumber(x + y);
      } else {
        chargeJoin(b.text().length());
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
  // The entries of the fast paths come here with their general case.
  bool modifies = op.in(Op::kModifyScalar, Op::kModifications);
  switch (modifies ? uint16_t{Op::modify} : op.code) {
    case Op::load:
      load(frame, access);
      return;
    case Op::store:
      store(frame, access, op.sub == ZOpcode::storc);
      return;
    case Op::modify: {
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

// The variable of a scalar access, slot or global, when it holds its value itself; else null.
ZCSL_INLINE ZCsl::Variable* scalarOf(ZCsl::Frame& frame, int32_t slot, const ZCsl::Access* access) {
  if (slot >= 0) return frame.local(slot);
  ZCsl::Variable* v = access->variable;
  return v->dimensionCount_ == 0 && !v->referenced_ && !v->external_ ? v : nullptr;
}

ZCSL_INLINE ZCsl::Variable* scalarOf(ZCsl::Frame& frame, const ZCsl::Access* access) {
  return scalarOf(frame, access->slot, access);
}

// The array that an access with one index value reaches through its binding, when it is one
// of one dimension that holds its elements itself; else null.
ZCSL_INLINE ZCsl::Variable* boundArray(ZCsl::Frame& frame, const ZCsl::Op& op) {
  const ZCsl::Access& access = *op.access;
  ZCsl::Variable* v = access.variable;
  if (access.slot >= 0) v = frame.states[access.slot] == ZCsl::Frame::live ? frame.slot(access.slot) : nullptr;
  return v && v->dimensionCount_ == 1 && !v->referenced_ && !v->external_ ? v : nullptr;
}

// The element of such an array that the index value names, when it lies within it; else null.
ZCSL_INLINE ZValue* elementAt(ZCsl::Variable* v, const ZValue& index) {
  int64_t at;
  if (!v || !index.isNumber() || !index.index(at) || at >= v->count_) return nullptr;
  return &v->values_[static_cast<size_t>(at)];
}

template <uint32_t opcode>
ZCSL_INLINE bool compareValues(const ZValue& a, const ZValue& b) {
  return a.isNumber() && b.isNumber() ? compareNumbers(opcode, a.number(), b.number()) : compare(opcode, a, b);
}

}  // namespace

template <uint32_t opcode>
ZCSL_INLINE void ZCsl::operate() {
  if (holds(2)) {
    ZValue& a = top_[-1];
    const ZValue& b = *top_;
    if (a.isNumber() && b.isNumber() && numberOperation<opcode>(a, b.number())) {
      --top_;  // a number holds nothing to let go of
      return;
    }
  }
  ZValue right = pop();
  binary(opcode, top(), right);
}

template <uint32_t opcode>
ZCSL_INLINE void ZCsl::operate(const ZValue& right) {
  ZValue& a = top();
  if (!a.isNumber() || !right.isNumber() || !numberOperation<opcode>(a, right.number())) binary(opcode, a, right);
}

template <uint32_t opcode>
ZCSL_INLINE bool ZCsl::compared() {
  if (!holds(2)) underrun();
  bool holds = compareValues<opcode>(top_[-1], *top_);
  discard(2);
  return holds;
}

template <uint32_t opcode>
ZCSL_INLINE bool ZCsl::compared(const ZValue& right) {
  bool holds = compareValues<opcode>(top(), right);
  discard(1);
  return holds;
}

template <uint32_t opcode>
ZCSL_INLINE void ZCsl::operateScalar(Frame& frame, const Op& op) {
  if (Variable* v = scalarOf(frame, op.a, op.access)) {
    push(v->value_);
  } else {
    load(frame, *op.access);
  }
  operate<opcode>(constant(op));
}

template <uint32_t opcode>
ZCSL_INLINE bool ZCsl::comparedScalar(Frame& frame, const Op& op) {
  if (Variable* v = scalarOf(frame, op.access)) return compareValues<opcode>(v->value_, constant(op));
  load(frame, *op.access);
  return compared<opcode>(constant(op));
}

template <uint32_t opcode>
ZCSL_INLINE bool ZCsl::comparedWithScalar(Frame& frame, const Op& op) {
  const Access* right = static_cast<const Access*>(op.p);
  if (Variable* v = scalarOf(frame, right)) return compared<opcode>(v->value_);
  load(frame, *right);
  return compared<opcode>();
}

template <uint32_t opcode>
ZCSL_INLINE bool ZCsl::comparedScalars(Frame& frame, const Op& op) {
  const Access* right = static_cast<const Access*>(op.p);
  Variable* v = scalarOf(frame, op.access);
  Variable* w = scalarOf(frame, right);
  if (v && w) return compareValues<opcode>(v->value_, w->value_);
  load(frame, *op.access);
  load(frame, *right);
  return compared<opcode>();
}

namespace {

// modify() of a scalar that holds a number, by a number on the stack, where that raises no
// error; false leaves everything as it was.
template <uint32_t opcode>
ZCSL_INLINE bool modifiedNumber(ZValue& x, ZValue*& sp, const ZValue* bottom) {
  if (!x.isNumber()) return false;
  if constexpr (opcode == ZOpcode::incv || opcode == ZOpcode::decv) {
    x.assignNumber(opcode == ZOpcode::incv ? x.number() + 1 : x.number() - 1);
    return true;
  } else {
    constexpr uint32_t plain = opcode - ZOpcode::mulv + ZOpcode::mul;
    static_assert(ZOpcode::catv - ZOpcode::mulv == ZOpcode::cat - ZOpcode::mul, "the assigning forms follow the plain ones");
    if (sp == bottom || !sp->isNumber() || !numberOperation<plain>(x, sp->number())) return false;
    --sp;  // a number holds nothing to let go of
    return true;
  }
}

}  // namespace

// The loop goes from entry to entry through a table of the places that handle each code, and
// each place goes on to the next entry itself, so that every kind of entry has a jump of its own
// for the processor to foresee. A compiler without such tables gets a switch.
#if defined(__GNUC__)
#define CSL_ENTRY(label, code) label:
#define CSL_NEXT goto* handlers[(op = at++)->code]
#else
#define CSL_ENTRY(label, code) case code:
#define CSL_NEXT break
#endif
// While the loop runs, the stack's top is sp, which the processor keeps at hand; top_ is brought
// up to date before anything else may look at the stack or raise an error (OUT), and sp taken
// from it again after that (IN). The fast paths use sp alone and raise nothing.
#define CSL_OUT top_ = sp
#define CSL_IN sp = top_

void ZCsl::execute(Frame* entry, Frame* frame, int32_t pc) {
  const Op* ops = frame->function->ops_.data();
  const Op* at = ops + pc;
  const Op* op;
  ZValue* sp = top_;
#if defined(__GNUC__)
#define CSL_ADDRESS(name) &&name,
#define CSL_OPERATION_ADDRESS(name) &&operation_##name,
#define CSL_OPERATION_K_ADDRESS(name) &&operationK_##name,
#define CSL_SCALAR_OPERATION_K_ADDRESS(name) &&scalarOperationK_##name,
#define CSL_MODIFY_ADDRESS(name) &&modify_##name,
#define CSL_JUMP_UNLESS_ADDRESS(name) &&jumpUnless_##name,
#define CSL_JUMP_UNLESS_K_ADDRESS(name) &&jumpUnlessK_##name,
#define CSL_SCALAR_JUMP_UNLESS_K_ADDRESS(name) &&scalarJumpUnlessK_##name,
#define CSL_JUMP_UNLESS_SCALAR_ADDRESS(name) &&jumpUnlessScalar_##name,
#define CSL_SCALARS_JUMP_UNLESS_ADDRESS(name) &&scalarsJumpUnless_##name,
  static const void* const handlers[] = {
      ZCSL_BASIC_ENTRIES(CSL_ADDRESS) ZCSL_OPERATIONS(CSL_OPERATION_ADDRESS)
      ZCSL_OPERATIONS(CSL_OPERATION_K_ADDRESS) ZCSL_OPERATIONS(CSL_SCALAR_OPERATION_K_ADDRESS)
      ZCSL_MODIFICATIONS(CSL_MODIFY_ADDRESS) ZCSL_COMPARISONS(CSL_JUMP_UNLESS_ADDRESS)
      ZCSL_COMPARISONS(CSL_JUMP_UNLESS_K_ADDRESS) ZCSL_COMPARISONS(CSL_SCALAR_JUMP_UNLESS_K_ADDRESS)
      ZCSL_COMPARISONS(CSL_JUMP_UNLESS_SCALAR_ADDRESS) ZCSL_COMPARISONS(CSL_SCALARS_JUMP_UNLESS_ADDRESS)};
  static_assert(sizeof handlers / sizeof handlers[0] == Op::kCodes, "a place for every code");
#undef CSL_ADDRESS
#undef CSL_OPERATION_ADDRESS
#undef CSL_OPERATION_K_ADDRESS
#undef CSL_SCALAR_OPERATION_K_ADDRESS
#undef CSL_MODIFY_ADDRESS
#undef CSL_JUMP_UNLESS_ADDRESS
#undef CSL_JUMP_UNLESS_K_ADDRESS
#undef CSL_SCALAR_JUMP_UNLESS_K_ADDRESS
#undef CSL_JUMP_UNLESS_SCALAR_ADDRESS
#undef CSL_SCALARS_JUMP_UNLESS_ADDRESS
  CSL_NEXT;
#else
  for (;;) {
    op = at++;
    switch (op->code) {
#endif
  CSL_ENTRY(generic, Op::generic) CSL_OUT;
  executeGeneric(*frame, *op);
  CSL_IN;
  CSL_NEXT;
  CSL_ENTRY(open, Op::open) CSL_OUT;
  frame->openBlock(op->a);
  CSL_NEXT;
  CSL_ENTRY(close, Op::close) frame->closeBlock(); CSL_NEXT;
  CSL_ENTRY(push, Op::push)
  if (sp != last_) {
    *++sp = constant(*op);
  } else {
    CSL_OUT;
    push(constant(*op));
    CSL_IN;
  }
  CSL_NEXT;
  CSL_ENTRY(pop, Op::pop)
  if (sp != bottom_) {
    (sp--)->clear();
  } else {
    CSL_OUT;
    pop();
  }
  CSL_NEXT;
  CSL_ENTRY(dupl, Op::dupl)
  if (sp != bottom_ && sp != last_) {
    sp[1] = sp[0];
    ++sp;
  } else {
    CSL_OUT;
    ZValue copy = top();  // push may move the stack
    push(std::move(copy));
    CSL_IN;
  }
  CSL_NEXT;
  CSL_ENTRY(jump, Op::jump)
  if (--steps_ < 0) {
    CSL_OUT;
    stepLimitReached();
  }
  at = ops + op->a;
  CSL_NEXT;
  CSL_ENTRY(jumpFalse, Op::jumpFalse)
  CSL_ENTRY(jumpTrue, Op::jumpTrue) {
    if (sp == bottom_) {
      CSL_OUT;
      underrun();
    }
    bool truth = sp->isTrue();
    (sp--)->clear();
    if (truth == (op->code == Op::jumpTrue)) {
      // Only the jumps of "do" go back, and only on truth.
      if (truth && --steps_ < 0) {
        CSL_OUT;
        stepLimitReached();
      }
      at = ops + op->a;
    }
  }
  CSL_NEXT;
  CSL_ENTRY(call, Op::call) {
    CSL_OUT;
    Function* callee = static_cast<Function*>(const_cast<void*>(op->p));
    if (callee->native_ || callee->code_.empty()) {
      exec(callee);
    } else {
      // A script function runs on in this loop.
      frame = enterFrame(callee);
      frame->returnTo = at;
      frame->base = stackBytes();
      ops = callee->ops_.data();
      at = ops;
    }
    CSL_IN;
  }
  CSL_NEXT;
  CSL_ENTRY(ret, Op::ret) {
    CSL_OUT;
    if (frame == entry) return;
    finishCall(frame->base);
    at = frame->returnTo;
    leaveFrame(frame);
    frame = callStack_;
    ops = frame->function->ops_.data();
    CSL_IN;
  }
  CSL_NEXT;
  CSL_ENTRY(tryBlock, Op::tryBlock) {
    RunBlock& block = frame->blocks[frame->depth - 1];
    block.catchAddress = op->a;
    block.savedTop = static_cast<int32_t>(sp - bottom_);
  }
  CSL_NEXT;
  CSL_ENTRY(load, Op::load)
  CSL_ENTRY(store, Op::store)
  CSL_ENTRY(modify, Op::modify)
  CSL_ENTRY(size, Op::size)
  CSL_ENTRY(exist, Op::exist)
  CSL_ENTRY(resize, Op::resize)
  CSL_ENTRY(throwVariable, Op::throwVariable)
  CSL_ENTRY(declare, Op::declare)
  CSL_ENTRY(declareCatch, Op::declareCatch) CSL_OUT;
  accessOp(*frame, *op);
  CSL_IN;
  CSL_NEXT;
  CSL_ENTRY(loadScalar, Op::loadScalar) {
    Variable* v = scalarOf(*frame, op->a, op->access);
    if (v && sp != last_) {
      *++sp = v->value_;
    } else {
      CSL_OUT;
      load(*frame, *op->access);
      CSL_IN;
    }
  }
  CSL_NEXT;
  CSL_ENTRY(storeScalar, Op::storeScalar) {
    Variable* v = scalarOf(*frame, op->a, op->access);
    if (v && sp != bottom_ && (!v->constant_ || op->sub == ZOpcode::storc)) {
      v->value_ = std::move(*sp--);
    } else {
      CSL_OUT;
      store(*frame, *op->access, op->sub == ZOpcode::storc);
      CSL_IN;
    }
  }
  CSL_NEXT;
  CSL_ENTRY(loadElement, Op::loadElement) {
    ZValue* element = sp != bottom_ ? elementAt(boundArray(*frame, *op), *sp) : nullptr;
    if (element) {
      *sp = *element;
    } else {
      CSL_OUT;
      load(*frame, *op->access);
      CSL_IN;
    }
  }
  CSL_NEXT;
  CSL_ENTRY(storeElement, Op::storeElement) {
    Variable* v = boundArray(*frame, *op);
    bool writable = sp >= bottom_ + 2 && (!v || !v->constant_ || op->sub == ZOpcode::storc);
    if (ZValue* element = writable ? elementAt(v, *sp) : nullptr) {
      *element = std::move(sp[-1]);
      sp -= 2;  // the index is a number, the value was moved away: neither holds anything
    } else {
      CSL_OUT;
      store(*frame, *op->access, op->sub == ZOpcode::storc);
      CSL_IN;
    }
  }
  CSL_NEXT;
  CSL_ENTRY(loadElementAt, Op::loadElementAt) {
    const Access* index = static_cast<const Access*>(op->p);
    Variable* i = scalarOf(*frame, index);
    ZValue* element = i && sp != last_ ? elementAt(boundArray(*frame, *op), i->value_) : nullptr;
    if (element) {
      *++sp = *element;
    } else {
      CSL_OUT;
      load(*frame, *index);
      load(*frame, *op->access);
      CSL_IN;
    }
  }
  CSL_NEXT;
  CSL_ENTRY(storeElementAt, Op::storeElementAt) {
    const Access* index = static_cast<const Access*>(op->p);
    Variable* i = scalarOf(*frame, index);
    Variable* v = boundArray(*frame, *op);
    bool writable = sp != bottom_ && (!v || !v->constant_ || op->sub == ZOpcode::storc);
    if (ZValue* element = i && writable ? elementAt(v, i->value_) : nullptr) {
      *element = std::move(*sp--);
    } else {
      CSL_OUT;
      load(*frame, *index);
      store(*frame, *op->access, op->sub == ZOpcode::storc);
      CSL_IN;
    }
  }
  CSL_NEXT;
  CSL_ENTRY(noReturn, Op::noReturn) CSL_OUT;
  error("no return from function ");

#define CSL_OPERATION_ENTRIES(name)                                                                    \
  CSL_ENTRY(operation_##name, Op::operation(Op::kOperation, ZOpcode::name))                            \
  if (sp >= bottom_ + 2 && sp[-1].isNumber() && sp->isNumber() &&                                      \
      numberOperation<ZOpcode::name>(sp[-1], sp->number())) {                                          \
    --sp;                                                                                              \
  } else {                                                                                             \
    CSL_OUT;                                                                                           \
    operate<ZOpcode::name>();                                                                          \
    CSL_IN;                                                                                            \
  }                                                                                                    \
  CSL_NEXT;                                                                                            \
  CSL_ENTRY(operationK_##name, Op::operation(Op::kOperationK, ZOpcode::name))                          \
  if (sp == bottom_ || !sp->isNumber() || !constant(*op).isNumber() ||                                 \
      !numberOperation<ZOpcode::name>(*sp, constant(*op).number())) {                                  \
    CSL_OUT;                                                                                           \
    operate<ZOpcode::name>(constant(*op));                                                             \
    CSL_IN;                                                                                            \
  }                                                                                                    \
  CSL_NEXT;                                                                                            \
  CSL_ENTRY(scalarOperationK_##name, Op::operation(Op::kScalarOperationK, ZOpcode::name)) {            \
    Variable* v = scalarOf(*frame, op->a, op->access);                                                 \
    if (v && sp != last_ && v->value_.isNumber() && constant(*op).isNumber()) {                        \
      ZValue& result = *++sp;                                                                          \
      result = v->value_;                                                                              \
      if (!numberOperation<ZOpcode::name>(result, constant(*op).number())) {                           \
        CSL_OUT;                                                                                       \
        binary(ZOpcode::name, result, constant(*op));                                                  \
      }                                                                                                \
    } else {                                                                                           \
      CSL_OUT;                                                                                         \
      operateScalar<ZOpcode::name>(*frame, *op);                                                       \
      CSL_IN;                                                                                          \
    }                                                                                                  \
  }                                                                                                    \
  CSL_NEXT;
  ZCSL_OPERATIONS(CSL_OPERATION_ENTRIES)
#undef CSL_OPERATION_ENTRIES

#define CSL_MODIFY_ENTRY(name)                                                                         \
  CSL_ENTRY(modify_##name, Op::modification(ZOpcode::name)) {                                          \
    Variable* v = scalarOf(*frame, op->a, op->access);                                                 \
    if (!v || v->constant_ || !modifiedNumber<ZOpcode::name>(v->value_, sp, bottom_)) {                \
      CSL_OUT;                                                                                         \
      accessOp(*frame, *op);                                                                           \
      CSL_IN;                                                                                          \
    }                                                                                                  \
  }                                                                                                    \
  CSL_NEXT;
  ZCSL_MODIFICATIONS(CSL_MODIFY_ENTRY)
#undef CSL_MODIFY_ENTRY

#define CSL_JUMP_ENTRIES(name)                                                                         \
  CSL_ENTRY(jumpUnless_##name, Op::comparison(Op::kJumpUnless, ZOpcode::name)) {                       \
    bool holds;                                                                                        \
    if (sp >= bottom_ + 2 && sp[-1].isNumber() && sp->isNumber()) {                                    \
      holds = compareNumbers(ZOpcode::name, sp[-1].number(), sp->number());                            \
      sp -= 2;                                                                                         \
    } else {                                                                                           \
      CSL_OUT;                                                                                         \
      holds = compared<ZOpcode::name>();                                                               \
      CSL_IN;                                                                                          \
    }                                                                                                  \
    if (!holds) at = ops + op->a;                                                                      \
  }                                                                                                    \
  CSL_NEXT;                                                                                            \
  CSL_ENTRY(jumpUnlessK_##name, Op::comparison(Op::kJumpUnlessK, ZOpcode::name)) {                     \
    bool holds;                                                                                        \
    if (sp != bottom_ && sp->isNumber() && constant(*op).isNumber()) {                                 \
      holds = compareNumbers(ZOpcode::name, sp->number(), constant(*op).number());                     \
      --sp;                                                                                            \
    } else {                                                                                           \
      CSL_OUT;                                                                                         \
      holds = compared<ZOpcode::name>(constant(*op));                                                  \
      CSL_IN;                                                                                          \
    }                                                                                                  \
    if (!holds) at = ops + op->a;                                                                      \
  }                                                                                                    \
  CSL_NEXT;                                                                                            \
  CSL_ENTRY(scalarJumpUnlessK_##name, Op::comparison(Op::kScalarJumpUnlessK, ZOpcode::name)) {         \
    Variable* v = scalarOf(*frame, op->access);                                                        \
    bool holds;                                                                                        \
    if (v && v->value_.isNumber() && constant(*op).isNumber()) {                                       \
      holds = compareNumbers(ZOpcode::name, v->value_.number(), constant(*op).number());               \
    } else {                                                                                           \
      CSL_OUT;                                                                                         \
      holds = comparedScalar<ZOpcode::name>(*frame, *op);                                              \
      CSL_IN;                                                                                          \
    }                                                                                                  \
    if (!holds) at = ops + op->a;                                                                      \
  }                                                                                                    \
  CSL_NEXT;                                                                                            \
  CSL_ENTRY(jumpUnlessScalar_##name, Op::comparison(Op::kJumpUnlessScalar, ZOpcode::name)) {           \
    Variable* w = scalarOf(*frame, static_cast<const Access*>(op->p));                                 \
    bool holds;                                                                                        \
    if (w && sp != bottom_ && sp->isNumber() && w->value_.isNumber()) {                                \
      holds = compareNumbers(ZOpcode::name, sp->number(), w->value_.number());                         \
      --sp;                                                                                            \
    } else {                                                                                           \
      CSL_OUT;                                                                                         \
      holds = comparedWithScalar<ZOpcode::name>(*frame, *op);                                          \
      CSL_IN;                                                                                          \
    }                                                                                                  \
    if (!holds) at = ops + op->a;                                                                      \
  }                                                                                                    \
  CSL_NEXT;                                                                                            \
  CSL_ENTRY(scalarsJumpUnless_##name, Op::comparison(Op::kScalarsJumpUnless, ZOpcode::name)) {         \
    Variable* v = scalarOf(*frame, op->access);                                                        \
    Variable* w = scalarOf(*frame, static_cast<const Access*>(op->p));                                 \
    bool holds;                                                                                        \
    if (v && w && v->value_.isNumber() && w->value_.isNumber()) {                                      \
      holds = compareNumbers(ZOpcode::name, v->value_.number(), w->value_.number());                   \
    } else {                                                                                           \
      CSL_OUT;                                                                                         \
      holds = comparedScalars<ZOpcode::name>(*frame, *op);                                             \
      CSL_IN;                                                                                          \
    }                                                                                                  \
    if (!holds) at = ops + op->a;                                                                      \
  }                                                                                                    \
  CSL_NEXT;
  ZCSL_COMPARISONS(CSL_JUMP_ENTRIES)
#undef CSL_JUMP_ENTRIES

#if !defined(__GNUC__)
      default: CSL_OUT; error("illegal instruction in p-code ");
    }
  }
#endif
}

#undef CSL_ENTRY
#undef CSL_NEXT
#undef CSL_OUT
#undef CSL_IN
