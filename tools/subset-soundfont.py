#!/usr/bin/env python3
"""Makes a small SoundFont 2 file that holds only what a MIDI file plays.

    subset-soundfont.py SOURCE.sf2 TUNE.mid OUT.sf2

The synthesiser loads every sample of the soundfont it is given; the tune
needs only a few instruments, and of those only the zones (key ranges) of the
notes it plays. The result keeps the source's licence and credits (its INFO
chunk is copied, with a comment added). Python's standard library only, so
that it runs at build time on a bare Debian.
"""
import struct
import sys


def chunks(data):
    """(id, body) of each RIFF sub-chunk in data."""
    pos = 0
    while pos + 8 <= len(data):
        cid, size = struct.unpack_from('<4sI', data, pos)
        yield cid, data[pos + 8:pos + 8 + size]
        pos += 8 + size + (size & 1)


def lists(riff):
    """The LIST chunks of a RIFF file by their type: INFO, sdta, pdta."""
    if riff[:4] != b'RIFF' or riff[8:12] != b'sfbk':
        sys.exit('not a SoundFont 2 file')
    out = {}
    for cid, body in chunks(riff[12:]):
        if cid == b'LIST':
            out[body[:4]] = body[4:]
    return out


def records(body, fmt):
    size = struct.calcsize(fmt)
    return [list(struct.unpack_from(fmt, body, i)) for i in range(0, len(body) - size + 1, size)]


def tune_notes(path):
    """{(bank, program): set of notes} for every note the MIDI file plays."""
    data = open(path, 'rb').read()
    if data[:4] != b'MThd':
        sys.exit('not a MIDI file')
    used = {}
    pos = 8 + struct.unpack_from('>I', data, 4)[0]
    while pos + 8 <= len(data):
        cid, size = struct.unpack_from('>4sI', data, pos)
        track, pos = data[pos + 8:pos + 8 + size], pos + 8 + size
        if cid != b'MTrk':
            continue
        program = [0] * 16
        bank = [0] * 16
        i, status = 0, 0
        while i < len(track):
            while track[i] & 0x80:  # delta time
                i += 1
            i += 1
            if track[i] & 0x80:
                status = track[i]
                i += 1
            kind, channel = status & 0xF0, status & 0x0F
            if status in (0xFF, 0xF0, 0xF7):
                if status == 0xFF:
                    i += 1  # the meta event's type
                length = 0
                while True:
                    length = (length << 7) | (track[i] & 0x7F)
                    i += 1
                    if not track[i - 1] & 0x80:
                        break
                i += length
            elif kind in (0xC0, 0xD0):
                if kind == 0xC0:
                    program[channel] = track[i]
                i += 1
            else:
                a, b = track[i], track[i + 1]
                i += 2
                if kind == 0xB0 and a == 0:
                    bank[channel] = b
                if kind == 0x90 and b > 0:
                    key = (128, program[channel]) if channel == 9 else (bank[channel], program[channel])
                    used.setdefault(key, set()).add(a)
    return used


GEN_KEY_RANGE, GEN_INSTRUMENT, GEN_SAMPLE = 43, 41, 53


def zone_keys(gens):
    for op, amount in gens:
        if op == GEN_KEY_RANGE:
            return amount & 0xFF, amount >> 8
    return 0, 127


def plays(gens, notes):
    low, high = zone_keys(gens)
    return any(low <= n <= high for n in notes)


