#!/usr/bin/python3
# A screen-reader client of the running program through AT-SPI (pyatspi): reads the
# main window's tree and checks it against a table, types into the E-number box,
# hears each insertion and reads the text back, moves the focus with Tab and hears the focus event, clicks
# "Поиск" through its action and sees nothing else change, opens "Файл" through its
# action and reads its items, walks the menus with the keys hearing the focus and the
# selections, reads the items' key bindings, and hears a selection in the field. Prints "ok ..." / "FAIL ..." lines; exits 1 on a fault.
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


edit1 = one("text", "Введите число после буквы Е.")
labels = [t.name for r in edit1.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY
          for t in (r.getTarget(i) for i in range(r.getNTargets()))]
check("Edit1 is labelled by the label above it", labels == ["Введите число после буквы Е."], str(labels))
check("the data fields have no description (their group names itself once)",
      one("text", "Другое").description == "", one("text", "Другое").description)
group = one("panel", "Даные о добавке")
check("the data group holds its fields", "Другое" in [c.name for c in group], str([c.name for c in group]))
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
kinds = {kind for kind, _, _, _ in heard if kind.startswith("object:text-changed")}
check("typing is the user's insertion, not the system's", kinds == {"object:text-changed:insert"}, str(kinds))

# Focus: Tab moves it to the button, and the client hears it.
key("Tab")
button = one("push button", "Поиск")
focus_events = lambda: [(name, on) for kind, name, on, _ in heard if kind == "object:state-changed:focused"]
spin(5, lambda: ("Поиск", 1) in focus_events())
check("Tab moves the focus to Поиск and the focus event comes", ("Поиск", 1) in focus_events(), str(focus_events()))
check("Поиск is focused", "focused" in states(button))
check("and Введите число... loses it", ("Введите число после буквы Е.", 0) in focus_events(), str(focus_events()))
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

# The text interface whole, on Название: pieces by every boundary kind, geometry,
# style, selections, and the edits a client makes through the box's own rules. Every
# offset and coordinate a client passes is clamped or refused (INT_MAX included).
INT_MAX, INT_MIN = 2**31 - 1, -2**31
field = one("text", "Название")
ftext, fedit = field.queryText(), field.queryEditableText()
fedit.setTextContents("ab cd. Ef")
spin(5, lambda: ftext.getText(0, -1) == "ab cd. Ef")
check("a client sets the contents", ftext.getText(0, -1) == "ab cd. Ef", ftext.getText(0, -1))
check("the character count", ftext.characterCount == 9, str(ftext.characterCount))
B = pyatspi
PIECES = [  # call, offset, boundary, expected (text, start, end)
    ("at", 1, B.TEXT_BOUNDARY_CHAR, ("b", 1, 2)),
    ("at", 1, B.TEXT_BOUNDARY_WORD_START, ("ab ", 0, 3)),
    ("at", 4, B.TEXT_BOUNDARY_WORD_START, ("cd. ", 3, 7)),
    ("at", 4, B.TEXT_BOUNDARY_WORD_END, (" cd", 2, 5)),
    ("at", 9, B.TEXT_BOUNDARY_WORD_START, ("Ef", 7, 9)),
    ("at", 1, B.TEXT_BOUNDARY_SENTENCE_START, ("ab cd. ", 0, 7)),
    ("at", 4, B.TEXT_BOUNDARY_LINE_START, ("ab cd. Ef", 0, 9)),
    ("at", 4, B.TEXT_BOUNDARY_LINE_END, ("ab cd. Ef", 0, 9)),
    ("before", 4, B.TEXT_BOUNDARY_WORD_START, ("ab ", 0, 3)),
    ("before", 1, B.TEXT_BOUNDARY_WORD_START, ("", 0, 0)),
    ("after", 4, B.TEXT_BOUNDARY_WORD_START, ("Ef", 7, 9)),
    ("after", 4, B.TEXT_BOUNDARY_CHAR, (".", 5, 6)),
    ("before", 4, B.TEXT_BOUNDARY_CHAR, ("c", 3, 4)),
    ("at", INT_MAX, B.TEXT_BOUNDARY_CHAR, ("f", 8, 9)),
    ("at", -7, B.TEXT_BOUNDARY_WORD_START, ("ab ", 0, 3)),
]
for call, offset, kind, want in PIECES:
    fn = {"at": ftext.getTextAtOffset, "before": ftext.getTextBeforeOffset, "after": ftext.getTextAfterOffset}[call]
    got = tuple(fn(offset, kind))
    check(f"text {call} offset {offset}, boundary {kind}", got == want, str(got))
from gi.repository import Atspi  # noqa: E402
for offset, gran, want in [(4, Atspi.TextGranularity.WORD, ("cd. ", 3, 7)), (4, Atspi.TextGranularity.CHAR, ("d", 4, 5)),
                           (4, Atspi.TextGranularity.LINE, ("ab cd. Ef", 0, 9)),
                           (4, Atspi.TextGranularity.SENTENCE, ("ab cd. ", 0, 7))]:
    r = Atspi.Text.get_string_at_offset(field, offset, gran)
    got = (r.content, r.start_offset, r.end_offset)
    check(f"string at offset {offset}, granularity {gran.value_nick}", got == want, str(got))
