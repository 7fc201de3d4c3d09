"""Drives a real Orvalin process on a private X server, from the outside, as a user would.

Everything here goes through the X server: xdotool moves the mouse, clicks and types, and
ImageMagick's `import` takes screenshots whose pixels are read back with exact colours. Places on
screen come from the window layouts in twips (1/1440 inch) at 96 pixels per inch; the frame's
client-area origin is found on screen from the sheet's light-grey outer border.
"""

import os
import re
import shutil
import subprocess
import tempfile
import time

from PIL import Image

# Generous: under AddressSanitizer the program starts and paints several times slower.
WAIT_SECONDS = 20.0
POLL_SECONDS = 0.15
SCREEN = (1280, 800)
DPI = 96

FRAME_CAPTION = "Orvalin Beta 3.0"


class DriverError(Exception):
    pass


def twips_to_pixels(twips):
    """Same rounding as the program's own conversion: half away from zero."""
    pixels = twips * DPI / 1440
    return int(pixels - 0.5) if pixels < 0 else int(pixels + 0.5)


def twips_rect(left, top, width, height):
    return (twips_to_pixels(left), twips_to_pixels(top), twips_to_pixels(width),
            twips_to_pixels(height))


# ---------------------------------------------------------------- layout, in twips

# Children of the frame, in its client area.
SHEET_PLACE = (150, 150)
PANEL_PLACE = (7220, 495)

# The sheet's light-grey outer border: 6 pixels wide, drawn inside this rectangle.
SHEET_BORDER = (0, 0, 6855, 6615)
SHEET_BORDER_PX = 6
SHEET_BORDER_COLOUR = (0xE0, 0xE0, 0xE0)

# Controls of the control panel: left, top, width, height from the panel's top-left corner.
NOTES_FRAME = (240, 600)
NOTE_BUTTON_HEIGHT = 255
# By pitch number - 1: left, top (within the "Notes" frame), width.
NOTE_BUTTONS = [
    (120, 240, 1095), (120, 480, 1095), (120, 720, 495), (120, 960, 495),
    (1440, 240, 1095), (1440, 480, 495), (1440, 720, 1095), (1440, 960, 495),
    (2760, 240, 495), (2760, 480, 1095), (2760, 720, 615), (2760, 960, 1095),
]
PANEL_CONTROLS = {
    "displayButton": (840, 2040, 1215, 495),
    "clearNoteButton": (2400, 2040, 1215, 495),
    "printButton": (840, 2640, 1215, 495),
    "clearFretboardButton": (2400, 2640, 1215, 495),
    "scaleTick": (480, 3240, 1215, 255),
    "scaleList": (240, 3480, 1695, 900),
    "descriptionEditor": (2160, 3480, 2055, 975),
    "updateDescriptionButton": (2160, 4560, 1815, 255),
    "resetDescriptionButton": (4080, 4560, 135, 255),
}
PANEL_SIZE = (4440, 4950)

SCALE_TYPES = ["Major", "Minor", "Harmonic Major", "Harmonic Minor", "Dorian", "Mixolydian",
               "Melodic Major", "Melodic Minor", "Pentatonic Major", "Pentatonic Minor"]

# Position markers on the sheet: an ellipse of this size at each board position.
MARKER_SIZE = (225, 195)
OPEN_STRING_PITCHES = [8, 1, 6, 11, 3, 8]  # E A D G B E, low to high
PITCH_NAMES = ["A", "A#/Bb", "B", "C", "C#/Db", "D", "D#/Eb", "E", "F", "F#/Gb", "G", "G#/Ab"]

# By pitch number - 1, as stored by the program: 0x00BBGGRR.
PITCH_COLOURS_BGR = [0x00C000C0, 0x00800080, 0x00C0C000, 0x00808000, 0x0000C000, 0x00FFC0FF,
                     0x00FFC0C0, 0x00FFFFC0, 0x00C0FFC0, 0x00008000, 0x00C0FFFF, 0x00C0C0FF]


def bgr_to_rgb(bgr):
    return (bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF)


PITCH_COLOURS = [bgr_to_rgb(c) for c in PITCH_COLOURS_BGR]


