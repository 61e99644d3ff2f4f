#!/usr/bin/env python3
# Draws the game's pictures and writes them next to this script as
# uncompressed 24-bit bottom-up BMP files:
#
#   bmpTenkici.bmp    296 x 240, the tank sprite sheet
#   Expl.bmp          45 x 25, the fire texture that debris and sparks are cut from
#   Dugmici.bmp       420 x 60, the command buttons, 30-pixel cells
#   DugmiciM.bmp      350 x 50, the command buttons, 25-pixel cells
#   bmpSunce.bmp      215 x 42, the sun's faces, rays and masks, and the
#                     bottom panel's small faces
#   WindowIcon32.bmp  32 x 32, the program's window icon
#   WindowIcon64.bmp  64 x 64, the same, larger
#
# Each sheet's layout is described above the code that draws it.
#
# Run from the top of the source tree:
#
#   python3 assets/pictures/make_pictures.py
#
# Standard library only and no randomness (the fire's noise is a fixed integer
# hash, anti-aliasing a fixed grid of samples), so every run writes the same
# bytes; commit the pictures with any
# change to this script.
#
# The tank sprite sheet. Everything not named below is black in the image half and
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


# ---------------------------------------------------------------------------
# Anti-aliased drawing for the buttons and the window icon. Shapes are
# predicates on a point; a picture is sampled 4 x 4 times per pixel and the
# samples' colours averaged (Python's round, so the bytes never vary).

SAMPLES = 4


def disc(cx, cy, r):
    return lambda u, v: (u - cx) ** 2 + (v - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1, a0=0.0, a1=360.0):
    """The ring between radii r0 and r1, from angle a0 clockwise to a1
    (degrees, y pointing down, 0 to the right)."""
    def inside(u, v):
        d2 = (u - cx) ** 2 + (v - cy) ** 2
        if not r0 * r0 <= d2 <= r1 * r1:
            return False
        a = math.degrees(math.atan2(v - cy, u - cx))
        return (a - a0) % 360.0 <= (a1 - a0) % 360.0 or a1 - a0 >= 360.0
    return inside


def box(x0, y0, x1, y1, r=0.0):
    """A rectangle with corners rounded to radius r."""
    def inside(u, v):
        qx = max(x0 + r - u, 0.0, u - (x1 - r))
        qy = max(y0 + r - v, 0.0, v - (y1 - r))
        return x0 <= u <= x1 and y0 <= v <= y1 and qx * qx + qy * qy <= r * r
    return inside


def capsule(ax, ay, bx, by, r):
    def inside(u, v):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((u - ax) * dx + (v - ay) * dy) / (dx * dx + dy * dy)))
        return (u - ax - t * dx) ** 2 + (v - ay - t * dy) ** 2 <= r * r
    return inside


