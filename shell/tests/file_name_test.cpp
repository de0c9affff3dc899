/*
 * Checks that suggested download names become plain file names: folders, leading dots and control
 * characters go, and long names are cut to 255 bytes.
 */
#include "file_name.h"

#include <gtest/gtest.h>

namespace kelpmill {
namespace {

struct NameCase {
  std::string suggested;
  std::string safe;
};

class FileNames : public testing::TestWithParam<NameCase> {};

TEST_P(FileNames, AreSafeToOffer) {
  EXPECT_EQ(sanitizeFileName(GetParam().suggested), GetParam().safe);
}

// The explicit length of 11 keeps the text after the embedded null. In the long case 251 + 4 bytes
// make 255, and only the last extension survives.
INSTANTIATE_TEST_SUITE_P(
    Table, FileNames,
    testing::Values(
        NameCase{"Notes.md", "Notes.md"}, NameCase{"Résumé 2026.zip", "Résumé 2026.zip"},
        NameCase{"../../.bashrc", "bashrc"}, NameCase{"/etc/passwd", "passwd"},
        NameCase{"C:\\Users\\x\\evil.exe", "evil.exe"}, NameCase{"dir/", "download"},
        NameCase{"..", "download"}, NameCase{"", "download"}, NameCase{" . ", "download"},
        NameCase{".hidden", "hidden"}, NameCase{"name. . ", "name"},
        NameCase{std::string("a\0b\nc\x1b\x7f.txt", 11), "abc.txt"},
        NameCase{std::string(300, 'x') + ".backup.zip", std::string(251, 'x') + ".zip"}));

TEST(FileNames, CutLongNamesOnACharacterBoundaryKeepingTheExtension) {
  std::string name;
  for (int i = 0; i < 200; ++i)
    name += "é"; // two bytes each
  // ".zip" leaves 251 bytes, which would split a two-byte character, so the cut falls at 250.
  const auto safe = sanitizeFileName(name + ".zip");
  EXPECT_EQ(safe, name.substr(0, 250) + ".zip") << "125 whole characters, then the extension";
}

} // namespace
} // namespace kelpmill
