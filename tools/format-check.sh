#!/usr/bin/env bash
# Fails on any source that clang-format would change, and on trailing blanks
# or CR LF line ends in the project's text sources. Debian's clang-format of
# the version below is the one the tree is formatted by; another version may
# format differently, so it is asked for by name.
# Usage: tools/format-check.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
format=clang-format-14
if ! command -v "$format" >/dev/null; then
  echo "$format is missing: tools/install-deps.sh clang-format-14" >&2
  exit 2
fi
mapfile -t cxx < <(git ls-files '*.cpp' '*.h' '*.c')
if [[ ${1:-} == --fix ]]; then
  "$format" -i "${cxx[@]}"
  exit 0
fi
status=0
for file in "${cxx[@]}"; do
  if ! "$format" "$file" | cmp -s - "$file"; then
    echo "$file: not formatted by $format (tools/format-check.sh --fix)"
    status=1
  fi
done
# Text sources only: the samples and fuzz corpora are data and keep their bytes.
mapfile -t text < <(git ls-files '*.cpp' '*.h' '*.c' '*.cmake' '*CMakeLists.txt' '*.sh' '*.py' \
  '*.mjs' '*.js' '*.html' '*.json' '*.md' '*.1' '.ci/run' '.clang-format' '.clang-tidy' \
  '.editorconfig' '.gitignore')
if grep -nIE $'[[:blank:]]$' "${text[@]}"; then
  echo "trailing blanks in the lines above"
  status=1
fi
if grep -lI $'\r' "${text[@]}"; then
  echo "CR LF line ends in the files above"
  status=1
fi
exit "$status"
