#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "csl/ZInline.h"
#include "csl/ZCsl.h"
#include "csl/ZCslFunction.h"
#include "csl/ZCslVariable.h"
#include "csl/ZValue.h"

// The parts of a frame's storage start at multiples of this.
constexpr size_t kFrameAlignment = 16;
constexpr size_t alignedFrameBytes(size_t n) { return (n + kFrameAlignment - 1) & ~(kFrameAlignment - 1); }

// Storage for call frames, taken and given back in the order of the calls, from chunks that
// never move, so that a reference into a caller's frame stays valid.
class ZCsl::FrameArena {
 public:
  struct Mark {
    size_t chunk;
    size_t used;
    size_t room;
    void* own;  // storage taken from the heap on its own
  };
  FrameArena() = default;
  FrameArena(const FrameArena&) = delete;
  FrameArena& operator=(const FrameArena&) = delete;

  // bytes is a multiple of 16.
  void* take(size_t bytes, Mark& mark) {
    mark = Mark{chunk_, used_, room_, nullptr};
    if (used_ + bytes <= room_) {
      void* at = chunks_[chunk_].bytes.get() + used_;
      used_ += bytes;
      return at;
    }
    return takeAnother(bytes, mark);
  }
  void giveBack(const Mark& mark) {
    if (mark.own) {
      ::operator delete(mark.own);
      return;
    }
    chunk_ = mark.chunk;
    used_ = mark.used;
    room_ = mark.room;
  }

 private:
  void* takeAnother(size_t bytes, Mark& mark);

  struct Chunk {
    std::unique_ptr<char[]> bytes;
    size_t size;
  };
  std::vector<Chunk> chunks_;
  size_t chunk_ = 0;
  size_t used_ = 0;
  size_t room_ = 0;  // the size of the current chunk; 0 while the heap serves every frame
};

// One block open in a running call.
struct ZCsl::RunBlock {
  int32_t scope;          // the function's block it runs
  int32_t catchAddress;   // the catch entry of a try that runs in it, -1 when none
  int32_t savedTop;       // the stack top when that try began
  Variable* extras;       // variables declared by text where no slot was foreseen
};

// One running call: its function, the caller's frame, a slot for each declaration of the
// function and the blocks that are open. A slot holds its variable from its declaration until
// its block closes; a variable is found through its slot when the linker could bind the access,
// else by name along the open blocks, the module and the global block.
struct ZCsl::Frame {
  enum SlotState : uint8_t {
    dead,
    live,
    // live, and a scalar that holds its value itself, which it stays for its life
    scalar,
    // cslFunction or cssFunction, made when something first asks for it
    callConstant,
  };

  // The frame laid out at the start of storage of the function's frame size, its outer block
  // open.
  inline Frame(Function* function, char* storage);

  Function* function;
  Frame* caller = nullptr;
  // What the call changed and its caller gets back: the current module, the frame's storage,
  // the caller's next entry, and the height of the stack where the call's result goes.
  Block* module = nullptr;
  FrameArena::Mark storage{};
  const Op* returnTo = nullptr;
  size_t base = 0;
  Variable* slots = nullptr;  // storage for the function's slots; live ones hold a variable
  uint8_t* states = nullptr;
  RunBlock* blocks = nullptr;
  int32_t depth = 0;
  int32_t used = 0;  // no slot from here on has been made live
  bool extras = false;  // some block has declared by text

  Variable* slot(int32_t index) { return slots + index; }
  // The slot's variable, made first when it is a call constant; null when it is dead.
  Variable* variable(int32_t index) {
    if (states[index] == live || states[index] == scalar) return slot(index);
    return states[index] == callConstant ? makeCallConstant(index) : nullptr;
  }
  Variable* makeCallConstant(int32_t index);
  // The slot's variable when it is live and a scalar that holds its value itself.
  ZCSL_INLINE Variable* local(int32_t index) { return states[index] == scalar ? slot(index) : nullptr; }
  // Marks a slot whose variable has just been made live.
  void made(int32_t index) {
    Variable* v = slot(index);
    states[index] = v->dimensionCount_ == 0 && !v->referenced_ && !v->external_ ? scalar : live;
    if (index >= used) used = index + 1;
  }
  // By name: the open blocks from the innermost, then the module and the global block; the
  // variable found is selected by the text's indexes.
  Variable* findVar(const ZString& text, bool fail);
  // The same for a name without indexes, not selected.
  Variable* named(const ZString& name, bool fail);
  void openBlock(int32_t scope);
  // Closes the innermost block; the outer block stays with the call.
  void closeBlock();
  // Makes the variable of a slot in the innermost block; text is its name with its dimensions,
  // or for a reference the name with one "[]" per open dimension and value what it refers to.
  Variable* declare(int32_t index, const ZString& text, ZValue&& value, bool constant, bool reference);
  // Declares by text in the innermost block, where no slot of it has the name.
  Variable* declareExtra(const ZString& text, const ZValue& value, bool constant, bool reference);
  // Destroys what the open blocks hold.
  void release() {
    for (int32_t k = 0; k < used; ++k) {
      if (states[k] == live || states[k] == scalar) slot(k)->~Variable();
    }
    if (extras) releaseExtras();
  }

 private:
  Variable* findName(const ZString& text, int32_t length);
  void releaseExtras();
  void checkUndeclared(const ZString& name, int32_t length);
  void destroyScope(RunBlock& block);
};

inline ZCsl::Frame::Frame(Function* f, char* storage) : function(f) {
  size_t n = static_cast<size_t>(f->slotCount_);
  slots = reinterpret_cast<Variable*>(storage + f->slotsOffset_);
  blocks = reinterpret_cast<RunBlock*>(storage + f->blocksOffset_);
  states = reinterpret_cast<uint8_t*>(storage + f->statesOffset_);
  // Most frames have a few slots: two words clear them without a call.
  static_assert(dead == 0, "the states start cleared");
  static const uint8_t cleared[kFrameAlignment] = {};
  if (n <= kFrameAlignment) {
    memcpy(states, cleared, kFrameAlignment);
  } else {
    memset(states, dead, n);
  }
  blocks[0] = RunBlock{0, -1, 0, nullptr};
  depth = 1;
}

