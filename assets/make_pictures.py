#!/usr/bin/env python3
"""Draws the pictures that are compiled into Orvalin and writes them next to this script.

    clouds.bmp             800 x 600, 24-bit uncompressed BMP: grey clouds in a night sky
    music-note.ico         the program icon, 32 x 32 and 16 x 16, 16 colours
    music-note-32.png      the same two images as palette PNGs with a transparent ground
    music-note-16.png
    pencil-32.png          the cursor over the description editor, point at the lower left
    pencil-16.png

Only the standard library is used and every random choice comes from a fixed seed, so running
the script again gives the same bytes. The small pictures are drawn with a few shape primitives
on a supersampled canvas and then reduced to a fixed 16-colour palette; a pixel is opaque when
at least half of it is covered by ink.
"""

import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# --------------------------------------------------------------------------------------------
# File formats
# --------------------------------------------------------------------------------------------

def write_bmp24(path, width, height, pixels):
    """pixels: rows top to bottom of (r, g, b). Written bottom-up, rows padded to 4 bytes."""
    row_size = (width * 3 + 3) & ~3
    image_size = row_size * height
    file_header = struct.pack("<2sIHHI", b"BM", 14 + 40 + image_size, 0, 0, 14 + 40)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, image_size,
                              2835, 2835, 0, 0)  # BI_RGB, 72 dpi
    body = bytearray()
    for row in reversed(pixels):
        for r, g, b in row:
            body += bytes((b, g, r))
        body += b"\0" * (row_size - width * 3)
    with open(path, "wb") as f:
        f.write(file_header + info_header + body)


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data
            + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def write_palette_png(path, indices, palette, transparent_index):
    """indices: rows of palette indices; 4 bits per pixel, one transparent palette entry."""
    height, width = len(indices), len(indices[0])
    raw = bytearray()
    for row in indices:
        raw.append(0)  # filter: none
        padded = list(row) + [0] * (width % 2)
        for i in range(0, len(padded), 2):
            raw.append(padded[i] << 4 | padded[i + 1])
    plte = b"".join(bytes(rgb) for rgb in palette)
    trns = bytes(0 if i == transparent_index else 255 for i in range(transparent_index + 1))
    data = (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
            + png_chunk(b"PLTE", plte)
            + png_chunk(b"tRNS", trns)
            + png_chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + png_chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def ico_image(indices, palette, transparent_index):
    """One 4-bit icon image: BITMAPINFOHEADER, 16-entry palette, XOR bitmap, AND mask."""
    height, width = len(indices), len(indices[0])
    xor_row = ((width * 4 + 31) // 32) * 4
    and_row = ((width + 31) // 32) * 4
    header = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 4, 0,
                         (xor_row + and_row) * height, 0, 0, 16, 0)
    colours = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    colours += b"\0\0\0\0" * (16 - len(palette))
    xor_bits, and_bits = bytearray(), bytearray()
    for row in reversed(indices):
        line = bytearray(xor_row)
        mask = bytearray(and_row)
        for x, index in enumerate(row):
            if index == transparent_index:
                mask[x // 8] |= 0x80 >> (x % 8)
                index = 0  # the screen colour shows through only where the XOR bits are 0
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        xor_bits += line
        and_bits += mask
    return header + colours + xor_bits + and_bits


def write_ico(path, images, palette, transparent_index):
    blobs = [ico_image(img, palette, transparent_index) for img in images]
    out = struct.pack("<HHH", 0, 1, len(blobs))
    offset = 6 + 16 * len(blobs)
    for img, blob in zip(images, blobs):
        size = len(img)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    with open(path, "wb") as f:
        f.write(out + b"".join(blobs))


# --------------------------------------------------------------------------------------------
# The cloud picture
# --------------------------------------------------------------------------------------------

def gradient_noise_layer(width, height, cell, rng):
    """Perlin-style gradient noise: a random direction at every lattice point, blended with a
    quintic fade. Unlike plain value noise it shows no square grid at the cell size."""
    cols = width // cell + 3
    rows = height // cell + 3
    angles = [[rng.random() * 2 * math.pi for _ in range(cols)] for _ in range(rows)]
    grads = [[(math.cos(a), math.sin(a)) for a in row] for row in angles]
    # A random shift per layer keeps the lattices of the layers from lining up.
    shift_x, shift_y = rng.random(), rng.random()

    def steps(n, shift):
        out = []
        for p in range(n):
            i, f = divmod(p / cell + shift, 1.0)
            out.append((int(i), f, f * f * f * (f * (f * 6 - 15) + 10)))
        return out

    xs, ys = steps(width, shift_x), steps(height, shift_y)
    layer = []
    for j, fy, wy in ys:
        top, bottom = grads[j], grads[j + 1]
        row = []
        for i, fx, wx in xs:
            g00, g10, g01, g11 = top[i], top[i + 1], bottom[i], bottom[i + 1]
            n00 = g00[0] * fx + g00[1] * fy
            n10 = g10[0] * (fx - 1) + g10[1] * fy
            n01 = g01[0] * fx + g01[1] * (fy - 1)
            n11 = g11[0] * (fx - 1) + g11[1] * (fy - 1)
            a = n00 + (n10 - n00) * wx
            b = n01 + (n11 - n01) * wx
            row.append(0.5 + (a + (b - a) * wy))  # about 0..1, centred on 0.5
        layer.append(row)
    return layer


def fbm(width, height, base_cell, octaves, rng, persistence=0.5):
    """Fractal sum of gradient noise: big soft shapes from the first layer, detail from the rest."""
    total = [[0.0] * width for _ in range(height)]
    amplitude, norm, cell = 1.0, 0.0, base_cell
    for _ in range(octaves):
        layer = gradient_noise_layer(width, height, max(cell, 1), rng)
        for y in range(height):
            t, l = total[y], layer[y]
            for x in range(width):
                t[x] += amplitude * l[x]
        norm += amplitude
        amplitude *= persistence
        cell //= 2
    return [[v / norm for v in row] for row in total]


def smoothstep(e0, e1, v):
    t = min(max((v - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


def make_clouds(width=800, height=600):
    rng = random.Random(20240611)
    dither = random.Random(7)
    density_field = fbm(width, height, 192, 5, rng, persistence=0.42)
    brightness_field = fbm(width, height, 200, 3, rng)
    sky_field = fbm(width, height, 400, 2, rng)
    light = 10  # the light comes from the upper left, so upper-left flanks are brighter
    pixels = []
    for y in range(height):
        row = []
        for x in range(width):
            n = density_field[y][x]
            density = smoothstep(0.47, 0.70, n)
            behind = density_field[max(y - light, 0)][max(x - light, 0)]
            lit = min(max(0.5 + 3.5 * (n - behind), 0.0), 1.0)
            # Thin cloud edges stay middle grey; thick, lit parts reach a light grey.
            peak = 90 + 150 * lit * (0.6 + 0.4 * brightness_field[y][x])
            grey = 60 + (peak - 60) * smoothstep(0.0, 1.0, density)
            sky = 8 + 12 * sky_field[y][x]
            # A little dither hides the steps of the slow gradients in the dark sky.
            v = sky + (grey - sky) * density + dither.random() - 0.5
            # Neutral grey with the faintest cool cast, as clouds at night.
            row.append((round(max(v * 0.98, 0)), round(max(v * 0.99, 0)),
                        round(min(v * 1.03 + 2, 255))))
        pixels.append(row)
    return pixels


# --------------------------------------------------------------------------------------------
# Small pictures: a supersampled canvas and a few shapes
# --------------------------------------------------------------------------------------------

SUB = 4  # subsamples per pixel along each axis


class Canvas:
    """Each subsample keeps the last ink painted on it; None is the transparent ground."""

    def __init__(self, size):
        self.size = size
        self.n = size * SUB
        self.ink = [[None] * self.n for _ in range(self.n)]

    def fill(self, inside, ink, bounds):
        """Paints ink wherever inside(x, y) holds; x, y in pixel units, bounds limit the scan."""
        x0, y0, x1, y1 = bounds
        sx0, sy0 = max(int(x0 * SUB), 0), max(int(y0 * SUB), 0)
        sx1, sy1 = min(int(math.ceil(x1 * SUB)), self.n), min(int(math.ceil(y1 * SUB)), self.n)
        for sy in range(sy0, sy1):
            y = (sy + 0.5) / SUB
            row = self.ink[sy]
            for sx in range(sx0, sx1):
                if inside((sx + 0.5) / SUB, y):
                    row[sx] = ink

    def polygon(self, points, ink):
        xs, ys = [p[0] for p in points], [p[1] for p in points]

        def inside(x, y):  # even-odd rule
            hit = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit

        self.fill(inside, ink, (min(xs), min(ys), max(xs), max(ys)))

    def rect(self, x0, y0, x1, y1, ink):
        self.polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], ink)

    def line(self, x0, y0, x1, y1, width, ink):
        """A straight stroke with square ends, as a quadrilateral."""
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny),
                      (x0 - nx, y0 - ny)], ink)

    def ellipse(self, cx, cy, rx, ry, degrees, ink):
        c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))

        def inside(x, y):
            u, v = (x - cx) * c + (y - cy) * s, -(x - cx) * s + (y - cy) * c
            return (u / rx) ** 2 + (v / ry) ** 2 <= 1.0

        r = max(rx, ry)
        self.fill(inside, ink, (cx - r, cy - r, cx + r, cy + r))

    def resolve(self, palette, transparent_index, blend=True):
        """Pixel indices: transparent below half coverage, else the palette entry nearest to
        the average of the inks on the pixel (blend) or the ink that covers most of it."""
        out = []
        for py in range(self.size):
            row = []
            for px in range(self.size):
                inks = [self.ink[py * SUB + j][px * SUB + i]
                        for j in range(SUB) for i in range(SUB)]
                inks = [k for k in inks if k is not None]
                if len(inks) * 2 < SUB * SUB:
                    row.append(transparent_index)
                    continue
                if not blend:
                    row.append(max(sorted(set(inks)), key=inks.count))
                    continue
                mean = [sum(palette[k][c] for k in inks) / len(inks) for c in range(3)]
                row.append(min((i for i in range(len(palette)) if i != transparent_index),
                               key=lambda i: sum((palette[i][c] - mean[c]) ** 2
                                                 for c in range(3))))
            out.append(row)
        return out


