"""Reads a printout back: renders the PDF that the test printer wrote and compares its markers
with the board that was on screen when it was printed."""

import glob
import os
import shutil
import subprocess
import tempfile
import time

from PIL import Image, ImageChops

import orvalin_driver as drv

# The printout is looked at twice as finely as the screen, so every marker has a clean middle.
RENDER_DPI = 192

# The PDF holds the program's page image pixel for pixel (the print test checks exact colours);
# scaling it to this resolution, the renderer rounds a channel down by one here and there. The
# pitch colours lie at least 64 apart in some channel.
COLOUR_TOLERANCE = 1


def light_grey_box(image):
    """Bounding box of the light-grey pixels: on the printed page only the sheet's outer
    border, its inlay bars and labels have that colour, and the border encloses the others."""
    r, g, b = image.convert("RGB").split()
    want = drv.SHEET_BORDER_COLOUR

    def exact(channel, value):
        return channel.point(lambda v: 255 if abs(v - value) <= COLOUR_TOLERANCE else 0)

    mask = ImageChops.multiply(ImageChops.multiply(exact(r, want[0]), exact(g, want[1])),
                               exact(b, want[2]))
    return mask.getbbox()


def printout_differences(pdf, expected_pitches, workdir):
    """Every way in which the first page of pdf differs from a sheet showing expected_pitches."""
    prefix = os.path.join(workdir, "printout")
    subprocess.run(["pdftoppm", "-r", str(RENDER_DPI), "-png", "-f", "1", "-l", "1",
                    "-singlefile", pdf, prefix], check=True, timeout=120)
    with Image.open(prefix + ".png") as page:
        image = page.convert("RGB")
    box = light_grey_box(image)
    if box is None:
        return ["no light-grey sheet border on the printed page (see %s.png)" % prefix]
    left, top, right, bottom = box
    _, _, w, h = drv.twips_rect(*drv.SHEET_BORDER)
    scale_x = (right - left) / w
    scale_y = (bottom - top) / h
    if abs(scale_x - scale_y) > 0.02 * scale_x:
        return ["the printed sheet is distorted: %d x %d pixels for a %d x %d sheet"
                % (right - left, bottom - top, w, h)]
    problems = drv.board_differences(image, (left, top), set(expected_pitches), scale=scale_x,
                                     tolerance=COLOUR_TOLERANCE)
    if problems:
        problems.append("page rendering kept in %s.png" % prefix)
    return problems


class PdfPrinter:
    """The tests' private CUPS server (tests/cups/cups-fixture.sh) with a default printer that
    writes PDF files."""

    def __init__(self, fixture, workdir):
        self.fixture = fixture
        self.workdir = workdir
        # Short, as the scheduler's unix socket lives in it.
        self.state = tempfile.mkdtemp(prefix="orvalin-cups-")
        # The scheduler runs its filters as an unprivileged user, who must reach the spool.
        os.chmod(self.state, 0o755)
        self.env = {}
        self.up = False

    def start(self):
        # Taken as up from the first moment: a start that fails or times out half-way may have
        # left a scheduler running, and only down stops it.
        self.up = True
        result = subprocess.run(["bash", self.fixture, "up", self.state], capture_output=True,
                                text=True, timeout=120)
        if result.returncode != 0:
            raise drv.DriverError("the CUPS fixture did not start:\n" + result.stdout
                                  + result.stderr)
        with open(os.path.join(self.state, "env")) as f:
            for line in f:
                name, _, value = line.strip().partition("=")
                if name:
                    self.env[name] = value

    def client_env(self):
        return {"CUPS_SERVER": self.env["CUPS_SERVER"]}

    def pdfs(self):
        return sorted(glob.glob(os.path.join(self.env["PDF_OUT"], "*.pdf")))

    def wait_for_pdf(self, timeout):
        """The first PDF of the queue, once the printer has finished writing it; None on
        timeout."""
        deadline = time.monotonic() + timeout
        last_size = -1
        while time.monotonic() < deadline:
            files = self.pdfs()
            if files:
                size = os.path.getsize(files[0])
                if size > 0 and size == last_size:
                    check = subprocess.run(["pdfinfo", files[0]], capture_output=True,
                                           timeout=60)
                    if check.returncode == 0:
                        kept = os.path.join(self.workdir, "printout.pdf")
                        shutil.copyfile(files[0], kept)
                        return kept
                last_size = size
            time.sleep(0.25)
        return None

    def diagnostics(self):
        text = []
        for name in ("error_log", "page_log"):
            path = os.path.join(self.state, "root", "log", name)
            if os.path.exists(path):
                with open(path, errors="replace") as f:
                    text.append("%s:\n%s" % (name, f.read()[-4000:]))
        listing = subprocess.run(["lpstat", "-t"], capture_output=True, text=True, timeout=20,
                                 env=dict(os.environ, **self.client_env())) if self.env else None
        if listing:
            text.append("lpstat -t:\n" + listing.stdout + listing.stderr)
        return "\n".join(text)

    def keep_logs(self):
        """Copies the scheduler's logs into the working directory, which outlives the state
        folder."""
        for name in ("error_log", "page_log", "cupsd.out"):
            path = os.path.join(self.state, "root", "log", name)
            if os.path.exists(path):
                shutil.copyfile(path, os.path.join(self.workdir, "cups-" + name))

    def stop(self):
        """Takes the scheduler down; what went wrong in doing so, or None. The fixture's down
        also reports a change to /etc/cups made while it was up."""
        problem = None
        if self.up:
            result = subprocess.run(["bash", self.fixture, "down", self.state],
                                    capture_output=True, text=True, timeout=120)
            if result.returncode != 0:
                problem = "the CUPS fixture's down failed:\n" + result.stdout + result.stderr
            self.up = False
        shutil.rmtree(self.state, ignore_errors=True)
        return problem
