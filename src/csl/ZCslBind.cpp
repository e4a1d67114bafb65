// The faster form of a linked function: variable accesses bound to frame slots and global
// variables once, constant operands kept as values, and a few common instruction pairs joined.
// The p-code stays as it is beside it, for the listing.
#include <unordered_map>
#include <unordered_set>

#include "csl/Instruction.h"
#include "csl/ZCslOperations.h"
#include "csl/ZCslSymbols.h"
#include "csl/ZNumber.h"
#include "csl/ZOpcode.h"

namespace {

using Role = InstructionMark::Role;

// The instructions that take a variable's reference text from the top of the stack.
bool takesReference(uint32_t opcode) {
  switch (opcode) {
    case ZOpcode::load: case ZOpcode::store: case ZOpcode::storc: case ZOpcode::size:
    case ZOpcode::exist: case ZOpcode::rsize: case ZOpcode::throv: case ZOpcode::allv:
    case ZOpcode::allc:
      return true;
    default: return opcode >= ZOpcode::mulv && opcode <= ZOpcode::decv;
  }
}

bool declares(uint32_t opcode) {
  return opcode == ZOpcode::allv || opcode == ZOpcode::allc || opcode == ZOpcode::alltv ||
         opcode == ZOpcode::alltc || opcode == ZOpcode::allvr || opcode == ZOpcode::allcr;
}

bool isBinary(uint32_t opcode) { return opcode >= ZOpcode::mul && opcode <= ZOpcode::orOp && !(opcode >= ZOpcode::mulv && opcode <= ZOpcode::decv); }

// The comparison that holds exactly when the given one does not: texts and kept numbers are
// ordered without gaps.
uint32_t negated(uint32_t comparison) {
  switch (comparison) {
    case ZOpcode::lss: return ZOpcode::geq;
    case ZOpcode::leq: return ZOpcode::gtr;
    case ZOpcode::gtr: return ZOpcode::leq;
    case ZOpcode::geq: return ZOpcode::lss;
    case ZOpcode::eql: return ZOpcode::neq;
    default: return ZOpcode::eql;
  }
}

// Reads the access's texts as "[" index "]" groups around its values.
bool readGroups(const ZCsl::Access& access, std::vector<int64_t>& groups) {
  std::vector<int> bytes;  // the texts after the name; -1 stands for a value
  for (size_t k = 0; k < access.pieces.size(); ++k) {
    if (k > 0) bytes.push_back(-1);
    const ZString& piece = access.pieces[k];
    for (int32_t i = k == 0 ? access.name.length() : 0; i < piece.length(); ++i) {
      bytes.push_back(static_cast<unsigned char>(piece.text()[i]));
    }
  }
  groups.clear();
  size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i++] != '[') return false;
    if (i < bytes.size() && bytes[i] == -1) {
      groups.push_back(ZCsl::Access::kDynamic);
      ++i;
    } else {
      int64_t value = 0;
      size_t digits = 0;
      for (; i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i, ++digits) {
        if (value <= INT32_MAX) value = value * 10 + (bytes[i] - '0');
      }
      if (digits == 0) return false;
      groups.push_back(value);
    }
    if (i >= bytes.size() || bytes[i++] != ']') return false;
  }
  return true;
}

// The text operand as a value: a number when the text is exactly how that number is written.
ZValue constantValue(const ZString& text) {
  double value;
  if (ZNumber::numericValue(text, value)) {
    ZValue number = ZValue::fromNumber(value);
    if (number.isNumber() && ZString(value) == text) return number;
  }
  return ZValue(text);
}

}  // namespace

ZString ZCsl::Access::text(const ZValue* values) const {
  ZString built = pieces[0];
  for (size_t k = 1; k < pieces.size(); ++k) {
    built += values[k - 1].text();
    built += pieces[k];
  }
  return built;
}