check("a range is clamped to the text", ftext.getText(2, INT_MAX) == " cd. Ef", repr(ftext.getText(2, INT_MAX)))

fx, fy, fw, fh = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
wx, wy, _, _ = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
cells = [tuple(ftext.getCharacterExtents(i, pyatspi.DESKTOP_COORDS)) for i in range(9)]
check("each character's cell lies in the box, left to right",
      all(fx <= x and x + w <= fx + fw and fy <= y and y + h <= fy + fh and w > 0 for x, y, w, h in cells) and
      all(cells[i][0] + cells[i][2] == cells[i + 1][0] for i in range(8)), str((fx, fy, fw, fh, cells)))
c3 = tuple(ftext.getCharacterExtents(3, pyatspi.WINDOW_COORDS))
check("window coordinates are the screen's less the window's corner",
      c3 == (cells[3][0] - wx, cells[3][1] - wy, cells[3][2], cells[3][3]), str((c3, cells[3], wx, wy)))
whole = (cells[0][0], cells[0][1], cells[8][0] + cells[8][2] - cells[0][0], cells[0][3])
got = tuple(ftext.getRangeExtents(0, INT_MAX, pyatspi.DESKTOP_COORDS))
check("the range extents of (0, INT_MAX) are the whole text's", got == whole, str((got, whole)))
got = tuple(ftext.getRangeExtents(2, 5, pyatspi.DESKTOP_COORDS))
check("the range extents of (2, 5)", got == (cells[2][0], cells[2][1], cells[4][0] + cells[4][2] - cells[2][0], cells[2][3]),
      str(got))
