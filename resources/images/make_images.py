#!/usr/bin/env python3
# Draws the logbook's toolbar and mark images as small PNGs (no outside library needed).
# Run from this folder: python3 make_images.py
import math, struct, zlib

S = 32          # image size in pixels
SS = 4          # samples per pixel side, for smooth edges


def png(path, pixels):
    raw = b''.join(b'\x00' + bytes(v for px in row for v in px) for row in pixels)
    def chunk(kind, data):
        c = kind + data
        return struct.pack('>I', len(data)) + c + struct.pack('>I', zlib.crc32(c) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', len(pixels[0]), len(pixels), 8, 6, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def render(shapes, w=S, h=S):
    """shapes: list of (inside(x, y) -> bool, (r, g, b)); later shapes paint over earlier ones."""
    out = []
    for py in range(h):
        row = []
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    colour = None
                    for inside, c in shapes:
                        if inside(x, y):
                            colour = c
                    if colour:
                        acc[0] += colour[0]; acc[1] += colour[1]; acc[2] += colour[2]; acc[3] += 1
            n = SS * SS
            a = acc[3] / n
            if acc[3]:
                row.append((round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(a * 255)))
            else:
                row.append((0, 0, 0, 0))
        out.append(row)
    return out


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def segment(ax, ay, bx, by, w):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        return (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= (w / 2) ** 2
    return inside


def polyline(points, w):
    segs = [segment(*points[i], *points[i + 1], w) for i in range(len(points) - 1)]
    return lambda x, y: any(s(x, y) for s in segs)


def polygon(points):
    def inside(x, y):
        c = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]; xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                c = not c
            j = i
        return c
    return inside


WHITE, BLACK = (255, 255, 255), (20, 20, 20)
GREEN, RED, BLUE, TEAL = (40, 160, 60), (210, 40, 40), (30, 90, 200), (20, 140, 140)
GREY, PAPER, PINK = (120, 120, 120), (250, 250, 245), (240, 150, 170)

page = [(rect(6, 3, 26, 29), GREY), (rect(7, 4, 25, 28), PAPER)]
lines = [(rect(10, y, 22, y + 1), GREY) for y in (8, 12, 16, 20, 24)]


def arrow_down(colour):
    return [(rect(14, 3, 18, 16), colour), (polygon([(8, 14), (24, 14), (16, 23)]), colour),
            (rect(5, 24, 27, 28), GREY)]


images = {
    'ajouterPl': [(circle(16, 16, 14), GREEN), (rect(14, 8, 18, 24), WHITE), (rect(8, 14, 24, 18), WHITE)],
    'supprimerPl': [(circle(16, 16, 14), RED), (rect(8, 14, 24, 18), WHITE)],
    'ProfilPl': [(rect(2, 4, 30, 28), PAPER), (rect(2, 4, 30, 5), BLUE),
                 (polyline([(3, 6), (8, 22), (20, 24), (25, 12), (29, 6)], 2.5), BLUE)],
    'profilData': page + [(rect(10, y, 14, y + 1), BLUE) for y in (8, 12, 16, 20, 24)]
                  + [(rect(17, y, 22, y + 1), GREY) for y in (8, 12, 16, 20, 24)],
    'importUDCF': arrow_down(BLUE),
    'importUDDF': arrow_down(TEAL),
    'texte': page + lines,
    'statistics': [(rect(4, 27, 28, 28), GREY), (rect(6, 16, 10, 27), BLUE), (rect(12, 8, 16, 27), GREEN),
                   (rect(18, 19, 22, 27), RED), (rect(24, 12, 28, 27), TEAL)],
    'raz': [(polygon([(4, 20), (16, 8), (28, 20), (16, 28)]), PINK), (polygon([(4, 20), (10, 14), (22, 26), (16, 28)]), GREY)],
    'coeur': [(circle(11, 12, 6), RED), (circle(21, 12, 6), RED), (polygon([(5.5, 14), (26.5, 14), (16, 27)]), RED)],
    'point': [(circle(16, 16, 7), BLACK)],
    'croix': [(segment(8, 8, 24, 24, 4), RED), (segment(24, 8, 8, 24, 4), RED)],
    'loupe': [(circle(13, 13, 9), GREY), (circle(13, 13, 6.5), PAPER), (segment(19.5, 19.5, 28, 28, 4.5), GREY)],
    'enregistrer': [(rect(5, 5, 27, 27), BLUE), (rect(9, 5, 23, 13), PAPER), (rect(18, 6, 21, 12), BLUE),
                    (rect(9, 17, 23, 27), WHITE), (rect(11, 20, 21, 21), GREY), (rect(11, 23, 21, 24), GREY)],
    'imprimante': [(rect(9, 4, 23, 12), PAPER), (rect(4, 11, 28, 23), GREY), (rect(24, 14, 26, 16), GREEN),
                   (rect(9, 19, 23, 29), PAPER), (rect(11, 22, 21, 23), GREY), (rect(11, 25, 19, 26), GREY)],
    'noPhoto': [(rect(3, 6, 29, 26), GREY), (rect(5, 8, 27, 24), PAPER),
                (polygon([(6, 23), (13, 13), (19, 20), (22, 17), (26, 23)]), TEAL), (circle(22, 12, 2.5), GREY),
                (segment(6, 24, 26, 8, 2), RED)],
    'death': [(circle(16, 14, 11), GREY), (rect(11, 20, 21, 28), GREY), (circle(12, 13, 3), BLACK),
              (circle(20, 13, 3), BLACK), (rect(13, 24, 14, 28), BLACK), (rect(18, 24, 19, 28), BLACK)],
}


def gear(cx, cy, r, teeth, colour, hole):
    shapes = [(circle(cx, cy, r), colour)]
    for k in range(teeth):
        a = 2 * math.pi * k / teeth
        ux, uy = math.cos(a), math.sin(a)
        vx, vy = -uy, ux
        w, l0, l1 = 2.6, r - 1, r + 4
        shapes.append((polygon([(cx + ux * l0 + vx * w, cy + uy * l0 + vy * w), (cx + ux * l1 + vx * w, cy + uy * l1 + vy * w),
                                (cx + ux * l1 - vx * w, cy + uy * l1 - vy * w), (cx + ux * l0 - vx * w, cy + uy * l0 - vy * w)]),
                       colour))
    return shapes + [(circle(cx, cy, hole), PAPER)]


# The preferences window's six pane buttons.
images.update({
    'GeneralPreferences': gear(16, 16, 9, 8, GREY, 3.5),
    'carnet': [(rect(6, 3, 27, 29), BLUE), (rect(9, 5, 25, 27), PAPER), (rect(6, 3, 8, 29), (20, 60, 150))]
              + [(rect(12, y, 22, y + 1), GREY) for y in (10, 14, 18, 22)],
    'colonnes': [(rect(3, 5, 29, 27), GREY), (rect(4, 6, 28, 26), PAPER), (rect(4, 6, 28, 10), BLUE),
                 (rect(12, 6, 13, 26), GREY), (rect(20, 6, 21, 26), GREY)]
                + [(rect(4, y, 28, y), GREY) for y in (14, 18, 22)],
    'profil': [(rect(2, 5, 30, 27), PAPER), (rect(2, 5, 30, 6), BLUE),
               (polyline([(3, 7), (7, 23), (15, 25), (19, 17), (23, 15), (26, 11), (29, 7)], 2.5), BLUE)],
    'deco': [(polyline([(4, 28), (4, 22), (12, 22), (12, 16), (20, 16), (20, 10), (27, 10)], 2.5), TEAL),
             (polygon([(22, 4), (28, 10), (22, 16)]), TEAL)],
    'rebreather': [(polyline([(9, 9), (9, 4), (23, 4), (23, 9)], 2.5), BLACK),
                   (rect(4, 9, 14, 29), GREEN), (rect(18, 9, 28, 29), GREY),
                   (rect(6, 12, 12, 14), WHITE), (rect(20, 12, 26, 14), WHITE)],
})

for name, shapes in images.items():
    png(name + '.png', render(shapes))

# The profile's alarm marks, at the size the profile view places them (its points are pixels).
ORANGE, PURPLE = (240, 140, 20), (150, 60, 170)
marks = {
    'alarmeASC': (8, 8, [(polygon([(0.5, 7.5), (7.5, 7.5), (4, 0.5)]), RED)]),
    'alarmeSLOW': (14, 14, [(circle(7, 7, 6.5), ORANGE), (rect(6, 3, 8, 8.5), WHITE), (rect(6, 10, 8, 11.5), WHITE)]),
    'alarmeCEIL': (14, 14, [(rect(1, 1, 13, 3.5), PURPLE), (rect(6, 3.5, 8, 8), PURPLE),
                            (polygon([(3, 8), (11, 8), (7, 13)]), PURPLE)]),
    'alarmeGAZ': (30, 12, [(rect(4, 1, 26, 11), GREEN), (circle(4, 6, 5), GREEN), (circle(26, 6, 5), GREEN),
                           (rect(27, 4, 30, 8), GREY)]),
}
for name, (w, h, shapes) in marks.items():
    png(name + '.png', render(shapes, w, h))
