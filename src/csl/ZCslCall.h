#pragma once

// The steps of a call that the interpreter's loop takes inline: a frame made for a call with
// its arguments bound, and taken down again.
#include "csl/ZCslFrame.h"
#include "csl/ZCslSymbols.h"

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

// The stack is cut back to where the call began, so that nothing a function leaves behind (the
// value of a switch it returned from) reaches its caller.
ZCSL_INLINE void ZCsl::finishCall(size_t base) {
  if (stackBytes() == base + sizeof(ZValue)) return;  // the result alone
  ZValue result = pop();
  cutStack(static_cast<int32_t>(base / sizeof(ZValue)));
  push(std::move(result));
}

