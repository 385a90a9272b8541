#!/bin/sh
# Installs the Debian packages the build needs, only those that are missing.
# Usage: scripts/setup-deps.sh [extra packages...]
set -e
# The last line: the icon's PNG sizes are rendered with rsvg-convert; the install test checks the
# menu entry, metainfo, MIME type and manual page with the tools of the others.
pkgs="build-essential cmake ninja-build pkg-config qt6-base-dev qt6-translations-l10n libgl-dev
 fonts-ipafont-gothic fonts-ipafont-mincho fontconfig libgtest-dev libgmock-dev libbenchmark-dev clang-format
 librsvg2-bin poppler-utils desktop-file-utils appstream shared-mime-info libglib2.0-bin groff-base $*"
missing=""
for p in $pkgs; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -n "$missing" ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "Missing packages:$missing — run as root or install them with apt-get." >&2
    exit 1
  fi
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  # shellcheck disable=SC2086
  apt-get install -y -qq --no-install-recommends $missing
  case "$missing" in *fonts-*) fc-cache -f >/dev/null 2>&1 || true ;; esac
fi
