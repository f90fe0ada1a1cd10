#!/bin/sh
# The Gramps driver reads the import report out of Gramps's output as Gramps
# prints it, with and without the notices of the system around it; the
# outputs below are recorded from Gramps runs. Needs no Gramps.
# Usage: gramps_test.sh
set -u
. "$(dirname "$0")/gramps.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/gramps-driver-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
failed=0

# expect LABEL REPORT: gramps_report of $work/log must be REPORT.
expect() {
  found=$(gramps_report "$work/log")
  if [ "$found" = "$2" ]; then
    echo "ok: $1"
  else
    echo "FAIL: $1"
    echo "  expected: $2"
    echo "  found:    $found"
    failed=1
  fi
}

tab=$(printf '\t')
clean='GEDCOM import report: No errors detected'
warning='GEDCOM import report: 1 errors detected DEL or C1 control chars in line did you mean CHAR cp1252??   1 NAME J?rgen /M/'

cat >"$work/log" <<LOG

(gramps:11797): Gtk-WARNING **: 01:26:05.217: Locale not supported by C library.
${tab}Using the fallback 'C' locale.

(gramps:11797): Gtk-CRITICAL **: 01:26:05.608: gtk_icon_theme_get_for_screen: assertion 'GDK_IS_SCREEN (screen)' failed
Created empty Family Tree successfully
Importing: file T.GED, format ged.
$clean

Exporting: file /tmp/T.gramps, format gramps.
Cleaning up.
LOG
expect "a clean import" "$clean"

cat >"$work/log" <<LOG
WARNING: ICU not loaded because No module named 'PyICU'. Localization will be impaired. Use your package manager to install PyICU
Created empty Family Tree successfully
Importing: file T.GED, format ged.
$warning

Exporting: file /tmp/T.gramps, format gramps.
Cleaning up.
LOG
expect "ICU notice before the import" "$warning"

cat >"$work/log" <<LOG
Created empty Family Tree successfully
Importing: file T.GED, format ged.
WARNING: ICU not loaded because No module named 'PyICU'. Localization will be impaired. Use your package manager to install PyICU
(gramps:4711): Gtk-WARNING **: 01:26:05.217: Locale not supported by C library.
${tab}Using the fallback 'C' locale.
$clean
Exporting: file /tmp/T.gramps, format gramps.
LOG
expect "notices inside the import" "$clean"

cat >"$work/log" <<LOG
Importing: file T.GED, format ged.
$warning
WARNING: the line 3 is not understood
Exporting: file /tmp/T.gramps, format gramps.
LOG
expect "any other warning stays in the report" "$warning
WARNING: the line 3 is not understood"

cat >"$work/log" <<LOG
Importing: file T.GED, format ged.
$warning
LOG
expect "an import that never reaches the export" "$warning"

exit $failed
