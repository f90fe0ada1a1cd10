#!/usr/bin/env python3
"""A real reader imports the large family, converted and then modernised.

Usage: large_family_readers.py READER FORMAT CONVERTER GEDMODERN WRITE_SAMPLES

READER is gramps, lifelines, perl, npm-gedcom or read-gedcom; the npm readers
are looked for in the node_modules folder that GEDCONV_NPM_READERS names.

FORMAT is stirpex, cognata or arbolix. The large family (write_samples
--large) is converted by CONVERTER with its answers on standard input, then
by gedmodern; the reader imports gedmodern's file and must report no error
and see exactly the family's individuals, families and child links, one note
per person who has notes with the full text of that person's NOTE pieces in
the converter's file, and (Gramps) every date that the file writes in the
date grammar as a regular date. The converter's own file is imported too,
and what the reader says of it is shown beside, for comparison.

Exit 0 passed, 1 failed, 77 skipped because the reader is not installed.
"""
import gzip
import os
import pty
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import xml.etree.ElementTree as ET

PIECE_WIDTH = 78
WORD_JOINER = "\u2060"
ANSWERS = {
    "stirpex": "Y\nMUELLER.CRD\n\n\nMUELLER.GED\n",
    "cognata": "Y\nMUELLER.CRD\nMUELLER.GED\n",
    "arbolix": "Y\n\nMUELLER.GED\n",
}


class Failed(Exception):
    pass


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, **kwargs)


def gedcom_lines(path, encoding):
    with open(path, "rb") as f:
        data = f.read()
    return [line.decode(encoding) for line in data.split(b"\r\n")[:-1]]


def parse(line):
    """Level, id, tag and value of a line; value None when there is none."""
    m = re.match(r"^(\d+) (?:(@[^@ ]+@) )?([A-Za-z0-9_]+)(?: (.*))?$", line, re.S)
    if not m:
        raise Failed("a line that does not parse: %r" % line)
    return int(m.group(1)), m.group(2), m.group(3), m.group(4)


def blank_controls(text):
    return "".join(" " if (ord(c) < 32 and c != "\t") or ord(c) == 127 else c for c in text)


def expected_notes(raw_path):
    """The note text of each person in the converter's file: its NOTE pieces
    in order, a piece of the full width running on into the next."""
    notes = {}
    person = None
    previous = None
    for line in gedcom_lines(raw_path, "cp437"):
        level, xref, tag, value = parse(line)
        if level == 0:
            person = xref if tag == "INDI" else None
            previous = None
        elif tag == "NOTE" and person:
            piece = blank_controls(value)
            if previous is None:
                notes[person] = piece
            else:
                notes[person] += ("" if len(previous) == PIECE_WIDTH else "\n") + piece
            previous = value
    return notes


EVENTS = ("BIRT", "DEAT", "BURI", "MARR")


def file_dates(path):
    """(record id, event, date text) of each event date in a file, in order."""
    dates = []
    record = event = None
    for line in gedcom_lines(path, "utf-8"):
        level, xref, tag, value = parse(line)
        if level == 0:
            record = xref
        elif level == 1:
            event = tag if tag in EVENTS else None
        elif level == 2 and tag == "DATE" and event:
            dates.append((record, event, value))
    return dates


def file_names(path):
    """(person id, name) of each NAME of a person in a file, its CONC lines
    joined, word joiners left out."""
    names = []
    person = None
    for line in gedcom_lines(path, "utf-8"):
        level, xref, tag, value = parse(line)
        if level == 0:
            person = xref if tag == "INDI" else None
        elif level == 1 and tag == "NAME" and person:
            names.append([person, value or ""])
        elif level == 2 and tag == "CONC" and names and names[-1][0] == person and person:
            if previous_tag == "NAME":
                names[-1][1] += value or ""
        if level == 1:
            previous_tag = tag
    return sorted((p, clean(n)) for p, n in names)


def compare_names(read, path):
    read = sorted((p, clean(n)) for p, n in read)
    want = file_names(path)
    if read != want:
        differing = sorted(set(read) ^ set(want))
        raise Failed("%d names read, %d in the file; the first that differs: %r"
                     % (len(read), len(want), differing[:1]))


