#!/usr/bin/env bash
# Builds the suite and runs every test, the web edition's where Emscripten
# and Chromium are present. Installs what is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DGEDCONV_WERROR=ON
cmake --build build -j "$(nproc)"
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The web edition; skipped, saying so, without Emscripten or Chromium.
tools/web-test.sh