def marker_place(string, fret):
    left = 4560 + 240 * string
    top = 720 if fret == 0 else 1200 + 360 * (fret - 1)
    return (left, top) + MARKER_SIZE


def pitch_at(string, fret):
    return (OPEN_STRING_PITCHES[string] - 1 + fret) % 12 + 1


def legend_dot_place(pitch):
    column, row = divmod(pitch - 1, 4)
    return (600 + 1200 * column, 3600 + 240 * row) + MARKER_SIZE


LEGEND_NAME_WIDTHS = [255, 615, 255, 255, 615, 255, 615, 255, 255, 495, 255, 495]


def legend_name_place(pitch):
    column, row = divmod(pitch - 1, 4)
    return (960 + 1200 * column, 3600 + 240 * row, LEGEND_NAME_WIDTHS[pitch - 1], 285)


# ---------------------------------------------------------------- board reading

def _centre_block(image, origin, rect_twips):
    x, y, w, h = twips_rect(*rect_twips)
    cx, cy = origin[0] + x + w // 2, origin[1] + y + h // 2
    return [image.getpixel((cx + dx, cy + dy)) for dy in (-1, 0, 1) for dx in (-1, 0, 1)]


def _fill_state(block, colour, tolerance):
    def same(pixel):
        return all(abs(a - b) <= tolerance for a, b in zip(pixel[:3], colour))

    matches = sum(1 for p in block if same(p))
    if matches == len(block):
        return True
    if matches == 0:
        return False
    return None  # partly covered: neither a clean marker nor a clean background


def read_board(image, sheet_origin, scale=1.0, tolerance=0):
    """What the sheet at sheet_origin (pixels) shows: for each of the 78 markers and 12 legend
    dots whether it is filled in its pitch colour (True), clearly not (False) or unclear (None).
    scale maps 96-DPI pixels to the image's pixels (for printouts rendered at other resolutions).
    """
    def block(rect_twips):
        if scale == 1.0:
            return _centre_block(image, sheet_origin, rect_twips)
        left, top, width, height = rect_twips
        cx = sheet_origin[0] + (left + width / 2) / 15 * scale
        cy = sheet_origin[1] + (top + height / 2) / 15 * scale
        step = max(1, int(scale))
        return [image.getpixel((int(cx) + dx * step, int(cy) + dy * step))
                for dy in (-1, 0, 1) for dx in (-1, 0, 1)]

    markers = {}
    for string in range(6):
        for fret in range(13):
            pitch = pitch_at(string, fret)
            markers[(string, fret)] = _fill_state(block(marker_place(string, fret)),
                                                  PITCH_COLOURS[pitch - 1], tolerance)
    dots = {p: _fill_state(block(legend_dot_place(p)), PITCH_COLOURS[p - 1], tolerance)
            for p in range(1, 13)}
    return markers, dots


def legend_names_shown(image, sheet_origin, scale=1.0):
    """Whether each legend name shows text: any dark pixel inside the name's own rows (the boxes
    of one column overlap by a few pixels, so the shared rows are left out)."""
    shown = {}
    for pitch in range(1, 13):
        x, y, w, h = twips_rect(*legend_name_place(pitch))
        x0, x1 = sheet_origin[0] + (x + 1) * scale, sheet_origin[0] + (x + w - 1) * scale
        y0, y1 = sheet_origin[1] + (y + 3) * scale, sheet_origin[1] + (y + h - 4) * scale
        dark = False
        for yy in range(int(y0), int(y1)):
            for xx in range(int(x0), int(x1)):
                r, g, b = image.getpixel((xx, yy))[:3]
                if r + g + b < 300:
                    dark = True
                    break
            if dark:
                break
        shown[pitch] = dark
    return shown


