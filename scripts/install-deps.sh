#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the program and the tests need.
# Only packages that are missing are installed; root runs apt-get, anyone else goes through sudo.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins
  libqt6multimedia6 gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
  # Qt's own texts (dialogs, standard buttons, context menus) in Chinese
  qt6-translations-l10n
  libgtest-dev libbenchmark-dev
  fonts-noto-cjk espeak-ng sox
  # the report test reads its PDF back
  poppler-utils
  # the .deb: CPack finds the run-time dependencies with dpkg-shlibdeps and file; the install
  # test runs lintian on it
  dpkg-dev file lintian
  pulseaudio pulseaudio-utils xvfb xdotool x11-utils
  # a window manager for the test of where boxes stand, and for the keyboard walk (it gives the
  # focus back to the main window when a box closes)
  openbox
  # the install test checks the desktop entry, the metainfo and the man page
  desktop-file-utils appstream man-db
  # the screen-reader test reads the accessibility tree through AT-SPI
  dbus at-spi2-core python3-pyatspi
  # the include check of the layers
  python3
  hyperfine time
  # the latency benchmark drives the program with XTest and watches its damage
  libxtst-dev libxdamage-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
else
  as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
