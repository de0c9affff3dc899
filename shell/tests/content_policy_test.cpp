/*
 * Pins the whole content security policy as one exact string, so a change to a directive, its
 * order or its spacing must be made here too.
 */
#include "content_policy.h"

#include <gtest/gtest.h>

namespace kelpmill {
namespace {

TEST(ContentSecurityPolicy, ListsEveryDirective) {
  EXPECT_EQ(contentSecurityPolicy(),
            "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
            "img-src 'self' data: blob: https: asset:; media-src 'self' blob: https:; "
            "font-src 'self' data:; connect-src 'self'; frame-src https:; object-src 'none'; "
            "base-uri 'self'");
}

} // namespace
} // namespace kelpmill
