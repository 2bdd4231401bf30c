"""What the screen reader clients share: the main loop, finding a program on the accessibility
bus, reading an object's text, states, extents and the lines it shows, and stopping a program
they started."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


class Checks:
    """What a client has found wrong so far: check(ok, what) notes `what` when not ok and
    returns ok; finish(message) reports and exits, 1 on any failure."""

    def __init__(self):
        self.failures = []

    def __call__(self, ok, what):
        if not ok:
            self.failures.append(what)
        return ok

    def finish(self, message):
        if self.failures:
            print("\nFAILED:\n  " + "\n  ".join(self.failures))
            sys.exit(1)
        print("\n" + message)


def pump(seconds):
    """Lets the client's main loop deliver events for a while."""
    ctx = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while ctx.iteration(False):
            pass
        time.sleep(0.01)


def find_app(pid, tries=200):
    """The accessible application of process `pid` once it shows a window, or None."""
    for _ in range(tries):
        for a in pyatspi.Registry.getDesktop(0):
            if a is not None and a.get_process_id() == pid and a.childCount > 0:
                return a
        pump(0.1)
    return None


def stop(proc):
    """Ends a program started by the client, by force when it does not end in 10 s."""
    proc.terminate()
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def text_of(acc):
    """The object's whole text, or None when it has no text interface."""
    try:
        t = acc.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, -1)


def states(acc):
    return acc.getState().getStates()


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return e.x, e.y, e.width, e.height


def visible_lines(acc):
    """The object's lines that have characters on the screen: (line, [(offset, extents)...])."""
    t = acc.queryText()
    out, offset = [], 0
    for line in t.getText(0, -1).split("\n"):
        boxes = []
        for k in range(len(line)):
            e = t.getCharacterExtents(offset + k, pyatspi.DESKTOP_COORDS)
            if e[2] > 0 and e[3] > 0:
                boxes.append((offset + k, e))
        if boxes:
            out.append((line, boxes))
        offset += len(line) + 1
    return out


def offset_at_centre(t, off, tries=10):
    """The offset at the centre of character `off`, asked while the text stands still: the block
    rises a pixel a frame, and on a loaded machine many frames can pass between two calls, so the
    answer counts only when the character's box is the same before and after the question."""
    at = None
    for _ in range(tries):
        x, y, w, h = t.getCharacterExtents(off, pyatspi.DESKTOP_COORDS)
        at = t.getOffsetAtPoint(x + w // 2, y + h // 2, pyatspi.DESKTOP_COORDS)
        if tuple(t.getCharacterExtents(off, pyatspi.DESKTOP_COORDS)) == (x, y, w, h):
            return at
    return at


def check_shown_lines(panel, expected, check):
    """Checks that the panel's text stands where its current frame draws it: some but not all
    of the `expected` lines have extents, every character inside the panel, left to right, the
    lines top to bottom, and a point at a character's centre gives back its offset. Returns the
    lines shown."""
    px, py, pw, ph = extents(panel)
    shown = visible_lines(panel)
    check(0 < len(shown) < len(expected), f"{len(shown)} of {len(expected)} lines have extents")
    tops = []
    t = panel.queryText()
    for line, boxes in shown:
        check(line in expected, f"a visible line {line!r} is none of the panel's")
        for off, (x, y, w, h) in boxes:
            check(px <= x and x + w <= px + pw and py <= y and y + h <= py + ph,
                  f"{line!r}: a character at {x},{y} {w}x{h} outside the panel {px},{py} {pw}x{ph}")
        tops.append(boxes[0][1][1])
        xs = [b[1][0] for b in boxes]
        check(xs == sorted(xs), f"{line!r}: characters not left to right")
        off = boxes[len(boxes) // 2][0]
        at = offset_at_centre(t, off)
        check(at == off, f"{line!r}: the point at offset {off}'s centre gives {at}")
    check(tops == sorted(tops), f"the visible lines are not top to bottom: {tops}")
    return shown
