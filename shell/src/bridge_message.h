#pragma once

#include "result.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelpmill {

/// The name the bridge's script message handler is registered under.
inline constexpr std::string_view kBridgeHandlerName = "kelpmill";

/// The string fields of a message posted to the bridge, as they arrived; a field that was
/// missing or not a string is empty.
struct BridgeFields {
  std::optional<std::string> cmd;
  std::optional<std::string> url;
  std::optional<std::string> token;
  std::optional<std::string> detail;
};

/// What a valid bridge message asks the shell to do.
struct BridgeCommand {
  enum class Kind {
    OpenUrl,         ///< open `argument` with the system's default handler
    Ready,           ///< the interface has drawn its first screen
    PolicyViolation, ///< the content security policy blocked `argument`
  };
  Kind kind;
  std::string argument;
};

/// Checks a bridge message. Only the app's own top frame knows `expectedToken` (the link
/// opener script is injected there alone), and the page must still show the app's origin,
/// so frames and remote pages cannot use the bridge.
[[nodiscard]] Result<BridgeCommand> parseBridgeMessage(const BridgeFields& fields,
                                                       std::string_view expectedToken,
                                                       std::string_view pageUri);

} // namespace kelpmill
