#!/usr/bin/python3
"""What a screen reader says while a keyboard user Tabs through the real demo.

Starts Orca (the accessibility bus must already run) with a speech server of our own that
says nothing and writes down each utterance (zel_speech_log.py beside this file), starts the
demo, gives its window the focus and presses Tab from stop to stop with real key events.
For every stop it checks what Orca said: the control's name and role, and for the five spin
edits "spin button", then Down and Up and the new value spoken after each. Exit code 77
(skipped) only when Orca is not installed or cannot start here.

Usage: orca_demo.py <zeldemo> <output dir>
"""
import json
import os
import shutil
import subprocess
import sys
import time

import pyatspi

from atspi_client import Checks, find_app, pump, stop

demo, out_dir = sys.argv[1:3]
here = os.path.dirname(os.path.abspath(__file__))
check = Checks()


def skip(why):
    print(f"SKIPPED: {why}")
    sys.exit(77)




orca = shutil.which("orca")
if not orca:
    skip("orca is missing (Debian package orca)")

# Orca's preferences: speech through the log, no braille, no sounds, nothing to set up.
prefs = os.path.join(out_dir, "orca-prefs")
os.makedirs(prefs, exist_ok=True)
general = {"enableSpeech": True, "speechServerFactory": "zel_speech_log",
           "speechFactoryModules": ["zel_speech_log"], "speechServerInfo": None,
           "enableBraille": False, "enableSound": False, "enableTutorialMessages": False,
           "enableEchoByCharacter": False, "enableEchoByWord": False, "enableKeyEcho": False,
           "presentToolTips": False, "onlySpeakDisplayedText": False, "verbalizePunctuationStyle": 3,
           "profile": ["Default", "default"], "activeProfile": ["Default", "default"],
           "startingProfile": ["Default", "default"]}
with open(os.path.join(prefs, "user-settings.conf"), "w") as f:
    json.dump({"general": general, "profiles": {"default": dict(general)}, "pronunciations": {},
               "keybindings": {}}, f)
speech_log = os.path.join(out_dir, "speech.log")
open(speech_log, "w").close()
env = dict(os.environ, ZEL_SPEECH_LOG=speech_log,
           PYTHONPATH=here + os.pathsep + os.environ.get("PYTHONPATH", ""))
orca_out = open(os.path.join(out_dir, "orca.log"), "w")
orca_proc = subprocess.Popen([orca, "--replace", "-u", prefs, "--debug-file", os.path.join(out_dir, "orca-debug.out")],
                             env=env, stdout=orca_out, stderr=subprocess.STDOUT)


def spoken_lines():
    with open(speech_log, encoding="utf-8") as f:
        return [l.rstrip("\n").split("\t", 1)[-1] for l in f if l.startswith("speak\t")]


# Orca is up once it has registered on the bus and said its greeting.
started = False
for _ in range(150):
    if orca_proc.poll() is not None:
        break
    if spoken_lines():
        started = True
        break
    pump(0.1)
if not started:
    orca_proc.kill()
    orca_proc.wait()
    skip("Orca did not start here (see orca.log)")

demo_env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
demo_log = open(os.path.join(out_dir, "demo.log"), "w")
started_at = len(spoken_lines())
proc = subprocess.Popen([demo], env=demo_env, stdout=demo_log, stderr=subprocess.STDOUT)


def said_since(mark, seconds, until=None):
    """What Orca said after `mark` utterances, waiting up to `seconds` (less once `until`
    holds for the words said)."""
    end = time.monotonic() + seconds
    while True:
        pump(0.2)
        words = spoken_lines()[mark:]
        if time.monotonic() >= end or (until and until(" / ".join(words))):
            return words


def key(name):
    subprocess.run(["xdotool", "key", "--clearmodifiers", name])


try:
    app = find_app(proc.pid)
    if not check(app is not None, "the demo never appeared on the accessibility bus"):
        raise SystemExit
    wid = []
    for _ in range(50):
        wid = subprocess.run(["xdotool", "search", "--name", "^Form1$"], capture_output=True,
                             text=True).stdout.split()
        if wid:
            break
        pump(0.1)
    pump(1.0)
    # The window opens active with the focus on its first control, so Orca may have named it
    # already: what it said since the demo started counts.
    subprocess.run(["xdotool", "windowfocus", "--sync", wid[0]])
    mark = started_at
    heard = said_since(mark, 4.0, until=lambda w: "Demo Area" in w)
    print("Window focused:", heard)
    check(any("Form1" in w and "frame" in w for w in heard), f"the window was not announced: {heard}")
    lines = ["Window -> " + " / ".join(heard)]

    # Every Tab stop, in the stored tab order from the first control: the words that must be
    # heard (the name, then the role as Orca says it).
    spin_values = {"Number of:": 5, "Time Between Random Shifts:": 75, "Shrink From:": 30,
                   "Shrink To:": 8, "Max Grad Bands:": 20}
    stops = [
        ("Number of:", "spin button"),
        ("Random Shift", "radio button"),
        ("Time Between Random Shifts:", "text"),
        ("Time Between Random Shifts:", "spin button"),
        ("On", "check box"),
        ("Credits", "text"),
        ("Normal", "radio button"),
        ("Shrink From:", "spin button"),
        ("Shrink To:", "spin button"),
        ("Font", "button"),
        ("Color From: red", "button"),
        ("To: black", "button"),
        ("Max Grad Bands:", "spin button"),
        ("Gradient style", "combo box"),
        ("Demo Area", "page tab"),
    ]
    # The window gives the focus to the notebook's tabs, the last stop; Tab goes on from there.
    for name, role in stops:
        mark = len(spoken_lines())
        key("Tab")
        words = said_since(mark, 4.0, until=lambda w, n=name, r=role: n in w and r in w)
        said = " / ".join(words)
        lines.append(f"Tab -> {said}")
        check(name in said and role in said, f"Tab to {name!r}: Orca said {said!r}, expected the name and {role!r}")
        if role == "spin button":
            value = spin_values[name]
            for k, expect in (("Down", value - 1), ("Up", value)):
                mark = len(spoken_lines())
                key(k)
                words = said_since(mark, 3.0, until=lambda w, e=expect: str(e) in w.split())
                said = " / ".join(words)
                lines.append(f"  {k} -> {said}")
                check(str(expect) in said.split(), f"{k} in {name!r}: Orca said {said!r}, expected {expect}")
    report = "\n".join(lines)
    print(report)
    open(os.path.join(out_dir, "spoken.txt"), "w").write(report + "\n")
finally:
    stop(proc)
    stop(orca_proc)

check.finish("Orca names every Tab stop with its role, and speaks each spin edit's new value.")
