// The interpreter's loop over a function's faster form, with the cases of numbers, scalars and
// one-index elements inline.
#include "csl/ZCslCall.h"
#include "csl/ZCslOperations.h"

using namespace ZCslOperations;

namespace {

// What p points to depends on the entry's code: a value, an Access or a Function. This cast is
// valid just for entries that carry a constant.
const ZValue& constant(const ZCsl::Op& op) { return *static_cast<const ZValue*>(op.p); }

// The variable of a scalar access, slot or global, when it holds its value itself; else null.
ZCSL_INLINE ZCsl::Variable* scalarOf(ZCsl::Frame& frame, int32_t slot, const ZCsl::Access* access) {
  // A slot of 0 or more names a local of the frame, and a negative one means that the access is
  // bound to a global variable.
  if (slot >= 0) return frame.local(slot);
  ZCsl::Variable* v = access->variable;
  // Arrays, references and extern variables do not hold the wanted value themselves, so they are
  // left to the general load and store.
  return v->dimensionCount_ == 0 && !v->referenced_ && !v->external_ ? v : nullptr;
}

// For entries whose field a is a jump target, as in the comparisons that jump; the slot then has
// to come from the access.
ZCSL_INLINE ZCsl::Variable* scalarOf(ZCsl::Frame& frame, const ZCsl::Access* access) {
  return scalarOf(frame, access->slot, access);
}

// The array that an access with one index value reaches through its binding, when it is one
// of one dimension that holds its elements itself; else null.
ZCSL_INLINE ZCsl::Variable* boundArray(ZCsl::Frame& frame, const ZCsl::Op& op) {
  const ZCsl::Access& access = *op.access;
  ZCsl::Variable* v = access.variable;
  // A local counts only while its slot is live; otherwise the null sends the caller to the general
  // path, which deals with the other states.
  if (access.slot >= 0) v = frame.states[access.slot] == ZCsl::Frame::live ? frame.slot(access.slot) : nullptr;
  return v && v->dimensionCount_ == 1 && !v->referenced_ && !v->external_ ? v : nullptr;
}

// The element of such an array that the index value names, when it lies within it; else null.
ZCSL_INLINE ZValue* elementAt(ZCsl::Variable* v, const ZValue& index) {
  int64_t at;
  // An index held as text is refused here even if it reads as a number, and so is one at or past
  // count_: with 3 elements the offsets 0 to 2 pass. The general path then finds the element or
  // raises the error.
  if (!v || !index.isNumber() || !index.index(at) || at >= v->count_) return nullptr;
  return &v->values_[static_cast<size_t>(at)];
}

}  // namespace

template <uint32_t opcode>
ZCSL_INLINE void ZCsl::operate() {
  // With fewer than two values top_[-1] must not be read, so that case goes on to pop() below.
  if (holds(2)) {
    ZValue& a = top_[-1];
    const ZValue& b = *top_;
    if (a.isNumber() && b.isNumber() && numberOperation<opcode>(a, b.number())) {
      --top_;  // a number holds nothing to let go of
      return;
    }
  }
  // The right operand is moved off the stack first, so that top() is the left one and binary can
  // leave the result in its place. For 7 - 2 the stack holds 7, 2 before and 5 after.
  ZValue right = pop();
  binary(opcode, top(), right);
}

template <uint32_t opcode>
ZCSL_INLINE void ZCsl::operate(const ZValue& right) {
  // The right operand lies outside the stack here, so the height stays the same and the result
  // overwrites the left operand. A false from numberOperation, as for a divisor of 0, leaves a
  // untouched for binary.
  ZValue& a = top();
  if (!a.isNumber() || !right.isNumber() || !numberOperation<opcode>(a, right.number())) binary(opcode, a, right);
}

template <uint32_t opcode>
ZCSL_INLINE bool ZCsl::compared() {
  // Tested before the two values are read, as compareValues itself knows nothing of the stack.
  if (!holds(2)) underrun();
  bool holds = compareValues<opcode>(top_[-1], *top_);
  discard(2);
  return holds;
}

template <uint32_t opcode>
ZCSL_INLINE bool ZCsl::compared(const ZValue& right) {
  // The result is taken before discard lets go of the operand it was made from.
  bool holds = compareValues<opcode>(top(), right);
  discard(1);
  return holds;
}

template <uint32_t opcode>
ZCSL_INLINE void ZCsl::operateScalar(Frame& frame, const Op& op) {
  // Both branches leave the variable's value on top of the stack, which is where operate expects
  // the left operand.
  if (Variable* v = scalarOf(frame, op.a, op.access)) {
    push(v->value_);
  } else {
    load(frame, *op.access);
  }
  operate<opcode>(constant(op));
}

