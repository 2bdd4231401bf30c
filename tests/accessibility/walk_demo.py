#!/usr/bin/python3
"""A screen reader's walk through the real demo, over AT-SPI.

Starts the demo (the accessibility bus must already run), waits for it to appear on the
desktop, walks its accessible tree from the application down, prints the tree, and checks
what a screen reader user needs: the credits panel as an animation with its credit lines,
both vertical labels' captions and bounds, and a speakable name for every control. Then it
listens while the panel ticks (no event may come of frames), types into the credits memo as
a user does and expects to hear the panel's text change.

Usage: walk_demo.py <zeldemo> <stored form> <output dir>
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

from atspi_client import Checks, check_shown_lines, extents, find_app, pump, states, stop, text_of, visible_lines

demo, form_file, out_dir = sys.argv[1:4]
check = Checks()


def credit_lines(path):
    """The panel's stored credit lines, as the form description holds them."""
    text = open(path, encoding="utf-8").read()
    block = re.search(r"object ZelCredits: TZelCredits.*?ZelCredits\.Strings = \((.*?)\)", text, re.S)
    return [m.group(1).replace("''", "'") for m in re.finditer(r"'((?:[^']|'')*)'", block.group(1))]




def walk(acc, depth, lines, nodes):
    role = acc.getRoleName()
    desc = f"{'  ' * depth}[{role}] {acc.name!r}"
    text = text_of(acc) if role in ("label", "animation") else None
    if text is not None and "\n" not in text:
        desc += f" text={text!r}"
    elif text is not None:
        desc += f" text=({text.count(chr(10)) + 1} lines below)"
    if acc.description and acc.description == text and "\n" in text:
        desc += " description=(the same)"
    elif acc.description and acc.description != text:
        d = acc.description
        desc += " description=" + repr(d if len(d) < 60 else d.split("\n")[0] + " / ...")
    if pyatspi.STATE_ANIMATED in states(acc):
        desc += " [animated]"
    if role == "label":
        x, y, w, h = extents(acc)
        desc += f" at {x},{y} size {w}x{h}"
    for rel in acc.getRelationSet() if role == "label" else []:
        if rel.getRelationType() == pyatspi.RELATION_LABEL_FOR:
            desc += " labels " + ", ".join(repr(rel.getTarget(i).name) for i in range(rel.getNTargets()))
    lines.append(desc)
    if text is not None and "\n" in text:
        lines.extend(f"{'  ' * (depth + 2)}| {line}" for line in text.split("\n"))
    nodes.append(acc)
    for child in acc:
        if child is not None:
            walk(child, depth + 1, lines, nodes)


env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
log = open(os.path.join(out_dir, "demo.log"), "w")
proc = subprocess.Popen([demo], env=env, stdout=log, stderr=subprocess.STDOUT)
events = []


def on_event(ev):
    events.append((time.monotonic(), ev.type, ev.source, ev.detail1, ev.detail2, ev.any_data))


