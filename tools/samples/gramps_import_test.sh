#!/bin/sh
# A real genealogy program reads the converters' output: the converter turns
# the committed sample of FORMAT into a GEDCOM file, exactly as a user would
# run it, and Gramps imports that file. The test checks that Gramps finds the
# people, families, child links, notes and events of the sample family, and
# that its import report holds nothing but the one warning the format brings
# with it: the converters copy the DOS code-page bytes (the umlauts) into a
# file that declares no character set, so Gramps reports each line that holds
# such a byte as "DEL or C1 control chars in line", reading the file as
# Latin-1, where those bytes are control characters ("Müller" shows as
# "Mller"). That warning is expected, line by line; any other message fails
# the test.
# Then the same file goes through gedmodern, and Gramps must import that one
# with no warning at all, with the umlauts intact and one note per person
# who has notes.
#
# Usage: gramps_import_test.sh stirpex|cognata|arbolix CONVERTER WRITE_SAMPLES
#                              SAMPLES_FOLDER GEDMODERN
# Exit 0 passed, 1 failed, 77 skipped because Gramps is not installed.
set -u

# The test works in a folder of its own, so relative paths are made absolute.
absolute() {
  case $1 in
    /*) echo "$1" ;;
    *) echo "$PWD/$1" ;;
  esac
}
format=$1
converter=$(absolute "$2")
write_samples=$(absolute "$3")
samples=$(absolute "$4")
gedmodern=$(absolute "$5")

fail() {
  echo "FAIL ($format): $*"
  exit 1
}

. "$(dirname "$0")/../gramps/gramps.sh"
if ! gramps_found; then
  echo "SKIP: Gramps (Debian package gramps) is not installed"
  exit 77
fi

case $format in
  stirpex) answers='Y\nMUELLER.CRD\n\n\nMUELLER.GED\n' ;;
  cognata) answers='Y\nMUELLER.CRD\nMUELLER.GED\n' ;;
  arbolix) answers='Y\n\nMUELLER.GED\n' ;;
  *) fail "unknown format" ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/samples-gramps-XXXXXX") || fail "no temporary folder"
trap 'rm -rf "$work"' EXIT
cp "$samples/$format"/* "$work/" || fail "cannot copy samples/$format"
cd "$work" || fail "cannot enter $work"

# shellcheck disable=SC2059  # the answers hold \n on purpose
printf "$answers" | "$converter" >converter.out 2>&1 ||
  fail "the converter failed: $(tail -3 converter.out)"
[ -s MUELLER.GED ] || fail "the converter wrote no MUELLER.GED"

# import FILE: Gramps imports FILE, its report in FILE.report.
import() {
  gramps_import "$1" "$work/home-$1" >"$1.failure" || fail "Gramps did not import $1: $(cat "$1.failure")"
}

# counts FILE.gramps: the sample's counts as Gramps holds them, one
# "NAME COUNT" line each, sorted, in the form of write_samples --counts.
counts() {
  gzip -dc "$1" | awk -v cards="$2" '
    /<person /    { n["people"]++ }
    /<family /    { n["families"]++ }
    /<childref /  { n["children"]++ }
    /<note /      { n["notes"]++ }
    /<gender>U</ { n["unknown-sex"]++ }
    /<event /     { event = 1; next }
    event && /<type>/ {
      sub(/.*<type>/, ""); sub(/<\/type>.*/, ""); n[$0]++; event = 0
    }
    END {
      split("people families children notes unknown-sex Birth Death Burial Marriage", keys, " ")
      for (i in keys) printf "%s %d\n", keys[i], n[keys[i]]
      if (cards) printf "Occupation %d\n", n["Occupation"]
      for (k in n) if (k !~ /^(people|families|children|notes|unknown-sex|Birth|Death|Burial|Marriage|Occupation)$/) printf "%s %d\n", k, n[k]
    }' | LC_ALL=C sort
}

cards=0
[ "$format" = arbolix ] || cards=1
"$write_samples" --counts "$format" | LC_ALL=C sort >expected.counts ||
  fail "write_samples gave no counts"

import MUELLER.GED
echo "Gramps's report on the converter's file:"
cat MUELLER.GED.report

# The expected warnings: one per line of the file that holds a byte of the
# C1 range (0x80-0x9F) or DEL, quoting the line read as Latin-1.
tr -d '\r' <MUELLER.GED | LC_ALL=C grep "$(printf '[\177-\237]')" |
  iconv -f ISO-8859-1 -t UTF-8 >expected.warnings || fail "iconv failed"
[ -s expected.warnings ] || fail "the sample has no DOS umlauts for Gramps to warn about"
warnings=$(wc -l <expected.warnings)

head -1 MUELLER.GED.report | grep -q "^GEDCOM import report: $warnings errors detected " ||
  fail "Gramps did not report exactly $warnings code-page lines: $(head -1 MUELLER.GED.report)"
sed -e 's/^GEDCOM import report: [0-9]* errors detected //' MUELLER.GED.report >report.lines
if grep -v '^DEL or C1 control chars in line did you mean CHAR cp1252?? ' report.lines \
    >unexpected.lines; then
  fail "Gramps reported more than the code-page lines: $(cat unexpected.lines)"
fi
sed 's/^DEL or C1 control chars in line did you mean CHAR cp1252?? *//' report.lines \
  >reported.warnings
diff expected.warnings reported.warnings >warnings.diff ||
  fail "Gramps's warnings are not those of the code-page lines: $(cat warnings.diff)"

counts MUELLER.GED.gramps "$cards" >found.counts
diff expected.counts found.counts >counts.diff ||
  fail "Gramps did not find what the sample holds (< expected, > found): $(cat counts.diff)"
echo "Gramps found: $(tr '\n' ' ' <found.counts)"

# The route for today's programs: gedmodern, then Gramps with no warning.
"$gedmodern" MUELLER.GED MODERN.GED >gedmodern.out 2>&1 ||
  fail "gedmodern failed: $(cat gedmodern.out)"
import MODERN.GED
echo "Gramps's report on gedmodern's file:"
cat MODERN.GED.report
[ "$(wc -l <MODERN.GED.report)" -eq 1 ] &&
  grep -qx 'GEDCOM import report: No errors detected *' MODERN.GED.report ||
  fail "Gramps reports problems in gedmodern's file"
# gedmodern joins the NOTE pieces of a person into one note: as many notes
# as the converter's file has persons with notes.
noted_people() {
  gzip -dc "$1" | awk '/<person /{ p = 1; has = 0 } p && /<noteref /{ has = 1 }
    /<\/person>/{ if (has) n++; p = 0 } END { print n + 0 }'
}
sed "s/^notes .*/notes $(noted_people MUELLER.GED.gramps)/" expected.counts >modern.expected
counts MODERN.GED.gramps "$cards" >modern.counts
diff modern.expected modern.counts >modern.diff ||
  fail "Gramps did not find what the sample holds in gedmodern's file: $(cat modern.diff)"
xml=$(gzip -dc MODERN.GED.gramps)
for text in '<surname>Müller</surname>' '<surname>Bäcker</surname>' '<first>Jörg</first>' \
    '<surname>Schröder</surname>' '<first>Käthe</first>'; do
  echo "$xml" | grep -q -F "$text" || fail "Gramps lost $text in gedmodern's file"
done
echo "PASS"
exit 0
