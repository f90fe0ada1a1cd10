#!/usr/bin/env bash
# Runs a Windows program under Wine, quietly, in a Wine prefix of its own.
# Usage: tools/windows/wine.sh PREFIX PROGRAM.exe [ARGS...]
# The prefix (a folder) is made on first use, once, also when several runs
# start at the same time.
set -euo pipefail

# Wine takes only an absolute prefix.
prefix=$(realpath -m "$1")
shift

wine=$(command -v wine64 || true)
if [[ -z $wine ]]; then
  # Debian's wine64 package keeps its loader off PATH.
  wine=$(dpkg -L wine64 2>/dev/null | grep -m1 '/wine64$' || true)
fi
if [[ -z $wine || ! -x $wine ]]; then
  echo "wine.sh: no wine64 found (Debian package wine64)" >&2
  exit 127
fi

export WINEPREFIX=$prefix
export WINEDEBUG=-all
# No window of Wine's own (its prefix set-up would ask for a display).
unset DISPLAY
if [[ ! -f $prefix/system.reg ]]; then
  mkdir -p "$(dirname "$prefix")"
  (
    flock 9
    if [[ ! -f $prefix/system.reg ]]; then
      "$wine" wineboot --init >/dev/null 2>&1
      "$(dirname "$wine")/wineserver" --wait 2>/dev/null || true
    fi
  ) 9>"$prefix.lock"
fi
# With the address space laid out at random, about one start in 3000 fails
# to map Wine's shared user data and ends at once with exit code 1; laid
# out the same each time, none does. Where the system refuses that (some
# containers do), Wine runs as it is.
if setarch "$(uname -m)" -R true 2>/dev/null; then
  exec setarch "$(uname -m)" -R "$wine" "$@"
fi
exec "$wine" "$@"