def board_differences(image, sheet_origin, expected_pitches, scale=1.0, tolerance=0,
                      check_names=True):
    """Every way in which the sheet differs from showing exactly expected_pitches."""
    markers, dots = read_board(image, sheet_origin, scale, tolerance)
    problems = []
    for (string, fret), state in sorted(markers.items()):
        pitch = pitch_at(string, fret)
        want = pitch in expected_pitches
        if state is not want:
            what = {True: "shown", False: "hidden", None: "partly drawn"}[state]
            problems.append("marker string %d fret %d (pitch %d %s) is %s, expected %s"
                            % (string, fret, pitch, PITCH_NAMES[pitch - 1], what,
                               "shown" if want else "hidden"))
    for pitch, state in sorted(dots.items()):
        want = pitch in expected_pitches
        if state is not want:
            problems.append("legend dot of pitch %d %s is %s, expected %s"
                            % (pitch, PITCH_NAMES[pitch - 1],
                               {True: "shown", False: "hidden", None: "partly drawn"}[state],
                               "shown" if want else "hidden"))
    if check_names:
        for pitch, shown in sorted(legend_names_shown(image, sheet_origin, scale).items()):
            want = pitch in expected_pitches
            if shown != want:
                problems.append("legend name of pitch %d %s is %s, expected %s"
                                % (pitch, PITCH_NAMES[pitch - 1],
                                   "shown" if shown else "hidden",
                                   "shown" if want else "hidden"))
    return problems


def shown_pitches(image, sheet_origin, scale=1.0, tolerance=0):
    markers, _ = read_board(image, sheet_origin, scale, tolerance)
    return sorted({pitch_at(s, f) for (s, f), state in markers.items() if state})


# ---------------------------------------------------------------- finding the sheet

