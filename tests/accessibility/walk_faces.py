#!/usr/bin/python3
"""A screen reader's walk through a Qt program that shows the components through their Qt
faces (the widgets in a layout, or the Qt Quick items in a scene), over AT-SPI.

Starts the program (the accessibility bus must already run) and checks what the demo's own
walk checks of its form: the window is announced as a frame with its title; the credits panel
is an animation named by its first line, reading its lines, animated, quiet while it ticks,
each visible line where the current frame draws it, and no Tab stop; a vertical label reads
its caption and is no Tab stop. With --tab-stop NAME the scene also has a label that Tab
reaches, where Space switches the shared timer off and on and Return gives the panel new
lines: it must be focusable, take the focus from Tab, and the panel's changes must be heard.

Usage: walk_faces.py <window title> [--tab-stop NAME] <program> [arguments...] <output dir>
"""
import os
import subprocess
import sys
import time

import pyatspi

from atspi_client import Checks, check_shown_lines, extents, find_app, pump, states, stop, text_of

args = sys.argv[1:]
title = args.pop(0)
tab_stop = None
if args[0] == "--tab-stop":
    tab_stop = args[1]
    args = args[2:]
program, out_dir = args[:-1], args[-1]
check = Checks()


def nodes_of(acc):
    out = [acc]
    for child in acc:
        if child is not None:
            out.extend(nodes_of(child))
    return out


def describe(acc):
    s = states(acc)
    flags = [n for n, st in (("focusable", pyatspi.STATE_FOCUSABLE), ("focused", pyatspi.STATE_FOCUSED),
                             ("animated", pyatspi.STATE_ANIMATED)) if st in s]
    return f"[{acc.getRoleName()}] {acc.name!r} {' '.join(flags)}"


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
log = open(os.path.join(out_dir, "program.log"), "w")
proc = subprocess.Popen(program, env=env, stdout=log, stderr=subprocess.STDOUT)
events = []


def on_event(ev):
    events.append((ev.type, ev.source, ev.detail1, ev.any_data))


def heard(source, kind):
    return [e for e in events if e[1] == source and e[0].startswith(kind)]


try:
    pyatspi.Registry.registerEventListener(on_event, "object:text-changed", "object:state-changed",
                                           "object:property-change", "object:children-changed")
    app = find_app(proc.pid)
    if app is None:
        print("the program never appeared on the accessibility bus")
        sys.exit(1)
    pump(1.0)  # shown, and the labels have sized themselves
    nodes = nodes_of(app)
    tree = "\n".join(describe(n) for n in nodes)
    print(tree)
    open(os.path.join(out_dir, "tree.txt"), "w").write(tree + "\n")

    def find(role, name=None):
        return [n for n in nodes if n.getRoleName() == role and (name is None or n.name == name)]

    # The window: an application's frame, named by its title.
    top = [c for c in app if c is not None]
    check([(c.getRoleName(), c.name) for c in top] == [("frame", title)],
          f"the program's windows are {[(c.getRoleName(), c.name) for c in top]}, expected one frame {title!r}")

    # The credits panel.
    panels = find("animation")
    panel = panels[0] if len(panels) == 1 else None
    expected = []
    if check(panel is not None, f"expected one animation, found {len(panels)}"):
        expected = (text_of(panel) or "").split("\n")
        first = next((l.strip() for l in expected if l.strip()), "")
        check(len(expected) > 2 and first, f"the panel reads {text_of(panel)!r}")
        check(panel.name == first, f"panel name {panel.name!r}, expected {first!r}")
        s = states(panel)
        check(pyatspi.STATE_ANIMATED in s, "the ticking panel is not animated")
        check(pyatspi.STATE_SHOWING in s, "the panel is not showing")
        check(pyatspi.STATE_FOCUSABLE not in s, "the panel claims to be focusable, and Tab never reaches it")

    # A vertical label that Tab never reaches.
    labels = find("label", "Zel Credits")
    if check(bool(labels), "no label 'Zel Credits'"):
        for label in labels:
            check(text_of(label) == "Zel Credits", f"the label reads {text_of(label)!r}")
            check(pyatspi.STATE_FOCUSABLE not in states(label), "the label 'Zel Credits' claims to be focusable")
            x, y, w, h = extents(label)
            check(0 < w < h, f"the label's bounds {w}x{h} are not a standing strip")

    # While the panel ticks nothing is announced about it.
    if panel is not None:
        events.clear()
        pump(2.0)
        quiet = [e[0] for e in events if e[1] == panel]
        check(not quiet, f"{len(quiet)} events from the ticking panel in 2 s: {quiet[:5]}")
        shown = check_shown_lines(panel, expected, check)
        print(f"\nVisible credit lines now: {[l for l, _ in shown]}")

    if tab_stop:
        stops = find("label", tab_stop)
        stop_label = stops[0] if len(stops) == 1 else None
        if check(stop_label is not None, f"no label {tab_stop!r}"):
            check(text_of(stop_label) == tab_stop, f"the Tab stop reads {text_of(stop_label)!r}")
            check(pyatspi.STATE_FOCUSABLE in states(stop_label), "the label Tab reaches is not focusable")
            wid = subprocess.run(["xdotool", "search", "--name", f"^{title}$"], capture_output=True,
                                 text=True).stdout.split()
            check(bool(wid), "no X window with the scene's title")
            if wid:
                subprocess.run(["xdotool", "windowfocus", "--sync", wid[0]])
            pump(0.5)
            events.clear()
            subprocess.run(["xdotool", "key", "Tab"])
            for _ in range(30):
                pump(0.1)
                if pyatspi.STATE_FOCUSED in states(stop_label):
                    break
            check(pyatspi.STATE_FOCUSED in states(stop_label), "Tab did not give the label the focus")
            focus = [e for e in heard(stop_label, "object:state-changed:focused") if e[2] == 1]
            check(bool(focus), f"no focus event from the label: {[e[0] for e in events][:10]}")

            if panel is not None:
                # Space stops the shared timer: the panel is no longer animated, and is again
                # after the next Space. (Qt's bridge sends no event for this state; the change
                # is read from the state itself.)
                for animated in (False, True):
                    subprocess.run(["xdotool", "key", "space"])
                    for _ in range(30):
                        pump(0.1)
                        if (pyatspi.STATE_ANIMATED in states(panel)) == animated:
                            break
                    check((pyatspi.STATE_ANIMATED in states(panel)) == animated,
                          f"after Space the panel is {'not ' if animated else ''}animated")
                # Return gives it new lines: heard as one change of its text and its name.
                events.clear()
                subprocess.run(["xdotool", "key", "Return"])
                pump(1.0)
                new = "New first line\nand a second"
                check(text_of(panel) == new, f"after Return the panel reads {text_of(panel)!r}")
                check(panel.name == "New first line", f"after Return the panel is named {panel.name!r}")
                inserted = "".join(e[3] for e in heard(panel, "object:text-changed:insert"))
                removed = heard(panel, "object:text-changed:delete")
                check(inserted == new and "".join(e[3] for e in removed) == "\n".join(expected),
                      f"after Return the panel announced {[(e[0], e[3]) for e in heard(panel, 'object:text-changed')]}")
                check(len(heard(panel, "object:text-changed")) <= 2,
                      f"{len(heard(panel, 'object:text-changed'))} text changes for one new list")
finally:
    stop(proc)

check.finish("A screen reader finds the window, the panel's lines where they are drawn and the labels' captions.")
