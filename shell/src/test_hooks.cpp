/*
 * Fills the test hooks from environment variables, and the page script from the file its variable
 * names. An unset variable reads as empty text, which leaves its field at the default; a script
 * file that cannot be opened throws.
 */
#include "test_hooks.h"

#include <algorithm>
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
  hooks.saveFolder = variable("KELPMILL_SAVE_DIALOG");
  hooks.printFile = variable("KELPMILL_PRINT_TO");
  hooks.clickNotifications = variable("KELPMILL_CLICK_NOTIFICATIONS") == "1";
  const auto files = variable("KELPMILL_CHOOSE_FILES");
  for (std::size_t start = 0; start < files.size();) {
    // After the last ':' find gives npos, which min turns into the end of the text. "a::b" gives
    // "a" and "b": the empty piece at 2 is skipped.
    const auto end = std::min(files.find(':', start), files.size());
    if (end > start)
      hooks.chosenFiles.push_back(files.substr(start, end - start));
    start = end + 1;
  }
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
