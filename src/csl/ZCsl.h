#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

#include "csl/ZInline.h"
#include "csl/ZException.h"
#include "csl/ZString.h"
#include "csl/ZValue.h"

class InstructionList;
struct Instruction;

// The script engine: compiles script files into modules, registers natives from their
// signature texts, calls script functions by name with text arguments and lets natives read
// and write script variables by name. Every value is a ZString; every error a ZException.
// One thread uses it; it is re-entrant on that thread (a native may call back into it).
class ZCsl {
 public:
  // A native function: it reads its parameters with get() and returns its result.
  typedef ZString (*Native)(ZCsl* csl);

  // Constructor flags: each set bit switches a directive off.
  enum : uint32_t {
    noInclude = 1,
    noLoadScript = 2,
    noLoadLibrary = 4,
    noList = 8,
    noLogFile = 16,
    noConditional = 32,
    noError = 64,
    noMessage = 128,
  };

  explicit ZCsl(uint32_t flags = 0);
  ~ZCsl();
  ZCsl(const ZCsl&) = delete;
  ZCsl& operator=(const ZCsl&) = delete;

  // A variable by name, with indexes (v[2]): in the running function's scopes, else global.
  ZCsl& set(const ZString& name, const ZString& value);
  ZString get(const ZString& name);

  ZCsl& loadScript(const ZString& fileName);
  ZCsl& loadLibrary(const ZString& name);
  // Compiles one module from a stream; fileName names it and its error positions.
  ZCsl& compile(const ZString& fileName, std::istream& in);
  // Registers a native, e.g. "control_sethandler (const id, const type, [const funcname])".
  ZCsl& addFunc(const ZString& moduleName, const ZString& signature, Native native);
  // Calls a function with text arguments. With lengths, a length of 0 or more gives that many
  // bytes (NULs allowed) and a negative one a NUL-terminated text. A null text is empty.
  ZString call(const ZString& moduleName, const ZString& function, int32_t argCount,
               const char* const* args, const int32_t* lengths = nullptr);
  ZString call(const ZString& moduleName, const ZString& function, int32_t argCount, ...);

  // Bounds the work of what the engine does from now on to a number of steps: a call, a jump
  // back (every round of a loop takes one), 1024 elements of array storage made, 4096 bytes of
  // text joined. Past that it raises "step limit reached ". For text that may never end or grow
  // without end, such as a fuzzer's; without a limit nothing runs out.
  void limitSteps(int64_t steps) { steps_ = steps; }

  // Where an extension library reports the errors of its entry points.
  ZStringlist& libraryErrors() { return libraryErrors_; }

  // Raises message (and " (name)") with the position of what is being compiled or run.
  [[noreturn]] void error(const ZString& message, const ZString& name = ZString());

  // How deep script calls, included files and nested source constructs may go: each level
  // costs native stack, and a script must never be able to end the program.
  static constexpr int32_t kMaxCallDepth = 1000;
  static constexpr int32_t kMaxIncludeDepth = 64;
  // A file whose include is its last token ends before the file it includes begins, so a
  // cycle of such files would never grow deeper: the includes of one compilation are counted.
  static constexpr int32_t kMaxIncludes = 1024;
  static constexpr int32_t kMaxNesting = 200;

  class Block;
  class Variable;
  class Function;
  class InputFile;
  struct Parameter;
  struct Frame;
  struct Code;
  struct Library;
  struct Access;
  struct Op;
  struct RunBlock;
  class FrameArena;

 private:
  enum State { idle = 0, compiling = 1, running = 2 };

  struct Token {
    int32_t kind = 0;
    ZString text;
    double value = 0;
  };
  struct Loop;
  struct InitElement;
  class Nesting;
  class CallGuard;
  class SavedState;

  // Lexer and preprocessor.
  void getSymbol();
  void nextSymbol();
  void directive();
  bool skipIf(bool elseAllowed);
  void includeFile(const ZString& name);
  void expect(int32_t kind, const char* message);

  // Symbols.
  Function* findFunc(const ZString& name, bool fail);
  Function* declareFunc(Function* function, bool isStatic);
  void openModule(const ZString& fileName);
  ZString moduleFileName(Block* module);
  Variable* lookup(Function* function, const ZString& name, bool fail);
  // Declares a variable in the innermost block of the function being compiled and gives it its
  // slot in the function's frames.
  Variable* declareLocal(Function* f, const ZString& name, const ZValue& value, bool constant, bool known);

