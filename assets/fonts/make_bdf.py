#!/usr/bin/env python3
"""Writes the BDF sources of the player's four display faces.

The BDF files beside this script are the sources the build compiles; this
script is how they were drawn. Run it again after changing a design:
    python3 make_bdf.py
Every glyph is designed to be drawn lit on a black cell.
"""

import os

HERE = os.path.dirname(os.path.abspath(__file__))


def blank(w, h):
    return [[0] * w for _ in range(h)]


def seven_segment(w, h, x0, x1, y0, y1, segments, gap=1):
    """Seven segments with bevelled ends, three pixels thick, inside the box
    (x0, y0)-(x1, y1). `segments` names the lit ones, 'abcdefg'."""
    cell = blank(w, h)
    xl, xr = x0 + 1, x1 - 1
    yt, ym, yb = y0 + 1, (y0 + y1) // 2, y1 - 1

    def horizontal(yc):
        for dy in (-1, 0, 1):
            for x in range(xl + abs(dy) + gap, xr - abs(dy) - gap + 1):
                cell[yc + dy][x] = 1

    def vertical(xc, ya, yz):
        for dx in (-1, 0, 1):
            for y in range(ya + abs(dx) + gap, yz - abs(dx) - gap + 1):
                cell[y][xc + dx] = 1

    if 'a' in segments: horizontal(yt)
    if 'g' in segments: horizontal(ym)
    if 'd' in segments: horizontal(yb)
    if 'f' in segments: vertical(xl, yt, ym)
    if 'b' in segments: vertical(xr, yt, ym)
    if 'e' in segments: vertical(xl, ym, yb)
    if 'c' in segments: vertical(xr, ym, yb)
    return cell


DIGIT_SEGMENTS = {
    '0': 'abcdef', '1': 'bc', '2': 'abdeg', '3': 'abcdg', '4': 'bcfg',
    '5': 'acdfg', '6': 'acdefg', '7': 'abc', '8': 'abcdefg', '9': 'abcdfg',
    '-': 'g', ' ': '',
}


def art(w, h, rows, left, top):
    """A glyph from text art: '#' lit, anything else dark, placed at (left, top)."""
    cell = blank(w, h)
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c == '#':
                cell[top + y][left + x] = 1
    return cell


