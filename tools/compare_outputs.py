#!/usr/bin/env python3
"""Runs two builds of the converters on the same inputs and tells every
difference in exit code, screen bytes or GEDCOM bytes: for checking that a
change which should change nothing (a faster reading path, say) changes
nothing.

Usage: compare_outputs.py OLD_BUILD NEW_BUILD [INPUTS]

OLD_BUILD and NEW_BUILD are build folders (stxged/stxged, cogged/cogged and
arbged/arbged below them). The inputs are the sample files, the fuzz seeds,
damaged variants of both (cut short, single bytes changed) and, when INPUTS
is given, the folders that `speed_bench --write INPUTS` made. Exit code 0
when everything is the same.
"""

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


def run(build, program, files, answers, scratch):
    folder = tempfile.mkdtemp(dir=scratch)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    done = subprocess.run([os.path.join(build, program, program)], input=answers, cwd=folder,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=600)
    gedcom = os.path.join(folder, "OUT.GED")
    output = read(gedcom) if os.path.exists(gedcom) else None
    left = sorted(os.listdir(folder))
    shutil.rmtree(folder)
    return done.returncode, done.stdout, done.stderr, output, left


def main():
    if len(sys.argv) not in (3, 4):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    old, new = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    inputs = sys.argv[3] if len(sys.argv) == 4 else None
    differences = 0
    all_cases = cases(inputs)
    with tempfile.TemporaryDirectory() as scratch:
        for label, program, files, answers in all_cases:
            a = run(old, program, files, answers, scratch)
            b = run(new, program, files, answers, scratch)
            if a != b:
                differences += 1
                what = [name for name, x, y in zip(("exit code", "screen", "standard error", "GEDCOM", "files left"), a, b)
                        if x != y]
                print("DIFFERENT: %s: %s" % (label, ", ".join(what)))
    print("%d inputs compared, %d different" % (len(all_cases), differences))
    return 1 if differences else 0


if __name__ == "__main__":
    sys.exit(main())
