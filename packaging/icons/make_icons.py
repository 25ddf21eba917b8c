#!/usr/bin/env python3
# Draws the application icon and the ten document-type icons, as SVG and as PNG in the hicolor sizes, from
# one list of shapes each (no outside library needed). Run from this folder: python3 make_icons.py
# The document types and their icon names come from src/app/DocumentTypes.def.
import math, os, re, struct, zlib

SIZES = [16, 24, 32, 48, 64, 128, 256]
HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, '..', '..', 'src', 'app', 'DocumentTypes.def')

# Shapes in a 256-unit square: ('rect', x, y, w, h, radius, colour), ('poly', [(x, y)...], colour),
# ('line', [(x, y)...], width, colour), ('circle', cx, cy, r, colour). Later shapes paint over earlier ones.
WHITE, INK, SEA, DEEP = '#ffffff', '#5b6670', '#2f8fd0', '#174a7a'

def profile(x0, y0, w, h):
    return [(x0, y0), (x0 + 0.18 * w, y0 + h), (x0 + 0.78 * w, y0 + h), (x0 + w, y0)]

APP = [
    ('rect', 16, 16, 224, 224, 48, DEEP),
    ('rect', 16, 16, 224, 72, 48, SEA),
    ('rect', 16, 60, 224, 28, 0, SEA),
    ('line', [(16, 88), (240, 88)], 6, WHITE),
    ('line', profile(52, 88, 152, 100), 16, WHITE),
    ('circle', 170, 150, 10, WHITE),
    ('circle', 184, 124, 7, WHITE),
]

def document(colour, glyph):
    return [
        ('poly', [(52, 20), (172, 20), (212, 60), (212, 236), (52, 236)], INK),
        ('poly', [(60, 28), (168, 28), (204, 64), (204, 228), (60, 228)], WHITE),
        ('poly', [(168, 28), (204, 64), (168, 64)], '#c9d1d8'),
        ('rect', 76, 140, 112, 72, 10, colour),
    ] + glyph

def bars(colour):
    return [('rect', 92 + 22 * i, 188 - h, 14, h, 0, WHITE) for i, h in enumerate((24, 40, 16, 32))]

GLYPHS = {
    'carnet': lambda c: [('line', profile(88, 156, 88, 36), 8, WHITE)],
    'divers-documents': lambda c: [('rect', 100, 152, 64, 48, 4, WHITE), ('line', [(110, 168), (154, 168)], 5, c),
                                   ('line', [(110, 184), (144, 184)], 5, c)],
    'materiel': lambda c: [('circle', 132, 176, 24, WHITE), ('circle', 132, 176, 12, c)],
    'rebreather': lambda c: [('rect', 104, 150, 20, 52, 8, WHITE), ('rect', 140, 150, 20, 52, 8, WHITE)],
    'consommables': lambda c: [('circle', 112, 176, 12, WHITE), ('circle', 152, 176, 12, WHITE)],
    'compresseur': lambda c: [('rect', 116, 148, 32, 56, 12, WHITE), ('rect', 126, 140, 12, 12, 0, WHITE)],
    'epaves': lambda c: [('poly', [(92, 172), (172, 172), (156, 196), (104, 196)], WHITE),
                         ('line', [(132, 150), (132, 172)], 6, WHITE)],
    'budget': bars,
    'entreprises': lambda c: [('rect', 104, 156, 56, 44, 0, WHITE), ('poly', [(98, 158), (132, 140), (166, 158)], WHITE)],
    'structures': lambda c: [('poly', [(132, 146), (164, 202), (100, 202)], WHITE)],
}
COLOURS = {
    'carnet': '#2f8fd0', 'divers-documents': '#7a5fb0', 'materiel': '#d07a2f', 'rebreather': '#3a9e6a',
    'consommables': '#c0563f', 'compresseur': '#5f7d95', 'epaves': '#8a6d3b', 'budget': '#4b9a3a',
    'entreprises': '#b0405f', 'structures': '#2f9a9a',
}


