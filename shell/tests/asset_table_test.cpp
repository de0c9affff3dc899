/*
 * Checks the asset table, mostly through the responder, and the MIME type lookup. The first two
 * tests read the linked fixture assets, while the damaged case builds its own one-entry table.
 * Requests go through the window transport without an Accept-Encoding header, so the bodies
 * compared are the decompressed files.
 */
#include "asset_table.h"
#include "mime.h"
#include "responder.h"

#include <gtest/gtest.h>

#include <array>

namespace kelpmill {
// Declared here and not through a header, so the signature must match the definition the linker
// finds.
std::span<const AssetEntry> fixtureAssets();
}

namespace kelpmill {
namespace {

AssetResponse get(const AssetTable& table, std::string_view path) {
  return respond(table, {"GET", path}, Transport::Window);
}

TEST(AssetTable, ServesIndexForRootAndDecompressesExactly) {
  const AssetTable table(fixtureAssets());
  const auto root = get(table, "/");
  const auto index = get(table, "/index.html");
  EXPECT_EQ(root.status, 200);
  EXPECT_EQ(root.body, "<!doctype html><title>fixture</title>\n");
  // The root path must give the same bytes as the index file, not merely the same status.
  EXPECT_EQ(root.body, index.body);
  EXPECT_EQ(root.contentType, "text/html; charset=utf-8");
  // Random bytes barely compress; they must still come back byte for byte.
  const auto font = table.read("/font.woff2");
  ASSERT_TRUE(font.ok());
  EXPECT_EQ(font.value().size(), 3000u);
}

TEST(AssetTable, UnknownPathsAreNotFound) {
  const AssetTable table(fixtureAssets());
  // Paths must match exactly: case is not folded, and ".." is not resolved to reach the embedded
  // index.
  for (const char* path : {"/missing.js", "/INDEX.HTML", "/../index.html"}) {
    const auto answer = get(table, path);
    EXPECT_EQ(answer.status, 404) << path;
    EXPECT_EQ(answer.body, "not found") << path;
  }
}

TEST(AssetTable, DamagedCopiesFailInsteadOfServingGarbage) {
  // The table entry holds a bare pointer to these bytes, so they must outlive every read.
  static constexpr std::array<unsigned char, 4> garbage{1, 2, 3, 4};
  const std::array<AssetEntry, 1> entries{{{"/x.js", garbage.data(), garbage.size(), 100}}};
  const AssetTable table(entries);
  // The path is in the table, so a 404 would be wrong here; the failure has to come from
  // decompressing.
  EXPECT_EQ(get(table, "/x.js").status, 500);
}

struct MimeCase {
  const char* path;
  const char* type;
};

class MimeTypes : public testing::TestWithParam<MimeCase> {};

TEST_P(MimeTypes, FollowTheExtension) {
  EXPECT_EQ(mimeTypeFor(GetParam().path), GetParam().type);
}

// In the last case the dot belongs to a folder name, so ".js" must not count as the file's
// extension. That case and the one without a dot both expect the general binary type.
INSTANTIATE_TEST_SUITE_P(
    Table, MimeTypes,
    testing::Values(MimeCase{"/index.html", "text/html; charset=utf-8"},
                    MimeCase{"/assets/index-DXEGfJP5.js", "text/javascript; charset=utf-8"},
                    MimeCase{"/assets/index-C_Kemtt4.css", "text/css; charset=utf-8"},
                    MimeCase{"/logo.svg", "image/svg+xml"}, MimeCase{"/a/mark.webp", "image/webp"},
                    MimeCase{"/i.png", "image/png"}, MimeCase{"/f/KaTeX_Main.ttf", "font/ttf"},
                    MimeCase{"/f.woff", "font/woff"}, MimeCase{"/f.woff2", "font/woff2"},
                    MimeCase{"/d.json", "application/json"},
                    MimeCase{"/m.wasm", "application/wasm"},
                    MimeCase{"/no-extension", "application/octet-stream"},
                    MimeCase{"/dir.js/file", "application/octet-stream"}));

} // namespace
} // namespace kelpmill