def write_bdf(name, family, w, ascent, descent, glyphs):
    h = ascent + descent
    lines = [
        'STARTFONT 2.1',
        'FONT -Vantor-%s-Medium-R-Normal--%d-%d-96-96-C-%d-ISO8859-1'
        % (family.replace(' ', ''), h, (h * 72 * 10 + 95) // 96, w * 10),
        'SIZE %d 96 96' % ((h * 72 + 95) // 96),
        'FONTBOUNDINGBOX %d %d 0 %d' % (w, h, -descent),
        'STARTPROPERTIES 6',
        'FAMILY_NAME "%s"' % family,
        'WEIGHT_NAME "Medium"',
        'SLANT "R"',
        'SPACING "C"',
        'FONT_ASCENT %d' % ascent,
        'FONT_DESCENT %d' % descent,
        'ENDPROPERTIES',
        'CHARS %d' % len(glyphs),
    ]
    for code, cell in sorted(glyphs.items()):
        lines += ['STARTCHAR U+%04X' % code, 'ENCODING %d' % code,
                  'SWIDTH %d 0' % (w * 1000 // h),
                  'DWIDTH %d 0' % w, 'BBX %d %d 0 %d' % (w, h, -descent), 'BITMAP']
        digits = (w + 7) // 8 * 2
        for row in cell:
            value = 0
            for x in range(w):
                value = value << 1 | row[x]
            value <<= (digits * 4 - w)
            lines.append('%0*X' % (digits, value))
        lines.append('ENDCHAR')
    lines.append('ENDFONT')
    with open(os.path.join(HERE, name), 'w') as out:
        out.write('\n'.join(lines) + '\n')


def large():
    # 16 × 36 cells; the segments fill columns 1..14 and rows 2..34, so that two
    # digits drawn at x 39 stay inside the track number's repaint region.
    glyphs = {ord(c): seven_segment(16, 36, 1, 14, 2, 34, s) for c, s in DIGIT_SEGMENTS.items()}
    write_bdf('vnt-large-36.bdf', 'VNT Large', 16, 30, 6, glyphs)


def small():
    # 12 × 24 cells: six characters at x 77 end at 148, inside the readout region.
    glyphs = {ord(c): seven_segment(12, 24, 1, 10, 2, 22, s) for c, s in DIGIT_SEGMENTS.items()}
    glyphs[ord(':')] = art(12, 24, ['##', '##', '', '', '', '', '', '##', '##'], 5, 7)
    write_bdf('vnt-small-24.bdf', 'VNT Small', 12, 20, 4, glyphs)


TRACK_LABELS = {
    'A': ['##..###.#...#',   # REM: remaining time
          '#.#.#...##.##',
          '##..##..#.#.#',
          '#.#.#...#...#',
          '#.#.###.#...#'],
    'B': ['###.##..#..#',    # TRK: time within the track
          '.#..#.#.#.#.',
          '.#..##..##..',
          '.#..#.#.#.#.',
          '.#..#.#.#..#'],
    'C': ['##..#..##..##',   # DISC: time within the disc
          '#.#.#.#...#..',
          '#.#.#..#..#..',
          '#.#.#...#.#..',
          '##..#.##...##'],
}


def track():
    # 20 × 8 cells: the legends stand at x 15, inside the time-mode region.
    glyphs = {ord(' '): blank(20, 8)}
    for c, rows in TRACK_LABELS.items():
        glyphs[ord(c)] = art(20, 8, rows, 1, 1)
    write_bdf('vnt-track-8.bdf', 'VNT Track', 20, 7, 1, glyphs)


ICONS = {
    '@': ['#.........',      # playing
          '###.......',
          '#####.....',
          '#######...',
          '#########.',
          '##########',
          '##########',
          '#########.',
          '#######...',
          '#####.....',
          '###.......',
          '#.........'],
    'A': ['..........',      # stopped
          '##########',
          '##########',
          '##########',
          '##########',
          '##########',
          '##########',
          '##########',
          '##########',
          '##########',
          '##########',
          '..........'],
    'B': ['##.......#',      # stopped at a track's start
          '##.....###',
          '##...#####',
          '##.#######',
          '##########',
          '##########',
          '##########',
          '##########',
          '##.#######',
          '##...#####',
          '##.....###',
          '##.......#'],
}

ORDER_ICONS = {
    'C': ['..............',  # normal order
          '..............',
          '..........#...',
          '..........##..',
          '..........###.',
          '#############.',
          '##############',
          '#############.',
          '..........###.',
          '..........##..',
          '..........#...',
          '..............'],
    'D': ['...........#..',  # random order
          '##.........##.',
          '###......#####',
          '..##....##.##.',
          '...##..##..#..',
          '....####......',
          '....####......',
          '...##..##..#..',
          '..##....##.##.',
          '###......#####',
          '##.........##.',
          '...........#..'],
    'E': ['..............',  # programmed order
          '##.###########',
          '##.###########',
          '..............',
          '..............',
          '##.###########',
          '##.###########',
          '..............',
          '..............',
          '##.###########',
          '##.###########',
          '..............'],
}


def icons():
    # 20 × 18 cells, drawn at 20-pixel steps from x 163; each icon sits in the
    # middle of the cell, rows 3..14.
    glyphs = {ord(' '): blank(20, 18)}
    for c, rows in ICONS.items():
        glyphs[ord(c)] = art(20, 18, rows, 5, 3)
    for c, rows in ORDER_ICONS.items():
        glyphs[ord(c)] = art(20, 18, rows, 3, 3)
    write_bdf('vnt-icons-18.bdf', 'VNT Icons', 20, 15, 3, glyphs)


if __name__ == '__main__':
    large()
    small()
    track()
    icons()
