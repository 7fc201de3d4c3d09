#!/usr/bin/python3
"""End-to-end run of the real program on a private X server.

Starts Orvalin under Xvfb (no window manager) with a private CUPS server whose default printer
writes PDF files, then works it only through the mouse and the keyboard and checks what the screen
and the printout show:

  1. after start-up no marker is shown;
     then the first keys, with no click and no focus given from outside: Info, About and
     Return, Tab to "Display " and Space, back to "A" and Options, Clear Fretboard;
  2. "Display " at once shows A;
  3. "C# / Db", "Scale?", "Minor", "Display " shows the C# minor scale;
  4. "Clear Note", "    Clear Fretboard" and Options, Clear Fretboard hide what they should;
  5. Info, About opens a message box titled with the application title; Return closes it;
  6. File, Print prints the sheet as it is on screen;
  7. "D", "Display " shows the D minor scale, the five pitch classes not yet seen among them,
     each in its own colour;
  8. File, Exit ends the program with status 0.

On failure the screenshots, the program's output and the CUPS logs stay in the working directory.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import orvalin_driver as drv  # noqa: E402
import print_check  # noqa: E402

C_SHARP = 5
C_SHARP_MINOR = {5, 7, 8, 10, 12, 1, 3}
A = 1
G = 11
D = 6
D_MINOR = {6, 8, 9, 11, 1, 2, 4}


class Steps:
    def __init__(self, session):
        self.s = session
        self.name = None

    def step(self, name):
        self.name = name
        print("--", name, flush=True)

    def check(self, condition, message):
        if not condition:
            raise drv.DriverError(message)


def run(args, workdir):
    xserver = drv.XServer(workdir)
    printer = print_check.PdfPrinter(args.cups_fixture, workdir)
    session = None
    steps = None
    status = 1
    try:
        display = xserver.start()
        print("X server on display", display, flush=True)
        printer.start()
        session = drv.Session(args.binary, xserver, workdir, extra_env=printer.client_env())
        steps = Steps(session)

        steps.step("1. start-up: the frame appears and the sheet shows no marker")
        session.start()
        title = session.window_name(session.frame_window)
        steps.check(title == drv.FRAME_CAPTION, "the frame's caption is %r" % title)
        session.wait_board(set(), "an empty board after start-up")

        steps.step("1b. the first keys work with no click and no focus given from outside")
        first_keys(session, args.app_title)

        steps.step('2. "Display " at once shows A')
        session.click_control("displayButton")
        session.wait_board({A}, "the seven A markers")

        steps.step('3. "    Clear Fretboard", then C# / Db, Scale?, Minor, "Display "')
        session.click_control("clearFretboardButton")
        session.wait_board(set(), "an empty board after Clear Fretboard")
        session.click_note(C_SHARP)
        session.click_control("scaleTick")
        select_scale(session, "Minor")
        session.click_control("displayButton")
        session.wait_board(C_SHARP_MINOR, "the C# minor scale")

        steps.step('4. "Clear Note" hides C# alone; clearing the board by button and by menu')
        session.click_control("clearNoteButton")
        session.wait_board(C_SHARP_MINOR - {C_SHARP}, "the C# minor scale without C#")
        session.click_control("clearFretboardButton")
        session.wait_board(set(), "an empty board after the Clear Fretboard button")
        session.click_control("displayButton")
        session.wait_board(C_SHARP_MINOR, "the C# minor scale again (the choices are kept)")
        session.menu("o", "f")
        session.wait_board(set(), "an empty board after Options, Clear Fretboard")

        steps.step("5. Info, About opens a message box titled %r; Return closes it"
                   % args.app_title)
        title_regex = "^%s$" % re.escape(args.app_title)
        steps.check(not session.find_windows(title_regex), "a message box is open too early")
        session.menu("i", "a")
        box = session.wait_window(title_regex, "the About message box")
        steps.check(session.window_name(box) == args.app_title,
                    "the message box is titled %r" % session.window_name(box))
        # Like a user, look at the box before answering it.
        session.run("xdotool", "windowfocus", "--sync", box, check=False)
        session.key("Return")
        session.wait_no_window(title_regex, "the About message box to close")
        session.wait_board(set(), "the board unchanged by the About message")

        steps.step("6. File, Print prints the sheet as it stands")
        session.click_control("displayButton")
        session.click_control("clearNoteButton")
        printed = C_SHARP_MINOR - {C_SHARP}
        session.wait_board(printed, "the C# minor scale without C#, to print")
        session.menu("f", "p")
        pdf = printer.wait_for_pdf(drv.WAIT_SECONDS * 3)
        steps.check(pdf is not None, "no PDF came out of the printer\n" + printer.diagnostics())
        problems = print_check.printout_differences(pdf, printed, workdir)
        steps.check(not problems, "the printout differs from the screen:\n  "
                    + "\n  ".join(problems[:20]))
        failure_box = session.find_windows("^%s$" % re.escape(args.app_title))
        steps.check(not failure_box, "a message box came up while printing")

        steps.step('7. "    Clear Fretboard", then D, "Display " with Minor still chosen')
        # Together with the steps before, every one of the twelve pitch colours is on screen.
        session.click_control("clearFretboardButton")
        session.wait_board(set(), "an empty board after Clear Fretboard")
        session.click_note(D)
        session.click_control("displayButton")
        session.wait_board(D_MINOR, "the D minor scale")

        steps.step("8. File, Exit ends the program with status 0")
        session.menu("f", "x")
        status = session.wait_exit(drv.WAIT_SECONDS)
        steps.check(status is not None, "the program is still running %.0f s after File, Exit"
                    % drv.WAIT_SECONDS)
        steps.check(status == 0, "the program ended with status %s" % status)
        print("all steps passed")
        status = 0
    except Exception as error:  # report every kind of failure the same way, with evidence
        where = steps.name if steps and steps.name else "setting up"
        print("FAILED in step: %s" % where, file=sys.stderr)
        if isinstance(error, (drv.DriverError, subprocess.TimeoutExpired)):
            print(str(error), file=sys.stderr)
        else:
            traceback.print_exc()
        if session is not None and xserver.display:
            try:
                session.screenshot()
                path = session.save_screenshot("e2e-failure.png")
                print("screenshot saved:", path, file=sys.stderr)
            except Exception as shot_error:  # the X server itself may be gone
                print("no screenshot:", shot_error, file=sys.stderr)
            output = session.program_output()
            if output.strip():
                print("program output:\n" + output, file=sys.stderr)
        printer.keep_logs()
    finally:
        if session is not None:
            session.stop()
        problem = printer.stop()
        if problem:
            print(problem, file=sys.stderr)
            status = 1
        xserver.stop()
    return status


def first_keys(session, app_title):
    """The keys work from the first moment and again once a message box is closed, with no click
    and nobody but the program handing out the keyboard focus (there is no window manager).

    From "A", seven Tabs walk the note buttons B, C, D, E, F and G to "Display "; each note button
    is selected as it takes the focus, so Space shows G. Seven Shift+Tabs walk back to "A", and
    Options, Clear Fretboard leaves the board as start-up left it, with "A" selected.
    """
    title_regex = "^%s$" % re.escape(app_title)
    session.menu("i", "a", focus=False)
    session.wait_window(title_regex, "the About message box opened by the keys")
    session.key("Return")
    session.wait_no_window(title_regex, "the About message box to close on Return")
    session.key(*["Tab"] * 7, "space")
    session.wait_board({G}, "G shown by Tab to \"Display \" and Space")
    session.key(*["shift+Tab"] * 7)
    session.menu("o", "f", focus=False)
    session.wait_board(set(), "an empty board after Options, Clear Fretboard by the keys")


def select_scale(session, item):
    """Clicks a scale type in the list once "Scale?" has enabled it.

    The list's row height depends on the font, so it is measured from the highlighted first item
    ("Major", selected since start-up) rather than assumed.
    """
    index = drv.SCALE_TYPES.index(item)
    band = session.wait_until(session.list_item_rows,
                              'the scale list enabled with "Major" highlighted')
    top, height = band
    x, _ = session.panel_point(*drv.PANEL_CONTROLS["scaleList"], at="selection")
    session.click(x, top + index * height + height // 2)
    session.wait_until(lambda: (session.list_item_rows() or (None,))[0] == top + index * height,
                       "%r highlighted in the scale list" % item)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--app-title", default="Orvalin",
                        help="title of the program's message boxes")
    parser.add_argument("--cups-fixture", required=True,
                        help="the tests' private CUPS fixture")
    parser.add_argument("--workdir", default=None,
                        help="where logs and failure screenshots go (default: a new directory "
                             "under the current one)")
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)
    workdir = args.workdir or tempfile.mkdtemp(prefix="e2e-", dir=os.getcwd())
    os.makedirs(workdir, exist_ok=True)
    # Evidence of an earlier failed run would mislead whoever looks after this one.
    for name in ("e2e-failure.png", "printout.pdf", "printout.png", "orvalin.log",
                 "cups-error_log", "cups-page_log", "cups-cupsd.out"):
        if os.path.exists(os.path.join(workdir, name)):
            os.unlink(os.path.join(workdir, name))
    print("working directory:", workdir, flush=True)
    started = time.monotonic()
    status = run(args, workdir)
    print("took %.1f s" % (time.monotonic() - started), flush=True)
    sys.exit(status)


if __name__ == "__main__":
    main()
