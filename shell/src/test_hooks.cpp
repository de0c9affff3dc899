#include "test_hooks.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace kelpmill {

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

} // namespace

TestHooks testHooks() {
  TestHooks hooks;
  hooks.openerProgram = variable("KELPMILL_OPENER");
  if (const auto path = variable("KELPMILL_TEST_SCRIPT"); !path.empty()) {
    std::ifstream file(path);
    if (!file)
      throw std::runtime_error("cannot read the test script " + path);
    std::stringstream text;
    text << file.rdbuf();
    hooks.pageScript = text.str();
  }
  return hooks;
}

} // namespace kelpmill
