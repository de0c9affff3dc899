/*
 * Checks how command-line arguments and environment variables combine into the start-up options.
 * Each test passes a made-up environment through a reader function, so the machine's real
 * variables play no part. The tests cover the choice of mode, the data folder's order of sources
 * and the error codes.
 */
#include "options.h"

#include <gtest/gtest.h>

#include <map>

namespace kelpmill {
namespace {

// The lambda captures the map by value, because callers pass temporaries that are gone before a
// stored reader might be called.
EnvironmentReader environment(const std::map<std::string, std::string>& values) {
  return [values](const char* name) -> std::optional<std::string> {
    const auto found = values.find(name);
    if (found == values.end())
      return std::nullopt;
    return found->second;
  };
}

TEST(Options, WindowWithDisplayServeWithout) {
  const auto withDisplay = parseOptions({}, environment({{"DISPLAY", ":1"}, {"HOME", "/h"}}));
  ASSERT_TRUE(withDisplay.ok());
  EXPECT_EQ(withDisplay.value().mode, Options::Mode::Window);
  // Without XDG_DATA_HOME the folder is built from HOME.
  EXPECT_EQ(withDisplay.value().dataDir, "/h/.local/share/kelpmill");

  const auto wayland = parseOptions({}, environment({{"WAYLAND_DISPLAY", "w"}, {"HOME", "/h"}}));
  EXPECT_EQ(wayland.value().mode, Options::Mode::Window);

  const auto headless = parseOptions({}, environment({{"DISPLAY", ""}, {"HOME", "/h"}}));
  EXPECT_EQ(headless.value().mode, Options::Mode::Serve);
  EXPECT_EQ(headless.value().port, kDefaultServePort);
}

TEST(Options, FlagsOverrideDefaults) {
  // Each flag meets a competing default: --serve beats the display, and --data-dir beats
  // XDG_DATA_HOME and is used as given, with no "/kelpmill" added. Port 0 must be kept and not
  // replaced by the default port.
  const auto options = parseOptions({"--serve", "--port", "0", "--data-dir", "/tmp/k"},
                                    environment({{"DISPLAY", ":1"}, {"XDG_DATA_HOME", "/x"}}));
  ASSERT_TRUE(options.ok());
  EXPECT_EQ(options.value().mode, Options::Mode::Serve);
  EXPECT_EQ(options.value().port, 0);
  EXPECT_EQ(options.value().dataDir, "/tmp/k");
  EXPECT_EQ(parseOptions({}, environment({{"XDG_DATA_HOME", "/x"}})).value().dataDir,
            "/x/kelpmill");
}

TEST(Options, BadInputIsAUsageError) {
  const auto env = environment({{"HOME", "/h"}});
  // 70000 is above 65535, the highest port, and "12a" must not be read as 12. The first list
  // spells out its type because the loop's element type is deduced from it.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--port"},
                                               {"--port", "70000"},
                                               {"--port", "12a"},
                                               {"--port", "-1"},
                                               {"--data-dir"},
                                               {"--data-dir", ""},
                                               {"--frobnicate"}}) {
    const auto options = parseOptions(args, env);
    EXPECT_FALSE(options.ok()) << args.front();
    // error() may only be read from a failed result, so an accepted input is reported above and
    // skipped here.
    if (!options.ok()) {
      EXPECT_EQ(options.error().code, "usage");
    }
  }
  // With no variables there is nothing to build a data folder from, which is a fault of the
  // environment and not of the arguments.
  EXPECT_EQ(parseOptions({}, environment({})).error().code, "environment");
}

} // namespace
} // namespace kelpmill