mid = (cells[3][0] + cells[3][2] // 2, cells[3][1] + cells[3][3] // 2)
check("the offset at a character's middle is its own", ftext.getOffsetAtPoint(*mid, pyatspi.DESKTOP_COORDS) == 3)
check("the offset at INT_MAX, INT_MIN is none",
      ftext.getOffsetAtPoint(INT_MAX, INT_MIN, pyatspi.WINDOW_COORDS) == -1 and
      ftext.getOffsetAtPoint(INT_MAX, INT_MAX, pyatspi.DESKTOP_COORDS) == -1)
for coords in (pyatspi.DESKTOP_COORDS, pyatspi.WINDOW_COORDS):
    for px, py in ((INT_MAX, INT_MAX), (INT_MIN, INT_MIN), (INT_MAX, INT_MIN)):
        hit = frame.queryComponent().getAccessibleAtPoint(px, py, coords)
        check(f"nothing at ({px}, {py}) in coordinates {coords}", hit is None, str(hit))
attrs = dict(ftext.getDefaultAttributeSet())
check("the text's style", {"family-name", "size", "weight", "fg-color", "bg-color", "editable"} <= set(attrs) and
      attrs["editable"] == "true" and attrs["weight"] == "400" and attrs["family-name"] == "MS Sans Serif", str(attrs))
run = ftext.getAttributeRun(4, True)
check("the text is one run", tuple(run[1:]) == (0, 9), str(run))

check("a selection is added", ftext.addSelection(0, 2) and ftext.getNSelections() == 1 and
      tuple(ftext.getSelection(0)) == (0, 2), str(ftext.getSelection(0)))
check("a second one is refused", not ftext.addSelection(4, 5) and ftext.getNSelections() == 1)
check("it is set, clamped to the text", ftext.setSelection(0, 3, INT_MAX) and tuple(ftext.getSelection(0)) == (3, 9),
      str(ftext.getSelection(0)))
check("it is removed", ftext.removeSelection(0) and ftext.getNSelections() == 0)

EDITS = [  # what the client does, the text after it
    (lambda: fedit.insertText(2, "XY\nZ", -1), "abXY cd. Ef"),  # the first line only
    (lambda: fedit.deleteText(2, 4), "ab cd. Ef"),
    (lambda: fedit.deleteText(7, INT_MAX), "ab cd. "),
    (lambda: fedit.insertText(INT_MAX, "Ef", 2), "ab cd. Ef"),
    (lambda: fedit.cutText(0, 3), "cd. Ef"),
    (lambda: fedit.pasteText(4), "cd. ab Ef"),
    (lambda: fedit.copyText(0, 2), "cd. ab Ef"),
    (lambda: fedit.pasteText(-3), "cdcd. ab Ef"),
]
for i, (do, want) in enumerate(EDITS):
    do()
    spin(3, lambda: ftext.getText(0, -1) == want)
    check(f"edit {i + 1} leaves \"{want}\"", ftext.getText(0, -1) == want, ftext.getText(0, -1))
e1edit = edit1.queryEditableText()
e1edit.setTextContents("567890")
spin(3, lambda: text.getText(0, -1) == "5678")
check("contents a client sets keep to MaxLength", text.getText(0, -1) == "5678", text.getText(0, -1))

# The keyboard through the menus: each step's item is selected and takes the focus,
# its menu reports the selection, and Esc gives the focus back to the field.
key("Shift+Tab")
spin(5, lambda: "focused" in states(edit1))
heard.clear()
MENU_EVENTS = ("object:state-changed:focused", "object:state-changed:selected", "object:selection-changed", "focus:")
pyatspi.Registry.registerEventListener(listener, *MENU_EVENTS)
spin(0.5)


def focused_after(keys, wanted):
    heard.clear()
    for k in keys:
        key(k)
    gained = lambda: [name for kind, name, on, _ in heard if kind == "object:state-changed:focused" and on == 1]
    spin(5, lambda: wanted in gained())
    return gained(), [name for kind, name, _, _ in heard if kind == "object:selection-changed"], \
        [(name, on) for kind, name, on, _ in heard if kind == "object:state-changed:focused" and on == 0]


STEPS = [  # keys, the item that takes the focus, the node whose selection changes, the one that loses the focus
    (["F10"], "Файл", "", "Введите число после буквы Е."),
    (["Right"], "Опции", "", "Файл"),
    (["Down"], "Настройка обновления", "Опции", "Опции"),
    (["Down"], "Настройка програмы", "Опции", "Настройка обновления"),
    (["Escape"], "Опции", "", "Настройка програмы"),
    (["Right", "Right"], "Помощь", "", "UpDate"),
    (["Down"], "Справка", "Помощь", "Помощь"),
    (["Escape", "Escape"], "Введите число после буквы Е.", None, "Помощь"),
]
for keys, gains, selects, loses in STEPS:
    gained, selections, lost = focused_after(keys, gains)
    check(f"{'+'.join(keys)}: {gains} takes the focus", gained[-1:] == [gains], str(gained))
    if selects is not None:
        check(f"{'+'.join(keys)}: the selection of \"{selects}\" changes", selects in selections, str(selections))
    check(f"{'+'.join(keys)}: {loses} loses the focus", (loses, 0) in lost, str(lost))
    if gains == "Справка":
        item = one("menu item", "Справка")
        check("Справка is focused and selected", {"focused", "selected"} <= states(item), str(states(item)))
        check("the field is not focused while the menu is open", "focused" not in states(edit1))
check("the field has the focus back", "focused" in states(edit1), str(states(edit1)))
pyatspi.Registry.deregisterEventListener(listener, *MENU_EVENTS)

bindings = {i.name: i.queryAction().getKeyBinding(0) for i in [one("menu", "UpDate"), one("menu item", "Справка")]}
check("the items' actions carry their keys", bindings == {"UpDate": "<Alt>u;;", "Справка": ";;F1"}, str(bindings))

# The field's context menu: a menu of the window while open, the focus on its
# highlighted item, and back on the field as it closes.
pyatspi.Registry.registerEventListener(listener, *MENU_EVENTS)
spin(0.5)
heard.clear()
key("Menu")
popup = lambda: [c for c in frame if c is not None and c.getRoleName() == "menu"]
spin(5, lambda: popup())
check("the context menu is a menu of the window", len(popup()) == 1, str([c.getRoleName() for c in frame]))
if popup():
    names = [i.name for i in popup()[0]]
    check("it holds the edit items", len(names) == 8 and names[1] == "" and names[6] == "", str(names))
    gained, _, lost = focused_after(["Down"], names[0])
    check("Down: its first item takes the focus", gained[-1:] == [names[0]], str(gained))
    check("Down: the field loses it", ("Введите число после буквы Е.", 0) in lost, str(lost))
    first = popup()[0][0] if popup() else None
    check("the item is a focused menu item", first is not None and first.getRoleName() == "menu item" and
          {"focused", "selected"} <= states(first), str(first and states(first)))
    gained, _, _ = focused_after(["Escape"], "Введите число после буквы Е.")
    check("Esc: the field has the focus back", gained[-1:] == ["Введите число после буквы Е."], str(gained))
    spin(5, lambda: not popup())
    check("and the menu is gone", not popup())
pyatspi.Registry.deregisterEventListener(listener, *MENU_EVENTS)

images = [(n.name, n.getRoleName()) for n in walk(frame) if n.getRoleName() == "image"]
check("pictures without a hint are unnamed images", images == [("", "image"), ("", "image")], str(images))

# A selection in the field is heard.
MORE_EVENTS = ("object:text-selection-changed",)
pyatspi.Registry.registerEventListener(listener, *MORE_EVENTS)
spin(0.5)
heard.clear()
key("shift+Left")
spin(5, lambda: any(k == "object:text-selection-changed" for k, _, _, _ in heard))
check("a selection made with Shift+Left is heard", any(k == "object:text-selection-changed" for k, _, _, _ in heard),
      str(heard))
pyatspi.Registry.deregisterEventListener(listener, *MORE_EVENTS)

sys.exit(1 if failed else 0)