def find_light_grey_frame(image, width_px, height_px, border_px, colour):
    """Top-left corner of a border_px wide outline of the given outer size in colour, or None.

    Rows are searched as bytes for a run as long as the outline's top edge, then the candidate is
    confirmed by its left and right edges and the different colour just inside the outline.
    """
    rgb = image.convert("RGB")
    W, H = rgb.size
    data = rgb.tobytes()
    run = bytes(colour) * width_px
    row_bytes = W * 3

    def pixel(x, y):
        i = y * row_bytes + x * 3
        return tuple(data[i:i + 3])

    def column_is(x, y0, y1):
        return all(pixel(x, y) == tuple(colour) for y in range(y0, y1))

    for y in range(0, H - height_px + 1):
        row = data[y * row_bytes:(y + 1) * row_bytes]
        start = 0
        while True:
            i = row.find(run, start)
            if i < 0:
                break
            start = i + 1
            if i % 3:
                continue
            x = i // 3
            if x + width_px > W:
                break
            if (column_is(x, y, y + height_px) and column_is(x + border_px - 1, y, y + height_px)
                    and column_is(x + width_px - 1, y, y + height_px)
                    and pixel(x + border_px, y + height_px // 2) != tuple(colour)
                    and pixel(x, y + border_px - 1) == tuple(colour)
                    and pixel(x + width_px // 2, y + border_px) != tuple(colour)):
                return (x, y)
    return None


def find_sheet(image):
    """Top-left corner of the sheet on screen (pixels), found by its light-grey outer border."""
    _, _, w, h = twips_rect(*SHEET_BORDER)
    return find_light_grey_frame(image, w, h, SHEET_BORDER_PX, SHEET_BORDER_COLOUR)


# ---------------------------------------------------------------- X server and program

def end_process(process):
    """Asks a process still running to end, and kills it if it has not within 10 s."""
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class XServer:
    """A private Xvfb on a display it picks itself; no window manager."""

    def __init__(self, workdir):
        self.workdir = workdir
        self.process = None
        self.display = None

    def start(self):
        if not shutil.which("Xvfb"):
            raise DriverError("Xvfb is not installed (Debian package xvfb)")
        read_fd, write_fd = os.pipe()
        log = open(os.path.join(self.workdir, "xvfb.log"), "wb")
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             "%dx%dx24" % SCREEN, "-dpi", str(DPI), "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=log, stderr=log, start_new_session=True)
        os.close(write_fd)
        number = b""
        deadline = time.monotonic() + WAIT_SECONDS
        with os.fdopen(read_fd, "rb") as pipe:
            while not number.endswith(b"\n") and time.monotonic() < deadline:
                chunk = pipe.read(1)
                if not chunk:
                    break
                number += chunk
        if not number.strip().isdigit():
            self.stop()
            raise DriverError("Xvfb did not report a display (see xvfb.log)")
        self.display = ":" + number.strip().decode()
        return self.display

    def stop(self):
        end_process(self.process)
        self.process = None


class Session:
    """One run of the program on an XServer, with the user's hands and eyes."""

    def __init__(self, binary, xserver, workdir, extra_env=None):
        self.binary = binary
        self.x = xserver
        self.workdir = workdir
        self.extra_env = extra_env or {}
        self.process = None
        self.frame_window = None
        self.sheet_origin = None
        self.client_origin = None
        self.shots = 0
        self.last_image = None

    # -------- environment

    def x_env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.x.display
        env.pop("XAUTHORITY", None)
        env.pop("WAYLAND_DISPLAY", None)
        return env

    def app_env(self):
        env = self.x_env()
        env["QT_QPA_PLATFORM"] = "xcb"
        for name in ("QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                     "QT_FONT_DPI", "QT_STYLE_OVERRIDE", "QT_QPA_PLATFORMTHEME", "LPDEST", "PRINTER"):
            env.pop(name, None)
        env.update(self.extra_env)
        return env

    def run(self, *args, timeout=WAIT_SECONDS, check=True):
        result = subprocess.run(list(args), env=self.x_env(), capture_output=True, text=True,
                                timeout=timeout)
        if check and result.returncode != 0:
            raise DriverError("%s failed (%d): %s" % (" ".join(args), result.returncode,
                                                      result.stderr.strip()))
        return result

    # -------- program

    def start(self):
        self.log = open(os.path.join(self.workdir, "orvalin.log"), "wb")
        self.process = subprocess.Popen([self.binary], env=self.app_env(), stdout=self.log,
                                        stderr=self.log, cwd=self.workdir)
        self.frame_window = self.wait_window("^%s$" % re.escape(FRAME_CAPTION), "the frame window")
        _, _, w, h = twips_rect(*SHEET_BORDER)
        self.wait_until(self._locate, "the sheet's light-grey border on screen (%d x %d pixels "
                        "at %d DPI)" % (w, h, DPI))
        return self

    def _locate(self):
        image = self.screenshot()
        origin = find_sheet(image)
        if origin is None:
            return False
        sx, sy = twips_to_pixels(SHEET_PLACE[0]), twips_to_pixels(SHEET_PLACE[1])
        self.sheet_origin = origin
        self.client_origin = (origin[0] - sx, origin[1] - sy)
        return True

    def panel_point(self, left, top, width, height, at="centre"):
        """Screen point inside a panel control given in twips from the panel's corner."""
        px, py = twips_to_pixels(PANEL_PLACE[0]), twips_to_pixels(PANEL_PLACE[1])
        x, y, w, h = twips_rect(left, top, width, height)
        base_x = self.client_origin[0] + px + x
        base_y = self.client_origin[1] + py + y
        if at == "indicator":
            # Radio buttons and check boxes react to their indicator and caption only.
            return base_x + 6, base_y + h // 2
        if at == "selection":
            # Right of the short item texts, left of the scroll bar.
            return base_x + w * 3 // 5, base_y + h // 2
        if at == "corner":
            return base_x, base_y
        return base_x + w // 2, base_y + h // 2

    def wait_exit(self, timeout=WAIT_SECONDS):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None

    def stop(self):
        end_process(self.process)
        if getattr(self, "log", None):
            self.log.close()

    def program_output(self):
        path = os.path.join(self.workdir, "orvalin.log")
        try:
            with open(path, "r", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    # -------- eyes

    def screenshot(self):
        fd, path = tempfile.mkstemp(suffix=".png", dir=self.workdir)
        os.close(fd)
        try:
            self.run("import", "-window", "root", "-depth", "8", "png24:" + path)
            with Image.open(path) as shot:
                self.last_image = shot.convert("RGB")
        finally:
            os.unlink(path)
        return self.last_image

    def save_screenshot(self, name):
        image = self.last_image if self.last_image is not None else self.screenshot()
        path = os.path.join(self.workdir, name)
        image.save(path)
        return path

    def wait_until(self, condition, what, timeout=WAIT_SECONDS):
        deadline = time.monotonic() + timeout
        while True:
            if self.process is not None and self.process.poll() is not None:
                raise DriverError("the program ended (status %s) while waiting for %s"
                                  % (self.process.returncode, what))
            result = condition()
            if result:
                return result
            if time.monotonic() > deadline:
                raise DriverError("timed out after %.0f s waiting for %s" % (timeout, what))
            time.sleep(POLL_SECONDS)

    def find_windows(self, name_regex, only_visible=True):
        args = ["xdotool", "search"]
        if only_visible:
            args.append("--onlyvisible")
        args += ["--name", name_regex]
        result = self.run(*args, check=False)
        return [w for w in result.stdout.split() if w.strip()]

    def wait_window(self, name_regex, what, timeout=WAIT_SECONDS):
        return self.wait_until(lambda: (self.find_windows(name_regex) or [None])[0], what,
                               timeout)

    def wait_no_window(self, name_regex, what, timeout=WAIT_SECONDS):
        self.wait_until(lambda: not self.find_windows(name_regex), what, timeout)

    def window_name(self, window):
        return self.run("xdotool", "getwindowname", window).stdout.rstrip("\n")

    def wait_board(self, expected_pitches, what, timeout=WAIT_SECONDS):
        """Polls the screen until the sheet shows exactly expected_pitches."""
        last = []

        def matches():
            image = self.screenshot()
            last[:] = board_differences(image, self.sheet_origin, set(expected_pitches))
            return not last

        try:
            self.wait_until(matches, what, timeout)
        except DriverError as error:
            raise DriverError("%s\nthe sheet shows pitches %s; expected %s\n  %s"
                              % (error, shown_pitches(self.last_image, self.sheet_origin),
                                 sorted(expected_pitches), "\n  ".join(last[:20])))

    # -------- hands

    def click(self, x, y):
        self.run("xdotool", "mousemove", "--sync", str(x), str(y), "click", "1")

    def click_note(self, pitch):
        left, top, width = NOTE_BUTTONS[pitch - 1]
        self.click(*self.panel_point(NOTES_FRAME[0] + left, NOTES_FRAME[1] + top, width,
                                     NOTE_BUTTON_HEIGHT, at="indicator"))

    def click_control(self, name):
        at = "indicator" if name == "scaleTick" else "centre"
        self.click(*self.panel_point(*PANEL_CONTROLS[name], at=at))

    def focus_frame(self):
        # Without a window manager nobody hands out the keyboard focus; a user's click would.
        self.run("xdotool", "windowfocus", "--sync", self.frame_window, check=False)

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "60", *keys)

    def type_text(self, text):
        self.run("xdotool", "type", "--delay", "40", text)

    def visible_window_count(self):
        result = self.run("xdotool", "search", "--onlyvisible", "--pid",
                          str(self.process.pid), check=False)
        return len(result.stdout.split())

    def menu(self, title_key, item_key, focus=True):
        """Alt+<title_key> opens a menu; waits for its popup, then presses the item's key.
        focus=False sends the keys to whichever window the program itself made active."""
        if focus:
            self.focus_frame()
        before = self.visible_window_count()
        self.key("alt+" + title_key)
        self.wait_until(lambda: self.visible_window_count() > before,
                        "the menu opened by Alt+%s" % title_key.upper())
        self.key(item_key)

    # -------- list box

    def list_item_rows(self):
        """(top, height) of the highlighted item of the scale list in screen pixels, or None while no
        item shows the (coloured) selection highlight, as when the list is disabled."""
        image = self.screenshot()
        left, top, width, height = PANEL_CONTROLS["scaleList"]
        x, _ = self.panel_point(left, top, width, height, at="selection")
        _, y0 = self.panel_point(left, top, width, 0, at="corner")
        _, _, _, h = twips_rect(left, top, width, height)
        band = [y for y in range(y0 + 1, y0 + h - 1) if _is_highlight(image.getpixel((x, y)))]
        if not band or band[-1] - band[0] + 1 != len(band):
            return None
        return (band[0], len(band))


def _is_highlight(pixel):
    # Text, background, frame and a disabled list are all grey; the selection is coloured.
    return max(pixel) - min(pixel) > 40