# --------------------------------------------------------------------------------------------
# The music-note icon
# --------------------------------------------------------------------------------------------

NOTE_PALETTE = [
    (0, 0, 0),  # 0: transparent ground (black under the AND mask of the icon)
    (0, 0, 0),  # 1: notes and sharp
    (32, 32, 32), (64, 64, 64), (96, 96, 96), (128, 128, 128),
    (160, 160, 160), (192, 192, 192), (224, 224, 224), (255, 255, 255),
    (16, 16, 16), (48, 48, 48), (80, 80, 80), (112, 112, 112),
    (144, 144, 144), (176, 176, 176),
]
NOTE_INK, STAFF_INK = 1, 4

# Places in pixels. The staff lines sit on whole pixel rows so that they stay crisp; the smaller
# image is laid out on its own rather than scaled, since halving every stroke would leave a
# sharp sign that is only a blot.
NOTE_LAYOUT = {
    32: dict(first_line=6, line_gap=5, line_width=1.25,
             sharp_left=2.5, sharp_right=9.5, sharp_uprights=(4.5, 7.1), sharp_half_height=8.5,
             sharp_upright_width=1.2, sharp_bar_width=2.2, sharp_bar_rise=2.4, sharp_bar_gap=5.2,
             stems_x=(18.5, 28.5), head_rx=3.6, head_ry=2.5, stem_width=1.3,
             beam_tops=(9.0, 2.0), beam_width=3.0),
    16: dict(first_line=2, line_gap=3, line_width=1.0,
             sharp_left=0.5, sharp_right=5.5, sharp_uprights=(1.5, 4.0), sharp_half_height=4.8,
             sharp_upright_width=1.0, sharp_bar_width=1.3, sharp_bar_rise=1.0, sharp_bar_gap=3.0,
             stems_x=(9.5, 14.5), head_rx=2.0, head_ry=1.45, stem_width=1.0,
             beam_tops=(3.0, 0.4), beam_width=1.6),
}


