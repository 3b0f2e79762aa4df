#!/usr/bin/env bash
# Installs whatever the build (and, with "test", the tests) still needs.
# Only missing packages are installed, so a second run costs one dpkg query.
set -euo pipefail

want=(g++ cmake make pkg-config libsdl2-dev liballegro4-dev libpng-dev libenet-dev)
if [ "${1:-}" = "test" ]; then
  want+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xdotool x11-utils imagemagick
         evilwm   # a window manager, for the fullscreen test
         clang libclang-rt-dev)   # clang and libFuzzer: the sanitizer build
fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
