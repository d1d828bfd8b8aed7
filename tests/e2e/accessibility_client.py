#!/usr/bin/python3
# A screen-reader client of the running program through AT-SPI (pyatspi): reads the
# main window's tree and checks it against a table, types into the E-number box,
# hears each insertion and reads the text back, moves the focus with Tab and hears the focus event, clicks
# "Поиск" through its action and sees nothing else change, opens "Файл" through its
# action and reads its items. Prints "ok ..." / "FAIL ..." lines; exits 1 on a fault.
# Usage: accessibility_client.py PID. Every wait is bounded; nothing is timed.
import os
import subprocess
import sys

import pyatspi
from gi.repository import GLib

PID = int(sys.argv[1])
failed = False


def check(what, ok, detail=""):
    global failed
    print(("ok   " if ok else "FAIL ") + what + ("" if ok or not detail else " (" + detail + ")"))
    if not ok:
        failed = True


def spin(seconds, until=lambda: False):
    """Runs the GLib loop (for events) until `until` holds or `seconds` pass."""
    loop = GLib.MainLoop()
    state = {"left": int(seconds * 20)}

    def tick():
        state["left"] -= 1
        if until() or state["left"] <= 0:
            loop.quit()
            return False
        return True

    GLib.timeout_add(50, tick)
    loop.run()
    return until()


def states(o):
    return {pyatspi.stateToString(s) for s in o.getState().getStates()}


def walk(o):
    yield o
    for c in o:
        if c is not None:
            yield from walk(c)


def snapshot(o):
    return [(n.getRoleName(), n.name, tuple(sorted(states(n)))) for n in walk(o)]


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


app = None
for _ in range(100):
    for a in pyatspi.Registry.getDesktop(0):
        if a is not None and a.get_process_id() == PID:
            app = a
    if app is not None:
        break
    spin(0.1)
check("the program is on the accessibility bus", app is not None)
if app is None:
    sys.exit(1)
check("its toolkit is named", app.get_toolkit_name() == "vesk", app.get_toolkit_name())

frame = next(c for c in app if c.name == "Vesk V 1.0")
check("the main window is a frame named by its caption", frame.getRoleName() == "frame")
check("the main window is active and showing", {"active", "showing"} <= states(frame), str(states(frame)))

# role, name, states it must have, states it must not have: the table both adapters' tests read
TABLE = []
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "main_window_nodes.tsv"), encoding="utf-8") as f:
    for line in f:
        line = line.rstrip("\n")
        if line and not line.startswith("#"):
            role, name, must, must_not = (line.split("\t") + ["", ""])[:4]
            TABLE.append((role, name, set(filter(None, must.split(","))), set(filter(None, must_not.split(",")))))
nodes = list(walk(frame))
for role, name, must, must_not in TABLE:
    found = [n for n in nodes if n.getRoleName() == role and n.name == name]
    if not found:
        check(f"{role} \"{name}\"", False, "not in the tree")
        continue
    s = states(found[0])
    check(f"{role} \"{name}\" {sorted(must)}", must <= s and not (must_not & s), str(sorted(s)))

bar = next(n for n in nodes if n.getRoleName() == "menu bar")
check("the menu bar holds the four menus in order", [m.name for m in bar] == ["Файл", "Опции", "UpDate", "Помощь"])
check("the menus hold their items",
      [[i.name for i in m] for m in bar] == [["Открыть", "Сохранить", "Сохранить как...", "Выход"],
                                             ["Настройка обновления", "Настройка програмы"],
                                             ["Обновить", "Быстрое обновление"],
                                             ["Справка", "Сайт програмы", "About"]])


def one(role, name):
    return next(n for n in walk(frame) if n.getRoleName() == role and n.name == name)


edit1 = one("entry", "Введите число после буквы Е.")
labels = [t.name for r in edit1.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
          for t in (r.getTarget(i) for i in range(r.getNTargets()))]
check("Edit1 is labelled by the label above it", labels == ["Введите число после буквы Е."], str(labels))
check("the data fields are described by their group",
      one("entry", "Другое").description == "Даные о добавке", one("entry", "Другое").description)
gauge = one("progress bar", "Бездействие").queryValue()
check("the gauge's value is 0 of 0..100",
      (gauge.currentValue, gauge.minimumValue, gauge.maximumValue) == (0, 0, 100),
      str((gauge.currentValue, gauge.minimumValue, gauge.maximumValue)))
x, y, w, h = edit1.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
check("Edit1's extents are on the screen where it is drawn", (x, y, w, h) == (24, 134, 33, 21), str((x, y, w, h)))

heard = []
EVENTS = ("object:state-changed:focused", "object:text-changed:insert")
listener = lambda e: heard.append((e.type, e.source.name, e.detail1, str(e.any_data)))
pyatspi.Registry.registerEventListener(listener, *EVENTS)
spin(0.5)  # the program learns of the new listeners through the registry

# Typing: the box keeps four characters, and each one is heard as it is inserted.
text = edit1.queryText()
subprocess.run(["xdotool", "type", "--delay", "20", "123456"], check=True)
spin(5, lambda: text.getText(0, -1) == "1234")
check("the typed text reads back, four characters at most", text.getText(0, -1) == "1234", text.getText(0, -1))
check("the caret is after it", text.caretOffset == 4, str(text.caretOffset))
inserted = [(offset, chars) for kind, _, offset, chars in heard if kind.startswith("object:text-changed:insert")]
check("each insertion is heard with its offset and text",
      inserted == [(0, "1"), (1, "2"), (2, "3"), (3, "4")], str(inserted))

# Focus: Tab moves it to the button, and the client hears it.
key("Tab")
button = one("push button", "Поиск")
focus_events = lambda: [(name, on) for kind, name, on, _ in heard if kind == "object:state-changed:focused"]
spin(5, lambda: ("Поиск", 1) in focus_events())
check("Tab moves the focus to Поиск and the focus event comes", ("Поиск", 1) in focus_events(), str(focus_events()))
check("Поиск is focused", "focused" in states(button))
pyatspi.Registry.deregisterEventListener(listener, *EVENTS)

# Поиск's click changes nothing else.
before = snapshot(frame)
action = button.queryAction()
check("Поиск has the click action", action.nActions == 1 and action.getName(0) == "click")
action.doAction(0)
spin(0.3)
check("clicking Поиск changes nothing else", snapshot(frame) == before)

# Файл opens through its action; its items are then showing, on the screen.
file_menu = one("menu", "Файл")
file_menu.queryAction().doAction(0)
spin(5, lambda: "expanded" in states(file_menu))
check("Файл opens through its action", "expanded" in states(file_menu), str(states(file_menu)))
items = [i for i in file_menu]
check("its items show", all("showing" in states(i) for i in items), str([sorted(states(i)) for i in items]))
check("its items read", [i.name for i in items] == ["Открыть", "Сохранить", "Сохранить как...", "Выход"])
ext = items[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
check("its first item lies under the bar", ext.y >= 20 and ext.height > 0, str(ext))
key("Escape")
key("Escape")
spin(5, lambda: "expanded" not in states(file_menu))
check("Esc closes it", "expanded" not in states(file_menu))

sys.exit(1 if failed else 0)
