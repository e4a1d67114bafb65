// The same small programs in this engine and in Debian's lua5.4 interpreter. Each benchmark
// times the engine and reports, as counters, the milliseconds of one run in each and their
// ratio (engine / Lua). Lua runs its program kLuaRounds times in one process, and the process
// start, measured once, is taken off.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "csl/ZCsl.h"

namespace {

struct Program {
  const char* csl;
  const char* lua;
};

const Program kFibonacci = {
    "var fib(const n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }\n"
    "var main() { return fib(24); }\n",
    "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
    "print(fib(24))\n"};

const Program kCounting = {
    "var main() { var s = 0; for (var i = 0; i < 200000; i++) s += (i % 7) * 3 + i / 2; return s; }\n",
    "local s = 0 for i = 0, 199999 do s = s + (i % 7) * 3 + i / 2 end print(s)\n"};

const Program kStrings = {
    "var main() { var s = \"\"; for (var i = 0; i < 20000; i++) s |= \"ab\"; return sizeof(s) | s; }\n",
    "local s = \"\" for i = 1, 20000 do s = s .. \"ab\" end print(#s)\n"};

const Program kArrays = {
    "var main() { var n = 100000; var a[n]; var i; for (i = 0; i < n; i++) a[i] = i;\n"
    "  var s = 0; for (i = 0; i < n; i++) s += a[i]; return s; }\n",
    "local n = 100000 local a = {} for i = 0, n - 1 do a[i] = i end\n"
    "local s = 0 for i = 0, n - 1 do s = s + a[i] end print(s)\n"};

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The wall time of one lua5.4 run of the source, the best of three; negative when Lua is
// not there.
double luaRun(const std::string& source) {
  std::string command = "lua5.4 -e '" + source + "' >/dev/null 2>&1";
  double best = -1;
  for (int round = 0; round < 3; ++round) {
    auto start = std::chrono::steady_clock::now();
    if (system(command.c_str()) != 0) return -1;
    double elapsed = seconds(start);
    if (best < 0 || elapsed < best) best = elapsed;
  }
  return best;
}

constexpr int kLuaRounds = 20;

double luaTime(const char* source) {
  static const double startup = luaRun("");
  double run = luaRun("for round = 1, " + std::to_string(kLuaRounds) + " do " + source + " end");
  if (run < 0 || startup < 0) return -1;
  return run > startup ? (run - startup) / kLuaRounds : 0;
}

void runProgram(benchmark::State& state, const Program& program) {
  ZCsl csl(0);
  std::istringstream source(program.csl);
  csl.compile("bench.csl", source);
  double total = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(csl.call("bench", "main", 0));
    total += seconds(start);
  }
  double engine = total / static_cast<double>(state.iterations());
  double lua = luaTime(program.lua);
  state.counters["csl_ms"] = engine * 1000;
  if (lua > 0) {
    state.counters["lua_ms"] = lua * 1000;
    state.counters["csl/lua"] = engine / lua;
  }
}

void Fibonacci(benchmark::State& state) { runProgram(state, kFibonacci); }
void CountingLoop(benchmark::State& state) { runProgram(state, kCounting); }
void StringBuilding(benchmark::State& state) { runProgram(state, kStrings); }
void ArrayFillAndSum(benchmark::State& state) { runProgram(state, kArrays); }

BENCHMARK(Fibonacci)->Unit(benchmark::kMillisecond);
BENCHMARK(CountingLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(StringBuilding)->Unit(benchmark::kMillisecond);
BENCHMARK(ArrayFillAndSum)->Unit(benchmark::kMillisecond);

}  // namespace