void ZCsl::bindAccess(Function* f, Access& access) {
  if (access.linked) return;
  access.linked = true;
  // The variable the compiler found is the one the access reaches, unless a block between the
  // access and that variable's block declares the name too, possibly further on.
  int32_t stop = -2;  // nothing found: looked up by name
  if (access.declares) {
    stop = access.scope;
  } else if (access.slot >= 0) {
    stop = f->slots_[static_cast<size_t>(access.slot)].scope;
  } else if (access.variable) {
    stop = -1;
  }
  access.byName = stop == -2;
  for (int32_t s = access.scope; !access.byName && s >= 0 && s != stop; s = f->scopeParents_[static_cast<size_t>(s)]) {
    for (int32_t k : f->scopeSlots_[static_cast<size_t>(s)]) {
      if (f->slots_[static_cast<size_t>(k)].name == access.name) access.byName = true;
    }
  }
  access.plain = !access.pieces.empty() && readGroups(access, access.groups);
}

void ZCsl::linkFaster(Function* f) {
  f->finishLayout();
  std::vector<Instruction*> list;
  for (Instruction* at = f->instructions_.first(); at != f->instructions_.end(); at = at->next) list.push_back(at);
  size_t count = list.size();

  f->constants_.clear();
  f->accesses_.clear();
  for (const ZString& text : f->texts_) f->constants_.push_back(constantValue(text));

  std::vector<bool> target(count + 1, false);
  for (size_t i = 0; i < count; ++i) {
    if (ZOpcode::isJump(list[i]->opcode)) target[static_cast<size_t>(f->code_[i].operand)] = true;
  }

  // An access whose reference text goes straight to the instruction that takes it becomes one
  // entry: the texts are not built, its index values stay on the stack.
  enum Action : uint8_t { emit, skip, joined };
  std::vector<uint8_t> action(count, emit);
  std::vector<Access*> accessAt(count, nullptr);
  auto join = [&](size_t first, size_t last, Access* access) {
    size_t taker = last + 1;
    if (taker >= count || !takesReference(list[taker]->opcode)) return;
    for (size_t j = first + 1; j <= taker; ++j) {
      if (target[j]) return;
    }
    for (size_t j = first; j <= last; ++j) {
      if (list[j]->mark.access.get() == access) action[j] = skip;
    }
    action[taker] = joined;
    accessAt[taker] = access;
  };
  std::vector<std::pair<Access*, size_t>> open;
  std::unordered_set<Access*> accesses;
  for (size_t i = 0; i < count; ++i) {
    const InstructionMark& mark = list[i]->mark;
    Access* access = mark.access.get();
    if (!access) continue;
    if (accesses.insert(access).second) f->accesses_.push_back(mark.access);
    if (mark.role == Role::start) {
      open.emplace_back(access, i);
    } else if (mark.role == Role::end && !open.empty() && open.back().first == access) {
      join(open.back().second, i, access);
      open.pop_back();
    } else if (mark.role == Role::whole && list[i]->opcode == ZOpcode::push) {
      join(i, i, access);
    } else if (mark.role == Role::whole) {
      action[i] = joined;  // the catch variable's declaration
      accessAt[i] = access;
    }
  }
  // A declaration that is still made by its text leaves a variable no slot knows of: then
  // every access of the function looks its name up, as the p-code does.
  bool declaredByText = false;
  for (size_t i = 0; i < count; ++i) declaredByText = declaredByText || (declares(list[i]->opcode) && action[i] != joined);
  for (const std::shared_ptr<Access>& access : f->accesses_) {
    bindAccess(f, *access);
    if (declaredByText) access->byName = true;
  }
  // A block that holds no slot and runs no try is opened and closed for nothing; a variable
  // declared by text would land in it, though.
  std::vector<bool> elided(f->scopeParents_.size(), !declaredByText);
  elided[0] = false;
  bool marked = true;
  for (size_t i = 0; i < count; ++i) {
    uint32_t opcode = list[i]->opcode;
    int32_t scope = list[i]->mark.scope;
    if (opcode != ZOpcode::open && opcode != ZOpcode::close) continue;
    if (scope < 0) {
      marked = false;
    } else if (opcode == ZOpcode::open && i + 1 < count && list[i + 1]->opcode == ZOpcode::tryOp) {
      elided[static_cast<size_t>(scope)] = false;
    }
  }
  for (size_t k = 0; k < elided.size(); ++k) elided[k] = marked && elided[k] && f->scopeSlots_[k].empty();

  std::vector<int32_t> position(count + 1);
  std::vector<Op>& ops = f->ops_;
  ops.clear();
  for (size_t i = 0; i < count; ++i) {
    position[i] = static_cast<int32_t>(ops.size());
    if (action[i] == skip) continue;
    uint32_t opcode = list[i]->opcode;
    int32_t operand = f->code_[i].operand;
    if (action[i] == joined) {
      ops.push_back(accessEntry(opcode, accessAt[i]));
      continue;
    }
    int32_t scope = list[i]->mark.scope;
    switch (opcode) {
      case ZOpcode::open:
        if (scope < 0) error("csl internal error (link)");
        if (!elided[static_cast<size_t>(scope)]) ops.push_back(Op{Op::open, 0, scope, nullptr});
        break;
      case ZOpcode::close:
        if (scope < 0 || !elided[static_cast<size_t>(scope)]) ops.push_back(Op{Op::close, 0, 0, nullptr});
        break;
      case ZOpcode::push: ops.push_back(Op{Op::push, 0, 0, &f->constants_[static_cast<size_t>(operand)]}); break;
      case ZOpcode::pop: ops.push_back(Op{Op::pop, 0, 0, nullptr}); break;
      case ZOpcode::dupl: ops.push_back(Op{Op::dupl, 0, 0, nullptr}); break;
      case ZOpcode::jmp: ops.push_back(Op{Op::jump, 0, operand, nullptr}); break;
      case ZOpcode::jf: ops.push_back(Op{Op::jumpFalse, 0, operand, nullptr}); break;
      case ZOpcode::jt: ops.push_back(Op{Op::jumpTrue, 0, operand, nullptr}); break;
      case ZOpcode::tryOp: ops.push_back(Op{Op::tryBlock, 0, operand, nullptr}); break;
      case ZOpcode::call: ops.push_back(Op{Op::call, 0, 0, f->callees_[static_cast<size_t>(operand)]}); break;
      case ZOpcode::ret: ops.push_back(Op{Op::ret, 0, 0, nullptr}); break;
      case ZOpcode::alltv: case ZOpcode::alltc:
        ops.push_back(Op{Op::generic, static_cast<uint16_t>(opcode), 0, &f->texts_[static_cast<size_t>(operand)]});
        break;
      default:
        ops.push_back(Op{isBinary(opcode) ? Op::operation(Op::kOperation, opcode) : uint16_t{Op::generic},
                         static_cast<uint16_t>(opcode), 0, nullptr});
    }
  }
  position[count] = static_cast<int32_t>(ops.size());
  ops.push_back(Op{Op::noReturn, 0, 0, nullptr});
  for (Op& op : ops) {
    if (op.jumps()) op.a = position[static_cast<size_t>(op.a)];
  }
  joinPairs(ops);
}

