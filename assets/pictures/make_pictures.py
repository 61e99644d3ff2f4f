#!/usr/bin/env python3
# Draws the battle's pictures and writes them next to this script as
# uncompressed 24-bit bottom-up BMP files:
#
#   bmpTenkici.bmp  296 x 240, the tank sprite sheet
#   Expl.bmp        45 x 25, the fire texture that debris and sparks are cut from
#
# Run from the top of the source tree:
#
#   python3 assets/pictures/make_pictures.py
#
# Standard library only and no randomness (the fire's noise is a fixed integer
# hash), so every run writes the same bytes; commit the pictures with any
# change to this script.
#
# The sprite sheet. Everything not named below is black in the image half and
# white in the mask half.
#
#   x 0..287, y 0..119    image cells, 32 x 30 each: the cell at
#                         (32 * tilt class, 30 * kind), classes 0..8, kinds 0..3
#   x 290..295, y 0..119  shell-bar strips, 6 x 30 each, one per kind at
#                         (290, 30 * kind): shell i (0..5) fills strip rows
#                         5i..5i+2, rows 5i+3 and 5i+4 are gaps, rows 28 and 29
#                         are empty, so the top 5n - 2 rows show exactly n shells
#   y 120..239            the masks of all of the above, 120 px lower: black
#                         where the shape is, white elsewhere
#   x 288..289            empty
#
# Kinds (colour rows): 0 my side (violet, as its barrels), 1 sand with dark
# green barrels, 2 crimson with red barrels, 3 orange with brown-orange barrels.
#
# A cell holds one small tank: tracks with road wheels, a hull and a domed
# turret whose pivot pixel is the class's pivot, tilted as the class's ground:
# classes 1..4 falling to the right (15, 30, 45 and 58 degrees), 5..8 rising
# to the right (58, 45, 30, 15 degrees), 0 flat. The whole shape lies inside
# the class's hit box, which starts at the cell's top-left corner; the hull
# slides along its own axis to the middle of the room the box leaves it. The
# barrel is not part of the sprite: the game draws it as a line from the pivot
# and lays the sprite over its inner end.

import math
import os
import struct

# Per tilt class: pivot (x, y), hit box (width, height), ground angle in
# degrees (positive: falling to the right). Pivots and boxes are the game's
# tilt table; the angles follow the barrels' rest points there.
TILTS = [
    ((15, 6), (32, 16), 0),
    ((17, 6), (30, 18), 15),
    ((16, 6), (30, 20), 30),
    ((16, 9), (26, 26), 45),
    ((15, 12), (22, 29), 58),
    ((7, 11), (22, 29), -58),
    ((7, 9), (26, 26), -45),
    ((12, 7), (30, 20), -30),
    ((13, 7), (30, 18), -15),
]

CELL_W, CELL_H = 32, 30
KINDS = 4
MASK_DY = 120
STRIP_X, STRIP_W = 290, 6
SHEET_W, SHEET_H = STRIP_X + STRIP_W, 2 * MASK_DY
EXPL_W, EXPL_H = 45, 25

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)


# Colours are (red, green, blue).
def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


class Palette:
    def __init__(self, body, shell_tip):
        self.body = body
        self.light = mix(body, WHITE, 0.4)
        self.shade = mix(body, BLACK, 0.35)
        self.shell_tip = shell_tip


# Body colours chosen to go with each row's barrel colour and to stand out
# against green ground and a blue sky; the shells' tips take the row's shell
# head colour.
PALETTES = [
    Palette((172, 60, 176), (240, 0, 240)),
    Palette((204, 186, 128), (0, 255, 255)),
    Palette((176, 40, 40), (240, 0, 0)),
    Palette((232, 132, 32), (192, 96, 0)),
]
TRACK = (52, 52, 56)
WHEEL = (116, 116, 120)
HUB = (176, 176, 180)
SHELL_BODY = (214, 178, 72)

