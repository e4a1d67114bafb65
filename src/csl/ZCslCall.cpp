// The expression stack and the call protocol.
#include "csl/ZCslCall.h"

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

