#!/bin/sh
# Real readers of the converted file: ARBGED converts a small Arbolix set
# with DOS umlauts, gedmodern converts its output, and then
#   validator: Perl's Gedcom module validates both files against GEDCOM
#              5.5.1; the converted one must draw no complaint about its
#              header (the raw one must).
#   gramps:    Gramps imports both files; the converted one must import with
#              no error and the umlauts intact (the raw one loses them).
# Usage: reader_test.sh validator|gramps GEDMODERN ARBGED SAMPLE_SET
# Exit 0 passed, 1 failed, 77 skipped because the reader is not installed.
set -u

. "$(dirname "$0")/../tools/gramps/gramps.sh"

mode=$1
gedmodern=$2
arbged=$3
sample_set=$4

fail() {
  echo "FAIL: $*"
  exit 1
}

case $mode in
  validator)
    if ! perl -MGedcom -e 1 2>/dev/null; then
      echo "SKIP: Perl's Gedcom module (Debian package libgedcom-perl) is not installed"
      exit 77
    fi
    ;;
  gramps)
    if ! gramps_found; then
      echo "SKIP: Gramps (Debian package gramps) is not installed"
      exit 77
    fi
    ;;
  *)
    fail "unknown mode '$mode'"
    ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/gedmodern-readers-XXXXXX") || fail "no temporary folder"
trap 'rm -rf "$work"' EXIT
cd "$work" || fail "cannot enter $work"

"$sample_set" || fail "the sample set was not written"
printf 'Y\n\nRAW.GED\n' | "$arbged" >arbged.out 2>&1 || fail "ARBGED failed: $(cat arbged.out)"
"$gedmodern" RAW.GED MODERN.GED >/dev/null || fail "gedmodern failed"

if [ "$mode" = validator ]; then
  # The validator writes its complaints to standard error as FILE:LINE: TEXT.
  validate() {
    perl -MGedcom -e '
      my $ged = Gedcom->new(grammar_version => "5.5.1", gedcom_file => $ARGV[0]);
      exit($ged->validate ? 0 : 3);' "$1" 2>&1
  }
  raw=$(validate RAW.GED)
  modern=$(validate MODERN.GED)
  modern_status=$?
  echo "Validator on the converter's output:"
  echo "$raw"
  echo "Validator on gedmodern's output:"
  echo "${modern:-(no complaint)}"
  echo "$raw" | grep -q '^RAW.GED:1: HEAD has 0 CHARs' ||
    fail "the validator did not miss the character set of the raw file"
  if echo "$modern" | grep -q 'HEAD\|SUBM\|GEDC\|CHAR\|SOUR'; then
    fail "the validator complains about the header"
  fi
  [ -z "$modern" ] || fail "the validator complains about the converted file"
  [ "$modern_status" -eq 0 ] || fail "the validator does not accept the converted file"
  echo "PASS"
  exit 0
fi

for file in RAW.GED MODERN.GED; do
  gramps_import "$file" "$work/home-$file" >"$file.failure" ||
    fail "Gramps did not import $file: $(cat "$file.failure")"
done
raw=$(cat RAW.GED.report)
modern=$(cat MODERN.GED.report)
echo "Gramps on the converter's output:"
echo "$raw"
echo "Gramps on gedmodern's output:"
echo "$modern"

echo "$raw" | grep -q 'errors\{0,1\} detected' ||
  fail "Gramps did not complain about the raw file"
echo "$modern" | grep -qx 'GEDCOM import report: No errors detected *' ||
  fail "Gramps reports errors for the converted file"

xml=$(gzip -dc MODERN.GED.gramps) || fail "the Gramps export cannot be read"
count() { echo "$xml" | grep -c "$1"; }
[ "$(count '<person ')" -eq 3 ] || fail "Gramps did not import 3 persons"
[ "$(count '<family ')" -eq 1 ] || fail "Gramps did not import 1 family"
for text in '<first>Jürgen</first>' '<surname>Müller</surname>' '<first>Käthe</first>' \
    '<surname>Schröder</surname>' '<first>Jörg</first>' '<ptitle>Düsseldorf</ptitle>' \
    '<ptitle>Köln</ptitle>'; do
  echo "$xml" | grep -q -F "$text" || fail "Gramps lost $text"
done
gzip -dc RAW.GED.gramps | grep -q -F 'Müller' && fail "the raw file should not keep its umlauts"
echo "PASS"
exit 0
