// The same small programs in this engine and in Debian's lua5.4 interpreter, timed in one run.
// Each benchmark reports, as counters, the milliseconds of one run of the program in each (the
// best of many, in processor time) and the ratio of the two (engine / Lua). Both run in turns
// on one processor, so that other work on the machine weighs as little as possible. Lua runs
// its rounds in one process and times each itself, so its start-up is not counted.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "StayOnThisProcessor.h"
#include "csl/ZCsl.h"

namespace {

struct Program {
  std::string csl;  // a module whose main() runs the program
  std::string lua;  // the body of a Lua function that runs it
};

const Program kFibonacci = {
    "var fib(const n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
    "var main() { return fib(24); }\n",
    "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
    "return fib(24)\n"};

const Program kCounting = {
    "var main() { var s = 0; for (var i = 0; i < 200000; i++) s += (i % 7) * 3 + i / 2; return s; }\n",
    "local s = 0 for i = 0, 199999 do s = s + (i % 7) * 3 + i / 2 end return s\n"};

const Program kStrings = {
    "var main() { var s = \"\"; for (var i = 0; i < 20000; i++) s |= \"ab\"; return sizeof(s) | s; }\n",
    "local s = \"\" for i = 1, 20000 do s = s .. \"ab\" end return #s\n"};

const Program kArrays = {
    "var main() { var n = 100000; var a[n]; var i; for (i = 0; i < n; i++) a[i] = i;\n"
    "  var s = 0; for (i = 0; i < n; i++) s += a[i]; return s; }\n",
    "local n = 100000 local a = {} for i = 0, n - 1 do a[i] = i end\n"
    "local s = 0 for i = 0, n - 1 do s = s + a[i] end return s\n"};

// The loop of two globals with a hundred more declared after them, which a search by name
// would pass on every access.
Program manyGlobals() {
  Program program{"var s = 0;\nvar i = 0;\n", "s = 0 i = 0\n"};
  for (int k = 0; k < 100; ++k) {
    program.csl += "var g" + std::to_string(k) + " = " + std::to_string(k) + ";\n";
    program.lua += "g" + std::to_string(k) + " = " + std::to_string(k) + "\n";
  }
  program.csl += "var main() { s = 0; for (i = 0; i < 200000; i++) s = s + i; return s; }\n";
  program.lua += "s = 0 i = 0 while i < 200000 do s = s + i i = i + 1 end return s\n";
  return program;
}

// A native in a loop, as the game's scripts call them: its argument read by name, its result a
// text. Lua's peer is one of its own C functions.
const Program kNativeCalls = {
    "var main() { var s = 0; for (var i = 0; i < 100000; i++) s += absolute(-i); return s; }\n",
    "local abs = math.abs local s = 0 for i = 0, 99999 do s = s + abs(-i) end return s\n"};

ZString absolute(ZCsl* csl) { return ZString(static_cast<int32_t>(std::labs(atol(csl->get("x").text())))); }

double processSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The best time of one round of the Lua program, in seconds; negative when Lua is not there.
double luaSeconds(const std::string& body) {
  std::string script = "local function run()\n" + body +
                       "end\n"
                       "local best = math.huge\n"
                       "for round = 1, 30 do\n"
                       "  local start = os.clock() run() local took = os.clock() - start\n"
                       "  if took < best then best = took end\n"
                       "end\n"
                       "io.write(string.format('%.9f', best))\n";
  std::string path = "/tmp/csl_bench_" + std::to_string(getpid()) + ".lua";
  FILE* file = fopen(path.c_str(), "w");
  if (!file) return -1;
  fputs(script.c_str(), file);
  fclose(file);
  FILE* lua = popen(("lua5.4 '" + path + "' 2>/dev/null").c_str(), "r");
  double best = -1;
  if (lua) {
    if (fscanf(lua, "%lf", &best) != 1) best = -1;
    if (pclose(lua) != 0) best = -1;
  }
  remove(path.c_str());
  return best;
}

// The two sides take turns; the ratio of each turn compares times taken close together, and
// the median of the turns' ratios is reported, so that a slow stretch of the machine that falls
// on one side alone does not count.
constexpr int kTurns = 7;
constexpr int kEngineRuns = 10;

void runProgram(benchmark::State& state, const Program& program) {
  StayOnThisProcessor();
  ZCsl csl(0);
  csl.addFunc("bench", "absolute(const x)", absolute);
  std::istringstream source(program.csl);
  csl.compile("bench.csl", source);
  double engine = -1;
  double lua = -1;
  std::vector<double> ratios;
  for (auto _ : state) {
    for (int turn = 0; turn < kTurns; ++turn) {
      double engineTurn = -1;
      for (int run = 0; run < kEngineRuns; ++run) {
        double start = processSeconds();
        benchmark::DoNotOptimize(csl.call("bench", "main", 0));
        double took = processSeconds() - start;
        if (engineTurn < 0 || took < engineTurn) engineTurn = took;
      }
      if (engine < 0 || engineTurn < engine) engine = engineTurn;
      double luaTurn = luaSeconds(program.lua);
      if (luaTurn <= 0) continue;
      if (lua < 0 || luaTurn < lua) lua = luaTurn;
      ratios.push_back(engineTurn / luaTurn);
    }
  }
  state.counters["csl_ms"] = engine * 1000;
  if (!ratios.empty()) {
    std::sort(ratios.begin(), ratios.end());
    state.counters["lua_ms"] = lua * 1000;
    state.counters["csl/lua"] = ratios[ratios.size() / 2];
  }
}

void Fibonacci(benchmark::State& state) { runProgram(state, kFibonacci); }
void CountingLoop(benchmark::State& state) { runProgram(state, kCounting); }
void StringBuilding(benchmark::State& state) { runProgram(state, kStrings); }
void ArrayFillAndSum(benchmark::State& state) { runProgram(state, kArrays); }
void ManyGlobals(benchmark::State& state) { runProgram(state, manyGlobals()); }
void NativeCalls(benchmark::State& state) { runProgram(state, kNativeCalls); }

BENCHMARK(Fibonacci)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(CountingLoop)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(StringBuilding)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ArrayFillAndSum)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ManyGlobals)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(NativeCalls)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