# The tank in its own frame: u along the hull (to the front, right when
# flat), v across it (down when flat), the origin at the centre of the pivot
# pixel. Lengths in pixels.
HULL_LENGTH = 27.0
HULL_TOP, HULL_BOTTOM = -0.5, 4.5      # the pivot sits on the hull's deck
TRACK_BOTTOM = 8.5                     # the tracks reach the ground
TRACK_RADIUS = (TRACK_BOTTOM - HULL_BOTTOM) / 2
TURRET_RX, TURRET_RY = 5.5, 4.0
WHEEL_RADIUS = 1.5


def tank_part(u, v):
    """Which part of a tank centred at u = 0 covers (u, v): a name or None."""
    half = HULL_LENGTH / 2
    if HULL_TOP <= v <= HULL_BOTTOM:
        # Sloped front and back plates: the deck is shorter than the belly.
        if abs(u) <= half - 1.5 + (v - HULL_TOP) * 0.3:
            return "hull"
    if HULL_BOTTOM <= v <= TRACK_BOTTOM:
        vc = HULL_BOTTOM + TRACK_RADIUS
        inner = half - TRACK_RADIUS
        cu = max(-inner, min(inner, u))
        if (u - cu) ** 2 + (v - vc) ** 2 <= TRACK_RADIUS ** 2:
            pitch = 2 * inner / 5
            k = round((u + inner) / pitch)
            wu = -inner + k * pitch
            d2 = (u - wu) ** 2 + (v - vc) ** 2
            if d2 <= 0.5:
                return "hub"
            if d2 <= WHEEL_RADIUS ** 2:
                return "wheel"
            return "track"
    if HULL_TOP - TURRET_RY <= v <= HULL_TOP:
        if (u / TURRET_RX) ** 2 + ((v - HULL_TOP) / TURRET_RY) ** 2 <= 1.0:
            return "turret"
    return None


def tank_cell(tilt, hull_shift):
    """The parts of one cell, indexed [y][x]; None outside the tank."""
    (px, py), _, angle = TILTS[tilt]
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    cell = [[None] * CELL_W for _ in range(CELL_H)]
    for y in range(CELL_H):
        for x in range(CELL_W):
            dx, dy = x - px, y - py
            u, v = dx * c + dy * s, -dx * s + dy * c
            cell[y][x] = tank_part(u - hull_shift, v)
    return cell


def fits(cell, box):
    bw, bh = box
    return all(cell[y][x] is None or (x < bw and y < bh)
               for y in range(CELL_H) for x in range(CELL_W))


def placed_tank(tilt):
    """The cell of a tilt class, its hull centred in the room the box allows."""
    box = TILTS[tilt][1]
    room = [t / 10 for t in range(-60, 61) if fits(tank_cell(tilt, t / 10), box)]
    if not room:
        raise SystemExit(f"the tank of class {tilt} does not fit its hit box")
    shift = round((room[0] + room[-1]) / 2, 1)
    cell = tank_cell(tilt, shift)
    (px, py), _, _ = TILTS[tilt]
    assert fits(cell, box) and cell[py][px] is not None
    return cell


def part_colour(part, pal, u_light):
    if part == "turret":
        return pal.light if u_light else pal.body
    if part == "hull":
        return pal.body
    return {"track": TRACK, "wheel": WHEEL, "hub": HUB}[part]


