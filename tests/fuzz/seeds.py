#!/usr/bin/env python3
"""Cuts our WMF pictures into small seeds for the fuzzer: the headers, a run of
consecutive records and a closing record. Small inputs keep the fuzzer fast while
every record kind the pictures use is still in the corpus."""
import pathlib
import struct
import sys

RECORDS_PER_SEED = 24


def records(data, first):
    at = first
    while at + 6 <= len(data):
        words, function = struct.unpack_from("<IH", data, at)
        if function == 0 or words < 3 or at + 2 * words > len(data):
            return
        yield data[at:at + 2 * words]
        at += 2 * words


def main(out_dir, wmf_files):
    out = pathlib.Path(out_dir)
    out.mkdir(parents=True, exist_ok=True)
    count = 0
    for path in map(pathlib.Path, wmf_files):
        data = path.read_bytes()
        head = 22 if data[:4] == b"\xd7\xcd\xc6\x9a" else 0
        header = data[:head + 18]
        recs = list(records(data, head + 18))
        for start in range(0, len(recs), RECORDS_PER_SEED):
            body = b"".join(recs[start:start + RECORDS_PER_SEED])
            seed = header + body + struct.pack("<IH", 3, 0)
            (out / f"{path.stem}-{start:05d}.wmf").write_bytes(seed)
            count += 1
    print(f"{count} seeds from {len(wmf_files)} pictures in {out}")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
