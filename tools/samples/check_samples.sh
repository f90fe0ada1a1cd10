#!/bin/sh
# Regenerates the sample files into a temporary folder and checks that the
# committed samples/ holds exactly the same files, byte for byte, so the
# samples never drift from the encoders and the family's description.
# Usage: check_samples.sh WRITE_SAMPLES SAMPLES_FOLDER
set -u

generator=$1
samples=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/samples-check-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

"$generator" "$work/fresh" || { echo "FAIL: the generator failed"; exit 1; }
status=0
for file in stirpex/MUELLER.CRD cognata/MUELLER.CRD \
    arbolix/PERSFILE arbolix/MARRFILE arbolix/MINDEX arbolix/PCINDEX; do
  if [ ! -s "$work/fresh/$file" ]; then
    echo "FAIL: the generator wrote no $file"
    status=1
  elif [ ! -f "$samples/$file" ]; then
    echo "FAIL: samples/$file is missing"
    status=1
  elif ! cmp "$work/fresh/$file" "$samples/$file"; then
    echo "FAIL: samples/$file differs from what the generator writes"
    status=1
  fi
done
# Files in either folder that the other lacks (the list above included).
( cd "$work/fresh" && find . -type f | sort ) >"$work/fresh.list"
( cd "$samples" && find . -type f ! -name README.md | sort ) >"$work/samples.list"
if ! diff "$work/fresh.list" "$work/samples.list" >"$work/list.diff"; then
  echo "FAIL: the two folders do not hold the same files:"
  cat "$work/list.diff"
  status=1
fi
if [ "$status" -ne 0 ]; then
  echo "Run tools/samples/regenerate.sh and commit samples/ if the change is meant."
  exit 1
fi
echo "PASS: samples/ is what the generator writes"
