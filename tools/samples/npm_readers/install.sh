#!/bin/sh
# Installs the npm readers of the large family's reader tests, as pinned by
# package-lock.json, into FOLDER/node_modules; again only when the lock file
# has changed since.
# Usage: install.sh FOLDER
# Exit 0 installed, 1 failed, 77 skipped (no Node, or the packages cannot
# be fetched), saying so.
set -u
here=$(cd "$(dirname "$0")" && pwd)
folder=$1

if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  echo "SKIP: Node and npm (Debian packages nodejs and npm) are not installed"
  exit 77
fi
mkdir -p "$folder" || exit 1
if [ -d "$folder/node_modules" ] && cmp -s "$here/package-lock.json" "$folder/package-lock.json"; then
  echo "the npm readers are installed"
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$folder/" || exit 1
if ! npm ci --no-audit --no-fund --prefix "$folder" >"$folder/npm.log" 2>&1; then
  rm -rf "$folder/node_modules"
  echo "SKIP: the npm readers could not be installed: $(tail -n 5 "$folder/npm.log")"
  exit 77
fi
echo "the npm readers are installed"
exit 0
