"""What the screen reader clients of the demo share: the main loop, finding the demo on the
accessibility bus, and stopping a program they started."""
import subprocess
import time

import pyatspi
from gi.repository import GLib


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
