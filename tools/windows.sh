#!/usr/bin/env bash
# Builds the Windows programs (stxged.exe, cogged.exe, arbged.exe,
# gedmodern.exe, gedconv.exe) with MinGW-w64, statically linked, and packs
# them with a README.txt, the license and the manual pages as text into
# build-windows/gedconv-VERSION-windows.zip.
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

deps=(g++-mingw-w64-x86-64-posix groff-base unzip)
if $run_tests; then deps+=(wine64 googletest); fi
tools/install-deps.sh "${deps[@]}"

jobs=$(nproc)
# -O2 without debug information: the programs are as fast, the build takes
# half the time, and MinGW's GCC 12 at -O3 warns about test tables that are
# sound (maybe-uninitialized, restrict), which -Werror would make fatal.
cmake -S . -B build-windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DGEDCONV_WERROR=ON -DGEDCONV_TESTS=$($run_tests && echo ON || echo OFF)
cmake --build build-windows -j "$jobs"

(cd build-windows && cpack -G ZIP >/dev/null)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build-windows/CMakeCache.txt)
zip=build-windows/gedconv-$version-windows.zip

# Only the system's own DLLs may be needed by the programs in the zip.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
exes=("$unpacked"/*.exe)
if [[ ! -e ${exes[0]} ]]; then
  echo "$zip holds no program" >&2
  exit 1
fi
for exe in "${exes[@]}"; do
  imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | sort -u)
  for dll in $imports; do
    case ${dll,,} in
      kernel32.dll | msvcrt.dll | user32.dll | advapi32.dll | ws2_32.dll) ;;
      *) echo "$(basename "$exe") needs $dll, which Windows does not have" >&2; exit 1 ;;
    esac
  done
done
echo "Windows package: $zip ($(stat -c %s "$zip") bytes)"

$run_tests || exit 0

# The unit tests built for Windows, under Wine.
ctest --test-dir build-windows --output-on-failure -j "$jobs"

# The end-to-end tests of the Linux build, against the Windows programs: the
# same cases, the same transcripts and GEDCOM bytes. The cases whose names
# carry a drive letter are left out; on Windows a drive letter is a real
# drive, and WindowsPrograms.NamesAreTheSystemsOwn has those cases. So is
# the case of names kept byte for byte: on Windows a typed name is text in
# the console's code page, and the file is named by that text.
cmake -S . -B build -DGEDCONV_WERROR=ON >/dev/null
cmake --build build -j "$jobs"
end_to_end='EndToEndTest|ArbgedProgram|ProgramTest|CardRoundTripTest|ArbgedRoundTripTest'
end_to_end+='|ConverterArgumentsProgramTest|WindowsPrograms'
left_out='EndToEndTest\.StirpexConversionOfALowerCaseFile'
left_out+='|ArbgedProgram\.MissingMarriageIndexIsFileNotFound'
left_out+='|ArbgedProgram\.ConvertsAFileSetInASubfolderWithLowerCaseNames'
left_out+='|EndToEndTest\.NamesKeepTheirBytes'
here=$(pwd)
GEDCONV_LAUNCHER="$here/tools/windows/wine.sh $here/build-windows/wine-prefix" \
GEDCONV_PROGRAM_DIR="$here/build-windows" GEDCONV_PROGRAM_SUFFIX=.exe \
  ctest --test-dir build --output-on-failure -j "$jobs" \
  -R "^($end_to_end)\\." -E "^($left_out)\$"