def polygon(points):
    def inside(u, v):
        hit = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > v) != (y1 > v) and u < x0 + (v - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return inside


def union(*shapes):
    return lambda u, v: any(s(u, v) for s in shapes)


def minus(shape, hole):
    return lambda u, v: shape(u, v) and not hole(u, v)


def turned(shape, degrees):
    """The shape turned clockwise about the origin."""
    c, s = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
    return lambda u, v: shape(u * c + v * s, -u * s + v * c)


def layered(layers, background):
    """The colour at a point: the last layer that covers it, else the
    background's."""
    def colour(u, v):
        for shape, c in reversed(layers):
            if shape(u, v):
                return c
        return background
    return colour


def sample_points(x, y, to_design):
    """The sample points of pixel (x, y); to_design maps a point in pixels to
    the drawing's coordinates."""
    return [to_design(x + (i + 0.5) / SAMPLES, y + (j + 0.5) / SAMPLES)
            for j in range(SAMPLES) for i in range(SAMPLES)]


def sampled(x, y, to_design, paint):
    """Pixel (x, y): the paint averaged over its samples."""
    acc = [0, 0, 0]
    for u, v in sample_points(x, y, to_design):
        for k, c in enumerate(paint(u, v)):
            acc[k] += c
    return tuple(round(a / SAMPLES ** 2) for a in acc)


# ---------------------------------------------------------------------------
# The command buttons: Dugmici (30-pixel cells) and DugmiciM (25-pixel cells),
# 14 cells side by side, each B x B:
#
#   row 0 (y 0..B-1)     masks: black where the button is, white elsewhere
#   row 1 (y B..2B-1)    images: the button on black, exactly where the mask
#                        is black
#
#   cell  0  the frames, both rows images with no mask: row 0 the hover frame
#            (raised), row 1 the pressed frame (sunken). The game copies a
#            frame over the button and then the button's inner square
#            (B - 5 wide at 2, 2) back over it shifted by a pixel, so only the
#            2-pixel border above and left and the 3-pixel border below and
#            right of each frame show.
#   cells 1..11  New (a sun), Next (an arrow), Same (a round arrow), Pause
#            (two bars), Continue (a triangle), sound on (a loudspeaker with
#            waves), sound off (a loudspeaker crossed out), Help (a question
#            mark), Settings (a gear), Network (two linked computers), End (a
#            door with an arrow out of it)
#   cells 12, 13  work cells that the game composes for each scene; empty
#
# A button is a slate plate with rounded corners on pixels 1..B-2 and its
# symbol on it. Every symbol, with its shadow, lies inside what stays visible
# when the face is shifted for the hover and pressed looks (3..B-5 either
# way); outside that square all buttons are the same bare plate.

BUTTON_CELLS = 14
PLATE_TOP, PLATE_BOTTOM, SHADOW = (74, 88, 118), (34, 40, 58), (14, 16, 24)
ICON_WHITE, ICON_GREY, ICON_DARK = (236, 240, 246), (196, 202, 214), (28, 26, 30)
ICON_BLUE, ICON_GREEN, ICON_RED = (110, 190, 255), (96, 216, 96), (240, 72, 56)
SCREEN_BLUE, CABLE, DOOR = (64, 144, 240), (255, 204, 64), (184, 116, 60)
# The sun's colours, also those of the New button and the window icon.
SUN_SKIN, SUN_RIM, SUN_FEATURE = (255, 214, 0), (236, 128, 0), (110, 46, 0)


def new_icon():
    rays = [turned(capsule(6.9, 0, 8.7, 0, 0.8), 45 * k) for k in range(8)]
    return [(union(*rays), (255, 170, 0)), (disc(0, 0, 5.6), SUN_RIM), (disc(0, 0, 4.7), SUN_SKIN),
            (union(disc(-1.8, -1.2, 0.75), disc(1.8, -1.2, 0.75),
                   ring(0, 0.2, 1.8, 2.7, 30, 150)), SUN_FEATURE)]


def next_icon():
    return [(union(box(-8.5, -2.6, 1.0, 2.6), polygon([(0.0, -7.5), (9.0, 0.0), (0.0, 7.5)])),
             ICON_BLUE)]


def same_icon():
    a = -80.0
    px, py = 6.3 * math.cos(math.radians(a)), 0.6 + 6.3 * math.sin(math.radians(a))
    tx, ty = -math.sin(math.radians(a)), math.cos(math.radians(a))   # along the turn
    rx, ry = math.cos(math.radians(a)), math.sin(math.radians(a))    # outwards
    head = polygon([(px + 4.2 * rx, py + 4.2 * ry), (px + 4.6 * tx, py + 4.6 * ty),
                    (px - 4.2 * rx, py - 4.2 * ry)])
    return [(union(ring(0, 0.6, 5.0, 7.6, -25, a), head), ICON_BLUE)]


def pause_icon():
    return [(union(box(-6.5, -7.5, -2.0, 7.5, 1.0), box(2.0, -7.5, 6.5, 7.5, 1.0)), ICON_WHITE)]


def continue_icon():
    return [(polygon([(-5.5, -8.0), (8.5, 0.0), (-5.5, 8.0)]), ICON_GREEN)]


def speaker():
    return (union(box(-9.0, -3.2, -4.5, 3.2), polygon([(-4.5, -3.2), (0.5, -8.0), (0.5, 8.0), (-4.5, 3.2)])),
            ICON_WHITE)


def sound_on_icon():
    return [speaker(), (union(ring(0.5, 0, 3.6, 5.0, -50, 50), ring(0.5, 0, 6.8, 8.2, -50, 50)),
                        ICON_BLUE)]


def sound_off_icon():
    return [speaker(), (union(capsule(3.8, -2.8, 8.8, 2.8, 1.0), capsule(3.8, 2.8, 8.8, -2.8, 1.0)),
                        ICON_RED)]


def help_icon():
    hook = ring(0, -3.4, 2.9, 5.5, 165, 45)
    stem = union(capsule(3.0, -0.6, 0.0, 2.2, 1.3), capsule(0.0, 2.2, 0.0, 3.4, 1.3))
    return [(union(hook, stem, disc(0, 7.4, 1.6)), ICON_WHITE)]


def settings_icon():
    teeth = [turned(box(4.5, -1.7, 9.2, 1.7, 0.5), 45 * k) for k in range(8)]
    return [(minus(union(disc(0, 0, 6.6), *teeth), disc(0, 0, 2.6)), ICON_GREY)]


def computer(x0, y0):
    frame = box(x0, y0, x0 + 8.5, y0 + 6.5, 0.8)
    foot = union(box(x0 + 3.45, y0 + 6.5, x0 + 5.05, y0 + 7.8), box(x0 + 1.75, y0 + 7.8, x0 + 6.75, y0 + 8.6))
    return [(union(frame, foot), ICON_GREY), (box(x0 + 1.0, y0 + 1.0, x0 + 7.5, y0 + 5.5), SCREEN_BLUE)]


def network_icon():
    cable = union(capsule(-5.25, -0.4, -5.25, 3.7, 0.75), capsule(-5.25, 3.7, 1.0, 3.7, 0.75))
    return computer(-9.5, -9.0) + computer(1.0, 0.5) + [(cable, CABLE)]


def end_icon():
    frame = minus(box(-8.0, -9.0, 2.0, 9.0), box(-6.6, -7.6, 0.6, 9.0))
    leaf = polygon([(-6.6, -7.6), (-2.2, -6.0), (-2.2, 9.4), (-6.6, 9.0)])
    arrow = union(box(-0.5, -1.2, 5.5, 1.2), polygon([(5.0, -4.2), (9.4, 0.0), (5.0, 4.2)]))
    return [(frame, ICON_GREY), (box(-6.6, -7.6, 0.6, 9.0), ICON_DARK), (leaf, DOOR),
            (disc(-3.2, 1.2, 0.7), CABLE), (arrow, ICON_GREEN)]


BUTTON_ICONS = [new_icon, next_icon, same_icon, pause_icon, continue_icon, sound_on_icon,
                sound_off_icon, help_icon, settings_icon, network_icon, end_icon]


def plate_colour(size, x, y, on_plate):
    """The plate at pixel (x, y): a slate gradient, its rim lit from the upper
    left."""
    base = mix(PLATE_TOP, PLATE_BOTTOM, y / (size - 1))
    if not on_plate(x - 1, y) or not on_plate(x, y - 1):
        return mix(base, WHITE, 0.3)
    if not on_plate(x + 1, y) or not on_plate(x, y + 1):
        return mix(base, BLACK, 0.45)
    return base


def button_cell(size, layers):
    """A button's mask and image, each size x size."""
    # Symbols are drawn in -10..10; 22 units span the cell less 4 pixels a side.
    scale = (size - 8) / 22.0
    plate = box(1, 1, size - 1, size - 1, 0.2 * size)

    def on_plate(x, y):
        return plate(x + 0.5, y + 0.5)

    def to_design(px, py):
        return (px - size / 2) / scale, (py - size / 2) / scale

    # The symbol over its own shadow, a pixel down and to the right.
    symbol = union(*(s for s, _ in layers))
    paint_layers = [(lambda u, v: symbol(u - 1.0 / scale, v - 1.0 / scale), SHADOW)] + layers

    mask = [[WHITE] * size for _ in range(size)]
    image = [[BLACK] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if not on_plate(x, y):
                continue
            paint = layered(paint_layers, plate_colour(size, x, y, on_plate))
            image[y][x] = sampled(x, y, to_design, paint)
            mask[y][x] = BLACK
            assert image[y][x] != BLACK
            if any(shape(u, v) for u, v in sample_points(x, y, to_design) for shape, _ in paint_layers):
                assert 3 <= x <= size - 5 and 3 <= y <= size - 5, (size, x, y)
    return mask, image


def frame_cell(size, upper_left, lower_right):
    """A frame: the 2 colours of its upper and left border and the 3 of its
    lower and right border, outermost first; slate inside. The corners where
    the two borders meet are split on the diagonal."""
    cell = [[PLATE_TOP] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            near, far = min(x, y), max(x, y)
            if far >= size - 3 and size - 1 - far <= near:
                cell[y][x] = lower_right[size - 1 - far]
            elif near < 2:
                cell[y][x] = upper_left[near]
    return cell


# The hover frame stands out of the panel, lit gold; the pressed one sinks in.
GOLD_LIGHT = [(255, 244, 176), (252, 208, 72), (208, 160, 44)]
GOLD_SHADE = [(96, 64, 8), (152, 108, 20), (208, 160, 44)]


def button_sheet(size):
    rows = [[WHITE] * (BUTTON_CELLS * size) for _ in range(size)]
    rows += [[BLACK] * (BUTTON_CELLS * size) for _ in range(size)]

    def put(cell_x, cell_y, cell):
        for y, line in enumerate(cell):
            rows[cell_y + y][cell_x:cell_x + size] = line

    put(0, 0, frame_cell(size, GOLD_LIGHT, GOLD_SHADE))
    put(0, size, frame_cell(size, GOLD_SHADE, GOLD_LIGHT))
    for k, icon in enumerate(BUTTON_ICONS, start=1):
        mask, image = button_cell(size, icon())
        put(k * size, 0, mask)
        put(k * size, size, image)
    return rows


# ---------------------------------------------------------------------------
# The sun sheet bmpSunce, 215 x 42. Images are drawn on black, masks are
# black shapes on white; unused pixels are black.
#
#   (0, 0) 14 x 14     diagonal ray, upper left to lower right (rays 5, 6)
#   (14, 0) 14 x 14    diagonal ray, lower left to upper right (rays 7, 8)
#   (0, 21), (14, 21)  their masks, 14 x 14 each
#   (28 + 21i, 0)      the seven plain faces, i = 0..6, 21 x 21 each
#   (49 + 21i, 21)     the three happy faces, i = 0..2
#   (112 + 21i, 21)    the three sad faces, i = 0..2
#   (28, 21) 21 x 21   the disc's mask, shared by every face
#   (177, 2) 17 x 17   the small faces' mask
#   (198, 2), (177, 23), (198, 23)   the small smiling, sad and angry faces
#
# The pieces the game cuts for the straight rays, the eyelids and the mouth
# all lie inside plain face 0 at (28, 0) and are drawn as part of it; each is
# the face's plain skin, the colour of the rays:
#
#   (37, 0) 3 x 18     the vertical ray (rays 1, 2), the face's middle columns
#   (28, 9) 18 x 3     the horizontal ray (rays 3, 4), the face's middle rows
#   (35, 9) 13 x 3     the eyelids: 4 x 3 for one eye, 13 x 3 for both
#   (32, 7) 16 x 4     the mouth strip, copied over the top rows of the first
#                      happy face's grin as the happy spell ends, closing it
#                      row by row towards the plain smile
#
# and the vertical ray's mask (37, 21) 3 x 18 lies inside the disc's mask.
# The horizontal and the lower vertical ray are copied without a mask, so the
# ray pieces are skin in every pixel. In the 70 x 63 sun picture the disc
# lies at (25, 21), so a face's pixel (fx, fy) shows at (25 + fx, 21 + fy)
# and the disc's middle is (35, 31), where all eight rays point. The eyes lie
# under the eyelids' places (29..32 and 37..40, 26..28): face pixels (4..7,
# 5..7) and (12..15, 5..7), with skin all round; the mouth strip lands on face
# pixels (3..18, 10..13).

SUNCE_W, SUNCE_H = 215, 42
FACE, SMALL_FACE = 21, 17
PLAIN_X, HAPPY_X, SAD_X, FACE_MASK = 28, 49, 112, (28, 21)
RAY_CELL, RAY_MASK_Y = 14, 21
VERTICAL_RAY, HORIZONTAL_RAY = (37, 0, 3, 18), (28, 9, 18, 3)
EYELID, MOUTH_STRIP = (35, 9, 13, 3), (32, 7, 16, 4)
SMALL_MASK, SMALL_SMILE, SMALL_SAD, SMALL_ANGRY = (177, 2), (198, 2), (177, 23), (198, 23)

ANGRY_SKIN, ANGRY_RIM = (255, 128, 48), (196, 40, 16)
FACE_COLOURS = {
    "d": SUN_FEATURE,            # eyes, brows, mouth lines
    "w": (255, 255, 255),        # eye lights, teeth
    "r": (176, 36, 24),          # the open mouth
    "t": (244, 112, 104),        # tongue
    "c": (255, 150, 70),         # cheeks
    "b": (96, 176, 255),         # tear
}


def in_disc(size, x, y):
    c, r = (size - 1) / 2, size / 2
    return (x - c) ** 2 + (y - c) ** 2 <= r * r


def face_cell(size, skin, rim, stamps):
    """A face: a disc of skin with a rim, and the stamps (x, y, lines) over
    it. The rim stays open where the four straight rays meet the disc, so
    that the rays' ends, which are drawn as part of a face, never cut it.
    None outside the disc."""
    c = (size - 1) // 2
    cell = [[None] * size for _ in range(size)]
    for y in range(size):
        for x in range(size):
            if not in_disc(size, x, y):
                continue
            edge = any(not in_disc(size, x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            ray_end = size == FACE and (abs(x - c) <= 1 or abs(y - c) <= 1)
            cell[y][x] = rim if edge and not ray_end else skin
    for x0, y0, lines in stamps:
        for dy, line in enumerate(lines):
            for dx, ch in enumerate(line):
                if ch != ".":
                    assert cell[y0 + dy][x0 + dx] is not None
                    cell[y0 + dy][x0 + dx] = FACE_COLOURS[ch]
    return cell


EYE = ["wd", "dd"]
EYES = (6, 5), (13, 5)             # the open eyes' top-left pixels
PLAIN_SMILE = (4, 14, ["d...........d",
                       ".d.........d.",
                       "..dd.....dd..",
                       "....d...d....",
                       ".....ddd....."])


def eyes(shift=0):
    return [(x + shift, y, EYE) for x, y in EYES]


def plain_faces():
    closed = ["dd"]
    looks = [eyes(), eyes(), eyes(1), eyes(), eyes(-1), eyes(), [(6, 6, closed), (13, 6, closed)]]
    return [face_cell(FACE, SUN_SKIN, SUN_RIM, look + [PLAIN_SMILE]) for look in looks]


# The first grin's top rows (10..13, under the mouth strip's place 3..18)
# give way to skin as the happy spell ends, leaving a small open smile just
# before the plain face comes back.
GRINS = [
    (4, 10, ["ddddddddddddd",
             "dwwwwwwwwwwwd",
             ".drrrrrrrrrd.",
             ".drrrrrrrrrd.",
             "..drrtttrrd..",
             "...drtttrd...",
             "....ddddd...."]),
    (4, 10, ["ddddddddddddd",
             "dwwwwwwwwwwwd",
             "drrrrrrrrrrrd",
             ".drrrrrrrrrd.",
             ".drrrtttrrrd.",
             "..drrtttrrd..",
             "...ddtttdd...",
             ".....ddd....."]),
    (4, 10, ["ddddddddddddd",
             ".dwwwwwwwwwd.",
             ".drrrrrrrrrd.",
             "..drrtttrrd..",
             "...drtttrd...",
             "....ddddd...."]),
]
CHEEKS = [(2, 9, ["cc"]), (17, 9, ["cc"])]


def happy_faces():
    return [face_cell(FACE, SUN_SKIN, SUN_RIM, eyes() + CHEEKS + [grin]) for grin in GRINS]


# Worried brows, a frown, and a tear running down from the left eye.
SAD_BROWS = [(4, 3, ["..dd", "dd.."]), (13, 3, ["dd..", "..dd"])]
FROWN = (4, 13, [".....ddd.....", "...dd...dd...", "..d.......d..", ".d.........d."])


def sad_faces():
    tears = [(6, 8, ["b", "b"]), (6, 10, ["b", "b"]), (5, 12, [".b.", "bbb"])]
    return [face_cell(FACE, SUN_SKIN, SUN_RIM, SAD_BROWS + eyes() + [FROWN, tear]) for tear in tears]


SMALL_EYES = [(5, 5, EYE), (10, 5, EYE)]


def small_faces():
    smile = (3, 10, ["d.........d", ".d.......d.", "..dd...dd..", "....ddd...."])
    frown = (3, 11, ["....ddd....", "..dd...dd..", ".d.......d."])
    sad_brows = [(3, 3, ["..dd", "dd.."]), (10, 3, ["dd..", "..dd"])]
    angry_brows = [(3, 2, ["dd..", "..dd"]), (10, 2, ["..dd", "dd.."])]
    grimace = (4, 11, ["ddddddddd", "dwdwdwdwd", "ddddddddd"])
    return [face_cell(SMALL_FACE, SUN_SKIN, SUN_RIM, SMALL_EYES + [smile]),
            face_cell(SMALL_FACE, SUN_SKIN, SUN_RIM, sad_brows + SMALL_EYES + [frown, (5, 8, ["b", "b"])]),
            face_cell(SMALL_FACE, ANGRY_SKIN, ANGRY_RIM, angry_brows + SMALL_EYES + [grimace])]


def diagonal_ray(rising):
    """A ray across its cell, as wide as the straight ones, on the line
    through the sun's middle: the falling ray from corner to corner, the
    rising one a pixel lower, as its place in the sun picture asks."""
    cell = [[None] * RAY_CELL for _ in range(RAY_CELL)]
    for y in range(RAY_CELL):
        for x in range(RAY_CELL):
            d = (x + y - RAY_CELL) if rising else (x - y)
            if abs(d) <= 1:
                cell[y][x] = SUN_SKIN
    return cell


def sun_sheet():
    rows = [[BLACK] * SUNCE_W for _ in range(SUNCE_H)]

    def put_image(x0, y0, cell):
        for y, line in enumerate(cell):
            for x, c in enumerate(line):
                rows[y0 + y][x0 + x] = BLACK if c is None else c

    def put_mask(x0, y0, cell):
        for y, line in enumerate(cell):
            for x, c in enumerate(line):
                rows[y0 + y][x0 + x] = WHITE if c is None else BLACK

    for i, rising in enumerate((False, True)):
        ray = diagonal_ray(rising)
        put_image(RAY_CELL * i, 0, ray)
        put_mask(RAY_CELL * i, RAY_MASK_Y, ray)
    plain = plain_faces()
    for i, face in enumerate(plain):
        put_image(PLAIN_X + FACE * i, 0, face)
    for i, face in enumerate(happy_faces()):
        put_image(HAPPY_X + FACE * i, FACE, face)
    for i, face in enumerate(sad_faces()):
        put_image(SAD_X + FACE * i, FACE, face)
    put_mask(*FACE_MASK, plain[0])
    small = small_faces()
    put_mask(*SMALL_MASK, small[0])
    for at, face in zip((SMALL_SMILE, SMALL_SAD, SMALL_ANGRY), small):
        put_image(*at, face)

    # The pieces cut from inside plain face 0 must be plain skin there.
    for x0, y0, w, h in (VERTICAL_RAY, HORIZONTAL_RAY, EYELID, MOUTH_STRIP):
        assert all(rows[y][x] == SUN_SKIN for y in range(y0, y0 + h) for x in range(x0, x0 + w))
    return rows


# ---------------------------------------------------------------------------
# The program's window icon, WindowIcon32 and WindowIcon64 (32 x 32 and
# 64 x 64, no mask): a violet tank on a green hill under a smiling sun in a
# blue sky, drawn in coordinates 0..1 across the picture.

def icon_paint():
    rays = union(*(turned(capsule(0.185, 0, 0.255, 0, 0.026), 45 * k) for k in range(8)))
    sun_rays = lambda u, v: rays(u - 0.72, v - 0.27)
    wheels = [disc(0.2 + 0.09 * k, 0.79, 0.03) for k in range(5)]
    ground = lambda u, v: v >= 0.83 + 0.15 * (u - 0.4) ** 2
    layers = [
        (sun_rays, (255, 176, 0)),
        (disc(0.72, 0.27, 0.155), SUN_RIM),
        (disc(0.72, 0.27, 0.135), SUN_SKIN),
        (union(disc(0.675, 0.235, 0.017), disc(0.765, 0.235, 0.017),
               ring(0.72, 0.275, 0.05, 0.075, 30, 150)), SUN_FEATURE),
        (ground, (72, 164, 60)),
        (lambda u, v: v >= 0.93 + 0.15 * (u - 0.4) ** 2, (48, 120, 40)),
        (capsule(0.45, 0.59, 0.82, 0.53, 0.026), (240, 0, 240)),    # my side's barrel colour
        (polygon([(0.27, 0.575), (0.47, 0.575), (0.53, 0.655), (0.21, 0.655)]), PALETTES[0].light),
        (polygon([(0.08, 0.65), (0.66, 0.65), (0.72, 0.73), (0.04, 0.73)]), PALETTES[0].body),
        (capsule(0.15, 0.79, 0.61, 0.79, 0.068), TRACK),
        (union(*wheels), WHEEL),
    ]
    scene = layered(layers, None)

    def colour(u, v):
        c = scene(u, v)
        return c if c is not None else mix((60, 128, 224), (176, 214, 250), max(0.0, min(1.0, v)))
    return colour


def window_icon(size):
    paint = icon_paint()
    return [[sampled(x, y, lambda px, py: (px / size, py / size), paint) for x in range(size)]
            for y in range(size)]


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
    pictures = (("bmpTenkici", sprite_sheet), ("Expl", fire_texture),
                ("Dugmici", lambda: button_sheet(30)), ("DugmiciM", lambda: button_sheet(25)),
                ("bmpSunce", sun_sheet),
                ("WindowIcon32", lambda: window_icon(32)), ("WindowIcon64", lambda: window_icon(64)))
    for name, draw in pictures:
        with open(os.path.join(here, name + ".bmp"), "wb") as f:
            f.write(bmp_bytes(draw()))


if __name__ == "__main__":
    main()