def compare_dates(read, path):
    want = file_dates(path)
    if sorted(read) != sorted(want):
        differing = sorted(set(read) ^ set(want))
        raise Failed("%d dates read, %d in the file; the first that differs: %r"
                     % (len(read), len(want), differing[:1]))


def modern_dates(modern_path):
    regular = phrases = 0
    for line in gedcom_lines(modern_path, "utf-8"):
        level, xref, tag, value = parse(line)
        if tag == "DATE":
            if value.startswith("INT ") or value.startswith("("):
                phrases += 1
            else:
                regular += 1
    return regular, phrases


def clean(text):
    return text.replace(WORD_JOINER, "")


def compare_notes(found, expected):
    """found: person id -> list of note texts the reader holds."""
    problems = []
    for person in sorted(set(found) | set(expected)):
        texts = [clean(t) for t in found.get(person, [])]
        want = expected.get(person)
        if want is None:
            if texts:
                problems.append("%s has notes it should not have: %r" % (person, texts))
        elif len(texts) != 1:
            problems.append("%s has %d notes instead of one" % (person, len(texts)))
        elif texts[0] != want:
            problems.append("%s's note differs:\n  read:     %r\n  expected: %r" % (person, texts[0], want))
    if problems:
        raise Failed("%d notes are not as written, the first: %s" % (len(problems), problems[0]))


# --- Gramps ------------------------------------------------------------------

def gramps_import(path, work):
    home = os.path.join(work, "gramps-" + os.path.basename(path))
    os.mkdir(home)
    out = path + ".gramps"
    env = dict(os.environ, GRAMPSHOME=home, LANG="C.UTF-8")
    result = run(["gramps", "-q", "-y", "-i", path, "-f", "ged", "-e", out, "-f", "gramps"], env=env)
    log = result.stdout.decode("utf-8", "replace") + result.stderr.decode("utf-8", "replace")
    if result.returncode != 0 or not os.path.exists(out):
        raise Failed("Gramps did not import %s: %s" % (path, log))
    report = re.search(r"^Importing: .*?\n(.*?)^Exporting: ", log, re.S | re.M)
    report = report.group(1).strip() if report else "(no import report)"
    with gzip.open(out) as f:
        root = ET.parse(f).getroot()
    return report, root


def gramps_holds(root):
    """What a Gramps export holds: counts, each person's note texts, and how
    many event dates are regular dates and how many texts."""
    ns = {"g": root.tag[1:root.tag.index("}")]} if root.tag.startswith("{") else {}
    q = (lambda name: "g:" + name) if ns else (lambda name: name)
    people = root.findall(".//%s" % q("person"), ns)
    families = root.findall(".//%s" % q("family"), ns)
    children = root.findall(".//%s/%s" % (q("family"), q("childref")), ns)
    note_text = {n.get("handle"): (n.find(q("text"), ns).text or "")
                 for n in root.findall(".//%s/%s" % (q("notes"), q("note")), ns)}
    found_notes = {}
    for p in people:
        refs = p.findall(q("noteref"), ns)
        if refs:
            # Gramps writes the GEDCOM id I12 as I0012.
            person = re.sub(r"^([A-Za-z]+)0*(\d)", r"\1\2", p.get("id"))
            found_notes["@%s@" % person] = [note_text.get(r.get("hlink"), "") for r in refs]
    events = root.findall(".//%s/%s" % (q("events"), q("event")), ns)
    dateval = sum(1 for e in events if e.find(q("dateval"), ns) is not None)
    datestr = sum(1 for e in events if e.find(q("datestr"), ns) is not None)
    seen = {"people": len(people), "families": len(families), "children": len(children),
            "noted-people": len(found_notes)}
    titles = [t.text or "" for t in root.findall(".//%s/%s" % (q("placeobj"), q("ptitle")), ns)]
    return seen, found_notes, dateval, datestr, titles


def odd_places(titles):
    """Place titles that show the empty parts of a place: ",,", or a comma
    at either end."""
    return [t for t in titles if ",," in t or t.strip().startswith(",") or t.strip().endswith(",")]


