// Small script programs and what they give: results, or error texts byte for byte.
#include <gtest/gtest.h>

#include "ScriptHarness.h"

namespace {

// One row of the tables below: a program and the one string it must give. The pointers refer to
// string literals, which live as long as the process, so copying a row into gtest's parameter
// storage is harmless. Rows are written as plain braces in the order of these fields.
struct Case {
  // Becomes the end of the test name through caseName(). gtest accepts letters, digits and
  // underscores there and wants the names within one table to differ; two tables may use the same
  // name because their prefixes differ.
  const char* name;
  // Escapes are undone at two levels. \\x41 reaches the script as \x41 and is decoded by the
  // script's lexer, while \x01 in ControlByte puts that byte itself into the source.
  const char* source;  // a whole module; "~" at the start means: the body of main()
  // Compared byte for byte, so the blank at the end of "divide by zero " counts. Errors found
  // while compiling usually carry line and column, as in t.csl(2:13), and errors raised while
  // running carry the function, as in t.csl(main). A text thrown by a script has no such prefix.
  const char* expected;
};

std::string module(const char* source) {
  // An empty source has NUL as its first character and is returned unchanged like a whole module.
  if (source[0] != '~') return source;
  // The + 1 skips the mark. The line feed before the closing brace keeps a // comment at the end
  // of a body from swallowing that brace.
  return std::string("var main() {\n") + (source + 1) + "\n}\n";
}

// Holds no state; it exists so that the tables can be attached to one test body. The prefix of a
// table and the name of a row form the full test name, such as
// Values/Programs.GiveTheirResult/Division, which can be given to gtest as a filter to run that
// row alone.
class Programs : public testing::TestWithParam<Case> {};

// Runs once for each table row. Results, compile errors and run-time errors all come back from
// run() as one string, so a single comparison covers them; a module that fails to load never gets
// to main().
TEST_P(Programs, GiveTheirResult) {
  // A new engine and scratch folder for the row, so variables and functions of one module cannot
  // collide with those of the next, although they share the file name t.csl.
  csltest::ScriptHarness harness;
  EXPECT_EQ(harness.run(module(GetParam().source)), GetParam().expected) << GetParam().source;
}

// Without this function gtest would number the rows, and a row inserted in the middle would rename
// those after it.
std::string caseName(const testing::TestParamInfo<Case>& info) { return info.param.name; }

// Arithmetic on numeric texts, joins and comparisons.
const Case kValues[] = {
    {"FoldedArithmetic", "~return 2 * 3 + 1;", "7"},
    {"PrecedenceAndAssociativity", "~var z = 0; var one = 1; var two = 2; var e = \"\"; return (one || one && e) | (z == one < z) | (one < z + two) | (!z + one) | (8 - 4 - two) | (8 / 4 / two) | (-two * 3);", "111221-6"},
    {"FoldedPrecedence", "~return (1 || 1 && \"\") | (0 == 1 < 0) | (1 < 0 + 2) | (!0 + 1) | (8 - 4 - 2) | (8 / 4 / 2) | (-2 * 3);", "111221-6"},
    {"Division", "~return 7 / 2;", "3.5"},
    {"IntegerDivision", "~return 7 \\ 2;", "3"},
    {"NegativeIntegerDivision", "~return -7 \\ 2;", "-3"},
    {"NegativeRemainder", "~return -7 % 2;", "-1"},
    {"IntegerDivisionTruncatesOperands", "~return 7.9 \\ 2;", "3"},
    {"Third", "~return 1 / 3;", "0.333333333333333"},
    {"PrecisionLostPerStep", "~return 1 / 3 * 3;", "0.999999999999999"},
    {"FifteenDigits", "~return 0.1 + 0.2;", "0.3"},
    {"HexAndOctal", "~return 0x1F + 017;", "46"},
    {"EmptyFraction", "~return 1.e2;", "100"},
    {"TrailingZero", "~return 2.50;", "2.5"},
    {"NegativeZero", "~return -0;", "-0"},
    {"LargeNumber", "~return 100000000000000000000;", "1e+20"},
    {"ExponentNeedsFraction", "~return 1e2;", "error: t.csl(2:9) : ; expected "},
    {"TextPlusNumber", "~return \"a\" + 1;", "a1"},
    {"BarJoins", "~return 1 | 2;", "12"},
    {"BarAndPlusShareALevel", "~return 1 + 2 | 3;", "33"},
    {"BarThenPlus", "~return \"a\" | 1 + 2;", "a12"},
    {"NumericText", "~return \"10\" + 5;", "15"},
    {"MinusOnText", "~return \"a\" - 1;", "error: t.csl(2:15) : invalid operator for strings "},
    {"FoldedDivideByZero", "~return 5 % 0;", "error: t.csl(2:13) : divide by zero "},
    {"NumbersCompareByValue", "~return \"10\" < \"9\";", "0"},
    {"TextsCompareByBytes", "~return \"10\" < \"9x\";", "1"},
    {"NumericEquality", "~return \"1.0\" == 1;", "1"},
    {"ShorterIsSmaller", "~return \"ab\" < \"abc\";", "1"},
    {"BytesAreUnsigned", "~return \"\\344\" > \"z\";", "1"},
    {"BlankZeroIsTrue", "~if (\" 0\") return \"t\"; return \"f\";", "t"},
    {"ZeroPointZeroIsFalse", "~var s = \"0.0\"; if (s) return \"t\"; return \"f\";", "f"},
    {"NotEmpty", "~return !\"\";", "1"},
    {"NotZero", "~return !\"0.0\";", "1"},
    {"NotText", "~return !\"a\";", "0"},
    {"AndFoldsByTruthRunsByLength", "~var a = \"0\"; var b = \"x\"; return (a && b) | (\"0\" && \"x\");", "10"},
    {"OrAtRunTime", "~var a = \"0\"; var b = \"\"; return (a || b) | (\"0\" || \"\");", "10"},
    {"IncrementOfEmpty", "~var i; i++;", "error: t.csl(main) : invalid operator for strings "},
    {"IncrementAndDecrement", "~var s = \"9\"; s++; var t = \"1.5\"; t--; return s | \",\" | t;", "10,0.5"},
    {"PostfixAfterTheExpression", "~var i = 1; var x = i++ + i; return x | \",\" | i;", "2,2"},
    {"PrefixBeforeTheExpression", "~var i = 1; var x = i + ++i; return x | \",\" | i;", "4,2"},
    {"AssignmentValueIsTheRightSide", "~var a; var b = 1; a = b += 5; return a | \",\" | b;", "5,6"},
    {"ChainedAssignment", "~var a; var b; a = b = 5; return a | b;", "55"},
    {"NoAssignmentInParentheses", "~var a; var b; a = (b = 5);", "error: t.csl(2:22) : ) expected "},
    {"NoShortCircuit", "var n = 0; var f() { n++; return 0; }\nvar main() { var r = f() && f(); return n; }", "2"},
    {"DivisorOnlyTestedForZero", "~var a = 10; var b = \"5x\"; return a / b;", "2"},
    {"IntegerDivisorTruncated", "~var a = 7; var b = 2.9; return a \\ b;", "3"},
    {"RunTimeAddJoinsText", "~var a = 1; var b = \"b\"; return a + b;", "1b"},
    {"RunTimeDivideByZero", "~var z = 0; return 1 / z;", "error: t.csl(main) : divide by zero "},
    {"RunTimeMultiplyText", "~var y = \"abc\"; return y * 2;", "error: t.csl(main) : invalid operator for strings "},
    {"CompoundAssignments", "~var a = 7; a *= 2; a -= 4; a /= 4; var b = 17; b \\= 5; var c = 17; c %= 5; var d = \"x\"; d += 1; d |= 2; return a | \",\" | b | \",\" | c | \",\" | d;", "2.5,3,2,x12"},
    {"SmallestIntegerByMinusOne", "~var a = -2147483648; var b = -1; return (a \\ b) | \",\" | (a % b) | \",\" | (-2147483648 \\ -1);", "-2147483648,0,-2147483648"},
    {"IntegersClampTo32Bits", "~var a = \"3000000000\"; return a \\ 1;", "2147483647"},
    {"BuiltInConstants", "~return cslVersion | \",\" | (true + true) | \",\" | MAXLONG | \",\" | cslFunction | \",\" | cslCompiler;", "4.03,2,2147483647,main,MICROSOFT"},
    {"ModuleFileName", "~return cslFileName | cssFileName;", "t.cslt.csl"},
    {"EscapesInStrings", "~return \"a\\x41\\101\\q\";", "aAAq"},
    {"AdjacentStringsJoin", "~return \"a\" 'b' \"c\";", "abc"},
};
// Joining with | and adding share one level from left to right, so "a" | 1 + 2 is "a1" + 2, which
// is a12. Steps keep fifteen digits: 1 / 3 * 3 gives 0.999999999999999. Postfix changes wait for
// the end of the expression: with i = 1, i++ + i is 2 and i then becomes 2, whereas i + ++i is 4.
// In a = b += 5 with b = 1, a receives the right side 5 while b becomes 6. For "0" && "x" the
// folded result is 0, but the same texts in variables give 1, because at run time the length
// decides.
INSTANTIATE_TEST_SUITE_P(Values, Programs, testing::ValuesIn(kValues), caseName);

// Statements.
const Case kStatements[] = {
    {"IfElse", "~var a = 2; if (a == 1) return \"one\"; else if (a == 2) return \"two\"; return \"x\";", "two"},
    {"WhileLoop", "~var i = 0; var s = \"\"; while (i < 3) { s |= i; i++; } return s;", "012"},
    {"DoWhile", "~var i = 5; var s = \"\"; do { s |= i; i++; } while (i < 3) return s;", "5"},
    {"ForWithBreakAndContinue", "~var s = \"\"; for (var i = 0; i < 5; i++) { if (i == 1) continue; if (i == 3) break; s |= i; } return s;", "02"},
    {"ContinueWithoutBlock", "~var n = 0; for (var i = 0; i < 3; i++) if (i == 1) continue; else n++; return n;", "2"},
    {"ForDeclaresInTheEnclosingBlock", "~for (var i = 0; i < 1; i++) ; for (var i = 0; i < 1; i++) ;", "error: t.csl(2:45) : variable or constant allready declared  (i)"},
    {"ForBodyGetsAFreshBlock", "~var n = 0; for (var i = 0; i < 3; i++) var t = i; return \"ok\";", "ok"},
    {"WhileBodyDeclarationRepeats", "~var n = 2; while (n--) var t = 1;", "error: t.csl(main) : variable or constant allready declared  (t)"},
    {"NestedLoopsBreakInner", "~var s = \"\"; for (var i = 0; i < 2; i++) { for (var j = 0; j < 5; j++) { if (j == 2) break; s |= i | j; } } return s;", "00011011"},
    {"SwitchFallsThrough", "var f(var c) { var r = \"\"; switch (c) { case 1: r |= \"a\"; case 2: r |= \"b\"; break; default: r |= \"d\"; } return r; }\nvar main() { return f(1) | f(2) | f(3); }", "abbd"},
    {"ReturnFromSwitchLeavesNoValue", "var g(var c) { switch (c) { case 1: return \"one\"; } return \"x\"; }\nvar main() { return 10 + g(1); }", "10one"},
    {"SwitchFallsThroughAfterAConditionalBreak", "var f(var c, var x) { var r = \"\"; switch (c) { case 1: r |= \"a\"; if (x) break; case 2: r |= \"b\"; break; case 3: if (x) r |= \"y\"; else break; case 4: r |= \"d\"; } return r; }\nvar main() { return f(1, 0) | \",\" | f(1, 1) | \",\" | f(3, 1) | \",\" | f(3, 0); }", "ab,a,yd,"},
    {"ContinueFromSwitch", "~var s = \"\"; for (var i = 0; i < 3; i++) { switch (i) { case 1: continue; default: s |= i; } } return s | sizeof(s);", "021"},
    {"SwitchWithTextLabels", "~var c = \"b\"; switch (c) { case \"a\": return 1; case \"b\": return 2; } return 0;", "2"},
    {"DefaultFallsFromCase", "~var r = \"\"; switch (1) { case 1: r |= \"a\"; default: r |= \"d\"; } return r;", "ad"},
    {"BreakOutsideLoop", "~break;", "error: t.csl(2:1) : break not allowed in this context "},
    {"ContinueInSwitchOnly", "~switch (1) { case 1: continue; }", "error: t.csl(2:22) : continue not allowed outside loops "},
    {"TryCatchesThrow", "~try { throw \"boom\"; } catch (var e[]) { return e[0] | sizeof(e); }", "boom1"},
    {"CatchesRunTimeErrors", "var bad() { var z = 0; return 1 / z; }\nvar main() { try { bad(); } catch (var e[]) { return e[0]; } }", "t.csl(bad) : divide by zero "},
    {"ThrowArrayGivesItsLines", "~var a = {\"x\",\"y\",\"z\"}; try { throw a; } catch (var e[]) { return sizeof(e) | e[2]; }", "3z"},
    {"RethrowKeepsLines", "~try { try { throw \"in\"; } catch (var e[]) { throw e; } } catch (var f[]) { return f[0]; }", "in"},
    {"TryRestoresTheStack", "var f() { throw \"x\"; }\nvar main() { var r = \"\"; try { r = 1 + f(); } catch (const e[]) { r = \"caught\"; } return r | (2 + 3); }", "caught5"},
    {"UncaughtThrowHasNoPrefix", "~throw \"plain\";", "error: plain"},
    {"ResizeKeepsLinearPositions", "~var a[2][3]; a[1][0] = \"q\"; resize a[2][4]; return a[0][3];", "q"},
    {"ResizeGrowsWithEmpty", "~var a[3]; a[0] = \"a\"; a[2] = \"c\"; resize a[5]; return a[2] | \"-\" | a[4] | sizeof(a);", "c-5"},
    {"ResizeShrinks", "~var a[3]; a[1] = \"b\"; resize a[2]; return sizeof(a) | a[1];", "2b"},
    {"ResizeGrowsEmptyAfterShrinking", "~var a[5]; a[2] = \"x\"; a[3] = \"y\"; resize a[2]; resize a[4]; return \"[\" | a[2] | a[3] | \"]\" | sizeof(a);", "[]4"},
    {"ResizeConst", "const c[2] = {1, 2};\nvar main() { resize c[3]; }", "error: t.csl(2:25) : attemp to change a const  (c)"},
    {"TraceDiscards", "~trace 1 + 2; return \"t\";", "t"},
    {"ReturnWithoutValue", "var f() { return; }\nvar main() { return \"[\" | f() | \"]\"; }", "[]"},
    {"FallingOffReturnsEmpty", "var f() { var x = 1; }\nvar main() { return \"[\" | f() | \"]\"; }", "[]"},
    {"TrailingIfReturnFallsOff", "var f(var a) { if (a) return 1; }\nvar main() { return f(0); }", "error: t.csl(f) : no return from function "},
    {"Recursion", "var fact(const n) { if (n <= 1) return 1; return n * fact(n - 1); }\nvar main() { return fact(20); }", "2.43290200817664e+18"},
    {"UnboundedRecursion", "var f(var n) { return f(n + 1); }\nvar main() { return f(0); }", "error: t.csl(f) : function calls nested too deep  (f)"},
    {"RecursionCaughtInScript", "var f(var n) { return f(n + 1); }\nvar main() { try { f(0); } catch (var e[]) { return \"caught\"; } }", "caught"},
};
// A resize keeps linear positions: a[1][0] of a [2][3] array is position 3, which is a[0][3] once
// the rows have four elements. The body of a for gets a fresh block per round, so a var in it may
// repeat, while the same in an unbraced while body is an error. A return or continue inside a
// switch must also remove the switch value from the stack; otherwise 10 + g(1) could not give
// 10one. Running off the end gives an empty value in FallingOffReturnsEmpty, but an error where
// the body ends in an if whose return was not taken.
INSTANTIATE_TEST_SUITE_P(Statements, Programs, testing::ValuesIn(kStatements), caseName);

// Variables, arrays, references and calls.
const Case kSymbols[] = {
    {"SubArrays", "~var m[2][3]; m[1][2] = \"z\"; m[1] = \"r\"; return m[1][2] | m[1][0] | sizeof(m) | sizeof(m[1]);", "zr63"},
    {"WholeArrayReadsFirst", "~var a[3]; a[1] = \"x\"; return a | \",\" | a[1];", ",x"},
    {"IndexPastEnd", "~var a[3]; return a[3];", "error: t.csl(main) : invalid array index  (a[3])"},
    {"RunTimeIndexes", "~var m[2][3]; var i = 1; var j = 2; m[i][j] = \"v\"; return m[1][2];", "v"},
    {"LeadingZeroIndex", "~var a[3]; a[2] = \"y\"; return a[02];", "y"},
    {"NegativeIndex", "~var a[3]; var i = -1; return a[i];", "error: t.csl(main) : invalid array index  (a[-1])"},
    {"FractionIndex", "~var a[3]; var i = 1.5; return a[i];", "error: t.csl(main) : invalid array index  (a[1.5])"},
    {"LocalBraceInitialiserDecides", "~var v[5] = {1,2}; return sizeof v;", "2"},
    {"TopBraceInitialiserKeepsSize", "var v[5] = {1,2};\nvar main() { return sizeof v | v[1] | \"[\" | v[4] | \"]\"; }", "52[]"},
    {"TopBraceRowsThatFit", "var m[2][3] = {{1, 2}, {4}};\nvar main() { return m[0][0] | m[0][1] | \"[\" | m[0][2] | \"]\" | m[1][0] | sizeof(m); }", "12[]46"},
    {"TopBraceElementPastItsRow", "var m[2][2] = {{1, 2, 3}, {4}};", "error: t.csl(1:31) : invalid array index  (m)"},
    {"TopBraceElementPastAnInnerRow", "var c[2][2][2] = {{{1}, {2, 3, 4}}};", "error: t.csl(1:36) : invalid array index  (c)"},
    {"NestedBraces", "~var w = {{1,2},{3}}; return sizeof(w) | sizeof(w[1]) | \"[\" | w[1][1] | \"]\";", "42[]"},
    {"SixteenDimensions", "~var a[1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][2]; a[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][1] = \"x\"; return sizeof(a) | a[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0][1];", "2x"},
    {"SeventeenDimensions", "~var a[1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][2];", "error: t.csl(2:57) : invalid array index  (a[1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][1][2])"},
    {"MoreIndexesThanDimensions", "~var a[2][2]; return a[1][0][0];", "error: t.csl(2:31) : invalid array index  (a[1][1][1])"},
    {"RunTimeSizes", "~var n = 4; var buf[n]; return sizeof(buf);", "4"},
    {"ConstantSizes", "~const n = 4; var buf[n]; buf[3] = 1; return sizeof(buf);", "4"},
    {"LargestArray", "~var a[1024][1024]; return sizeof(a);", "1048576"},
    {"ArrayJustTooLarge", "~var a[1048577];", "error: t.csl(2:15) : invalid array index  (a[1048577])"},
    {"HugeArray", "~var a[100000][100000];", "error: t.csl(2:22) : invalid array index  (a[100000][100000])"},
    {"HugeRunTimeArray", "~var n = 99999999999; var a[n];", "error: t.csl(main) : invalid array index  (a[99999999999])"},
    {"ProductOfTwoToTheSixtyFour", "~var a[65536][65536][65536][65536];", "error: t.csl(2:34) : invalid array index  (a[65536][65536][65536][65536])"},
    {"HugeResize", "~var a[2][2]; var n = 65536; resize a[n][n];", "error: t.csl(main) : invalid array index  (a[65536][65536])"},
    {"ZeroSize", "~var n = 0; var a[n];", "error: t.csl(main) : invalid array index  (a[0])"},
    {"OptionalParameters", "var f(const a, [const b, const c]) { return argCount | exists(b) | exists(c); }\nvar main() { return f(1, 2); }", "210"},
    {"TooManyArguments", "var f(const a, [const b, const c]) { return 1; }\nvar main() { return f(1,2,3,4); }", "error: t.csl(2:30) : invalid # of parameters  (f)"},
    {"ReferenceParameter", "var inc(var &x) { x++; }\nvar main() { var k = 5; inc(k); return k; }", "6"},
    {"ConstToNonConstReference", "var inc(var &x) { x++; }\nconst c = 1;\nvar main() { inc(c); }", "error: t.csl(3:19) : invalid argument for non-const parameter  (inc<--c)"},
    {"ReferenceNeedsIdentifier", "var inc(var &x) { x++; }\nvar main() { inc(1); }", "error: t.csl(2:18) : identifier expected  (inc #1)"},
    {"ArrayByReference", "var fill(var &a[], const v) { for (var i = 0; i < sizeof(a); i++) a[i] = v; }\nvar main() { var b[3]; fill(b, \"z\"); return b[0] | b[2]; }", "zz"},
    {"RowByReference", "var fill(var &a[]) { a[0] = \"r\"; }\nvar main() { var m[2][2]; fill(m[1]); return m[1][0] | \"-\" | m[0][0]; }", "r-"},
    {"ResizeThroughReference", "var grow(var &a[]) { resize a[4]; a[3] = \"g\"; }\nvar main() { var b[2]; grow(b); return sizeof(b) | b[3]; }", "4g"},
    {"ResizeRowReference", "var grow(var &a[]) { resize a[4]; }\nvar main() { var m[2][2]; grow(m[1]); }", "error: t.csl(grow) : Illegal resize on subindexed reference  (a)"},
    {"DimensionsMismatch", "var f(var &a[]) { return 1; }\nvar main() { var s; return f(s); }", "error: t.csl(f) : dimensions mismatch  (s)"},
    {"ReferenceIntoArrayResizedByName", "var g[2];\nvar f(var &a[]) { a[1] = \"k\"; resize g[100]; g[99] = 1; return a[1] | sizeof(a); }\nvar main() { return f(g); }", "k2"},
    {"ReferenceIntoShrunkenArray", "var g[4];\nvar f(var &a[]) { resize g[1]; return a[3]; }\nvar main() { return f(g); }", "error: t.csl(f) : invalid array index  (a)"},
    {"ResizeThroughTwoReferences", "var g(var &b[]) { resize b[3]; b[2] = \"z\"; }\nvar f(var &a[]) { g(a); return sizeof(a); }\nvar main() { var x[1]; return f(x) | sizeof(x) | x[2]; }", "33z"},
    {"ResizeThroughReferencesGrowsEmpty", "var g(var &b[]) { resize b[1]; resize b[3]; return b[2]; }\nvar f(var &a[]) { return \"[\" | g(a) | a[1] | \"]\"; }\nvar main() { var x[3] = {\"p\", \"q\", \"r\"}; return f(x) | \"[\" | x[2] | \"]\"; }", "[][]"},
    {"ThrowSubArray", "~var m[2][2]; m[1][0] = \"a\"; m[1][1] = \"b\"; try { throw m[1]; } catch (var e[]) { return sizeof(e) | e[0] | e[1]; }", "2ab"},
    {"ExistsThroughReference", "var f(var &a[]) { return exists(a[1]) | exists(a[2]); }\nvar main() { var x[2]; return f(x); }", "10"},
    {"ExistsOfExternal", "extern var x;\nvar main() { return exists(x) | exists(y); }", "00"},
    {"ExternArrayDefinedLater", "extern var x[][];\nvar x[2][3];\nvar main() { x[1][2] = 5; return sizeof(x) | x[1][2]; }", "65"},
    {"StaticDefinitionOfAnExtern", "extern var x;\nstatic var x = 1;", "error: t.csl(2:17) : identifier differs from previous extern declaration  (x)"},
    {"NoExternFunction", "extern var f();", "error: t.csl(1:13) : ; expected "},
    {"ConstReferenceParameter", "var f(const &a) { a = 1; }\nvar main() { var v; f(v); }", "error: t.csl(f) : attemp to change a const  (a)"},
    {"ConstParameter", "var f(const p) { p = 2; }\nvar main() { f(1); }", "error: t.csl(f) : attemp to change a const  (p)"},
    {"AssignToKnownConstant", "const k = 1;\nvar main() { k = 2; }", "error: t.csl(2:16) : target of assignment must be a variable "},
    {"FunctionNotYetDeclared", "var main() { return g(); }\nvar g() { return 1; }", "error: t.csl(1:22) : function not found  (g)"},
    {"ForwardDeclaration", "var g(var a);\nvar main() { return g(2); }\nvar g(var a) { return a * 3; }", "6"},
    {"ForwardDeclarationDiffers", "var g(var a);\nvar g(var b) { return 1; }", "error: t.csl(2:14) : function differs from previous forward declaration  (g)"},
    {"DefinedTwice", "var g() { return 1; }\nvar g() { return 2; }", "error: t.csl(2:9) : function allready declared  (g)"},
    {"ParameterRedeclared", "var f(var a) { var a = 1; }", "error: t.csl(1:25) : variable or constant allready declared  (a)"},
    {"InnerBlockHides", "~var a = 1; { var a = 2; } return a;", "1"},
    {"NotFound", "~return nothing;", "error: t.csl(2:15) : variable or constant not found  (nothing)"},
    {"TopLevelNeedsConstants", "var a = 1; var b = a + 1;", "error: t.csl(1:25) : initializer of identifier is non-const "},
    {"TopLevelConstantsFold", "const a = 2; const b = a * 3; var c[b];\nvar main() { return b | sizeof(c); }", "66"},
    {"ConstWithoutValue", "const a;", "error: t.csl(1:8) : initializer for const expected "},
    {"UnexpectedSymbol", "return 1;", "error: t.csl(1:1) : unexpected symbol "},
    {"VarOrConstExpected", "x = 1;", "error: t.csl(1:3) : 'var' or 'const' expected "},
    {"StaticNeedsVarOrConst", "static ;", "error: t.csl(1:8) : 'var' or 'const' expected "},
    {"StaticVarNeedsIdentifier", "static var ;", "error: t.csl(1:12) : identifier expected "},
    {"StaticFunction", "static var h() { return \"s\"; }\nvar main() { return h(); }", "s"},
    {"ArrayParameterNeedsReference", "var f(var a[]) { }", "error: t.csl(1:12) : array parameters must be passed by reference "},
    {"CatchNeedsBrackets", "~try { } catch (var e) { }", "error: t.csl(2:21) : [ expected "},
};
// sizeof counts elements, and a store to m[1] goes to m[1][0]. The limit for an array is 1048576
// elements. Sizes whose product is 2 to the 64th must be refused too, although that product wraps
// to 0 in 64 bits. In m[2][2] = {{1, 2, 3}, {4}} the 3 would fit the array but not its row, so it
// is an error. A reference keeps the size it was made with when the array is resized by name, so
// sizeof(a) stays 2 after resize g[100]; a resize through references reaches the caller's array as
// well.
INSTANTIATE_TEST_SUITE_P(Symbols, Programs, testing::ValuesIn(kSymbols), caseName);

// Which variable an access reaches when names are bound at link time: always the one a search
// by name along the open blocks, the module and the global block finds when the access runs.
const Case kBinding[] = {
    {"DeclarationUnderAnUnbracedIf", "var t = \"global\";\nvar f(var c) { if (c) var t = \"local\"; return t; }\nvar main() { return f(1) | \",\" | f(0); }", "local,global"},
    {"DeclarationInAnEarlierCase", "var t = \"g\";\nvar f(var c) { switch (c) { case 1: var t = \"one\"; case 2: return t; } return \"x\"; }\nvar main() { return f(1) | \",\" | f(2); }", "one,g"},
    {"OptionalParameterNotPassed", "var b = \"global\";\nvar f(const a, [const b]) { return a | b; }\nvar main() { return f(1, 2) | \",\" | f(1); }", "12,1global"},
    {"LaterDeclarationSeenOnTheNextRound", "var t = \"g\";\nvar main() { var r = \"\"; var n = 2; while (n--) if (n == 0) r |= t; else var t = \"local\"; return r; }", "local"},
    {"LaterDeclarationInABlockBetween", "var main() { var x = \"outer\"; var r = \"\"; { var n = 3; while (n--) if (n < 2) r |= x; else var x = \"inner\"; } return r | x; }", "innerinnerouter"},
    {"StepDeclarationRepeats", "var j = \"g\";\nvar main() { var r = \"\"; for (var i = 0; i < 2; var j = i) { r |= j; i++; } return r; }", "error: t.csl(main) : variable or constant allready declared  (j)"},
    {"IndexTexts", "var main() { var a[3]; a[1] = \"y\"; var i = \"01\"; var p = \"+1\"; var e = \"1e1\"; var m[2][2]; m[1][0] = \"z\"; var k = \"1][0\"; return a[i] | exists(a[p]) | exists(a[e]) | m[k]; }", "y00z"},
    {"NumbersBehaveAsTheirTexts", "var main() { var a = 1; var b = 3; var c = a / b; var h = 7 + a - 1; h = h / 2; var big = 999999999999999; big++; var z = 0; var n = -z; var q = 1.0e300; return (c * b) | \",\" | (h + 0.25) | \",\" | (h | \"x\") | \",\" | big | \",\" | n | \",\" | (n + 0) | \",\" | (q * q) | \",\" | (q * q + 1); }", "0.999999999999999,3.75,3.5x,1e+15,-0,0,inf,inf1"},
    {"SumsPastTheExactFractions", "var main() { var x = 99999999999.5; var y = x + 1; x++; var w = -99999999999.9375 - 0.0625; var v = 99999999999.75 - 0.25; return y | \",\" | x | \",\" | w | \",\" | (v + 0.5); }", "100000000000.5,100000000000.5,-100000000000,100000000000"},
    {"NamesFoundOnlyWhenRunning", "var g(const &x) { return x; }\nvar f() { return exists(later) | g(cslFunction); }\nvar later = 1;\nvar main() { return f(); }", "1f"},
    {"BlocksAndSlots", "var main() { var r = \"\"; for (var i = 0; i < 3; i++) { var t = i * 2; r |= t; } var s[2]; s[0] = \"a\"; { var s = \"inner\"; r |= s; } return r | s[0] | sizeof(s); }", "024innera2"},
};
// A declaration takes effect when it runs, not where it stands: in the first row f(1) declares the
// local t and f(0) skips it and reads the global. In LaterDeclarationSeenOnTheNextRound n is 1 in
// the first round, which declares t, and 0 in the second, which reads that local. The step of a
// for runs in the enclosing block, so its second var j collides with the first. Index values act
// as text: "01" finds element 1, "+1" finds none, and "1][0" reaches m[1][0]. Numbers must act
// like their fifteen-digit texts, so 999999999999999 plus one prints as 1e+15.
INSTANTIATE_TEST_SUITE_P(Binding, Programs, testing::ValuesIn(kBinding), caseName);

// Values that the interpreter's shortcuts for numbers, scalars and one-index elements do not
// take: texts, errors, references, constants, externals, and calls that raise through others.
const Case kShortcuts[] = {
    {"TextInAnOperationWithAConstant", "var main() { var a = \"x\"; var r = a + 1; return r | (a * 1); }", "error: t.csl(main) : invalid operator for strings "},
    {"DivisionByAConstantZero", "var main() { var i = 7; return i / 0; }", "error: t.csl(main) : divide by zero "},
    {"RemainderByAConstantZero", "var main() { var i = 7; return i % 0; }", "error: t.csl(main) : divide by zero "},
    {"TextsComparedWithConstants", "var main() { var s = \"abc\"; var r = \"\"; if (s < \"abd\") r |= \"lt\"; if (s == \"abc\") r |= \"eq\"; var t = \"10\"; if (t > 9) r |= \"gt\"; if (t < \"9\") r |= \"!\"; return r; }", "lteqgt"},
    {"TextsComparedWithEachOther", "var main() { var a = \"x\"; var b = \"y\"; var r = 0; while (a < b) { r++; a = \"z\"; } return r; }", "1"},
    {"StoreIntoAConstantArray", "var main() { const c = {1, 2}; var i = 1; c[i] = 3; }", "error: t.csl(main) : attemp to change a const  (c)"},
    {"ElementPastTheEndBySlot", "var main() { var a[2]; var i = 2; return a[i]; }", "error: t.csl(main) : invalid array index  (a[2])"},
    {"ElementsThroughAReference", "var f(var &r[]) { var i = 1; r[i] = \"x\"; return r[i]; }\nvar main() { var b[2]; return f(b) | b[1]; }", "xx"},
    {"ElementByATextIndex", "var main() { var a[3]; a[1] = \"q\"; var i = \"1\"; var j = \"01\"; return a[i] | a[j]; }", "qq"},
    {"ModifyAConstantParameter", "var f(const p) { p++; }\nvar main() { f(1); }", "error: t.csl(1:19) : attemp to change a const  (p)"},
    {"AddToAConstantParameter", "var f(const p) { p += 1; }\nvar main() { f(1); }", "error: t.csl(f) : attemp to change a const  (p)"},
    {"StackGrowsInDeepRecursion", "var f(const n) { if (n == 0) return 0; return n + f(n - 1); }\nvar main() { return f(150); }", "11325"},
    {"GlobalScalars", "var g = 1;\nconst k = 2;\nvar main() { g += 2; g++; return g | k; }", "42"},
    {"ExternalScalar", "extern var x;\nvar main() { return x + 1; }", "error: t.csl(main) : accessing unallocated external  (x)"},
    {"CallConstantAsAnOperand", "var main() { return cslFunction + \"\"; }", "main"},
    {"ErrorsPassCallsWithoutTry", "var bad() { var z = 0; return 1 / z; }\nvar mid() { var x = 1; return bad() + x; }\nvar main() { try { return mid(); } catch (var e[]) { return e[0] | \",\" | cslFunction; } }", "t.csl(bad) : divide by zero ,main"},
    {"TryInACalleeCatchesFromDeeper", "var thrower(var n) { if (n == 0) throw \"deep\"; return thrower(n - 1); }\nvar catcher() { var before = 1; try { thrower(5); } catch (var e[]) { return \"c:\" | e[0] | before; } }\nvar main() { return catcher() | \",\" | catcher(); }", "c:deep1,c:deep1"},
    {"SwitchValueAfterCalls", "var pick(var c) { switch (c) { case 1: return \"one\"; default: return \"other\"; } }\nvar main() { var r = \"\"; for (var i = 0; i < 3; i++) r |= pick(i) | \";\"; return r; }", "other;one;other;"},
};
// A variable divided by a constant zero fails while running and names main, unlike the folded 5 %
// 0 above, which fails while compiling. p++ on a constant parameter is refused by the compiler at
// (1:19), but p += 1 only when f runs. Recursion 150 deep must keep its pending operands: 150 *
// 151 / 2 is 11325. catcher() is called twice to show that the first caught error left the stack
// as it was. After an error has passed through mid(), cslFunction must read main again. Texts that
// look like numbers compare as numbers, so "10" < "9" adds nothing.
INSTANTIATE_TEST_SUITE_P(Shortcuts, Programs, testing::ValuesIn(kShortcuts), caseName);

// The lexer and the preprocessor, seen through compiled programs.
const Case kSource[] = {
    {"InvalidCharacter", "~return 1?2;", "error: t.csl(2:9) : invalid character  (hex 3F)"},
    {"DotIsNoIdentifierCharacter", "~return x.y;", "error: t.csl(2:9) : invalid character  (hex 2E)"},
    {"ControlByte", "~return \"a\x01\";", "error: t.csl(2:10) : invalid character  (hex 01)"},
    {"TabInStringIsBlank", "~return \"a\tb\";", "a b"},
    {"NewlineInString", "~return \"ab\n\";", "error: t.csl(2:8) : newline in string constant "},
    {"UnterminatedString", "var main() { return \"ab", "error: t.csl(1:21) : unexpected end of file "},
    {"UnterminatedComment", "/* never closed\n", "error: t.csl(1:1) : unexpected end of file "},
    {"Comments", "~// line\nreturn /* inline */ 1;", "1"},
    {"OctalStopsAtEight", "~return 08;", "error: t.csl(2:9) : ; expected "},
    {"FirstLineWithAt", "@echo off\nvar main() { return 1; }", "1"},
    {"FirstLineHashBang", "#!/usr/bin/cslrun\nvar main() { return 2; }", "2"},
    {"IntegerDivideAssign", "~var a = 7; a\\=2; return a;", "3"},
    {"IfElseDirective", "#if 0\nvar x = \"A\";\n#else\nvar x = \"B\";\n#endif\nvar main() { return x; }", "B"},
    {"IfTextTruth", "#if \"2x\"\nvar x = 1;\n#endif\n#if \"abc\"\nvar x = 2;\n#endif\nvar main() { return x; }", "1"},
    {"SecondElseInSkippedIf", "#if 0\n#if 1\n#else\n#else\n#endif\n#endif\n", "error: t.csl(4:2) : no #if block open "},
    {"NestedSkippedIf", "#if 0\n#if 1\nvar x = 1;\n#else\nvar x = 2;\n#endif\n#endif\nvar main() { return \"n\"; }", "n"},
    {"ExistsFoldsInDirective", "var a = 1;\n#if exists(a)\nvar main() { return \"yes\"; }\n#endif", "yes"},
    {"UnknownDirective", "#foo 1\nvar x;", "error: t.csl(2:1) : unknown directive  (foo)"},
    {"ErrorAtTheEndHasNoPosition", "#foo 1\n", "error: unknown directive  (foo)"},
    {"UnknownDirectiveNonConst", "var v;\n#foo v\nvar x;", "error: t.csl(3:1) : initializer of identifier is non-const "},
    {"EndifAlone", "#endif\n", "error: t.csl(1:2) : no #if block open "},
    {"SecondElse", "#if 0\n#else\n#else\n#endif\n", "error: t.csl(3:2) : no #if block open "},
    {"IfNotClosed", "#if 1\nvar x;\n", "error: t.csl(2:6) : #if block not closed "},
    {"DirectiveWithoutArgument", "#include\nvar main() { return 1; }", "error: t.csl(2:1) : missing factor "},
    {"DirectiveWithoutArgumentAtTheEnd", "#if\n", "error: missing factor "},
    {"DirectiveExpected", "# 1\n", "error: t.csl(1:3) : directive expected "},
    {"ErrorDirective", "#error \"stop here\"\nvar x;", "error: t.csl(2:1) : stop here"},
    {"DirectiveInsideExpression", "var main() { return 1 +\n#if 1\n2\n#endif\n; }", "3"},
};
// An unclosed string or comment is reported where it starts, so column 21 is the opening quote,
// but a control byte inside a string is reported at its own column. An unknown directive is
// reported at the token after it, (2:1) for #foo 1 followed by var x, and has no position when the
// input ends there. For #if, "2x" is true and "abc" is false. Inside a skipped block the nested
// #if, #else and #endif are still matched: an inner #else does not switch compiling on, and a
// second one is an error. Directives may stand in the middle of an expression.
INSTANTIATE_TEST_SUITE_P(Source, Programs, testing::ValuesIn(kSource), caseName);

// Source nested too deeply must end in an error text, not in a crash of the process. As a plain
// TEST this belongs to the suite Programs without a prefix, so gtest does not see it mixed with
// the fixture of the tables.
TEST(Programs, DeepNestingIsACompileError) {
  csltest::ScriptHarness harness;
  // The text before the parentheses fills 20 columns, so column 219 in the expectation is the
  // 199th of the 300 opening ones. A change of the nesting limit moves that column.
  std::string deep = "var main() { return " + std::string(300, '(') + "1" + std::string(300, ')') + "; }";
  EXPECT_EQ(harness.run(deep), "error: t.csl(1:219) : nesting too deep ");
  // Blocks, statements, initialisers, operators and calls nest through other paths of the compiler.
  auto times = [](const char* piece, int n) {
    // The std::string constructor that repeats takes a single character, while most pieces here
    // are longer.
    std::string text;
    for (int i = 0; i < n; ++i) text += piece;
    return text;
  };
  // Far beyond the limit met above. A compiler path that recursed without counting would need
  // 100000 levels of native stack here, so a missing check is likely to show as a crash of the
  // test.
  const int n = 100000;
  // The sources nest blocks, if statements, try blocks, brace initialisers, unary minus,
  // assignments and calls, in that order. The blank in "- " matters: two minus signs side by side
  // would be read as a decrement. The brackets are balanced, so depth is what the compiler has to
  // object to, not a missing end.
  for (const std::string& source :
       {"var main() {" + times("{", n) + times("}", n) + " return 1; }",
        "var main() {" + times("if (1) ", n) + "return 1; }",
        "var main() {" + times("try { ", n) + "}" + times(" catch (var e[]) { } }", n),
        "var a = " + times("{", n) + "1" + times("}", n) + ";\nvar main() { return 1; }",
        "var main() { return " + times("- ", n) + "1; }",
        "var main() { var a; return " + times("a = ", n) + "1; }",
        "var f(const a) { return a; }\nvar main() { return " + times("f(", n) + "1" + times(")", n) + "; }"}) {
    // The temporary harness gives this source its own engine and is gone at the end of the
    // statement, so the repeated definitions of main() do not meet.
    std::string result = csltest::ScriptHarness().run(source);
    // Just the message is looked for, with the separator that follows a position, because the
    // column depends on the kind of nesting. The failure text shows 40 characters of the source,
    // which is at least 200000 long.
    EXPECT_NE(result.find(" : nesting too deep "), std::string::npos) << result << "\n" << source.substr(0, 40);
  }
}

// The outer #if 0 has to find its own #else behind 200000 complete inner blocks. If an inner #else
// or #endif were taken for the outer one, the directives left over would no longer match and the
// result would not be ok.
TEST(Programs, DeeplyNestedSkippedConditionals) {
  // Skipping never descends: no depth of text inside an inactive block can exhaust the stack.
  std::string source = "#if 0\n";
  // Each round opens one more level inside the #else part of the level before. That #else belongs
  // to the #if just above it, so it must not end the skipping.
  for (int i = 0; i < 200000; ++i) source += "#if 1\n#else\n";
  // Closes exactly the levels opened above. With one fewer, the next #else would be the second one
  // of an inner block, which is an error.
  for (int i = 0; i < 200000; ++i) source += "#endif\n";
  // Here the nesting is back at the outer #if 0, so this #else starts the part that is compiled
  // and main() exists.
  source += "#else\nvar main() { return \"ok\"; }\n#endif\n";
  EXPECT_EQ(csltest::ScriptHarness().run(source), "ok");
}

}  // namespace
