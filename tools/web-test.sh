#!/usr/bin/env bash
# Tests of the web edition: the page in headless Chromium, given the sample
# files, compared byte for byte with the native programs. Builds the web
# edition (tools/web.sh) and the native programs (build/) first. Says what
# it skipped when Emscripten, Node or Chromium is missing, and exits 0 then.
# Usage: tools/web-test.sh
set -euo pipefail
cd "$(dirname "$0")/.."

missing=()
command -v emcc >/dev/null 2>&1 || missing+=("Emscripten (emcc)")
command -v node >/dev/null 2>&1 || missing+=("Node")
if ((${#missing[@]})); then
  echo "SKIPPED: the web edition's tests: no ${missing[*]}."
  exit 0
fi

tools/web.sh
cmake -S . -B build -DGEDCONV_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)" --target stxged cogged arbged gedmodern >/dev/null

echo "The page in a browser:"
status=0
node web/browser_test.mjs build-web/gedconv.html build samples build-web || status=$?
if ((status == 77)); then
  echo "SKIPPED: the page in a browser: no Chromium."
  exit 0
fi
if ((status == 0)); then
  echo "The screenshot of a finished run is build-web/finished-run.png."
fi
exit "$status"
