#pragma once

#include <string>

namespace kelpmill {

/// What the test build lets the window smoke test put in place of the system's own parts,
/// read from the environment at start-up. The shipped program is linked with a version that
/// leaves every field empty, so no variable can change what it runs or injects.
struct TestHooks {
  /// KELPMILL_TEST_SCRIPT: the text of a script run in the app's page once it has loaded.
  std::string pageScript;
  /// KELPMILL_OPENER: a program run with each address instead of the system's handler.
  std::string openerProgram;
};

/// The hooks of this build.
[[nodiscard]] TestHooks testHooks();

} // namespace kelpmill