def draw_music_note(size):
    """A sharp sign and two beamed eighth notes on a five-line staff."""
    p = NOTE_LAYOUT[size]
    c = Canvas(size)
    lines = [p["first_line"] + i * p["line_gap"] for i in range(5)]
    for y in lines:
        c.rect(0, y, size, y + p["line_width"], STAFF_INK)

    def on_line(i):  # centre of staff line i, counted from the top
        return lines[i] + p["line_width"] / 2

    def in_space(i):  # centre of the space below line i
        return (on_line(i) + on_line(i + 1)) / 2

    # Sharp: two upright strokes crossed by two thick bars that rise to the right, centred on
    # the middle line so that the bars lie in the spaces around it.
    mid = on_line(2)
    half = p["sharp_half_height"]
    for x in p["sharp_uprights"]:
        c.line(x, mid - half, x + 0.3, mid + half, p["sharp_upright_width"], NOTE_INK)
    rise = p["sharp_bar_rise"] / 2
    for dy in (-p["sharp_bar_gap"] / 2, p["sharp_bar_gap"] / 2):
        c.line(p["sharp_left"], mid + dy + rise, p["sharp_right"], mid + dy - rise,
               p["sharp_bar_width"], NOTE_INK)

    # Two eighth notes, one in the lowest space and one on the middle line, with their stems
    # up on the right of the heads and joined by one beam. The stems are placed rather than
    # the heads, so that they fall on pixel columns.
    heads_y = (in_space(3), on_line(2))
    for stem_x, hy, top in zip(p["stems_x"], heads_y, p["beam_tops"]):
        c.ellipse(stem_x - p["head_rx"] * 0.85, hy, p["head_rx"], p["head_ry"], -22, NOTE_INK)
        c.line(stem_x, hy, stem_x, top, p["stem_width"], NOTE_INK)
    (x0, x1), (y0, y1) = p["stems_x"], p["beam_tops"]
    w, beam = p["stem_width"] / 2, p["beam_width"]
    c.polygon([(x0 - w, y0), (x1 + w, y1), (x1 + w, y1 + beam), (x0 - w, y0 + beam)], NOTE_INK)
    return c.resolve(NOTE_PALETTE, 0, blend=False)


