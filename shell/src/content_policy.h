#pragma once

#include <string>

namespace kelpmill {

/// The Content-Security-Policy header value sent with every served file. The bridge is a
/// script message handler rather than a network endpoint, so connect-src needs only 'self'.
[[nodiscard]] const std::string& contentSecurityPolicy();

} // namespace kelpmill