def gramps_check(raw, modern, work, counts, notes):
    raw_report, raw_root = gramps_import(raw, work)
    lines = raw_report.splitlines()
    raw_seen, raw_notes, raw_dateval, raw_datestr, raw_titles = gramps_holds(raw_root)
    print("Gramps on the converter's file: %s; sees %s, %d notes, %d regular dates, %d dates as "
          "text, %d of %d places named with empty parts"
          % (lines[0] if lines else "-", raw_seen, sum(len(t) for t in raw_notes.values()),
             raw_dateval, raw_datestr, len(odd_places(raw_titles)), len(raw_titles)))
    report, root = gramps_import(modern, work)
    print("Gramps on gedmodern's file: %s" % report)
    if not re.fullmatch(r"GEDCOM import report: No errors detected *", report):
        raise Failed("Gramps reports problems: %s" % report)
    seen, found_notes, dateval, datestr, titles = gramps_holds(root)
    odd = odd_places(titles)
    print("Gramps names %d places, %d of them with empty parts" % (len(titles), len(odd)))
    if odd:
        raise Failed("Gramps names places with empty parts, the first: %r" % odd[0])
    if "noted-people" not in counts:
        del seen["noted-people"]
    regular, phrases = modern_dates(modern)
    print("Gramps sees: %s, %d notes, %d regular dates, %d dates as text"
          % (seen, sum(len(t) for t in found_notes.values()), dateval, datestr))
    check_counts(seen, counts)
    if dateval != regular or datestr != phrases:
        raise Failed("Gramps holds %d regular dates and %d texts; the file has %d dates in the "
                     "grammar and %d phrases" % (dateval, datestr, regular, phrases))
    compare_notes(found_notes, notes)


# --- Perl's Gedcom module ----------------------------------------------------

PERL_READER = r'''
use strict;
use warnings;
use Gedcom;
binmode STDOUT, ":raw";
my $ged = Gedcom->new(grammar_version => "5.5.1", gedcom_file => $ARGV[0], read_only => 1);
my $valid = $ged->validate ? 1 : 0;
my ($people, $families, $children) = (0, 0, 0);
for my $i ($ged->individuals) {
  $people++;
  my @notes = $i->get_record("note");
  for my $n (@notes) {
    my $text = $n->full_value;
    $text = "" unless defined $text;
    $text =~ s/\\/\\\\/g;
    $text =~ s/\n/\\n/g;
    print "NOTE ", $i->xref, " ", $text, "\n";
  }
}
for my $i ($ged->individuals) {
  for my $e (["birth", "BIRT"], ["death", "DEAT"], ["burial", "BURI"]) {
    my $date = $i->get_value("$e->[0] date");
    print "DATE ", $i->xref, " $e->[1] $date\n" if defined $date;
  }
}
for my $f ($ged->families) {
  $families++;
  my @kids = $f->children;
  $children += @kids;
  my $date = $f->get_value("marriage date");
  print "DATE ", $f->xref, " MARR $date\n" if defined $date;
}
print "COUNTS $people $families $children $valid\n";
'''


def perl_read(path):
    result = run(["perl", "-e", PERL_READER, path])
    complaints = result.stderr.decode("utf-8", "replace").strip()
    out = result.stdout.decode("utf-8", "replace")
    if result.returncode != 0:
        raise Failed("Perl's Gedcom module failed on %s: %s" % (path, complaints))
    notes = {}
    dates = []
    counts = None
    for line in out.split("\n"):
        if line.startswith("NOTE "):
            _, person, text = (line.split(" ", 2) + [""])[:3]
            text = re.sub(r"\\(.)", lambda m: "\n" if m.group(1) == "n" else m.group(1), text)
            notes.setdefault("@%s@" % person.strip("@"), []).append(text)
        elif line.startswith("DATE "):
            _, record, event, text = (line.split(" ", 3) + [""])[:4]
            dates.append(("@%s@" % record.strip("@"), event, text))
        elif line.startswith("COUNTS "):
            counts = [int(x) for x in line.split()[1:]]
    return complaints, notes, counts, dates


