#!/usr/bin/env python3
"""Writes the seed corpus of the gedmodern fuzz target.

Usage: gedmodern_seeds.py WRITE_SAMPLES STXGED COGGED ARBGED FOLDER

The sample family and the large family (write_samples) are converted by each
converter; the sample family's files are seeds as they are, and the large
family's are cut into files of whole records of at most 16 KiB (the longest
input the fuzzer reads), each with the header and the trailer, of which ten
spread over each file are kept: the large family repeats its shapes. A few files of the
shapes gedmodern rewrites follow. They go to FOLDER/gedmodern.
"""
import os
import subprocess
import sys
import tempfile

MAX_SEED = 16 * 1024
# Slices of each large file kept, spread over it: the large family repeats
# its shapes, and every slice costs replay time.
SLICES = 10
ANSWERS = {
    "stirpex": "Y\nMUELLER.CRD\n\n\nMUELLER.GED\n",
    "cognata": "Y\nMUELLER.CRD\nMUELLER.GED\n",
    "arbolix": "Y\n\nMUELLER.GED\n",
}
HEADER = b"0 HEAD\r\n"
TRAILER = b"0 TRLR\r\n"

# Shapes gedmodern rewrites, as a converter (or a damaged file) has them.
SHAPES = {
    "pointer_shapes": [b"0 @I1@ INDI", b"1 NAME @I5@ /X/", b"1 OCCU @#DGREGORIAN@ 1900",
                       b"1 NOTE @I5@ looks like a pointer", b"1 NOTE @ FAMILY CO. OF @",
                       b"1 NOTE a@@b", b"1 SEX  ", b"1 BIRT", b"2 PLAC @F1@,,"],
    "long_values": [b"0 @I1@ INDI", b"1 NAME " + b"A" * 600 + b" /B/", b"1 OCCU " + b"a " * 400,
                    b"1 NOTE " + b"x" * 78, b"1 NOTE  a b c d", b"1 NOTE " + b" " * 300],
    "places": [b"0 @F1@ FAM", b"1 MARR ", b"2 PLAC Quebec,,", b"2 PLAC ,,", b"3 MAP",
               b"2 DATE    ", b"1 CHIL @I9@"],
    "dos_end": [b"0 @I1@ INDI", b"1 NAME \x84\x94\x81\x00\x1a"],
}


def convert(tool, folder, fmt):
    subprocess.run([tool], input=ANSWERS[fmt].encode(), cwd=os.path.join(folder, fmt),
                   stdout=subprocess.DEVNULL, check=True)
    with open(os.path.join(folder, fmt, "MUELLER.GED"), "rb") as f:
        return f.read()


def records(ged):
    """The records between the header and the trailer, each with its lines."""
    body = ged[len(HEADER):len(ged) - len(TRAILER)]
    out = []
    for line in body.split(b"\r\n")[:-1]:
        if line.startswith(b"0 ") or not out:
            out.append(b"")
        out[-1] += line + b"\r\n"
    return out


def slices(ged):
    """Files of whole records of at most MAX_SEED bytes, one after the other."""
    room = MAX_SEED - len(HEADER) - len(TRAILER)
    current = b""
    for record in records(ged):
        if current and len(current) + len(record) > room:
            yield HEADER + current + TRAILER
            current = b""
        if len(record) <= room:
            current += record
    if current:
        yield HEADER + current + TRAILER


def main():
    if len(sys.argv) != 6:
        print(__doc__)
        return 2
    write_samples, stxged, cogged, arbged, out = sys.argv[1:]
    tools = {"stirpex": stxged, "cognata": cogged, "arbolix": arbged}
    target = os.path.join(out, "gedmodern")
    os.makedirs(target, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for family, flag in (("sample", []), ("large", ["--large"])):
            folder = os.path.join(work, family)
            subprocess.run([write_samples] + flag + [folder], check=True)
            for fmt, tool in tools.items():
                ged = convert(tool, folder, fmt)
                pieces = [ged]
                if family == "large":
                    pieces = list(slices(ged))
                    pieces = pieces[::max(1, len(pieces) // SLICES)][:SLICES]
                for k, piece in enumerate(pieces):
                    with open(os.path.join(target, "%s_%s_%03d" % (family, fmt, k)), "wb") as f:
                        f.write(piece)
    for name, lines in SHAPES.items():
        with open(os.path.join(target, "shape_" + name), "wb") as f:
            f.write(HEADER + b"".join(line + b"\r\n" for line in lines) + TRAILER)
    return 0


if __name__ == "__main__":
    sys.exit(main())