def svg(shapes):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">']
    for s in shapes:
        if s[0] == 'rect':
            _, x, y, w, h, r, c = s
            out.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{c}"/>')
        elif s[0] == 'poly':
            pts = ' '.join(f'{x},{y}' for x, y in s[1])
            out.append(f'<polygon points="{pts}" fill="{s[2]}"/>')
        elif s[0] == 'line':
            pts = ' '.join(f'{x},{y}' for x, y in s[1])
            out.append(f'<polyline points="{pts}" fill="none" stroke="{s[3]}" stroke-width="{s[2]}" '
                       'stroke-linecap="round" stroke-linejoin="round"/>')
        else:
            _, cx, cy, r, c = s
            out.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{c}"/>')
    out.append('</svg>')
    return '\n'.join(out) + '\n'


def inside(s, x, y):
    if s[0] == 'rect':
        _, x0, y0, w, h, r, _c = s
        if not (x0 <= x <= x0 + w and y0 <= y <= y0 + h):
            return False
        dx = max(x0 + r - x, 0, x - (x0 + w - r))
        dy = max(y0 + r - y, 0, y - (y0 + h - r))
        return dx * dx + dy * dy <= r * r
    if s[0] == 'circle':
        return (x - s[1]) ** 2 + (y - s[2]) ** 2 <= s[3] ** 2
    if s[0] == 'poly':
        pts, n, hit = s[1], len(s[1]), False
        for i in range(n):
            (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % n]
            if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
                hit = not hit
        return hit
    pts, half = s[1], s[2] / 2
    for (xa, ya), (xb, yb) in zip(pts, pts[1:]):
        dx, dy = xb - xa, yb - ya
        t = max(0, min(1, ((x - xa) * dx + (y - ya) * dy) / (dx * dx + dy * dy)))
        if (x - xa - t * dx) ** 2 + (y - ya - t * dy) ** 2 <= half * half:
            return True
    return False


def rgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def png(path, shapes, size):
    ss = 4 if size <= 64 else 2
    k = 256 / size
    rows = []
    for py in range(size):
        row = bytearray(b'\x00')
        for px in range(size):
            acc, hits = [0, 0, 0], 0
            for sy in range(ss):
                for sx in range(ss):
                    x, y = (px + (sx + 0.5) / ss) * k, (py + (sy + 0.5) / ss) * k
                    colour = None
                    for s in shapes:
                        if inside(s, x, y):
                            colour = s[-1]
                    if colour:
                        r, g, b = rgb(colour)
                        acc[0] += r; acc[1] += g; acc[2] += b; hits += 1
            if hits:
                row += bytes((round(acc[0] / hits), round(acc[1] / hits), round(acc[2] / hits),
                              round(255 * hits / (ss * ss))))
            else:
                row += b'\x00\x00\x00\x00'
        rows.append(bytes(row))
    def chunk(kind, data):
        c = kind + data
        return struct.pack('>I', len(data)) + c + struct.pack('>I', zlib.crc32(c) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b''))


def write(kind, name, shapes):
    d = os.path.join(HERE, 'hicolor', 'scalable', kind)
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, name + '.svg'), 'w') as f:
        f.write(svg(shapes))
    for size in SIZES:
        d = os.path.join(HERE, 'hicolor', f'{size}x{size}', kind)
        os.makedirs(d, exist_ok=True)
        png(os.path.join(d, name + '.png'), shapes, size)


def main():
    write('apps', 'org.lumare.Lumare', APP)
    for line in open(TABLE):
        m = re.match(r'LUMARE_DOCUMENT_TYPE\([^,]*, *"([^"]*)", *[^,]*, *"[^"]*", *"[^"]*", *"([^"]*)"', line)
        if m:
            type_id, icon = m.groups()
            write('mimetypes', icon, document(COLOURS[type_id], GLYPHS[type_id](COLOURS[type_id])))


if __name__ == '__main__':
    main()