# --------------------------------------------------------------------------------------------
# The pencil cursor
# --------------------------------------------------------------------------------------------

PENCIL_PALETTE = [
    (0, 0, 0),        # 0: transparent ground
    (0, 0, 0),        # 1: outline
    (40, 40, 48),     # 2: graphite
    (232, 196, 150),  # 3: bare wood
    (196, 152, 104),  # 4: wood in shadow
    (255, 224, 64),   # 5: lacquer, lit facet
    (240, 180, 20),   # 6: lacquer, middle facet
    (196, 128, 8),    # 7: lacquer, shaded facet
    (216, 216, 224),  # 8: ferrule, light
    (150, 150, 162),  # 9: ferrule, dark
    (240, 140, 150),  # 10: eraser
    (196, 96, 110),   # 11: eraser in shadow
    (255, 255, 255),  # 12: highlight
    (100, 100, 108),  # 13: ferrule ribs
    (128, 80, 40),    # 14: wood grain
    (90, 60, 20),     # 15: dark lacquer edge
]


def draw_pencil(size):
    """A pencil lying from the lower left (its point) to the upper right (its eraser).

    Everything is laid out along the pencil's axis: t runs from the point to the eraser end,
    s across the pencil. The black silhouette, one pixel larger all round, goes down first and
    the parts are painted over it, which leaves the outline. Returns the pixel indices and the
    hotspot, the pixel that holds the point."""
    k = size / 32
    tip = (1.0 * k + 0.5, size - 1.0 * k - 0.5)
    end = (size - 1.5 * k, 1.5 * k)
    length = math.hypot(end[0] - tip[0], end[1] - tip[1])
    ax, ay = (end[0] - tip[0]) / length, (end[1] - tip[1]) / length  # along the pencil
    nx, ny = -ay, ax  # across, towards the lower right
    half = 3.4 * k if size >= 32 else 2.6  # half the pencil's width
    edge = 1.0  # outline width in pixels at every size

    def at(t, s):
        return (tip[0] + ax * t + nx * s, tip[1] + ay * t + ny * s)

    def band(t0, t1, s0, s1, ink):
        c.polygon([at(t0, s0), at(t1, s0), at(t1, s1), at(t0, s1)], ink)

    c = Canvas(size)
    cone = 9.5 * k  # from the point to where the lacquer starts
    lead = 3.6 * k  # the graphite part of the cone
    ferrule = length - 7.5 * k
    eraser = length - 3.8 * k

    # Outline first: the whole silhouette, grown by the outline width.
    c.polygon([at(-edge * 0.3, 0), at(cone, -half - edge), at(length + edge, -half - edge),
               at(length + edge, half + edge), at(cone, half + edge)], 1)
    # Wooden cone and its graphite point.
    c.polygon([at(0.6 * edge, 0), at(cone, -half), at(cone, half)], 3)
    c.polygon([at(cone * 0.45, 0.15 * half), at(cone, 0.2 * half), at(cone, half)], 4)
    c.polygon([at(0, 0), at(lead, -half * lead / cone - 0.1),
               at(lead, half * lead / cone + 0.1)], 2)
    # Lacquered body in three facets, lit from the upper left.
    third = 2 * half / 3
    band(cone, ferrule, -half, -half + third, 5)
    band(cone, ferrule, -half + third, half - third, 6)
    band(cone, ferrule, half - third, half, 7)
    # Metal ferrule with a rib, then the eraser.
    band(ferrule, eraser, -half, 0, 8)
    band(ferrule, eraser, 0, half, 9)
    if size >= 32:
        band((ferrule + eraser) / 2 - 0.35, (ferrule + eraser) / 2 + 0.35, -half, half, 13)
    band(eraser, length, -half, half * 0.3, 10)
    band(eraser, length, half * 0.3, half, 11)

    indices = c.resolve(PENCIL_PALETTE, 0)
    # The hotspot is the opaque pixel that reaches furthest towards the lower left.
    hotspot = max(((x, y) for y in range(size) for x in range(size) if indices[y][x] != 0),
                  key=lambda p: (p[1] - p[0], p[1]))
    return indices, hotspot


# --------------------------------------------------------------------------------------------

def main():
    write_bmp24(os.path.join(HERE, "clouds.bmp"), 800, 600, make_clouds())

    notes = {size: draw_music_note(size) for size in (32, 16)}
    for size, img in notes.items():
        write_palette_png(os.path.join(HERE, f"music-note-{size}.png"), img, NOTE_PALETTE, 0)
    write_ico(os.path.join(HERE, "music-note.ico"), [notes[32], notes[16]], NOTE_PALETTE, 0)

    for size in (32, 16):
        img, hotspot = draw_pencil(size)
        write_palette_png(os.path.join(HERE, f"pencil-{size}.png"), img, PENCIL_PALETTE, 0)
        print(f"pencil-{size}.png hotspot: {hotspot[0]}, {hotspot[1]}")


if __name__ == "__main__":
    main()
