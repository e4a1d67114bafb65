// Variable accesses as the interpreter runs them in general: through the binding, else by name,
// selected by index values or by the reference text; and the instructions that find their
// variable by its text.
#include "csl/ZCslOperations.h"
#include "csl/ZCslSymbols.h"

using namespace ZCslOperations;

// Turns the pending exception into an array variable with one message per element: two messages
// caught as e declare "e[2]" and fill e[0] and e[1]. With an access the variable takes that
// access's slot; without one it is declared by name alone.
void ZCsl::declareCatch(Frame& frame, const Access* access, const ZString& name, bool constant) {
  if (!pending_) throw ZException("catch pcode without a pending exception ");
  // Moving the exception out leaves pending_ null, so one exception serves one catch.
  std::unique_ptr<ZException> caught = std::move(pending_);
  // An exception without messages still gets one element, which keeps the empty value it is
  // declared with.
  int32_t lines = caught->count() > 0 ? caught->count() : 1;
  ZString text = name + "[" + ZString(lines) + "]";
  Variable* v = access ? frame.declare(access->slot, text, ZValue(), constant, false)
                       : frame.declareExtra(text, ZValue(), constant, false);
  for (int32_t i = 0; i < caught->count(); ++i) v->element(i) = ZValue((*caught)[i]);
}

// Tries the binding before the name. A slot that holds no variable in this frame also falls back
// to the name, as does an access marked byName. With fail false the result may be null, which the
// caller must check.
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
  // Numeric path: a constant group is its own index, and a kDynamic one takes the next stack
  // value. Groups {2, kDynamic} with the value 5 give the indexes {2, 5}. The size test keeps them
  // within the array.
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
    // If a value does not read as an index, or the selection is refused, the text path starts
    // again from values, not from next.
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
    // The result overwrites the lowest index value, so with two index values only one is dropped.
    // values points into the stack, so nothing may be pushed before this.
    values[0] = v->get();
    drop(n - 1);
  }
}

void ZCsl::store(Frame& frame, const Access& access, bool initialising) {
  int32_t n = access.values();
  // The value to store lies below its index values: values[0] is the value, and the indexes start
  // at values + 1.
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
  // The faster modify codes all become the one general case; op.sub still tells which operation is
  // meant.
  switch (modifies ? uint16_t{Op::modify} : op.code) {
    case Op::load:
      load(frame, access);
      return;
    case Op::store:
      store(frame, access, op.sub == ZOpcode::storc);
      return;
    case Op::modify: {
      // incv and decv have no operand. The others find theirs below the index values, so v[i] += x
      // has x, then i on the stack, and both are dropped.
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
      // An index that cannot be selected counts as not existing, so the exception becomes a false
      // answer.
      try {
        Variable* v = resolve(frame, access, false);
        if (v) {
          select(v, access, values);
          found = v->readable();
        }
      } catch (const ZException&) {
        found = false;
      }
      // Done outside the try, so the index values leave the stack whether or not the variable was
      // found.
      drop(n);
      push(truth(found));
      return;
    }
    case Op::resize: {
      ZValue* values = topValues(n);
      Variable* v = resolve(frame, access);
      // The index values are the new sizes here, so they go to resize() as text and are not used
      // to select existing elements.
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
      // Each selected element becomes one message, the reverse of what declareCatch() does.
      ZException raised;
      int32_t first = v->selected_;
      for (int32_t i = 0; i < v->selectionSize_; ++i) raised.add(v->element(first + i).text());
      throw raised;
    }
    case Op::declare: {
      ZValue* values = topValues(n + 1);
      // The text, with any sizes in it, is built from the values above the initial one, which is
      // then moved out of its stack slot.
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
      // Popped before the try, so an empty stack is raised as an error and not answered with
      // false.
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
      // For "v[10]" the name is v. Only the name is looked up, since 10 is a new size and may lie
      // beyond the present elements.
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
      // The reference text is replaced by the value in the same slot, so the stack height does not
      // change.
      ZValue& slot = top();
      slot = frame.findVar(slot.text(), true)->get();
      return;
    }
    case ZOpcode::store:
    case ZOpcode::storc: {
      // The reference is on top with the value below it, so the two pops cannot change places.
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
      // op.p must point to the variable's name here; the null access makes declareCatch() declare
      // it without a slot.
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
      // The new name is on top and the reference it stands for is below. The final true is what
      // sets this declaration apart from allv and allc.
      ZValue name = pop();
      ZValue ref = pop();
      frame.declareExtra(name.text(), ref, opcode == ZOpcode::allcr, true);
      return;
    }
    case ZOpcode::trace: pop(); return;
    case ZOpcode::nop: return;
    default:
      // Relies on the order of ZOpcode: the codes from mulv to decv must be modifying operations
      // without a gap. All but incv and decv have an operand below the reference.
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