def perl_check(raw, modern, work, counts, notes):
    raw_complaints, raw_notes, raw_counts, _ = perl_read(raw)
    lines = raw_complaints.splitlines()
    print("Perl's Gedcom module on the converter's file: %d complaints, the first: %s; sees %s "
          "people, families, child links, %d notes of %d people"
          % (len(lines), lines[0] if lines else "-", raw_counts[:3],
             sum(len(t) for t in raw_notes.values()), len(raw_notes)))
    complaints, found_notes, (people, families, children, valid), dates = perl_read(modern)
    print("Perl's Gedcom module on gedmodern's file: %s" % (complaints or "no complaint"))
    if complaints or not valid:
        raise Failed("the validator complains about gedmodern's file: %s" % complaints[:2000])
    seen = {"people": people, "families": families, "children": children}
    if "noted-people" in counts:
        seen["noted-people"] = len(found_notes)
    print("Perl's Gedcom module sees: %s, %d dates" % (seen, len(dates)))
    check_counts(seen, counts)
    compare_notes(found_notes, notes)
    compare_dates(dates, modern)


# --- LifeLines -----------------------------------------------------------------

LIFELINES_REPORT = r'''
proc main() {
  set(np, 0) set(nf, 0) set(nc, 0)
  forindi(p, n) {
    incr(np)
    fornodes(inode(p), nd) {
      if (eqstr(tag(nd), "NOTE")) {
        "NOTE " key(p) " " value(nd)
        fornodes(nd, c) {
          if (eqstr(tag(c), "CONT")) { "~CONT~" }
          value(c)
        }
        "\n"
      }
    }
  }
  forfam(f, n) { incr(nf) children(f, c, k) { incr(nc) } }
  "COUNTS " d(np) " " d(nf) " " d(nc) "\n"
}
'''


class Terminal:
    """A program on a pseudo-terminal, its screen read as it comes."""

    def __init__(self, args, cwd, env):
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            os.execvpe(args[0], args, env)
        self.screen = ""

    def read(self, seconds):
        end = time.time() + seconds
        while time.time() < end:
            ready, _, _ = select.select([self.fd], [], [], 0.1)
            if ready:
                try:
                    data = os.read(self.fd, 65536)
                except OSError:
                    return False
                if not data:
                    return False
                self.screen += re.sub(r"\x1b\[[0-9;?]*[A-Za-z]|\x1b[()][0-9A-Za-z]|\x1b.", " ",
                                      data.decode("latin-1"))
        return True

    def wait_for(self, pattern, seconds=60):
        end = time.time() + seconds
        while time.time() < end:
            flat = re.sub(r"\s+", " ", self.screen)
            if re.search(pattern, flat):
                return flat
            if not self.read(0.2):
                break
        raise Failed("LifeLines did not show %r; the screen ends: %s"
                     % (pattern, re.sub(r"\s+", " ", self.screen)[-600:]))

    def type(self, keys):
        os.write(self.fd, keys.encode())

    def end(self):
        try:
            os.kill(self.pid, 9)
        except ProcessLookupError:
            pass
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def lifelines_import(path, work):
    """Imports `path` into a new database; returns what the import said."""
    folder = os.path.join(work, "lifelines-" + os.path.basename(path))
    os.mkdir(folder)
    shutil.copy(path, os.path.join(folder, "IMPORT.GED"))
    env = dict(os.environ, HOME=folder, TERM="vt100", LANG="C.UTF-8")
    term = Terminal(["llines", "-u120,40", "db"], folder, env)
    try:
        term.wait_for(r"Do you want to create a database there")
        term.type("y")
        term.wait_for(r"Please choose an operation")
        term.type("u")
        term.wait_for(r"What utility do you want to perform")
        term.type("r")
        term.wait_for(r"enter file name")
        term.type("IMPORT.GED\r")
        said = term.wait_for(r"Strike any key to continue|Use original keys", 600)
        if "Strike any key" not in said:
            term.type("y")
            said = term.wait_for(r"Strike any key to continue", 600)
        term.screen = ""
        term.type(" ")
        # Quitting closes the database, which the report then opens.
        term.wait_for(r"Please choose an operation")
        term.type("q")
        term.read(5)
    finally:
        term.end()
    errors = ""
    log = os.path.join(folder, "errs.log")
    if os.path.exists(log):
        with open(log, encoding="latin-1") as f:
            errors = f.read().strip()
    verdict = re.search(r"(Because of errors.*?loaded\.|No errors[^.]*\.\.\.)", said)
    return folder, (verdict.group(1) if verdict else said[-300:]), errors


