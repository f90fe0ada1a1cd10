#!/usr/bin/env bash
# Builds the three converters, gedmodern and gedconv, then converts the
# sample family (samples/) with each converter, answering its questions on
# standard input, into a fresh folder out/: first the files are copied there
# as if from old disks, then each converter is run there and its screen kept
# beside its GEDCOM file; then gedconv rescues them all in one step.
# Installs what the machine is missing first.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

tools/install-deps.sh
# A build folder of its own without the tests: quicker, and it leaves the
# test build (build/) as tools/test.sh set it up.
echo "Building the converters, gedmodern and gedconv in build-demo/ ..."
mkdir -p build-demo
if ! { cmake -S . -B build-demo -DGEDCONV_TESTS=OFF &&
  cmake --build build-demo -j "$(nproc)" --target stxged cogged arbged gedmodern gedconv; } \
  >build-demo/build.log 2>&1; then
  cat build-demo/build.log
  echo "The build failed (the log above is in build-demo/build.log)."
  exit 1
fi
bin=$root/build-demo

rm -rf out
mkdir out
cp -r samples/stirpex samples/cognata samples/arbolix out/
cd out

# The answers a user would type: Y to go on, where the data lies (a drive
# letter stands for the current folder, "\" separates folders, case does
# not matter), Enter at the two STXGED prompts, and the GEDCOM file's name.
printf 'Y\nA:\\STIRPEX\\MUELLER.CRD\n\n\nSTIRPEX.GED\n' | "$bin/stxged/stxged" >stxged-screen.txt
printf 'Y\nb:cognata\\mueller.crd\nCOGNATA.GED\n' | "$bin/cogged/cogged" >cogged-screen.txt
printf 'Y\nC:\\ARBOLIX\nARBOLIX.GED\n' | "$bin/arbged/arbged" >arbged-screen.txt

echo
echo "The converters wrote, in $root/out:"
for ged in STIRPEX.GED COGNATA.GED ARBOLIX.GED; do
  people=$(grep -c '^0 @I[^@]*@ INDI' "$ged" || true)
  families=$(grep -c '^0 @F[^@]*@ FAM' "$ged" || true)
  printf '  %-12s %3d individuals, %2d families, %4d lines\n' \
    "$ged" "$people" "$families" "$(wc -l <"$ged")"
done
echo "  (what each converter showed on the screen: out/*-screen.txt)"

# gedmodern takes a fraction of a second per file: the same data in
# GEDCOM 5.5.1 and UTF-8, for today's genealogy programs.
echo
echo "gedmodern readied them for today's programs (GEDCOM 5.5.1, UTF-8):"
for ged in STIRPEX COGNATA ARBOLIX; do
  printf '  '
  "$bin/gedmodern/gedmodern" "$ged.GED"
done
echo
echo "The first person as the converter wrote it (the umlaut a DOS byte, shown in hex)"
echo "and after gedmodern:"
sed -n '2,4p' STIRPEX.GED | tr -d '\r' |
  LC_ALL=C sed -e 's/\x81/[0x81]/g' -e 's/^/  STIRPEX.GED       | /'
sed -n '/^0 @I1@ INDI/,/^1 SEX/p' STIRPEX-utf8.ged | tr -d '\r' | sed 's/^/  STIRPEX-utf8.ged  | /'
echo
echo "Open out/*-utf8.ged in a genealogy program such as Gramps (gramps -i out/STIRPEX-utf8.ged);"
echo "keep out/*.GED for an old program's GEDCOM import."

# The same in one step: gedconv finds what each file is and runs the right
# converter and gedmodern on it, with no questions.
echo
echo "gedconv rescued a copy of the three old disks in one step, into out/rescued:"
mkdir old-disks
cp -r "$root/samples/stirpex" "$root/samples/cognata" "$root/samples/arbolix" old-disks/
"$bin/gedconv/gedconv" rescue old-disks --out rescued
