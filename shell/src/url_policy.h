#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelpmill {

/// The scheme of the shell's own asset protocol.
inline constexpr std::string_view kAppScheme = "kelpmill";
/// The origin the interface is served from inside the window.
inline constexpr std::string_view kAppOrigin = "kelpmill://app";

/// The lower-cased scheme of an absolute address, or nothing when it has none.
[[nodiscard]] std::optional<std::string> schemeOf(std::string_view uri);

/// Whether an address may be handed to the system's default handler: http, https, mailto, tel.
[[nodiscard]] bool isExternallyOpenable(std::string_view uri);

/// Whether an address belongs to the app's own origin.
[[nodiscard]] bool isAppAddress(std::string_view uri);

/// What the window does with a navigation it is asked to make.
enum class NavigationVerdict {
  Allow,        ///< load it in place
  OpenExternal, ///< refuse it here and hand it to the system opener
  Refuse,       ///< refuse it outright
};

/// The verdict for a navigation of the window's top frame or a request for a new window:
/// the window only ever shows the app's own origin.
[[nodiscard]] NavigationVerdict topLevelNavigationVerdict(std::string_view uri);

/// The verdict for a navigation whose frame is not yet known: frames (embeds) may load
/// https, and downloads (an anchor with `download`) come as data: or the app's own blob:
/// addresses, so only addresses that can be none of these are refused here. The top frame
/// is checked again when its response arrives or its page commits, and frames are held to
/// the security policy's frame-src.
[[nodiscard]] NavigationVerdict anyFrameNavigationVerdict(std::string_view uri);

/// What started a navigation, as far as the window's rules care.
enum class NavigationCause {
  LinkClick, ///< the user (or the page, with a click event) followed a link
  Other,     ///< a script, a form, a dropped link, a reload
};

/// The verdict for a navigation or new-window request WebKit asks about. Outside addresses
/// go to the system only when a link was clicked: a link dropped on the window, or a script
/// sending the page elsewhere, opens nothing by itself.
[[nodiscard]] NavigationVerdict requestVerdict(std::string_view uri, bool newWindow,
                                               NavigationCause cause);

/// Whether a top-frame load that was refused or failed goes to the system: only what a
/// link click started.
[[nodiscard]] bool handsOverWhenRefused(NavigationCause cause);

} // namespace kelpmill
