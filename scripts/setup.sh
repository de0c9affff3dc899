#!/bin/sh
# Installs the Debian packages the build, the tests and the window need. Idempotent:
# it asks dpkg first and only calls apt-get for what is missing. The emoji font is the
# system's: WebKitGTK draws the web-font builds of colour emoji without their advances.
set -eu

PACKAGES="build-essential cmake pkg-config libgtk-4-dev libwebkitgtk-6.0-dev \
libbrotli-dev libsoup-3.0-dev xvfb xauth xdotool imagemagick chromium \
googletest libgtest-dev clang-format clang-tidy fonts-noto-color-emoji \
librsvg2-common desktop-file-utils appstream"

missing=""
for pkg in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $pkg"
  fi
done

if [ -z "$missing" ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Kelpmill needs these Debian packages:$missing" >&2
  echo "Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends$missing" >&2
  exit 1
fi

echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
# shellcheck disable=SC2086
apt-get install -y -qq --no-install-recommends $missing >/dev/null
