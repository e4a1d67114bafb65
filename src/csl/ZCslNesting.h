#pragma once

#include "csl/ZCsl.h"

// Counts how deeply the compiler has descended into nested source constructs; too deep a
// nesting is a compile error, not a stack overflow.
class ZCsl::Nesting {
 public:
  explicit Nesting(ZCsl* csl) : csl_(csl) {
    if (++csl_->nesting_ > kMaxNesting) {
      --csl_->nesting_;
      csl_->error("nesting too deep ");
    }
  }
  ~Nesting() { --csl_->nesting_; }
  Nesting(const Nesting&) = delete;
  Nesting& operator=(const Nesting&) = delete;

 private:
  ZCsl* csl_;
};
