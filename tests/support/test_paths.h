#pragma once
// Where the tests find their fixtures, the source tree and the helper programs. The paths are
// compiled into test_paths.cpp alone, so every other test object is the same in every checkout
// and a compiler cache can share it.
#include <string>

namespace zqntest {
const std::string& fixturesFolder();
const std::string& sourceRoot();
const std::string& nmProgram();
const std::string& failingWritesLibrary();
}  // namespace zqntest

#define ZQN_TEST_FIXTURES (::zqntest::fixturesFolder())
#define ZQN_SOURCE_ROOT (::zqntest::sourceRoot())
#define ZQN_NM (::zqntest::nmProgram())
#define ZQN_FAILING_WRITES (::zqntest::failingWritesLibrary())
