// The script conformance suite: every NAME.csl in tests/tools/cslrun runs through cslrun with
// the arguments of its first line (a comment "// args: ..."), and its standard output must be
// NAME.out byte for byte; with NAME.err, standard error must be that and the status 1.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

const fs::path kSuite = fs::path(QUARN_SOURCE_DIR) / "tests/tools/cslrun";

// A file that cannot be opened reads as an empty string, so a missing NAME.out demands empty
// output. Binary mode keeps the bytes as they are.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

// The text after the marker keeps its leading space, which parts it from the quoted script path in
// the command: "// args: a b" gives " a b". It goes unquoted, so the shell splits it into words.
std::string arguments(const fs::path& script) {
  std::string first;
  std::ifstream in(script);
  std::getline(in, first);
  const std::string marker = "// args:";
  return first.rfind(marker, 0) == 0 ? first.substr(marker.size()) : "";
}

std::vector<std::string> programs() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kSuite)) {
    if (entry.path().extension() == ".csl") names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified; sorting keeps the order of the tests stable.
  std::sort(names.begin(), names.end());
  return names;
}

class Conformance : public testing::TestWithParam<std::string> {};

TEST_P(Conformance, MatchesItsExpectedOutput) {
  fs::path script = kSuite / (GetParam() + ".csl");
  // popen captures standard output alone, so standard error goes to a file, named after the script
  // to keep the cases apart.
  fs::path err = fs::temp_directory_path() / ("cslrun-" + GetParam() + ".err");
  std::string command = std::string(QUARN_BINARY_DIR) + "/cslrun '" + script.string() + "'" + arguments(script) +
                        " 2>'" + err.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  int status = pclose(pipe);
  // Read only after pclose has waited for the command to end, when the file is complete.
  std::string errors = readFile(err);
  fs::remove(err);
  EXPECT_EQ(output, readFile(kSuite / (GetParam() + ".out")));
  fs::path expectedErrors = kSuite / (GetParam() + ".err");
  bool fails = fs::exists(expectedErrors);
  EXPECT_EQ(errors, fails ? readFile(expectedErrors) : "");
  // WEXITSTATUS has a meaning only after a normal exit, so this must hold first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), fails ? 1 : 0);
}

// The script's stem becomes the test's name, and googletest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Scripts, Conformance, testing::ValuesIn(programs()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
