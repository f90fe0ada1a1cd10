#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the programs' own sources,
# in parallel, from the compile commands of a clang build folder; any
# finding fails. The tests and the test support are left out: the compilers
# and the sanitizers check them.
# Usage: [JOBS=N] tools/tidy.sh BUILD_FOLDER
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: tools/tidy.sh BUILD_FOLDER}
if [[ ! -f $build/compile_commands.json ]]; then
  echo "$build has no compile_commands.json: configure it with -DCMAKE_EXPORT_COMPILE_COMMANDS=ON" >&2
  exit 2
fi
tidy=$(command -v run-clang-tidy || command -v run-clang-tidy-14)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
"$tidy" -p "$build" -quiet -j "${JOBS:-$(nproc)}" \
  "^$PWD/(?!.*/testing/)(base|code_pages|platform|common|cardconv|arbged|stxged|cogged|gedmodern|gedconv)/([a-z_]+/)?[a-z_]+(?<!_test)\.cpp\$" \
  >"$log" 2>&1 || status=$?
# The findings, without the counts of what the header filter left out.
grep -v -e '^[0-9]* warnings\? generated\.$' -e '^Suppressed [0-9]* warnings' \
  -e '^Use -header-filter=' -e '^clang-tidy-[0-9]* ' -e '^Running clang-tidy' "$log" || true
exit "$status"
