/*
 * Checks how window state is read from key=value text, written back and stored in a file. Parsing
 * never fails as a whole: a field that is missing or unusable takes its default, 1280 by 820, not
 * maximized and with no download folder, while the good fields beside it are kept.
 */
#include "shell_state.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelpmill {
namespace {

struct StateCase {
  const char* name;
  // A std::string rather than a char pointer, because the binary row starts with a NUL byte and
  // passes its length, 8, to keep what follows.
  std::string text;
  int width;
  int height;
  bool maximized;
  const char* folder;
};

class StateFiles : public testing::TestWithParam<StateCase> {};

TEST_P(StateFiles, ReadWhatTheyCanAndDefaultTheRest) {
  const auto& c = GetParam();
  const auto state = parseShellState(c.text);
  EXPECT_EQ(state.width, c.width) << c.name;
  EXPECT_EQ(state.height, c.height) << c.name;
  EXPECT_EQ(state.maximized, c.maximized) << c.name;
  EXPECT_EQ(state.downloadFolder, c.folder) << c.name;
}

// Fields are judged one by one: in the cut-off row width=1100 survives while the broken height
// line falls back to 820. A height of 479 or 16385 is replaced by the default, not clamped to the
// nearest limit.
INSTANTIATE_TEST_SUITE_P(
    Table, StateFiles,
    testing::Values(
        StateCase{"saved", "width=1000\nheight=700\nmaximized=true\ndownload-folder=/home/a b\n",
                  1000, 700, true, "/home/a b"},
        StateCase{"empty", "", 1280, 820, false, ""},
        StateCase{"binary junk", std::string("\0\xff\x01=\n==\n", 8), 1280, 820, false, ""},
        StateCase{"below the minimum", "width=500\nheight=479\n", 1280, 820, false, ""},
        StateCase{"too large", "width=99999999999\nheight=16385\n", 1280, 820, false, ""},
        StateCase{"not numbers", "width=12px\nheight=\nheight=-700\n", 1280, 820, false, ""},
        StateCase{"relative folder", "download-folder=Downloads\n", 1280, 820, false, ""},
        StateCase{"cut off", "width=1100\nheigh", 1100, 820, false, ""},
        StateCase{"unknown keys and CR", "colour=blue\nwidth=900\r\nmaximized=yes\n", 1280, 820,
                  false, ""}));

TEST(StateFiles, RoundTripThroughTheFile) {
  const auto path = (std::filesystem::temp_directory_path() / "kelpmill-state-test").string();
  const ShellState saved{1111, 777, true, "/tmp/downloads"};
  ASSERT_TRUE(saveShellState(path, saved).ok());
  const auto loaded = loadShellState(path);
  // Both states are compared through their formatted text, which covers the fields that get
  // written.
  EXPECT_EQ(formatShellState(loaded), formatShellState(saved));
  std::filesystem::remove(path);
  EXPECT_EQ(formatShellState(loadShellState(path)), formatShellState(ShellState{}))
      << "a missing file gives the defaults";
}

} // namespace
} // namespace kelpmill
