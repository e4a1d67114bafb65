/*
 * Keeps the variables and functions of one scope in singly linked lists that the block owns, and
 * resolves names through them. Lookups compare only the name part of a reference text, then let
 * the variable found select its element from the whole text. Declaring goes through the same list,
 * so a name occurs in it once, and an extern declaration is completed in place by its later
 * definition.
 */
#include "csl/ZCslBlock.h"

#include "csl/ZCslFunction.h"
#include "csl/ZCslVariable.h"
#include "csl/ZReference.h"

ZCsl::Block::~Block() {
  while (variables_) {
    Variable* next = variables_->next_;
    delete variables_;
    variables_ = next;
  }
  while (functions_) {
    Function* next = functions_->next_;
    delete functions_;
    functions_ = next;
  }
}

// The destructor leaves outer_ alone, so deleting a single block keeps those outward of it; here
// outer_ is read before the delete frees it. A null block does nothing.
void ZCsl::Block::destroyChain(Block* block) {
  while (block) {
    Block* outer = block->outer_;
    delete block;
    block = outer;
  }
}

ZCsl::Variable* ZCsl::Block::findVar(const ZString& text, bool fail) {
  int32_t length = ZReference::nameLength(text);
  if (Variable* v = findName(text, length)) return v;
  if (fail) csl_->error("variable or constant not found ", text.subString(1, length));
  return nullptr;
}

ZCsl::Variable* ZCsl::Block::findName(const ZString& text, int32_t length) {
  Variable* v = find(text, length);
  if (v) v->select(text);
  return v;
}

ZCsl::Variable* ZCsl::Block::find(const ZString& text, int32_t length) {
  for (Variable* v = variables_; v; v = v->next_) {
    if (ZReference::sameName(v->name_, text, length)) return v;
  }
  return nullptr;
}

// The first match wins, so an inner declaration hides outer ones. With blocks null the search
// starts at module, which must not be null.
ZCsl::Variable* ZCsl::Block::findAlong(Block* blocks, Block* module, const ZString& text, bool fail) {
  int32_t length = ZReference::nameLength(text);
  for (Block* b = blocks; b; b = b->outer_) {
    if (Variable* v = b->findName(text, length)) return v;
  }
  if (Variable* v = module->findName(text, length)) return v;
  Block* global = module->csl_->global_;
  if (Variable* v = global->findName(text, length)) return v;
  if (fail) global->csl_->error("variable or constant not found ", text.subString(1, length));
  return nullptr;
}

ZCsl::Variable* ZCsl::Block::addVar(const ZString& name, const ZValue& initial, bool constant,
                                    bool reference, bool known, bool external) {
  return addVar(name, ZReference::nameLength(name), initial, constant, reference, known, external);
}

ZCsl::Variable* ZCsl::Block::addVar(const ZString& name, int32_t length, const ZValue& initial,
                                    bool constant, bool reference, bool known, bool external) {
  for (Variable* v = variables_; v; v = v->next_) {
    if (!ZReference::sameName(v->name_, name, length)) continue;
    if (!v->external_) csl_->error("variable or constant allready declared ", v->name_);
    // Dimensions are compared by counting brackets: a name with two "[" agrees only with a
    // variable of two dimensions.
    bool agrees = v->constant_ == constant && (v->referenced_ != nullptr) == reference &&
                  v->dimensionCount() == name.countOf('[');
    if (!agrees) csl_->error("identifier differs from previous extern declaration ", v->name_);
    Variable definition(csl_, name, length, initial, constant, reference, known, external);
    // The existing object takes over the definition, so pointers to it and its place in the list
    // stay valid.
    v->define(definition);
    return v;
  }
  Variable* v = new Variable(csl_, name, length, initial, constant, reference, known, external);
  v->next_ = variables_;
  variables_ = v;
  return v;
}