  // Expressions.
  typedef void (ZCsl::*Level)(Function*, InstructionList&, InstructionList&, InstructionList&);
  struct Operator {
    int32_t token;
    uint32_t opcode;
  };
  void binaryLevel(Level operand, const Operator* operators, Function* f, InstructionList& pre,
                   InstructionList& main, InstructionList& post);
  void factor(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post);
  void unary(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post);
  void term(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post);
  void simpleExpr(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post);
  void relation(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post);
  void equality(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post);
  void andExpr(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post);
  void orExpr(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post);
  void assignment(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post,
                  bool wantValue);
  void expression(bool wantValue, Function* f, InstructionList& out);
  int32_t reference(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post,
                    const ZString& name, ZString& lookupName, std::shared_ptr<Access>* access = nullptr);
  std::shared_ptr<Access> newAccess(Function* f, const ZString& name);
  // Records what a compile-time lookup found for an access.
  void bind(Access& access, Variable* found);
  // Looks the access's name up as the compiler would, without its indexes and without failing.
  void bindByName(Function* f, Access& access);
  // The open and close instructions of a block, marked with the block they stand for.
  void appendOpen(Function* f, InstructionList& out);
  void appendClose(InstructionList& out, Block* block);
  void callArgs(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post,
                const ZString& name);
  void combine(InstructionList& left, InstructionList& right, int32_t token, uint32_t opcode);
  ZString fold(int32_t token, const ZString& a, const ZString& b);
  void variableFactor(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post,
                      const ZString& name);
  void sizeofOrExists(Function* f, InstructionList& pre, InstructionList& main, InstructionList& post,
                      bool isSizeof);

  // Statements, declarations and modules.
  void topDeclaration();
  void topFunction(const ZString& name, bool isStatic);
  void topVariable(bool isStatic, bool isExtern, bool isConst, const ZString& firstName);
  void topDeclarator(const ZString& name, bool isStatic, bool isExtern, bool isConst);
  void paramList(Function* f, bool declareLocals);
  void statement(Function* f, InstructionList& out, const Loop& loop);
  void blockStatement(Function* f, InstructionList& out, const Loop& loop);
  void ifStatement(Function* f, InstructionList& out, const Loop& loop);
  void whileStatement(Function* f, InstructionList& out, const Loop& loop);
  void doStatement(Function* f, InstructionList& out, const Loop& loop);
  void forStatement(Function* f, InstructionList& out, const Loop& loop);
  void switchStatement(Function* f, InstructionList& out, const Loop& loop);
  void tryStatement(Function* f, InstructionList& out, const Loop& loop);
  void jumpStatement(Function* f, InstructionList& out, const Loop& loop, bool isBreak);
  void resizeStatement(Function* f, InstructionList& out);
  void finishLoop(InstructionList& out, Instruction* start, const Instruction* breakMark,
                  const Instruction* continueMark, Instruction* continuePoint);
  void initList(Function* f, InstructionList& pre, InstructionList& post, std::vector<int32_t>& path,
                std::vector<InitElement>& elements, std::vector<int32_t>& counts);
  void declaration(Function* f, InstructionList& out);
  void localDeclarator(Function* f, InstructionList& out, bool isConst);
  void condition(Function* f, InstructionList& out);
  bool constantTruth(InstructionList& list, bool& truth);