ZCsl::Op ZCsl::accessEntry(uint32_t opcode, const Access* access) {
  Op op{Op::generic, static_cast<uint16_t>(opcode), access->slot, nullptr, access};
  bool bound = !access->byName && access->plain && (access->slot >= 0 || access->variable);
  bool scalar = bound && access->groups.empty();
  bool element = bound && access->groups.size() == 1 && access->groups[0] == Access::kDynamic;
  switch (opcode) {
    case ZOpcode::load: op.code = scalar ? Op::loadScalar : (element ? Op::loadElement : Op::load); break;
    case ZOpcode::store: case ZOpcode::storc: op.code = scalar ? Op::storeScalar : (element ? Op::storeElement : Op::store); break;
    case ZOpcode::size: op.code = Op::size; break;
    case ZOpcode::exist: op.code = Op::exist; break;
    case ZOpcode::rsize: op.code = Op::resize; break;
    case ZOpcode::throv: op.code = Op::throwVariable; break;
    case ZOpcode::allv: case ZOpcode::allc: op.code = Op::declare; break;
    case ZOpcode::alltv: case ZOpcode::alltc: op.code = Op::declareCatch; break;
    default: op.code = scalar ? Op::modification(opcode) : uint16_t{Op::modify};
  }
  return op;
}

