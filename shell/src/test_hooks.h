#pragma once

#include <string>
#include <vector>

namespace kelpmill {

/// What the test build lets the window smoke test put in place of the system's own parts,
/// read from the environment at start-up. The shipped program is linked with a version that
/// leaves every field empty, so no variable can change what it runs or injects.
struct TestHooks {
  /// KELPMILL_TEST_SCRIPT: the text of a script run in the app's page once it has loaded.
  std::string pageScript;
  /// KELPMILL_OPENER: a program run with each address instead of the system's handler.
  std::string openerProgram;
  /// KELPMILL_SAVE_DIALOG: a folder every download is saved into instead of asking.
  std::string saveFolder;
  /// KELPMILL_CHOOSE_FILES: the files (separated by ':') every file chooser returns.
  std::vector<std::string> chosenFiles;
  /// KELPMILL_PRINT_TO: a PDF file the print dialog offers, with "Print to File" chosen.
  std::string printFile;
  /// KELPMILL_CLICK_NOTIFICATIONS=1: every notification is clicked as soon as it shows.
  bool clickNotifications = false;
};

/// The hooks of this build.
[[nodiscard]] TestHooks testHooks();

} // namespace kelpmill