def main():
    source, tune, target = sys.argv[1:4]
    sf = lists(open(source, 'rb').read())
    pdta = {cid: body for cid, body in chunks(sf[b'pdta'])}
    smpl = dict(chunks(sf[b'sdta']))[b'smpl']
    phdr = records(pdta[b'phdr'], '<20sHHHIII')
    pbag = records(pdta[b'pbag'], '<HH')
    pmod = records(pdta[b'pmod'], '<HHhHH')
    pgen = records(pdta[b'pgen'], '<HH')
    inst = records(pdta[b'inst'], '<20sH')
    ibag = records(pdta[b'ibag'], '<HH')
    imod = records(pdta[b'imod'], '<HHhHH')
    igen = records(pdta[b'igen'], '<HH')
    shdr = records(pdta[b'shdr'], '<20sIIIIIBbHH')

    def zones(headers, bags, gens, mods, index, bag_field):
        """The zones of header index: (generators, modulators) each."""
        out = []
        for b in range(headers[index][bag_field], headers[index + 1][bag_field]):
            g0, m0 = bags[b]
            g1, m1 = bags[b + 1]
            out.append(([tuple(g) for g in gens[g0:g1]], [tuple(m) for m in mods[m0:m1]]))
        return out

    used = tune_notes(tune)
    presets = {(p[2], p[1]): i for i, p in enumerate(phdr[:-1])}
    kept_presets = []  # (header, zones)
    wanted_inst = {}   # source instrument index -> notes
    for (bank, program), notes in sorted(used.items()):
        index = presets.get((bank, program), presets.get((0 if bank < 128 else 128, program if bank < 128 else 0)))
        if index is None:
            continue
        kept = []
        for gens, mods in zones(phdr, pbag, pgen, pmod, index, 3):
            target_inst = [a for op, a in gens if op == GEN_INSTRUMENT]
            if not target_inst:
                kept.append((gens, mods))  # the global zone
            elif plays(gens, notes):
                kept.append((gens, mods))
                wanted_inst.setdefault(target_inst[0], set()).update(notes)
        kept_presets.append((phdr[index], kept))
    # The synthesiser gives every channel program 0 at the start and warns
    # for each channel that has none: an empty piano silences the warnings.
    if not any(h[1] == 0 and h[2] == 0 for h, _ in kept_presets):
        kept_presets.append(([b'Silence', 0, 0], []))

    new_inst, inst_map, wanted_samples = [], {}, []
    for source_index in sorted(wanted_inst):
        kept = []
        for gens, mods in zones(inst, ibag, igen, imod, source_index, 1):
            sample = [a for op, a in gens if op == GEN_SAMPLE]
            if not sample:
                kept.append((gens, mods))
            elif plays(gens, wanted_inst[source_index]):
                kept.append((gens, mods))
                if sample[0] not in wanted_samples:
                    wanted_samples.append(sample[0])
        inst_map[source_index] = len(new_inst)
        new_inst.append((inst[source_index][0], kept))

    # Sample data, each followed by the 46 zero points the format asks for.
    data, sample_map, new_shdr = bytearray(), {}, []
    for s in wanted_samples:
        name, start, end, loop_start, loop_end, rate, pitch, correction, link, kind = shdr[s]
        offset = len(data) // 2
        data += smpl[start * 2:end * 2] + bytes(46 * 2)
        sample_map[s] = len(new_shdr)
        new_shdr.append([name, offset, offset + end - start, offset + loop_start - start, offset + loop_end - start,
                         rate, pitch, correction, link, kind])
    for record in new_shdr:
        if record[9] & 0x7FFF in (2, 4, 8):  # right, left or linked: the partner may be gone
            if record[8] in sample_map:
                record[8] = sample_map[record[8]]
            else:
                record[8], record[9] = 0, 1
    new_shdr.append([b'EOS', 0, 0, 0, 0, 0, 0, 0, 0, 0])

    def build(headers):
        """Header, bag, modulator and generator records for kept (header fields, zones) pairs."""
        hdrs, bags, mods, gens = [], [], [], []
        for fields, kept in headers:
            hdrs.append(fields + [len(bags)])
            for zone_gens, zone_mods in kept:
                bags.append((len(gens), len(mods)))
                mods.extend(zone_mods)
                gens.extend((op, remap(op, amount)) for op, amount in zone_gens)
        return hdrs, bags, mods, gens

    def remap(op, amount):
        if op == GEN_INSTRUMENT:
            return inst_map[amount]
        if op == GEN_SAMPLE:
            return sample_map[amount]
        return amount

    p_hdrs, p_bags, p_mods, p_gens = build(
        [([h[0], h[1], h[2]], kept) for h, kept in kept_presets])
    i_hdrs, i_bags, i_mods, i_gens = build([([name], kept) for name, kept in new_inst])

    def pack(fmt, rows):
        return b''.join(struct.pack(fmt, *row) for row in rows)

    pdta_out = b''.join(chunk(cid, body) for cid, body in [
        (b'phdr', pack('<20sHHHIII', [h[:3] + [h[3], 0, 0, 0] for h in p_hdrs] +
                       [[b'EOP', 0, 0, len(p_bags), 0, 0, 0]])),
        (b'pbag', pack('<HH', p_bags + [(len(p_gens), len(p_mods))])),
        (b'pmod', pack('<HHhHH', p_mods + [(0, 0, 0, 0, 0)])),
        (b'pgen', pack('<HH', p_gens + [(0, 0)])),
        (b'inst', pack('<20sH', [h for h in i_hdrs] + [[b'EOI', len(i_bags)]])),
        (b'ibag', pack('<HH', i_bags + [(len(i_gens), len(i_mods))])),
        (b'imod', pack('<HHhHH', i_mods + [(0, 0, 0, 0, 0)])),
        (b'igen', pack('<HH', i_gens + [(0, 0)])),
        (b'shdr', pack('<20sIIIIIBbHH', new_shdr)),
    ])
    comment = (f'Only the instruments and notes of {tune.split("/")[-1]}, taken from {source.split("/")[-1]} by '
               'tools/subset-soundfont.py; licence and credits as the source.').encode()
    comment += b'\0' * (2 - len(comment) % 2)
    info = b''.join(chunk(cid, body) for cid, body in chunks(sf[b'INFO']) if cid != b'ICMT') + chunk(b'ICMT', comment)
    body = b'sfbk' + chunk(b'LIST', b'INFO' + info) + chunk(b'LIST', b'sdta' + chunk(b'smpl', bytes(data))) + \
        chunk(b'LIST', b'pdta' + pdta_out)
    with open(target, 'wb') as out:
        out.write(b'RIFF' + struct.pack('<I', len(body)) + body)
    print(f'{target}: {len(kept_presets)} presets, {len(new_inst)} instruments, {len(new_shdr) - 1} samples, '
          f'{len(body) + 8} bytes')


def chunk(cid, body):
    return cid + struct.pack('<I', len(body)) + body + (b'\0' if len(body) & 1 else b'')


if __name__ == '__main__':
    main()