  // P-code, its faster form and the interpreter.
  void link(Function* f);
  void linkFaster(Function* f);
  static Op accessEntry(uint32_t opcode, const Access* access);
  static void joinPairs(std::vector<Op>& ops);
  void bindAccess(Function* f, Access& access);
  void list(Function* f);
  ZString signature(Function* f);
  void exec(Function* f);
  // Makes a frame for a call of f with the arguments on the stack and takes it down again.
  Frame* enterFrame(Function* f);
  void leaveFrame(Frame* frame);
  void finishCall(size_t base);
  void run(Frame* entry);
  void execute(Frame* entry, Frame* frame, int32_t pc);
  void bindParameters(Frame& frame);
  void bindEveryParameter(Frame& frame);
  // The expression stack is used by every instruction: its common paths are inline.
  ZCSL_INLINE void push(const ZValue& value) {
    if (top_ == last_) growStack();
    *++top_ = value;
  }
  ZCSL_INLINE void push(ZValue&& value) {
    if (top_ == last_) growStack();
    *++top_ = std::move(value);
  }
  ZCSL_INLINE ZValue pop() {
    if (top_ == bottom_) underrun();
    return std::move(*top_--);
  }
  ZCSL_INLINE ZValue& top() {
    if (top_ == bottom_) underrun();
    return *top_;
  }
  // How many values the stack holds above its bottom slot.
  int32_t height() const { return static_cast<int32_t>(top_ - bottom_); }
  // The same in bytes, which takes no division.
  size_t stackBytes() const { return static_cast<size_t>(reinterpret_cast<char*>(top_) - reinterpret_cast<char*>(bottom_)); }
  // True when the stack holds at least n values above its bottom slot.
  bool holds(int32_t n) const { return top_ >= bottom_ + n; }
  // The n values on top of the stack, the lowest first.
  ZValue* topValues(int32_t n) {
    if (!holds(n)) underrun();
    return top_ - n + 1;
  }
  void drop(int32_t n) {
    for (ZValue* to = top_ - n; top_ > to;) *top_-- = ZValue();
  }
  // Lets go of the n values on top; numbers hold nothing.
  ZCSL_INLINE void discard(int32_t n) {
    for (; n > 0; --n) (top_--)->clear();
  }
  // The binary operation with the right operand on the stack or given; numbers inline.
  template <uint32_t opcode>
  void operate();
  template <uint32_t opcode>
  void operate(const ZValue& right);
  // The comparison of the two values on top, or of the top and the right operand, which it
  // takes off the stack.
  template <uint32_t opcode>
  bool compared();
  template <uint32_t opcode>
  bool compared(const ZValue& right);
  // The same with a scalar operand, the access's or p's (Op): a slot or a global variable.
  template <uint32_t opcode>
  void operateScalar(Frame& frame, const Op& op);
  template <uint32_t opcode>
  bool comparedScalar(Frame& frame, const Op& op);
  template <uint32_t opcode>
  bool comparedWithScalar(Frame& frame, const Op& op);
  template <uint32_t opcode>
  bool comparedScalars(Frame& frame, const Op& op);
  void growStack();
  [[noreturn]] void underrun();
  void cutStack(int32_t top);
  void binary(uint32_t opcode, ZValue& a, const ZValue& b);
  void arithmetic(uint32_t opcode, ZValue& a, const ZValue& b);
  void modify(Variable* v, uint32_t opcode, const ZValue* value);

  void declareCatch(Frame& frame, const Access* access, const ZString& name, bool constant);
  void executeGeneric(Frame& frame, const Op& op);
  // The variable an access reaches: through its binding, else by its name.
  Variable* resolve(Frame& frame, const Access& access, bool fail = true);
  void select(Variable* v, const Access& access, const ZValue* values);
  void accessOp(Frame& frame, const Op& op);
  // Pushes the value that an access selects; writes the value below its index values.
  void load(Frame& frame, const Access& access);
  void store(Frame& frame, const Access& access, bool initialising);


  Variable* named(const ZString& name);

  // Extension libraries.
  void initLibrary(Library& library);
  void cleanupLibrary(Library& library);
  void releaseLibraries();
  void raiseLibraryErrors();

  // The expression stack; slot 0 holds "<stack bottom>".
  std::vector<ZValue> stack_;
  ZValue* bottom_;  // slot 0
  ZValue* top_;
  ZValue* last_;

  Library* libraries_ = nullptr;
  Library* failedLibraries_ = nullptr;
  Block* global_ = nullptr;
  Block* modules_ = nullptr;
  Frame* callStack_ = nullptr;
  std::unique_ptr<FrameArena> frames_;
  int32_t callDepth_ = 0;
  int64_t steps_ = INT64_MAX;
  void chargeSteps(int64_t steps) {
    if ((steps_ -= steps) < 0) stepLimitReached();
  }
  // Texts joined into one of length bytes count by their size.
  void chargeJoin(int32_t length) { chargeSteps(length >> 12); }
  [[noreturn]] void stepLimitReached();
  uint32_t flags_;
  State state_ = idle;
  Block* currentModule_ = nullptr;
  bool listing_ = false;
  bool inDirective_ = false;
  InputFile* inputFile_ = nullptr;
  Token token_;
  Function* compiling_ = nullptr;
  int32_t nesting_ = 0;
  int32_t includes_ = 0;
  std::unique_ptr<ZException> pending_;
  ZStringlist libraryErrors_;
};
