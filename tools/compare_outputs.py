#!/usr/bin/env python3
"""Runs two builds of the converters on the same inputs and tells every
difference in exit code, screen bytes, standard error, GEDCOM bytes or the
files left in the folder: for checking that a change which should change
nothing (a faster reading path, say) changes nothing.

Usage: compare_outputs.py [--launcher CMD] [--suffix SUFFIX] [--drive ANSWER]
                          [--jobs N] OLD_BUILD NEW_BUILD [INPUTS]

OLD_BUILD and NEW_BUILD are build folders (stxged/stxged, cogged/cogged and
arbged/arbged below them) or folders that hold the programs themselves, as
the tests find them from GEDCONV_PROGRAM_DIR
(platform/testing/program_command.h). SUFFIX ends each program's file name,
as GEDCONV_PROGRAM_SUFFIX does: ".exe" for the Windows build, ".js" for the
web edition's. CMD goes before each program, its words split at blanks, as
GEDCONV_LAUNCHER does: "node" for the web edition's programs, "setarch
x86_64 -R tools/windows/wine.sh build-windows/wine-prefix" for the Windows
programs under Wine. A word of CMD that holds a "/" and does not start with
"-" is a path, taken from the folder the script is started in. Both builds
are run with the same CMD and SUFFIX: a Windows build is compared with a
Windows build, a web edition with a web edition.

Under Wine, two things keep runs from being lost to Wine itself. setarch -R
starts Wine without address space randomisation, with which about one Wine
start in 3000 fails to map its shared user data and ends at once with exit
code 1. And a wineserver kept running for the whole comparison
(`WINEPREFIX=PREFIX wineserver -p`, with the comparison's TMPDIR): Debian's
wineserver quits whenever no program runs, and a program that starts just
then never runs.

arbged is told that drive A holds its files, in the benchmark inputs too,
unless ANSWER is given: on Windows a drive letter is a real drive, and A
holds none of them, so the Windows programs take --drive "" (the empty
answer, the current folder there as on Linux).

The inputs are the sample files, the fuzz seeds, damaged variants of both
(cut short, single bytes changed) and, when INPUTS is given, the folders
that `speed_bench --write INPUTS` made. N inputs are run at a time (1 when
--jobs is not given), each run of each build in a new folder of its own.
Exit code 0 when everything is the same, 1 when something differs, 2 when a
program is missing.
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ARBOLIX_FILES = ["MARRFILE", "MINDEX", "PCINDEX", "PERSFILE"]
FILE_SEPARATOR = b"\n=#=FILE=#=\n"
ANSWERS = {
    "stxged": b"Y\nIN.CRD\n\n\nOUT.GED\n",
    "cogged": b"Y\nIN.CRD\nOUT.GED\n",
    "arbged": b"Y\nA\nOUT.GED\n",
}


def read(path):
    with open(path, "rb") as f:
        return f.read()


def card_case(label, program, card_bytes):
    return (label, program, {"IN.CRD": card_bytes}, ANSWERS[program])


def fuzzed_set(data):
    """The Arbolix files of one fuzz input (see tools/fuzz/fuzzed_file_set.h)."""
    if not data:
        return {}
    present = data[0]
    parts = data[1:].split(FILE_SEPARATOR)
    files = {}
    for bit, name in enumerate(ARBOLIX_FILES):
        part = parts[bit] if bit < len(parts) else b""
        if present & (1 << bit):
            files[name] = part
    return files


def damaged(data):
    """Variants of one file: cut short at eight lengths, and 24 single bytes
    set to 0 and to 255, spread over the file."""
    variants = []
    for k in range(1, 8):
        variants.append(("cut at %d/8" % k, data[: len(data) * k // 8]))
    if data:
        for k in range(24):
            at = (len(data) * k) // 24 + k % 7
            if at >= len(data):
                continue
            for value in (0, 255):
                changed = bytearray(data)
                changed[at] = value
                variants.append(("byte %d = %d" % (at, value), bytes(changed)))
    return variants


def cases(inputs):
    result = []
    samples = os.path.join(ROOT, "samples")
    corpus = os.path.join(ROOT, "tools", "fuzz", "corpus")
    cards = [("sample stirpex", "stxged", read(os.path.join(samples, "stirpex", "MUELLER.CRD"))),
             ("sample cognata", "cogged", read(os.path.join(samples, "cognata", "MUELLER.CRD")))]
    for program in ("stxged", "cogged"):
        folder = os.path.join(corpus, program)
        for name in sorted(os.listdir(folder)):
            cards.append(("seed %s/%s" % (program, name), program, read(os.path.join(folder, name))))
    for label, program, data in cards:
        result.append(card_case(label, program, data))
        for what, variant in damaged(data):
            result.append(card_case("%s, %s" % (label, what), program, variant))

    sets = [("sample arbolix", {name: read(os.path.join(samples, "arbolix", name)) for name in ARBOLIX_FILES})]
    folder = os.path.join(corpus, "arbged")
    for name in sorted(os.listdir(folder)):
        sets.append(("seed arbged/%s" % name, fuzzed_set(read(os.path.join(folder, name)))))
    for label, files in sets:
        result.append((label, "arbged", files, ANSWERS["arbged"]))
        for name, data in sorted(files.items()):
            for what, variant in damaged(data):
                changed = dict(files)
                changed[name] = variant
                result.append(("%s, %s %s" % (label, name, what), "arbged", changed, ANSWERS["arbged"]))

    if inputs:
        for name in sorted(os.listdir(inputs)):
            folder = os.path.join(inputs, name)
            program = read(os.path.join(folder, "PROGRAM")).decode().strip()
            files = {f: read(os.path.join(folder, f)) for f in os.listdir(folder)
                     if f not in ("PROGRAM", "ANSWERS")}
            result.append(("large input %s (%s)" % (name, program), program, files,
                           read(os.path.join(folder, "ANSWERS"))))
    return result


def program_command(launcher, build, program, suffix):
    """The words that start `program` of `build`: BUILD/PROGRAM/PROGRAM+SUFFIX
    as in a build folder, or else BUILD/PROGRAM+SUFFIX."""
    path = os.path.join(build, program, program + suffix)
    if not os.path.isfile(path):
        path = os.path.join(build, program + suffix)
    return launcher + [path]


def with_drive(case, drive):
    """The case with `drive` as arbged's answer to which drive holds its files."""
    label, program, files, answers = case
    if program != "arbged":
        return case
    lines = answers.split(b"\n")
    lines[1] = drive.encode()
    return label, program, files, b"\n".join(lines)


