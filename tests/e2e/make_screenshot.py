#!/usr/bin/python3
"""Makes the README's screenshot from a real run of the program under Xvfb.

Usage: make_screenshot.py BINARY OUTPUT.png

The user picks "C# / Db", ticks "Scale?", chooses "Minor", clicks "Display ", types a short
description and clicks "Update Description"; the picture is the frame with both windows, cropped
to them with a margin as wide as the sheet's own.
"""

import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import orvalin_driver as drv  # noqa: E402
from e2e_test import select_scale  # noqa: E402

DESCRIPTION = "C# minor, all positions"
C_SHARP_MINOR = {5, 7, 8, 10, 12, 1, 3}


def description_shown(session):
    """Whether the sheet's description box shows some text."""
    image = session.screenshot()
    left, top, width, height = drv.twips_rect(480, 4680, 3495, 1695)
    x0, y0 = session.sheet_origin[0] + left, session.sheet_origin[1] + top
    for y in range(y0 + 4, y0 + height - 4):
        for x in range(x0 + 4, x0 + width - 4):
            if sum(image.getpixel((x, y))) < 300:
                return True
    return False


def stable_screenshot(session):
    """A screenshot equal to the one before it: nothing is still being painted."""
    previous = [session.screenshot().tobytes()]

    def settled():
        image = session.screenshot()
        same = image.tobytes() == previous[0]
        previous[0] = image.tobytes()
        return image if same else None

    return session.wait_until(settled, "the screen to settle")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    binary, output = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    workdir = tempfile.mkdtemp(prefix="orvalin-screenshot-")
    xserver = drv.XServer(workdir)
    session = None
    try:
        xserver.start()
        session = drv.Session(binary, xserver, workdir).start()
        session.wait_board(set(), "an empty board after start-up")
        session.click_note(5)
        session.click_control("scaleTick")
        select_scale(session, "Minor")
        session.click_control("displayButton")
        session.wait_board(C_SHARP_MINOR, "the C# minor scale")
        session.click_control("descriptionEditor")
        session.type_text(DESCRIPTION)
        session.click_control("updateDescriptionButton")
        session.wait_until(lambda: description_shown(session), "the description on the sheet")
        # Park the pointer where it lights up nothing.
        session.run("xdotool", "mousemove", "--sync", str(drv.SCREEN[0] - 1),
                    str(drv.SCREEN[1] - 1))
        image = stable_screenshot(session)

        margin = drv.twips_to_pixels(drv.SHEET_PLACE[0])
        right = drv.twips_to_pixels(drv.PANEL_PLACE[0] + drv.PANEL_SIZE[0]) + margin
        bottom = drv.twips_to_pixels(drv.SHEET_PLACE[1] + 6630) + margin
        # From the screen's corner, so the frame's menu bar is in the picture too.
        crop = (0, 0, session.client_origin[0] + right, session.client_origin[1] + bottom)
        os.makedirs(os.path.dirname(output), exist_ok=True)
        image.crop(crop).save(output, optimize=True)
        print("wrote %s (%d x %d)" % (output, crop[2], crop[3]))
        session.menu("f", "x")
        if session.wait_exit() != 0:
            print("warning: the program did not end cleanly", file=sys.stderr)
        session.stop()
        shutil.rmtree(workdir, ignore_errors=True)
    except drv.DriverError as error:
        print("screenshot failed:", error, file=sys.stderr)
        if session is not None:
            print("last screen and logs kept in", session.save_screenshot("failure.png"),
                  file=sys.stderr)
        sys.exit(1)
    finally:
        if session is not None:
            session.stop()
        xserver.stop()


if __name__ == "__main__":
    main()
