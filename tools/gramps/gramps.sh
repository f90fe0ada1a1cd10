# The one driver of Gramps for the tests that let it import the converters'
# files; sourced by gedmodern/reader_test.sh and
# tools/samples/gramps_import_test.sh.
#
#   gramps_found            true when Gramps is installed
#   gramps_import FILE DIR  imports FILE into a fresh family tree kept under
#                           DIR (so the user's own trees stay out of it) and
#                           exports it as FILE.gramps; leaves Gramps's output
#                           in FILE.log and its import report in
#                           FILE.report. False, with the output on standard
#                           output, when Gramps fails or exports nothing.
#   gramps_report LOG       the import report out of Gramps's output LOG
#
# The import report is what Gramps prints between "Importing: " and
# "Exporting: ", without blank lines and without the notices of the system
# it runs on: a Gramps without PyICU says "WARNING: ICU not loaded ...", and
# the toolkit complains about the missing display and locale. Those say
# nothing about the file and must not read as import errors.

gramps_found() {
  command -v gramps >/dev/null 2>&1
}

gramps_report() {
  sed -n -e '/^Importing: /,/^Exporting: /{' -e '/^Importing: /d' -e '/^Exporting: /d' -e 'p' -e '}' "$1" |
    grep -v -e '^[[:space:]]*$' \
      -e '^WARNING: ICU not loaded' \
      -e '^([a-z0-9_.-]*:[0-9]*): [A-Za-z]*-[A-Z]* \*\*' \
      -e "^[[:space:]]Using the fallback 'C' locale" || true
}

gramps_import() {
  mkdir -p "$2" || return 1
  if ! GRAMPSHOME="$2" LANG=C.UTF-8 gramps -q -y -i "$1" -f ged -e "$1.gramps" -f gramps \
      >"$1.log" 2>&1; then
    cat "$1.log"
    return 1
  fi
  if [ ! -s "$1.gramps" ]; then
    echo "Gramps exported nothing for $1:"
    cat "$1.log"
    return 1
  fi
  gramps_report "$1.log" >"$1.report"
}