namespace {

// Makes first and second one entry where join says they are, and the second is no jump target.
template <typename Join>
void joinEach(std::vector<ZCsl::Op>& ops, Join join) {
  using Op = ZCsl::Op;
  std::vector<bool> target(ops.size(), false);
  for (const Op& op : ops) {
    if (op.jumps()) target[static_cast<size_t>(op.a)] = true;
  }
  std::vector<int32_t> moved(ops.size());
  size_t kept = 0;
  for (size_t k = 0; k < ops.size(); ++k) {
    moved[k] = static_cast<int32_t>(kept);
    ops[kept++] = ops[k];
    if (k + 1 < ops.size() && !target[k + 1] && join(ops[kept - 1], ops[k + 1])) moved[++k] = static_cast<int32_t>(kept - 1);
  }
  ops.resize(kept);
  for (Op& op : ops) {
    if (op.jumps()) op.a = moved[static_cast<size_t>(op.a)];
  }
}

}  // namespace

// Two entries become one where the second is no jump target: a constant and the operation that
// takes it, then a comparison and the jump it decides, then a scalar and the operation,
// comparison or element access that takes its value.
void ZCsl::joinPairs(std::vector<Op>& ops) {
  joinEach(ops, [](Op& first, const Op& second) {
    if (first.code != Op::push || !second.in(Op::kOperation, Op::kOperations)) return false;
    first = Op{Op::operation(Op::kOperationK, second.sub), second.sub, 0, first.p};
    return true;
  });
  joinEach(ops, [](Op& first, const Op& second) {
    bool constant = first.in(Op::kOperationK, Op::kOperations);
    if ((!first.in(Op::kOperation, Op::kOperations) && !constant) || !ZCslOperations::isComparison(first.sub) ||
        second.code != Op::jumpFalse) {
      return false;
    }
    first.code = Op::comparison(constant ? Op::kJumpUnlessK : Op::kJumpUnless, first.sub);
    first.a = second.a;
    return true;
  });
  auto slotFirst = [](Op& first, const Op& second) {
    if (first.code != Op::loadScalar) return false;
    uint16_t code = second.code;
    if (second.in(Op::kOperationK, Op::kOperations)) {
      first = Op{Op::operation(Op::kScalarOperationK, second.sub), second.sub, first.a, second.p, first.access};
    } else if (second.in(Op::kJumpUnlessK, Op::kComparisons)) {
      first = Op{Op::comparison(Op::kScalarJumpUnlessK, second.sub), second.sub, second.a, second.p, first.access};
    } else if (second.in(Op::kJumpUnless, Op::kComparisons)) {
      first = Op{Op::comparison(Op::kJumpUnlessScalar, second.sub), second.sub, second.a, first.access};
    } else if (second.in(Op::kJumpUnlessScalar, Op::kComparisons)) {
      first = Op{Op::comparison(Op::kScalarsJumpUnless, second.sub), second.sub, second.a, second.p, first.access};
    } else if (code == Op::loadElement || code == Op::storeElement) {
      first = Op{static_cast<uint16_t>(code == Op::loadElement ? Op::loadElementAt : Op::storeElementAt), second.sub,
                 0, first.access, second.access};
    } else {
      return false;
    }
    return true;
  };
  // Twice: a comparison of two scalars takes its right one first.
  joinEach(ops, slotFirst);
  joinEach(ops, slotFirst);
  // A jump back to a loop's test, which leaves the loop for the entry after the jump, becomes
  // that test turned round: it goes back into the loop's body while the comparison holds.
  for (size_t k = 0; k < ops.size(); ++k) {
    if (ops[k].code != Op::jump) continue;
    const Op& test = ops[static_cast<size_t>(ops[k].a)];
    uint16_t family = test.comparisonFamily();
    if (family == 0 || test.a != static_cast<int32_t>(k + 1)) continue;
    int32_t body = ops[k].a + 1;
    ops[k] = test;
    ops[k].sub = static_cast<uint16_t>(negated(test.sub));
    ops[k].code = Op::comparison(family, ops[k].sub);
    ops[k].a = body;
  }
}