try:
    pyatspi.Registry.registerEventListener(on_event, "object:text-changed", "object:property-change", "focus:",
                                           "object:state-changed", "object:children-changed",
                                           "object:property-change:accessible-value", "object:value-changed")
    app = find_app(proc.pid)
    if app is None:
        print("the demo never appeared on the accessibility bus")
        sys.exit(1)
    pump(1.0)  # the window is shown and the labels have sized themselves

    lines, nodes = [], []
    walk(app, 0, lines, nodes)
    tree = "\n".join(lines)
    print(tree)
    open(os.path.join(out_dir, "tree.txt"), "w").write(tree + "\n")

    def find(role, name=None):
        return [n for n in nodes if n.getRoleName() == role and (name is None or n.name == name)]

    # The window.
    check(len(find("frame", "Form1")) == 1, "no frame named 'Form1'")

    # The credits panel: an animation named by its first line, reading all its lines.
    expected = credit_lines(form_file)
    panels = find("animation")
    panel = panels[0] if len(panels) == 1 else None
    if check(panel is not None, f"expected one animation, found {len(panels)}"):
        first = next(l.strip() for l in expected if l.strip())
        check(panel.name == first, f"panel name {panel.name!r}, expected {first!r}")
        check(text_of(panel) == "\n".join(expected), f"panel text {text_of(panel)!r}")
        check(panel.description == "\n".join(expected), f"panel description {panel.description!r}")
        check(pyatspi.STATE_ANIMATED in states(panel), "the ticking panel is not animated")
        check(pyatspi.STATE_SHOWING in states(panel), "the panel is not showing")

    # The vertical labels: their captions as words, and where they stand.
    frame = find("frame", "Form1")[0] if find("frame", "Form1") else None
    vlabels = [n for n in find("label", "Zel Credits")]
    if check(len(vlabels) == 2, f"expected two labels 'Zel Credits', found {len(vlabels)}") and frame:
        fx, fy, fw, fh = extents(frame)
        boxes = sorted(extents(l) for l in vlabels)
        for l in vlabels:
            check(text_of(l) == "Zel Credits", f"vertical label text {text_of(l)!r}")
        for (x, y, w, h) in boxes:
            check(0 < w < h, f"vertical label bounds {w}x{h} are not a standing strip")
            # The left label is stored at Left = -4, so it may reach a little past the edge;
            # the right one, stored at Top = 96 and 346 high, a pixel past the bottom.
            check(fx - 8 <= x and x + w <= fx + fw + 8 and fy <= y and y + h <= fy + fh + 8,
                  f"vertical label at {x},{y} {w}x{h} lies outside the window {fx},{fy} {fw}x{fh}")
        check(boxes[0][0] < fx + fw // 4 and boxes[1][0] > fx + fw * 3 // 4,
              f"the labels do not stand at the left and right edges: {boxes}")

    # The form's own labels, as static text.
    for caption in ["Number of:", "Shrink", "To:", "From:", "Color From:", "Max Grad", "Grad", "Bands:"]:
        check(len(find("label", caption)) >= 1, f"no label {caption!r}")

    # Every control, by the name a screen reader speaks.
    named = {
        "text": ["Time Between Random Shifts:", "Credits"],
        "spin button": ["Number of:", "Time Between Random Shifts:", "Shrink From:", "Shrink To:",
                        "Max Grad Bands:"],
        "push button": ["Font", "Color From: red", "To: black"],
        "check box": ["On"],
        "radio button": ["Ellipse", "Pie", "Polygon", "Random", "Random Shift", "Rectangle", "Rounded Rect.",
                         "Normal", "Shrink"],
        "page tab": ["Demo Area"],
        "panel": ["Demo Area:", "Shapes", "Credits", "Background", "Shapes style", "Credits style"],
    }
    for role, names in named.items():
        for name in names:
            check(len(find(role, name)) >= 1, f"no {role} named {name!r}")
    combos = find("combo box")
    check(len(combos) == 1 and combos[0].description == "Gradient style" and combos[0].name == "gsUpDown",
          f"gradient list: {[(c.name, c.description) for c in combos]}")
    interactive = ("text", "spin button", "push button", "check box", "radio button", "combo box", "page tab", "label",
                   "animation")
    for n in nodes:
        if n.getRoleName() in interactive and n.parent.getRoleName() != "scroll bar":
            check(bool(n.name.strip()), f"a {n.getRoleName()} without a name under {n.parent.name!r}")
    # A label points a screen reader at the control it names.
    number = find("label", "Number of:")
    if number:
        targets = [r.getTarget(i).name for r in number[0].getRelationSet()
                   if r.getRelationType() == pyatspi.RELATION_LABEL_FOR for i in range(r.getNTargets())]
        check("Number of:" in targets, f"'Number of:' labels {targets}")

    # While the panel ticks (50 frames a second) nothing is announced about it.
    events.clear()
    pump(2.0)
    quiet = [e for e in events if panel is not None and e[2] == panel]
    check(not quiet, f"{len(quiet)} events from the ticking panel in 2 s: {[e[1] for e in quiet[:5]]}")

    def action(acc, name):
        a = acc.queryAction()
        for i in range(a.nActions):
            if a.getName(i) == name:
                return a, i
        return None, None

    wid = subprocess.run(["xdotool", "search", "--name", "^Form1$"], capture_output=True,
                         text=True).stdout.split()
    if wid:
        subprocess.run(["xdotool", "windowfocus", "--sync", wid[0]])

    # The panel's text stands where the frame shown draws it: the visible lines in reading
    # order, each character inside the panel, and a point on one gives back its offset.
    if panel is not None:
        shown = check_shown_lines(panel, expected, check)
        print(f"\nVisible credit lines now: {[l for l, _ in shown]}")

    # Toggle on a radio button runs its group's handler: "Shrink" draws the lines at sizes
    # that fall as they rise, "Normal" at one size, as the cells' heights show.
    def line_heights():
        """Each visible line wholly inside the panel with its cells' height."""
        px, py, pw, ph = extents(panel)
        return {(line, boxes[0][1][3]) for line, boxes in visible_lines(panel)
                if boxes[0][1][1] > py and boxes[0][1][1] + boxes[0][1][3] < py + ph}

    def heights_while_rising(seconds):
        """The cell heights of the lines seen wholly inside the panel, for each line, sampled
        while the block rises."""
        seen = {}
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            for line, h in line_heights():
                seen.setdefault(line, set()).add(h)
            pump(0.2)
        return seen

    for item, shrinking in (("Shrink", True), ("Normal", False)):
        radios = [r for r in find("radio button", item) if r.parent.name == "Credits style"]
        if not check(len(radios) == 1, f"no radio button {item!r} in 'Credits style'"):
            continue
        act, index = action(radios[0], "Toggle")
        if not check(act is not None, f"{item!r} has no Toggle action"):
            continue
        act.doAction(index)
        pump(0.2)
        check(pyatspi.STATE_CHECKED in states(radios[0]), f"{item!r} is not checked after Toggle")
        seen = heights_while_rising(3.0)
        # Shrinking, a line's cells get lower as it rises; at one size they keep their height.
        changing = {line: sorted(h) for line, h in seen.items() if len(h) > 1}
        check(bool(seen), f"after Toggle on {item!r} no line was seen inside the panel")
        check(bool(changing) == shrinking,
              f"after Toggle on {item!r} the lines' heights while rising: {dict((l, sorted(h)) for l, h in seen.items())}")

    def open_dialogs():
        return [d for d in app if d is not None and d.getRoleName() == "dialog" and pyatspi.STATE_SHOWING in states(d)]

    def dialog_opened():
        """The dialog shown within 5 s, or None."""
        for _ in range(50):
            pump(0.1)
            dialogs = open_dialogs()
            if dialogs:
                return dialogs[0]
        return None

    # Press on a colour panel returns at once; the colour dialog it opens comes after.
    swatch = find("push button", "Color From: red")
    if check(len(swatch) == 1, "no colour panel 'Color From: red'"):
        act, index = action(swatch[0], "Press")
        if check(act is not None, "the colour panel has no Press action"):
            began = time.monotonic()
            act.doAction(index)
            took = time.monotonic() - began
            check(took < 1.0, f"Press took {took:.2f} s")
            print(f"Press on the colour panel returned after {took * 1000:.0f} ms")
            dialog = dialog_opened()
            if check(dialog is not None, "no colour dialog after Press"):
                cancel = []
                stack = [dialog]
                while stack:
                    n = stack.pop()
                    if n.getRoleName() == "push button" and n.name == "Cancel":
                        cancel.append(n)
                    stack.extend(c for c in n if c is not None)
                if check(bool(cancel), "the colour dialog has no Cancel button"):
                    act, index = action(cancel[0], "Press")
                    act.doAction(index)
                for _ in range(30):
                    pump(0.1)
                    if not open_dialogs():
                        break
                check(not open_dialogs(),
                      "the colour dialog stayed open after Cancel")
                if wid:
                    subprocess.run(["xdotool", "windowfocus", "--sync", wid[0]])
                check(swatch[0].name == "Color From: red", f"after Cancel the panel is {swatch[0].name!r}")

    # The font dialog: Tab into each of its lists and the list is heard with its current row,
    # the panel's font as stored (Arial, italic, 14 points), as the focus within the list.
    font_button = find("push button", "Font")
    if check(len(font_button) == 1, "no Font button"):
        act, index = action(font_button[0], "Press")
        act.doAction(index)
        dialog = dialog_opened()
        if check(dialog is not None and dialog.name == "Font", "no font dialog after Press on Font"):
            font_wid = subprocess.run(["xdotool", "search", "--name", "^Font$"], capture_output=True,
                                      text=True).stdout.split()
            if font_wid:
                subprocess.run(["xdotool", "windowfocus", "--sync", font_wid[-1]])
            expected_rows = {"Font": "Arial", "Font style": "Italic", "Size": "14"}
            heard_rows = {}
            for _ in range(12):
                events.clear()
                subprocess.run(["xdotool", "key", "Tab"])
                pump(0.5)
                for e in events:
                    if e[1] == "focus:" and e[2].getRoleName() == "list item" and e[2].parent is not None:
                        heard_rows.setdefault(e[2].parent.name, e[2].name)
                if set(expected_rows) <= set(heard_rows):
                    break
            check(all(heard_rows.get(l) == r for l, r in expected_rows.items()),
                  f"the font dialog's lists were heard with {heard_rows}, expected {expected_rows}")
            print(f"The font dialog's lists, Tabbed into: {heard_rows}")
            subprocess.run(["xdotool", "key", "Escape"])
            for _ in range(30):
                pump(0.1)
                if not open_dialogs():
                    break
            check(not open_dialogs(), "the font dialog stayed open after Escape")
            if wid:
                subprocess.run(["xdotool", "windowfocus", "--sync", wid[0]])

    # The spin edits: each a spin button with its value, limits and step, as stored.
    stored_spins = {"Number of:": (5, 0, 5), "Time Between Random Shifts:": (75, 0, 500),
                    "Shrink From:": (30, 1, 40), "Shrink To:": (8, 1, 40), "Max Grad Bands:": (20, 2, 255)}
    for name, (current, low, high) in stored_spins.items():
        spins = find("spin button", name)
        if not check(len(spins) == 1, f"{len(spins)} spin buttons named {name!r}"):
            continue
        try:
            v = spins[0].queryValue()
        except NotImplementedError:
            check(False, f"spin button {name!r} has no value interface")
            continue
        got = (v.currentValue, v.minimumValue, v.maximumValue, v.minimumIncrement)
        check(got == (current, low, high, 1), f"spin button {name!r}: value, limits, step {got}")
        check(text_of(spins[0]) == str(current), f"spin button {name!r} reads {text_of(spins[0])!r}")

    # Up in a spin edit's field: the new value is announced as the value's change.
    stay = find("spin button", "Time Between Random Shifts:")
    if stay:
        stay[0].queryComponent().grabFocus()
        pump(0.5)
        check(pyatspi.STATE_FOCUSED in states(stay[0]), "the spin button did not take the focus")
        events.clear()
        subprocess.run(["xdotool", "key", "Up"])
        pump(1.0)
        changes = [e for e in events if e[2] == stay[0] and e[1] in ("object:property-change:accessible-value", "object:value-changed")]
        check(bool(changes), f"no value change announced after Up: {[e[1] for e in events if e[2] == stay[0]]}")
        check(stay[0].queryValue().currentValue == 76, f"after Up the value is {stay[0].queryValue().currentValue}")

    # A user types a new first line into the credits memo.
    memo = find("text", "Credits")
    if check(len(memo) == 1 and panel is not None, "no credits memo to type into"):
        memo[0].queryComponent().grabFocus()
        pump(0.5)
        check(pyatspi.STATE_FOCUSED in states(memo[0]), "the credits memo did not take the focus")
        events.clear()
        typed = "Hello screen"
        subprocess.run(["xdotool", "key", "ctrl+Home"])
        subprocess.run(["xdotool", "type", "--delay", "40", typed])
        subprocess.run(["xdotool", "key", "Return"])
        pump(1.5)
        from_panel = [e for e in events if e[2] == panel]
        inserts = [e for e in from_panel if e[1] == "object:text-changed:insert"]
        deletes = [e for e in from_panel if e[1] == "object:text-changed:delete"]
        heard = "".join(e[5] for e in inserts)
        print(f"\nTyped {typed!r} and Return into the memo; the panel announced {len(from_panel)} events: "
              f"{len(inserts)} text inserts making {heard!r}, {len(deletes)} deletes, "
              f"{len([e for e in from_panel if e[1].startswith('object:property-change:accessible-name')])} "
              f"name changes")
        check(heard == typed + "\n", f"the panel's text changes read {heard!r}")
        check(not deletes, f"text removed from the panel: {[e[5] for e in deletes]}")
        check(len(from_panel) <= 3 * (len(typed) + 1),
              f"{len(from_panel)} events for {len(typed) + 1} keystrokes")
        now = "\n".join([typed] + expected)
        check(text_of(panel) == now, f"panel text after typing {text_of(panel)!r}")
        check(panel.name == typed, f"panel name after typing {panel.name!r}")
        check(pyatspi.STATE_ANIMATED in states(panel), "the panel stopped animating after the edit")
finally:
    stop(proc)

check.finish("A screen reader finds the panel's credit lines, both labels' captions and every control's name.")
