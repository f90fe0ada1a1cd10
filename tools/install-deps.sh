#!/usr/bin/env bash
# Installs what building and testing the suite needs and the machine lacks.
# Usage: tools/install-deps.sh [extra Debian packages...]
set -euo pipefail

need=()
want() {  # want COMMAND PACKAGE: the package when the command is missing
  command -v "$1" >/dev/null 2>&1 || need+=("$2")
}
want_pkg() {  # want_pkg PACKAGE: the package when it is not installed
  dpkg -s "$1" >/dev/null 2>&1 || need+=("$1")
}

want cmake cmake
want g++ g++
want make make
want_pkg libgtest-dev
for pkg in "$@"; do want_pkg "$pkg"; done

if ((${#need[@]})); then
  echo "Installing: ${need[*]}"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${need[@]}"
fi