def run(command, files, answers, scratch):
    folder = tempfile.mkdtemp(dir=scratch)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    # The screen and standard error go to files, not to pipes: a process that
    # a run leaves behind would hold a pipe open (Wine's services, started by
    # the first program that a new wineserver runs).
    with tempfile.TemporaryFile(dir=scratch) as screen, tempfile.TemporaryFile(dir=scratch) as errors:
        done = subprocess.run(command, input=answers, cwd=folder, stdout=screen, stderr=errors, timeout=600)
        screen.seek(0)
        errors.seek(0)
        shown, told = screen.read(), errors.read()
    gedcom = os.path.join(folder, "OUT.GED")
    output = read(gedcom) if os.path.exists(gedcom) else None
    left = sorted(os.listdir(folder))
    shutil.rmtree(folder)
    return done.returncode, shown, told, output, left


def compare(builds, case, scratch):
    """What differs between the runs of the two builds on one case."""
    _, program, files, answers = case
    a, b = (run(commands[program], files, answers, scratch) for commands in builds)
    return [name for name, x, y in zip(("exit code", "screen", "standard error", "GEDCOM", "files left"), a, b)
            if x != y]


def main():
    parser = argparse.ArgumentParser(usage=__doc__.strip(), add_help=False)
    parser.add_argument("--launcher", default="")
    parser.add_argument("--suffix", default="")
    parser.add_argument("--drive")
    parser.add_argument("--jobs", type=int, default=1)
    parser.add_argument("old")
    parser.add_argument("new")
    parser.add_argument("inputs", nargs="?")
    args = parser.parse_args()
    if args.jobs < 1:
        parser.error("--jobs takes a number from 1 up")
    launcher = [os.path.abspath(word) if "/" in word and not word.startswith("-") else word
                for word in args.launcher.split()]
    builds = []
    for build in (os.path.abspath(args.old), os.path.abspath(args.new)):
        commands = {program: program_command(launcher, build, program, args.suffix) for program in ANSWERS}
        for program, command in commands.items():
            if not os.path.isfile(command[-1]):
                print("no program %s%s in %s" % (program, args.suffix, build), file=sys.stderr)
                return 2
        builds.append(commands)
    all_cases = cases(args.inputs)
    if args.drive is not None:
        all_cases = [with_drive(case, args.drive) for case in all_cases]
    differences = 0
    with tempfile.TemporaryDirectory() as scratch:
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            found = pool.map(lambda case: compare(builds, case, scratch), all_cases)
            for (label, _, _, _), what in zip(all_cases, found):
                if what:
                    differences += 1
                    print("DIFFERENT: %s: %s" % (label, ", ".join(what)), flush=True)
    print("%d inputs compared, %d different" % (len(all_cases), differences))
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