template <uint32_t opcode>
ZCSL_INLINE bool ZCsl::comparedScalar(Frame& frame, const Op& op) {
  // A scalar is compared where it lies. Otherwise load pushes the value and compared takes it off
  // again, so the stack has the same height after either way.
  if (Variable* v = scalarOf(frame, op.access)) return compareValues<opcode>(v->value_, constant(op));
  load(frame, *op.access);
  return compared<opcode>(constant(op));
}

template <uint32_t opcode>
ZCSL_INLINE bool ZCsl::comparedWithScalar(Frame& frame, const Op& op) {
  // The left operand is already on the stack, and p holds the access of the right one. Loading the
  // right one puts it on top, in the order that compared() without an argument needs.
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
  // Both variables are looked up before anything is pushed. If one of the two is no plain scalar,
  // both are loaded, left before right, so that the left one ends up below the top.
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
  // A text may still be numeric, but its conversion is left to the general path; here the variable
  // must already hold a number.
  if (!x.isNumber()) return false;
  if constexpr (opcode == ZOpcode::incv || opcode == ZOpcode::decv) {
    x.assignSum(opcode == ZOpcode::incv ? x.number() + 1 : x.number() - 1);
    return true;
  } else {
    // Turns an assigning opcode into its plain one by distance: subv lies as far from mulv as sub
    // from mul. The assertion below compares the ends of both ranges, so a new opcode has to be
    // added to both at the same place.
    constexpr uint32_t plain = opcode - ZOpcode::mulv + ZOpcode::mul;
    static_assert(ZOpcode::catv - ZOpcode::mulv == ZOpcode::cat - ZOpcode::mul, "the assigning forms follow the plain ones");
    // Nothing has changed when this returns false, be it for an empty stack, a text, a divisor of
    // 0 or catv, so the caller can start over with the general operation.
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
// Leaves op on the entry being handled and at on the one after it. A handler that jumps, calls or
// returns therefore just sets at before it comes here.
#define CSL_NEXT goto* handlers[(op = at++)->code]
#else
#define CSL_ENTRY(label, code) case code:
// Leaves the switch, and the loop around it fetches the next entry. Inside a loop of its own a
// handler could not use this.
#define CSL_NEXT break
#endif
// While the loop runs, the stack's top is sp, which the processor keeps at hand; top_ is brought
// up to date before anything else may look at the stack or raise an error (OUT), and sp taken
// from it again after that (IN). The fast paths use sp alone and raise nothing.
#define CSL_OUT top_ = sp
// Growing the stack may move it, so an sp kept across such a call could point into memory that is
// gone.
#define CSL_IN sp = top_
// A jump goes to the entry a; one back to an earlier entry takes a step.
#define CSL_JUMP                                   \
  {                                                \
    const Op* to = ops + op->a;                    \
    if (to <= op && --steps_ < 0) {                \
      CSL_OUT;                                     \
      stepLimitReached();                          \
    }                                              \
    at = to;                                       \
  }

// Runs from the entry pc of the given frame until the function of the frame "entry" returns.
// Script functions called on the way get frames of their own but stay in this loop, so their depth
// does not use up the processor's stack. The variables frame, ops and at belong together and have
// to change together.
void ZCsl::execute(Frame* entry, Frame* frame, int32_t pc) {
  // A bare pointer into the function's entries, so ops_ must not be reallocated while the function
  // runs.
  const Op* ops = frame->function->ops_.data();
  const Op* at = ops + pc;
  const Op* op;
  ZValue* sp = top_;
#if defined(__GNUC__)
// These helpers turn each name of a list into the address of a label. The prefixes must match
// those that the CSL_ENTRY lines below give their labels, and one list serves several kinds of
// entry by changing the prefix.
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
  // Indexed directly by an entry's code, so the lists must stand in the order in which Op numbers
  // its codes.
  static const void* const handlers[] = {
      ZCSL_BASIC_ENTRIES(CSL_ADDRESS) ZCSL_OPERATIONS(CSL_OPERATION_ADDRESS)
      ZCSL_OPERATIONS(CSL_OPERATION_K_ADDRESS) ZCSL_OPERATIONS(CSL_SCALAR_OPERATION_K_ADDRESS)
      ZCSL_MODIFICATIONS(CSL_MODIFY_ADDRESS) ZCSL_COMPARISONS(CSL_JUMP_UNLESS_ADDRESS)
      ZCSL_COMPARISONS(CSL_JUMP_UNLESS_K_ADDRESS) ZCSL_COMPARISONS(CSL_SCALAR_JUMP_UNLESS_K_ADDRESS)
      ZCSL_COMPARISONS(CSL_JUMP_UNLESS_SCALAR_ADDRESS) ZCSL_COMPARISONS(CSL_SCALARS_JUMP_UNLESS_ADDRESS)};
  // Checks the number of places but not their order: two lists of equal length that were swapped
  // would still pass.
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
  // Jumps to the first handler; after that the handlers pass control among themselves.
  CSL_NEXT;
#else
  for (;;) {
    op = at++;
    switch (op->code) {
#endif
  // Instructions without a faster form go through here. They may push, pop or raise an error,
  // which is why top_ is written before and sp read again after.
  CSL_ENTRY(generic, Op::generic) CSL_OUT;
  executeGeneric(*frame, *op);
  CSL_IN;
  CSL_NEXT;
  // sp is not read again, because opening a block leaves the values on the stack alone; top_ is
  // written in case of an error.
  CSL_ENTRY(open, Op::open) CSL_OUT;
  frame->openBlock(op->a);
  CSL_NEXT;
  CSL_ENTRY(close, Op::close) frame->closeBlock(); CSL_NEXT;
  // last_ is the last cell that may be filled. With sp on it the stack is full, and the general
  // push has to deal with that.
  CSL_ENTRY(push, Op::push)
  if (sp != last_) {
    *++sp = constant(*op);
  } else {
    CSL_OUT;
    push(constant(*op));
    CSL_IN;
  }
  CSL_NEXT;
  // The cell is cleared and not just passed over, since a text in it would otherwise be kept until
  // the cell is used again.
  CSL_ENTRY(pop, Op::pop)
  if (sp != bottom_) {
    (sp--)->clear();
  } else {
    CSL_OUT;
    pop();
  }
  CSL_NEXT;
  // Needs a value to copy and a free cell for the copy; if either is missing, top() and push()
  // handle it.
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
  // Backward jumps are counted so that a script's loop cannot run for ever, while forward ones are
  // free. With steps_ at 1, the first jump back leaves 0 and goes on, and the second makes it -1
  // and ends in stepLimitReached.
  CSL_ENTRY(jump, Op::jump) CSL_JUMP;
  CSL_NEXT;
  CSL_ENTRY(jumpFalse, Op::jumpFalse)
  CSL_ENTRY(jumpTrue, Op::jumpTrue) {
    if (sp == bottom_) {
      CSL_OUT;
      underrun();
    }
    // Read before the cell is cleared, because the clearing lets go of the value.
    bool truth = sp->isTrue();
    (sp--)->clear();
    // One test serves both codes: jumpTrue jumps when the value is true, and for jumpFalse the
    // right side is false, so it jumps when the value is false.
    if (truth == (op->code == Op::jumpTrue)) CSL_JUMP;
  }
  CSL_NEXT;
  // top_ is written first, as both ways of calling find the arguments on the stack.
  CSL_ENTRY(call, Op::call) {
    CSL_OUT;
    Function* callee = static_cast<Function*>(const_cast<void*>(op->p));
    // A native function, or one without code, has no entries for this loop to run, so exec carries
    // out the whole call before the next entry.
    if (callee->native_ || callee->code_.empty()) {
      exec(callee);
    } else {
      // A script function runs on in this loop.
      frame = enterFrame(callee);
      // at has already moved past the call, so the caller will resume with the entry after it.
      frame->returnTo = at;
      // Kept in the frame because finishCall needs it when this function returns, by which time
      // other calls may have come and gone.
      frame->base = stackBytes();
      // From here the loop reads the callee's entries, starting with the first.
      ops = callee->ops_.data();
      at = ops;
    }
    CSL_IN;
  }
  CSL_NEXT;
  CSL_ENTRY(ret, Op::ret) {
    CSL_OUT;
    // The function that this run was started for is done. Its frame is left in place for the
    // caller of execute, and top_ is already up to date.
    if (frame == entry) return;
    // finishCall and the return address need fields of the frame, so both come before leaveFrame
    // gives it up.
    finishCall(frame->base);
    at = frame->returnTo;
    leaveFrame(frame);
    // With the callee's frame gone, callStack_ is the caller's frame again, and ops must follow
    // it, because jump targets are counted from the start of the function's own entries.
    frame = callStack_;
    ops = frame->function->ops_.data();
    CSL_IN;
  }
  CSL_NEXT;
  CSL_ENTRY(tryBlock, Op::tryBlock) {
    // The try belongs to the innermost open block, so an entry that opens a block must have run
    // before; with a depth of 0 this would reach before the array.
    RunBlock& block = frame->blocks[frame->depth - 1];
    block.catchAddress = op->a;
    // Kept as a number of values and not as a pointer, since the stack may have moved by the time
    // it is needed. With three values on the stack sp is bottom_ + 3, and 3 is saved.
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
  // These forms share one handler that tells them apart by the entry itself. They may change the
  // height of the stack, so sp is read again.
  accessOp(*frame, *op);
  CSL_IN;
  CSL_NEXT;
  CSL_ENTRY(loadScalar, Op::loadScalar) {
    Variable* v = scalarOf(*frame, op->a, op->access);
    // Needs a free cell as well as a plain scalar; a full stack goes the general way, where the
    // push can make room.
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
    // A constant takes a value just from storc; another store to it goes to the general path, with
    // the same distinction passed on.
    if (v && sp != bottom_ && (!v->constant_ || op->sub == ZOpcode::storc)) {
      // Moving spares a copy of a long text, and the cell given up has nothing left to clear.
      v->value_ = std::move(*sp--);
    } else {
      CSL_OUT;
      store(*frame, *op->access, op->sub == ZOpcode::storc);
      CSL_IN;
    }
  }
  CSL_NEXT;
  CSL_ENTRY(loadElement, Op::loadElement) {
    // The index on top gives way to the element, so the height stays the same. The empty stack is
    // ruled out before *sp is read.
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
    // The index lies on top and the value below it, so two values are needed. A null v may pass
    // this test, because elementAt answers null for it.
    bool writable = sp >= bottom_ + 2 && (!v || !v->constant_ || op->sub == ZOpcode::storc);
    if (ZValue* element = writable ? elementAt(v, *sp) : nullptr) {
      *element = std::move(sp[-1]);
      sp -= 2;  // the index is a number, the value was moved away: neither holds anything
    } else {
      CSL_OUT;
      // Nothing has been taken off the stack yet, so store finds value and index just as they
      // were.
      store(*frame, *op->access, op->sub == ZOpcode::storc);
      CSL_IN;
    }
  }
  CSL_NEXT;
  CSL_ENTRY(loadElementAt, Op::loadElementAt) {
    // The index comes from a scalar variable and not from the stack, so this one entry does the
    // work of loading the index and then the element.
    const Access* index = static_cast<const Access*>(op->p);
    Variable* i = scalarOf(*frame, index);
    // The element needs a free cell of its own, as there is no index on the stack that it could
    // replace.
    ZValue* element = i && sp != last_ ? elementAt(boundArray(*frame, *op), i->value_) : nullptr;
    if (element) {
      *++sp = *element;
    } else {
      CSL_OUT;
      // Puts the index on the stack, where the second load expects it, and so falls back to the
      // two steps that this entry joins.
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
    // One value is enough here, since the index is not on the stack.
    bool writable = sp != bottom_ && (!v || !v->constant_ || op->sub == ZOpcode::storc);
    if (ZValue* element = i && writable ? elementAt(v, i->value_) : nullptr) {
      *element = std::move(*sp--);
    } else {
      CSL_OUT;
      // The index has to go on top of the value, because store expects the two in the order that
      // storeElement has them.
      load(*frame, *index);
      store(*frame, *op->access, op->sub == ZOpcode::storc);
      CSL_IN;
    }
  }
  CSL_NEXT;
  // No CSL_NEXT follows, as error does not come back; if it did, control would run on into the
  // handler below.
  CSL_ENTRY(noReturn, Op::noReturn) CSL_OUT;
  error("no return from function ");

// Makes three handlers for an operator: both operands on the stack, a constant on the right, and a
// scalar variable with a constant. In the third, a - 3 with a at 10 pushes 10 and turns that cell
// into 7, leaving the variable alone. If the number case declines, as for a divisor of 0, the copy
// is already on the stack, so top_ is written before binary works on it in place.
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
  // cat gets these handlers too, but numberOperation declines it, so joining takes the general
  // path even for two numbers.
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
    if (!holds) CSL_JUMP;                                                                              \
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
    if (!holds) CSL_JUMP;                                                                              \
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
    if (!holds) CSL_JUMP;                                                                              \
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
    if (!holds) CSL_JUMP;                                                                              \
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
    if (!holds) CSL_JUMP;                                                                              \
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
#undef CSL_JUMP