def lifelines_check(raw, modern, work, counts, notes):
    _, raw_verdict, raw_errors = lifelines_import(raw, work)
    first = raw_errors.splitlines()[0] if raw_errors else "-"
    print("LifeLines on the converter's file: %s; %d errors logged, the first: %s"
          % (raw_verdict, len(raw_errors.splitlines()), first))
    folder, verdict, errors = lifelines_import(modern, work)
    print("LifeLines on gedmodern's file: %s" % verdict)
    if errors or "Because of errors" in verdict:
        raise Failed("LifeLines reports errors: %s %s" % (verdict, errors[:2000]))
    report = os.path.join(folder, "dump.ll")
    with open(report, "w") as f:
        f.write(LIFELINES_REPORT)
    out = os.path.join(folder, "dump.txt")
    result = run(["llexec", "-o", out, "-x", report, os.path.join(folder, "db")],
                 env=dict(os.environ, HOME=folder), stdin=subprocess.DEVNULL, cwd=folder)
    if not os.path.exists(out):
        raise Failed("the LifeLines report did not run: %s" % result.stdout.decode("latin-1"))
    found_notes = {}
    seen = None
    with open(out, encoding="utf-8") as f:
        for line in f.read().split("\n"):
            if line.startswith("NOTE "):
                _, person, text = (line.split(" ", 2) + [""])[:3]
                found_notes.setdefault("@%s@" % person, []).append(text.replace("~CONT~", "\n"))
            elif line.startswith("COUNTS "):
                people, families, children = (int(x) for x in line.split()[1:])
                seen = {"people": people, "families": families, "children": children}
    if seen is None:
        raise Failed("the LifeLines report gave no counts")
    if "noted-people" in counts:
        seen["noted-people"] = len(found_notes)
    print("LifeLines sees: %s" % seen)
    check_counts(seen, counts)
    # LifeLines gives the records keys of its own, in file order: the notes
    # are compared as the texts of persons, one each.
    several = [person for person, texts in found_notes.items() if len(texts) != 1]
    if several:
        raise Failed("%d persons have more than one note, %s the first" % (len(several), several[0]))
    read = sorted(clean(texts[0]) for texts in found_notes.values())
    want = sorted(notes.values())
    if read != want:
        differing = [(a, b) for a, b in zip(read, want) if a != b]
        first = differing[0] if differing else (len(read), len(want))
        raise Failed("%d notes are not as written, the first: %r" % (len(differing), first))


# --- the npm readers gedcom and read-gedcom ----------------------------------

NPM_SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "npm_readers", "read_family.js")


def npm_modules():
    """The node_modules folder of the npm readers (npm_readers/install.sh)."""
    return os.environ.get("GEDCONV_NPM_READERS", "")


def npm_present(package):
    return (shutil.which("node") is not None and
            os.path.isdir(os.path.join(npm_modules(), package)))


def npm_read(package, path):
    env = dict(os.environ, NODE_PATH=npm_modules())
    result = run(["node", NPM_SCRIPT, package, path], env=env)
    if result.returncode != 0:
        raise Failed("the npm reader %s failed on %s: %s"
                     % (package, path, result.stderr.decode("utf-8", "replace")[-2000:]))
    notes = {}
    dates = []
    names = []
    counts = None
    unescape = lambda text: re.sub(r"\\(.)", lambda m: "\n" if m.group(1) == "n" else m.group(1),
                                   text)
    for line in result.stdout.decode("utf-8", "replace").split("\n"):
        if line.startswith("NOTE "):
            _, person, text = (line.split(" ", 2) + [""])[:3]
            notes.setdefault(person, []).append(unescape(text))
        elif line.startswith("DATE "):
            _, record, event, text = (line.split(" ", 3) + [""])[:4]
            dates.append((record, event, unescape(text)))
        elif line.startswith("NAME "):
            _, person, text = (line.split(" ", 2) + [""])[:3]
            names.append((person, unescape(text)))
        elif line.startswith("COUNTS "):
            counts = [int(x) for x in line.split()[1:]]
    if counts is None:
        raise Failed("the npm reader %s gave no counts for %s" % (package, path))
    return notes, counts, dates, names


