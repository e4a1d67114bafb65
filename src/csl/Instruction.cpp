/*
 * Builds and splices singly linked lists of instructions whose jumps are plain pointers to other
 * instructions. A list owns its nodes, and the nop node at its end gives a jump an address before
 * the destination is written. Appending, splicing and removing reuse nodes where they can and
 * repair the targets inside the list where a node has to go.
 */
#include "csl/Instruction.h"

#include <unordered_map>

#include "csl/ZOpcode.h"

namespace {

Instruction* newSentinel() { return new Instruction{ZOpcode::nop, ZString()}; }

}  // namespace

// first_ is declared before sentinel_, so it is set first and can be copied here; swapping the two
// declarations would read an unset pointer.
InstructionList::InstructionList() : first_(newSentinel()), sentinel_(first_) {}

InstructionList::~InstructionList() {
  clear();
  delete sentinel_;
}

void InstructionList::clear() {
  while (first_ != sentinel_) {
    Instruction* next = first_->next;
    delete first_;
    first_ = next;
  }
  last_ = nullptr;
}

int32_t InstructionList::count() const {
  int32_t n = 0;
  for (Instruction* at = first_; at != sentinel_; at = at->next) ++n;
  return n;
}

Instruction* InstructionList::append(uint32_t opcode) {
  Instruction* filled = sentinel_;
  // Allocated before anything changes, so a failed allocation leaves the list as it was.
  Instruction* sentinel = newSentinel();
  filled->opcode = opcode;
  filled->next = sentinel;
  sentinel_ = sentinel;
  last_ = filled;
  return filled;
}

Instruction* InstructionList::append(uint32_t opcode, const ZString& operand) {
  Instruction* filled = append(opcode);
  filled->operand = operand;
  return filled;
}

Instruction* InstructionList::append(uint32_t opcode, ZCsl::Function* function) {
  Instruction* filled = append(opcode);
  filled->function = function;
  return filled;
}

Instruction* InstructionList::appendJump(uint32_t opcode, Instruction* target) {
  Instruction* filled = append(opcode);
  filled->target = target;
  return filled;
}

Instruction* InstructionList::appendMarked(uint32_t opcode, const ZString& operand, InstructionMark::Role role,
                                          const std::shared_ptr<ZCsl::Access>& access) {
  Instruction* filled = append(opcode, operand);
  filled->mark.role = role;
  filled->mark.access = access;
  return filled;
}

void InstructionList::moveAppend(InstructionList& other) {
  if (other.empty()) return;
  Instruction* head = other.first_;
  // The first instruction of other is copied into this list's sentinel, because jumps may already
  // point there. The rest of other's nodes are linked in as they are.
  Instruction* landing = sentinel_;
  landing->opcode = head->opcode;
  landing->operand = head->operand;
  landing->function = head->function;
  landing->target = head->target == head ? landing : head->target;
  landing->next = head->next;
  landing->mark = std::move(head->mark);
  // Only head changes its address, so the jumps to it from within other must move to landing
  // before head is deleted. Pointers to head kept elsewhere are not updated.
  for (Instruction* at = landing->next; at != other.sentinel_; at = at->next) {
    if (at->target == head) at->target = landing;
  }
  sentinel_ = other.sentinel_;
  last_ = other.last_ == head ? landing : other.last_;
  delete head;
  other.first_ = other.sentinel_ = newSentinel();
  other.last_ = nullptr;
}

void InstructionList::copyAppend(const InstructionList& other) {
  // Maps each original to its copy. Targets wait for a second pass, because the destination of a
  // forward jump has no copy yet in the first.
  std::unordered_map<const Instruction*, Instruction*> copies;
  for (Instruction* at = other.first_; at != other.sentinel_; at = at->next) {
    Instruction* copy = append(at->opcode, at->operand);
    copy->function = at->function;
    copy->target = at->target;
    copy->mark = at->mark;
    copies[at] = copy;
  }
  // A jump to other's end becomes a jump to this list's end; a target outside other is not in the
  // map and stays.
  copies[other.sentinel_] = sentinel_;
  for (auto& entry : copies) {
    Instruction* copy = entry.second;
    if (copy == sentinel_ || !copy->target) continue;
    auto found = copies.find(copy->target);
    if (found != copies.end()) copy->target = found->second;
  }
}

Instruction* InstructionList::last() const {
  if (!last_) ZTHROW("csl internal error (Instruction::last)");
  return last_;
}

void InstructionList::removeLast() {
  Instruction* dropped = last();
  Instruction* old = sentinel_;
  dropped->opcode = ZOpcode::nop;
  dropped->operand = ZString();
  dropped->function = nullptr;
  dropped->target = nullptr;
  dropped->next = nullptr;
  dropped->mark = InstructionMark();
  sentinel_ = dropped;
  last_ = nullptr;
  // The links only run forward, so the new last instruction is found by walking from the start. It
  // stays null if the only instruction was removed.
  for (Instruction* at = first_; at != sentinel_; at = at->next) last_ = at;
  redirect(first_, old, dropped);
  delete old;
}

void InstructionList::redirect(Instruction* from, const Instruction* mark, Instruction* destination) {
  for (Instruction* at = from; at && at != sentinel_; at = at->next) {
    if (at->target == mark) at->target = destination;
  }
}

bool InstructionList::containsCall() const {
  for (Instruction* at = first_; at != sentinel_; at = at->next) {
    if (at->opcode == ZOpcode::call) return true;
  }
  return false;
}
