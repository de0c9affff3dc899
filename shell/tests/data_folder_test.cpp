/*
 * Checks that ensureDataFolder creates nested folders private to their owner, accepts one that
 * exists, and reports the path when it fails. Each test works on real files in its own temporary
 * folder, named after the test.
 */
#include "data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelpmill {
namespace {

namespace fs = std::filesystem;

class DataFolder : public testing::Test {
protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("kelpmill-data-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run that ended before TearDown may have left.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path root_;
};

TEST_F(DataFolder, CreatesMissingParentsForTheOwnerOnly) {
  const auto dir = root_ / "a" / "b";
  ASSERT_TRUE(ensureDataFolder(dir.string()).ok());
  EXPECT_TRUE(fs::is_directory(dir));
  // The mask keeps the nine permission bits, which must equal 0700.
  EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_TRUE(ensureDataFolder(dir.string()).ok()) << "an existing folder is fine";
}

TEST_F(DataFolder, FailsWithTheReasonWhenItCannotBeAFolder) {
  std::ofstream(root_ / "file") << "x";
  // The second path has a regular file as its parent, so creating it must fail too.
  for (const auto& dir : {root_ / "file", root_ / "file" / "below"}) {
    const auto status = ensureDataFolder(dir.string());
    ASSERT_FALSE(status.ok()) << dir;
    EXPECT_NE(status.error().message.find(dir.string()), std::string::npos);
  }
}

} // namespace
} // namespace kelpmill
