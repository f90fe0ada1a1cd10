#!/usr/bin/env bash
# Builds the Windows programs (stxged.exe, cogged.exe, arbged.exe,
# gedmodern.exe) with MinGW-w64, statically linked, and packs them with the
# README and the manual pages as text into build-windows/gedconv-windows.zip.
# With --test it then runs, under Wine, the unit tests built for Windows and
# the end-to-end tests of the Linux build against the Windows programs.
# Usage: tools/windows.sh [--test]
set -euo pipefail
cd "$(dirname "$0")/.."

run_tests=false
if [[ ${1:-} == --test ]]; then
  run_tests=true
elif [[ $# -gt 0 ]]; then
  echo "usage: tools/windows.sh [--test]" >&2
  exit 2
fi

deps=(g++-mingw-w64-x86-64-posix groff-base)
if $run_tests; then deps+=(wine64); fi
tools/install-deps.sh "${deps[@]}"

jobs=$(nproc)
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGEDCONV_WERROR=ON -DGEDCONV_TESTS=$($run_tests && echo ON || echo OFF)
cmake --build build-windows -j "$jobs"

# Only the system's own DLLs may be needed beside the programs.
for program in stxged cogged arbged gedmodern; do
  exe=$(find build-windows -name "$program.exe" -print -quit)
  imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | sort -u)
  for dll in $imports; do
    case ${dll,,} in
      kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | ws2_32.dll) ;;
      *) echo "$program.exe needs $dll, which Windows does not have" >&2; exit 1 ;;
    esac
  done
done

(cd build-windows && cpack -G ZIP >/dev/null)
echo "Windows package: build-windows/gedconv-windows.zip ($(stat -c %s build-windows/gedconv-windows.zip) bytes)"

if $run_tests; then
  ctest --test-dir build-windows --output-on-failure -j "$jobs"
fi
