#!/usr/bin/env bash
# Builds the release files of the committed sources (HEAD) into dist/:
#   gedconv-VERSION.tar.gz        the sources
#   gedconv_VERSION_ARCH.deb      the Debian package (lintian must report no error)
#   gedconv-VERSION-windows.zip   the Windows programs
#   gedconv.html                  the web page
#   CHANGES.md                    what the version brings
#   SHA256SUMS                    the checksums of the files above
# VERSION is the CMake project's. Everything is built from the sources
# archive, unpacked in build-release/, so that the release holds exactly
# what is committed and the archive is known to build. With --test the
# files are then tested (tools/release-test.sh).
# Usage: tools/release.sh [--test]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

run_tests=false
if [[ ${1:-} == --test ]]; then
  run_tests=true
elif [[ $# -gt 0 ]]; then
  echo "usage: tools/release.sh [--test]" >&2
  exit 2
fi

version=$(sed -n 's/^project(gedconv VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
if [[ -z $version ]]; then
  echo "CMakeLists.txt names no version in project(gedconv VERSION ...)" >&2
  exit 1
fi
# The newest section of CHANGES.md must be this version's.
newest=$(sed -n 's/^## \([^ ]*\) .*/\1/p' CHANGES.md | head -n 1)
if [[ $newest != "$version" ]]; then
  echo "CHANGES.md begins with version '$newest', not $version: say what $version brings" >&2
  exit 1
fi
if [[ -n $(git status --porcelain --untracked-files=no) ]]; then
  echo "Note: the changes not committed are not in the release."
fi

# lintian for the package, dpkg-shlibdeps (dpkg-dev) for its dependencies.
tools/install-deps.sh lintian dpkg-dev gzip

dist=$root/dist
work=$root/build-release
rm -rf "$dist" "$work"
mkdir -p "$dist" "$work"

echo "Sources: dist/gedconv-$version.tar.gz"
git archive --format=tar --prefix="gedconv-$version/" HEAD | gzip -9n >"$dist/gedconv-$version.tar.gz"
tar -xzf "$dist/gedconv-$version.tar.gz" -C "$work"
src=$work/gedconv-$version

# The Debian package. The programs are linked as Debian links them, against
# the system's shared C and C++ libraries, so that gedmodern's iconv uses
# the system's own code page modules. They are optimised as the tested
# build is (-O2): GCC 12 at -O3 warns falsely of overlapping copies in
# std::string, which -Werror would make fatal.
echo "Debian package: building in build-release/linux ..."
if ! { cmake -S "$src" -B "$work/linux" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DGEDCONV_TESTS=OFF \
  -DGEDCONV_WERROR=ON -DGEDCONV_STATIC_RUNTIME=OFF &&
  cmake --build "$work/linux" -j "$(nproc)" &&
  (cd "$work/linux" && cpack -G DEB); } >"$work/linux.log" 2>&1; then
  cat "$work/linux.log"
  echo "The Debian package failed (the log above is in build-release/linux.log)." >&2
  exit 1
fi
deb=$(find "$work/linux" -maxdepth 1 -name "gedconv_${version}_*.deb")
if [[ -z $deb ]]; then
  echo "cpack made no gedconv_${version}_*.deb" >&2
  exit 1
fi
lintian_status=0
lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 || lintian_status=$?
# lintian notes that it runs as root, which is no finding about the package.
grep -v 'running with root privileges' "$work/lintian.txt" || true
if ((lintian_status)); then
  echo "lintian reports errors in $(basename "$deb")" >&2
  exit 1
fi
cp "$deb" "$dist/"

echo "Windows zip: building in build-release/gedconv-$version/build-windows ..."
if ! (cd "$src" && tools/windows.sh) >"$work/windows.log" 2>&1; then
  cat "$work/windows.log"
  echo "The Windows zip failed (the log above is in build-release/windows.log)." >&2
  exit 1
fi
cp "$src/build-windows/gedconv-$version-windows.zip" "$dist/"

echo "Web page: building in build-release/gedconv-$version/build-web ..."
(cd "$src" && tools/web.sh)
cp "$src/build-web/gedconv.html" "$dist/"

cp CHANGES.md "$dist/"
(cd "$dist" && sha256sum -- * >"$work/SHA256SUMS")
mv "$work/SHA256SUMS" "$dist/"

echo
echo "The release $version, in dist/:"
(cd "$dist" && stat -c '  %-36n %10s bytes' -- *)

if $run_tests; then
  tools/release-test.sh "$dist"
fi