def paint_tank(image, mask, ox, oy, cell, tilt, pal):
    (px, py), _, angle = TILTS[tilt]
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    for y in range(CELL_H):
        for x in range(CELL_W):
            part = cell[y][x]
            if part is None:
                continue
            dx, dy = x - px, y - py
            u, v = dx * c + dy * s, -dx * s + dy * c
            # Light from the upper left: the turret's crown and the deck are
            # lit, the lower hull falls into shade.
            colour = part_colour(part, pal, v < HULL_TOP - 1.5 and u < 1.5)
            if part == "hull":
                if v < HULL_TOP + 1.0:
                    colour = pal.light
                elif v > HULL_BOTTOM - 1.5:
                    colour = pal.shade
            edge = any(not (0 <= x + ex < CELL_W and 0 <= y + ey < CELL_H)
                       or cell[y + ey][x + ex] is None
                       for ex, ey in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge and part in ("hull", "turret"):
                colour = mix(colour, BLACK, 0.45)
            image[oy + y][ox + x] = colour
            mask[oy + y][ox + x] = BLACK


def paint_strip(image, mask, ox, oy, pal):
    # A shell lying on its side, the tip to the right: 3 rows, 6 columns.
    shapes = ["bbbbt.", "bbbbtt", "bbbbt."]
    for i in range(6):
        for row, line in enumerate(shapes):
            for x, ch in enumerate(line):
                if ch == ".":
                    continue
                colour = SHELL_BODY if ch == "b" else pal.shell_tip
                if row == 0 and ch == "b":
                    colour = mix(colour, WHITE, 0.35)
                image[oy + 5 * i + row][ox + x] = colour
                mask[oy + 5 * i + row][ox + x] = BLACK


def sprite_sheet():
    rows = [[BLACK] * SHEET_W for _ in range(SHEET_H)]
    for y in range(MASK_DY, SHEET_H):
        rows[y] = [WHITE] * SHEET_W
    image, mask = rows[:MASK_DY], rows[MASK_DY:]
    cells = [placed_tank(t) for t in range(len(TILTS))]
    for kind, pal in enumerate(PALETTES):
        for tilt, cell in enumerate(cells):
            paint_tank(image, mask, CELL_W * tilt, CELL_H * kind, cell, tilt, pal)
        paint_strip(image, mask, STRIP_X, CELL_H * kind, pal)
    return image + mask


def noise(x, y, seed):
    """Smooth value noise from a fixed integer hash, in [0, 1)."""
    def lattice(ix, iy):
        h = (ix * 374761393 + iy * 668265263 + seed * 2246822519) & 0xFFFFFFFF
        h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
        return ((h ^ (h >> 16)) & 0xFFFF) / 65536.0

    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * sx
    bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * sx
    return top + (bottom - top) * sy


FIRE = [(0.0, (120, 16, 0)), (0.35, (208, 44, 0)), (0.6, (255, 124, 0)),
        (0.82, (255, 204, 48)), (1.0, (255, 248, 200))]


def fire_colour(t):
    t = max(0.0, min(1.0, t))
    for (t0, c0), (t1, c1) in zip(FIRE, FIRE[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return FIRE[-1][1]


def fire_texture():
    # Flame tongues: noise stretched upwards, hotter towards the bottom, so
    # that any small chip of it is some shade of fire, never black.
    rows = []
    for y in range(EXPL_H):
        row = []
        for x in range(EXPL_W):
            n = (0.55 * noise(x / 5.0, y / 7.0, 1) + 0.3 * noise(x / 2.5, y / 3.5, 2)
                 + 0.15 * noise(x / 1.2, y / 1.2, 3))
            heat = 0.25 + 0.5 * (y / (EXPL_H - 1))
            row.append(fire_colour(n * 0.9 + heat - 0.35))
        rows.append(row)
    return rows


def bmp_bytes(rows):
    """An uncompressed 24-bit BMP, bottom row first, rows padded to 4 bytes."""
    height, width = len(rows), len(rows[0])
    stride = (3 * width + 3) // 4 * 4
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        data += line + bytes(stride - len(line))
    offset = 14 + 40
    header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(data),
                       2835, 2835, 0, 0)
    return header + info + bytes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, rows in (("bmpTenkici", sprite_sheet()), ("Expl", fire_texture())):
        with open(os.path.join(here, name + ".bmp"), "wb") as f:
            f.write(bmp_bytes(rows))


if __name__ == "__main__":
    main()