def npm_check(package):
    def check(raw, modern, work, counts, notes):
        try:
            raw_notes, raw_counts, _, _ = npm_read(package, raw)
            print("npm %s on the converter's file: sees %s people, families, child links, %d "
                  "notes of %d people" % (package, raw_counts,
                                          sum(len(t) for t in raw_notes.values()), len(raw_notes)))
        except Failed as failure:
            print("npm %s on the converter's file: %s" % (package, str(failure).splitlines()[0]))
            error = re.search(r"^\w*Error\w*: .*$", str(failure), re.M)
            if error:
                print("  " + error.group(0))
        found_notes, (people, families, children), dates, names = npm_read(package, modern)
        seen = {"people": people, "families": families, "children": children}
        if "noted-people" in counts:
            seen["noted-people"] = len(found_notes)
        print("npm %s sees: %s, %d dates" % (package, seen, len(dates)))
        check_counts(seen, counts)
        compare_notes(found_notes, notes)
        compare_dates(dates, modern)
        compare_names(names, modern)
    return check


# ------------------------------------------------------------------------------

def check_counts(seen, counts):
    if seen != counts:
        raise Failed("the reader sees %s; the family has %s" % (seen, counts))


READERS = {
    "gramps": (lambda: shutil.which("gramps"), "Gramps (Debian package gramps)", gramps_check),
    "perl": (lambda: run(["perl", "-MGedcom", "-e", "1"]).returncode == 0,
             "Perl's Gedcom module (Debian package libgedcom-perl)", perl_check),
    "lifelines": (lambda: shutil.which("llines") and shutil.which("llexec"),
                  "LifeLines (Debian package lifelines)", lifelines_check),
    "npm-gedcom": (lambda: npm_present("gedcom"),
                   "Node or the npm reader gedcom (npm_readers/install.sh)", npm_check("gedcom")),
    "read-gedcom": (lambda: npm_present("read-gedcom"),
                    "Node or the npm reader read-gedcom (npm_readers/install.sh)",
                    npm_check("read-gedcom")),
}


def main():
    if len(sys.argv) != 6 or sys.argv[1] not in READERS or sys.argv[2] not in ANSWERS:
        print(__doc__)
        return 2
    reader, fmt = sys.argv[1:3]
    converter, gedmodern, write_samples = (os.path.abspath(p) for p in sys.argv[3:])
    present, name, check = READERS[reader]
    if not present():
        print("SKIP: %s is not installed" % name)
        return 77
    work = tempfile.mkdtemp(prefix="gedmodern-reader-")
    try:
        if run([write_samples, "--large", work]).returncode != 0:
            raise Failed("the large family was not written")
        folder = os.path.join(work, fmt)
        converted = run([converter], input=ANSWERS[fmt].encode(), cwd=folder)
        if converted.returncode != 0:
            raise Failed("the converter failed: %s" % converted.stdout[-500:])
        raw = os.path.join(folder, "MUELLER.GED")
        modern = os.path.join(folder, "MODERN.GED")
        done = run([gedmodern, raw, modern])
        summary = done.stdout.decode("utf-8")
        print(summary, end="")
        if done.returncode != 0 or "Problems" in summary:
            raise Failed("gedmodern: %s %s" % (summary, done.stderr.decode("utf-8")))
        counts = {}
        listed = run([write_samples, "--large-counts", fmt]).stdout.decode()
        for line in listed.split("\n"):
            if line:
                key, value = line.split()
                counts[key] = int(value)
        check(raw, modern, work, counts, expected_notes(raw))
        print("PASS")
        return 0
    except Failed as failure:
        print("FAIL (%s, %s): %s" % (reader, fmt, failure))
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
