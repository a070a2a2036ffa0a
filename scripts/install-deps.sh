#!/bin/sh
# Installs every Debian 12 package the project needs to build, run, test,
# fuzz and benchmark. Safe to run again: apt-get skips what is installed.
set -eu

PACKAGES="
build-essential cmake ninja-build pkg-config git
clang libclang-rt-14-dev clang-format
qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
libjpeg62-turbo-dev libpng-dev libtiff-dev libgif-dev zlib1g-dev
libsodium-dev libssl-dev
libsane-dev libsane1 libcups2-dev libfontconfig-dev
libgtest-dev libgmock-dev libbenchmark-dev libvips-dev
imagemagick xvfb xauth xclip fonts-dejavu-core
dbus-daemon libx11-dev poppler-utils
"

if [ "$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi

missing=""
for p in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $p"
    fi
done

if [ -n "$missing" ]; then
    if [ -n "$SUDO" ] && ! command -v sudo >/dev/null 2>&1; then
        echo "install-deps: missing:$missing" >&2
        echo "install-deps: sudo is not installed; run scripts/install-deps.sh as root" >&2
        exit 1
    fi
    echo "install-deps: installing:$missing"
    $SUDO apt-get update -qq
    # env inside sudo: sudo drops the caller's DEBIAN_FRONTEND.
    # shellcheck disable=SC2086
    $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $missing
else
    echo "install-deps: all packages present"
fi
