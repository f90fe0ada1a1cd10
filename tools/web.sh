#!/usr/bin/env bash
# Builds the web edition with Emscripten into build-web/: the page
# gedconv.html (one self-contained file: the converters, gedmodern, the
# terminal and the page's script), and the programs as Node programs
# (stxged/stxged.js, ...) for the end-to-end tests. Prints where the page is.
# Installs what the machine is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build-web
max_page_bytes=$((2 * 1024 * 1024))

# npm comes with some builds of Node, and as a package of its own in Debian.
deps=()
command -v emcc >/dev/null 2>&1 || deps+=(emscripten)
command -v npm >/dev/null 2>&1 || deps+=(npm)
tools/install-deps.sh "${deps[@]}"

# Debian's Emscripten runs its optimizer on Node with the JavaScript
# modules Debian packages (acorn among them); Node must be told where.
if [[ -z ${NODE_PATH:-} ]]; then
  for folder in /usr/share/nodejs /usr/lib/nodejs /usr/share/node_modules /usr/lib/node_modules; do
    if [[ -d $folder/acorn ]]; then
      export NODE_PATH=$folder
      break
    fi
  done
fi

# The terminal (xterm.js), pinned by web/package-lock.json.
if [[ ! -d web/node_modules/@xterm/xterm || web/package-lock.json -nt web/node_modules/.package-lock.json ]]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi

mkdir -p "$out"
if ! { emcmake cmake -S . -B "$out" -DGEDCONV_TESTS=OFF -DGEDCONV_WERROR=ON \
  -DCMAKE_BUILD_TYPE=Release &&
  cmake --build "$out" -j "$(nproc)" --target web_edition; } \
  >"$out/build.log" 2>&1; then
  cat "$out/build.log"
  echo "The web build failed (the log above is in build-web/build.log)."
  exit 1
fi

# The suite's version, from the CMake project.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/CMakeCache.txt")
node web/build_page.mjs "$out/web/gedconv_module.js" "$out/web/gedconv_module.wasm" "$out/gedconv.html" \
  "$version"
size=$(wc -c <"$out/gedconv.html")
if ((size > max_page_bytes)); then
  echo "build-web/gedconv.html is $size bytes, more than the $max_page_bytes a page may have."
  exit 1
fi
echo "The page is $out/gedconv.html ($((size / 1024)) KiB): open it in a browser, from disk or any web server."
