#!/usr/bin/env bash
# Tests of the web edition: the end-to-end tests of the native programs run
# again on the web edition's programs under Node (the same cases, answers on
# standard input, the same transcripts and files), then the page in
# headless Chromium, given the sample files, compared byte for byte with the
# native programs. Builds the web edition (tools/web.sh) and the tests
# (build/) first. Says what it skipped when Emscripten, Node or Chromium is
# missing, and exits 0 then.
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
cmake --build build -j "$(nproc)" >/dev/null

# The test programs that start the converters and gedmodern with answers on
# standard input (their other cases run natively, as always). The signal
# tests stay native: no signal reaches a WebAssembly program.
echo "The end-to-end tests on the web edition's programs under Node:"
for test in cardconv/cardconv_end_to_end_tests arbged/arbged_tests gedmodern/gedmodern_tests \
  tests/converter_arguments_program_tests; do
  (cd "build/$(dirname "$test")" &&
    GEDCONV_PROGRAM_DIR="$PWD/../../build-web" GEDCONV_PROGRAM_SUFFIX=.js GEDCONV_LAUNCHER=node \
      "./$(basename "$test")" --gtest_brief=1)
done

echo "The page in a browser:"
status=0
node web/browser_test.mjs build-web/gedconv.html build samples build-web || status=$?
if ((status == 77)); then
  echo "SKIPPED: the page in a browser: no Chromium."
  exit 0
fi
if ((status == 0)); then
  echo "Screenshots: build-web/finished-run.png (a finished run), identified.png (a file"
  echo "identified and its program chosen), asking.png (another program chosen for it),"
  echo "problems.png (gedmodern's problems beside the downloads), rescued.png (Rescue all)."
fi
exit "$status"
