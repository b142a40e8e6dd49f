/*
 * Each path is a function-local static, built on the first call, so even the initialiser of a
 * static in another object file can use it.
 */
#include "tests/support/test_paths.h"

namespace zqntest {
const std::string& fixturesFolder() {
    static const std::string path = ZQN_PATH_FIXTURES;
    return path;
}
const std::string& sourceRoot() {
    static const std::string path = ZQN_PATH_SOURCE_ROOT;
    return path;
}
const std::string& nmProgram() {
    static const std::string path = ZQN_PATH_NM;
    return path;
}
const std::string& failingWritesLibrary() {
    static const std::string path = ZQN_PATH_FAILING_WRITES;
    return path;
}
}  // namespace zqntest
