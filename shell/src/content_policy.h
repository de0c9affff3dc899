#pragma once

#include <string>

namespace kelpmill {

/// How a response reaches the page: the desktop window's own scheme, or HTTP to a browser
/// in serve mode.
enum class Transport { Window, Http };

/// The Content-Security-Policy header value sent with every response, error responses
/// included. The bridge is a script message handler rather than a network endpoint, so
/// connect-src needs only 'self'. Over HTTP the app listens on a loopback port that any page
/// the user visits can reach, so no other page may frame it.
[[nodiscard]] const std::string& contentSecurityPolicy(Transport transport);

} // namespace kelpmill
