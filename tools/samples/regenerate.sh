#!/usr/bin/env bash
# Rebuilds the generator and writes the sample files into samples/.
# Usage: tools/samples/regenerate.sh   (build folder: $BUILD_DIR, default build)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${BUILD_DIR:-build}
tools/install-deps.sh
cmake -S . -B "$build" >/dev/null
cmake --build "$build" --target write_samples
"$build/tools/samples/write_samples" samples
echo "samples/ written; check it with: git status samples"
