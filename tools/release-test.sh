#!/usr/bin/env bash
# Tests the release files that tools/release.sh wrote, as a user gets them:
# - SHA256SUMS holds for every file;
# - the Debian package, unpacked: each program shows the version, each
#   manual page renders with man -l, the converters and gedmodern write
#   from the samples exactly what the reference build's programs write,
#   and gedconv rescue writes those files too;
# - the Windows zip, unpacked into C:\gedconv of a Wine prefix: the steps
#   of its README.txt followed literally from the data's folder in a
#   console (cmd), with the same files as a result, gedconv rescue's too;
# - the page: it names the version and passes the browser test.
# The reference build is the test build (build/, as tools/test.sh makes it);
# its programs are built when missing. KEEP=1 keeps the scratch folder of
# the runs and says where it is.
# Usage: tools/release-test.sh [DIST [REFERENCE_BUILD]]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dist=$(realpath "${1:-dist}")
reference=$(realpath -m "${2:-build}")

version=$(sed -n 's/^project(gedconv VERSION \([0-9][0-9.]*\).*/\1/p' CMakeLists.txt)
tools/install-deps.sh man-db wine64 unzip

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if [[ -n ${KEEP:-} ]]; then
  trap - EXIT
  echo "The runs are kept in $work."
fi

echo "Checksums:"
(cd "$dist" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not hold"
for file in "$dist"/*; do
  name=$(basename "$file")
  [[ $name == SHA256SUMS ]] && continue
  grep -q "  $name\$" "$dist/SHA256SUMS" || fail "SHA256SUMS leaves out $name"
done
for name in "gedconv-$version.tar.gz" "gedconv-$version-windows.zip" gedconv.html CHANGES.md; do
  [[ -f $dist/$name ]] || fail "dist/ has no $name"
done
grep -q "^## $version " "$dist/CHANGES.md" || fail "CHANGES.md says nothing of $version"

# The reference programs.
if [[ ! -f $reference/CMakeCache.txt ]]; then
  cmake -S . -B "$reference" -DGEDCONV_WERROR=ON >/dev/null
fi
cmake --build "$reference" -j "$(nproc)" --target stxged cogged arbged gedmodern >/dev/null

# The sample runs: a program, its sample folder and the answers a user
# types in the folder of the data (an empty drive answer is that folder).
converters=(stxged cogged arbged)
declare -A sample=([stxged]=stirpex [cogged]=cognata [arbged]=arbolix)
declare -A answers=(
  [stxged]=$'Y\nMUELLER.CRD\n\n\nMUELLER.GED\n'
  [cogged]=$'Y\nMUELLER.CRD\nMUELLER.GED\n'
  [arbged]=$'Y\n\nMUELLER.GED\n'
)

# run_samples FOLDER COMMAND...: converts each sample in FOLDER/<program>
# with COMMAND <program> and the answers, then runs gedmodern on the
# result; COMMAND runs a program in the current folder.
run_samples() {
  local folder=$1
  shift
  local program
  for program in "${converters[@]}"; do
    mkdir -p "$folder/$program"
    cp "samples/${sample[$program]}"/* "$folder/$program/"
    (cd "$folder/$program" &&
      printf '%s' "${answers[$program]}" | "$@" "$program" >screen.txt 2>&1 &&
      "$@" gedmodern MUELLER.GED >modern.txt 2>&1) ||
      fail "$program or gedmodern failed in $folder/$program: $(tail -n 3 "$folder/$program/screen.txt")"
  done
}

# same_files WHAT FOLDER: the GEDCOM files in FOLDER/<program> are those of
# the reference runs.
same_files() {
  local what=$1 folder=$2 program ged
  for program in "${converters[@]}"; do
    for ged in MUELLER.GED MUELLER-utf8.ged; do
      if ! cmp -s "$work/reference/$program/$ged" "$folder/$program/$ged"; then
        fail "$what: $program's $ged differs from the reference build's"
      fi
    done
    grep -q FINISHED "$folder/$program/screen.txt" || fail "$what: $program did not finish"
  done
}

# rescue_samples FOLDER COMMAND...: `gedconv rescue .` in a folder
# FOLDER/<program> that holds that program's sample, run by COMMAND as
# run_samples runs a program.
rescue_samples() {
  local folder=$1
  shift
  local program
  for program in "${converters[@]}"; do
    mkdir -p "$folder/$program"
    cp "samples/${sample[$program]}"/* "$folder/$program/"
    # Its screen goes beside the folder: in it, it would be one more input.
    (cd "$folder/$program" && "$@" gedconv rescue . >"../$program-rescue.txt" 2>&1) ||
      fail "gedconv rescue failed on $program's sample: $(tail -n 3 "$folder/$program-rescue.txt")"
  done
}

# same_rescue WHAT FOLDER: the files that rescue_samples made in FOLDER are
# those of the converters' and gedmodern's own runs. A card file keeps its
# name; a set takes its folder's.
same_rescue() {
  local what=$1 folder=$2 program name
  for program in "${converters[@]}"; do
    name=MUELLER
    [[ $program == arbged ]] && name=arbged
    cmp -s "$work/reference/$program/MUELLER.GED" "$folder/$program/rescued/$name.GED" ||
      fail "$what: gedconv rescue's $name.GED of $program's sample is not the converter's"
    cmp -s "$work/reference/$program/MUELLER-utf8.ged" "$folder/$program/rescued/$name-utf8.ged" ||
      fail "$what: gedconv rescue's $name-utf8.ged of $program's sample is not gedmodern's"
  done
}

reference_program() { "$reference/$1/$1" "${@:2}"; }
run_samples "$work/reference" reference_program

echo "The Debian package:"
programs=("${converters[@]}" gedmodern)  # until the package lists its own
deb=$(find "$dist" -maxdepth 1 -name "gedconv_${version}_*.deb")
if [[ -z $deb ]]; then
  fail "dist/ has no gedconv_${version}_*.deb"
else
  dpkg-deb -x "$deb" "$work/deb"
  [[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "the package's version is not $version"
  mapfile -t programs < <(ls "$work/deb/usr/bin")
  echo "  programs: ${programs[*]}"
  for program in "${converters[@]}" gedmodern; do
    [[ -x $work/deb/usr/bin/$program ]] || fail "the package has no /usr/bin/$program"
  done
  for program in "${programs[@]}"; do
    shown=$("$work/deb/usr/bin/$program" --version) || fail "$program --version failed"
    [[ $shown == "$program (GEDCONV) $version" ]] || fail "$program --version shows '$shown'"
    page=$work/deb/usr/share/man/man1/$program.1.gz
    if [[ ! -f $page ]]; then
      fail "the package has no manual page for $program"
      continue
    fi
    # man -l renders the page; groff's warnings are failures.
    if ! MANWIDTH=80 man -l "$page" >"$work/$program.man" 2>"$work/$program.man-errors" ||
      [[ -s $work/$program.man-errors ]] || ! grep -q "^${program^^}(1)" "$work/$program.man"; then
      fail "man -l does not render $program's page: $(head -n 3 "$work/$program.man-errors")"
    fi
  done
  doc=$work/deb/usr/share/doc/gedconv
  grep -q '^License: Expat$' "$doc/copyright" || fail "the copyright file names no license"
  grep -q 'The GEDCONV authors' "$doc/copyright" || fail "the copyright file names no holder"
  zcat "$doc/changelog.gz" | head -n 1 | grep -q "^gedconv ($version)" ||
    fail "the changelog does not begin with $version"
  deb_program() { "$work/deb/usr/bin/$1" "${@:2}"; }
  run_samples "$work/from-deb" deb_program
  same_files "the Debian package" "$work/from-deb"
  if [[ -x $work/deb/usr/bin/gedconv ]]; then
    rescue_samples "$work/rescue-deb" deb_program
    same_rescue "the Debian package" "$work/rescue-deb"
  fi
fi

echo "The Windows zip, under Wine:"
zip=$dist/gedconv-$version-windows.zip
prefix=$work/wine-prefix
drive_c=$prefix/drive_c
# The prefix is made by its first run.
tools/windows/wine.sh "$prefix" cmd /c ver >/dev/null
# "Unzip this file into a new folder C:\gedconv".
mkdir -p "$drive_c/gedconv"
unzip -q "$zip" -d "$drive_c/gedconv"
for program in "${programs[@]}"; do
  [[ -f $drive_c/gedconv/$program.exe ]] || fail "the zip has no $program.exe"
  [[ -f $drive_c/gedconv/$program.txt ]] || fail "the zip has no $program.txt"
done
for text in README.txt LICENSE.txt "${programs[@]/%/.txt}"; do
  if [[ ! -f $drive_c/gedconv/$text ]] || grep -q $'[^\r]$' "$drive_c/gedconv/$text"; then
    fail "the zip's $text is missing or has a line that does not end in CR LF"
  fi
done
grep -q "version $version" "$drive_c/gedconv/README.txt" || fail "README.txt names no version $version"
# "Copy the files from the old disk into a folder, ... open a console
# there ... type C:\gedconv\stxged": each program's data lies in
# C:\OLDDATA\<program>, and cmd runs the program there.
wine_in_data() {  # wine_in_data PROGRAM COMMAND: runs COMMAND in PROGRAM's data folder
  "$root/tools/windows/wine.sh" "$prefix" cmd /c "cd /d C:\\OLDDATA\\$1 && $2"
}
for program in "${converters[@]}"; do
  mkdir -p "$drive_c/OLDDATA/$program"
  cp "samples/${sample[$program]}"/* "$drive_c/OLDDATA/$program/"
  (cd "$drive_c/OLDDATA/$program" &&
    printf '%s' "${answers[$program]}" | wine_in_data "$program" "C:\\gedconv\\$program" >screen.txt 2>&1 &&
    wine_in_data "$program" 'C:\gedconv\gedmodern MUELLER.GED' >modern.txt 2>&1) ||
    fail "$program or gedmodern failed under Wine: $(tail -n 3 "$drive_c/OLDDATA/$program/screen.txt")"
done
same_files "the Windows zip" "$drive_c/OLDDATA"
# "Type C:\gedconv\gedconv rescue . to rescue every old file in the folder".
if [[ -f $drive_c/gedconv/gedconv.exe ]]; then
  for program in "${converters[@]}"; do
    mkdir -p "$drive_c/RESCUE/$program"
    cp "samples/${sample[$program]}"/* "$drive_c/RESCUE/$program/"
    (cd "$drive_c/RESCUE/$program" &&
      "$root/tools/windows/wine.sh" "$prefix" cmd /c \
        "cd /d C:\\RESCUE\\$program && C:\\gedconv\\gedconv rescue ." >"../$program-rescue.txt" 2>&1) ||
      fail "gedconv rescue failed under Wine on $program's sample: $(tail -n 3 "$drive_c/RESCUE/$program-rescue.txt")"
  done
  same_rescue "the Windows zip" "$drive_c/RESCUE"
fi

echo "The page:"
grep -q "GEDCONV $version," "$dist/gedconv.html" || fail "the page does not name version $version"
if [[ ! -d web/node_modules/puppeteer-core ]]; then
  (cd web && npm ci --no-audit --no-fund --loglevel=error)
fi
status=0
mkdir -p "$work/page"
node web/browser_test.mjs "$dist/gedconv.html" "$reference" samples "$work/page" || status=$?
if ((status == 77)); then
  fail "no Chromium for the browser test (Debian package chromium)"
elif ((status)); then
  fail "the page from dist/ fails the browser test"
fi

if ((failures)); then
  echo "The release files failed $failures checks." >&2
  exit 1
fi
echo "The release files of $version passed every check."
