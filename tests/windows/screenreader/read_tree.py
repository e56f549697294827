#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the windows of readerwindows through AT-SPI, as a screen reader does,
and checks what a reader hears: the conditions dialog's options and boxes by
the captions beside them, the seventh balls as the Jolly number, the six balls
as their numbers; the dialog of the numbers left out, its menu entry and the
main window's note of them; the Game menu's entries; the About window's four
links as links with their names; every control of the About and history
windows by a name, the season's among them, the history's boxes of a game's
stars once it follows one, and the dialog that names a file's columns; with
"+stars" after the language, a EuroMillions row of the main window instead.
Run inside a private D-Bus session and X display.

usage: read_tree.py <readerwindows> <language>[+stars]
"""
import os
import re
import subprocess
import sys
import time

import pyatspi

# What a reader must hear, per language: the five mode options (Option1(0..4)),
# the two seventh-ball options, the six boxes (Text1..Text6), and the Jolly;
# the About window's Close and donation pictures; the history window's title
# (which also names its table), its boxes, commands and chart.
EXPECTED = {
    "English": {
        "dialog": "Draw conditions",
        "modes": ["The series must contain number(s)", "Draw a series from a name or word",
                  "No conditions, random numbers", "Only EVEN numbers", "Only ODD numbers"],
        "balls": ["Show Jolly number", "Show random colour"],
        "boxes": ["The series must contain number(s), first number",
                  "The series must contain number(s), second number",
                  "Draw a series from a name or word",
                  "Numbers between, highest number", "Numbers between, lowest number",
                  "Numbers to show (1 to 6)"],
        "jolly": r"Jolly number (\d+)",
        "close": "Close",
        "donations": ["Donate", "Donate a coffee"],
        "history": "History",
        "tabs": ["History", "Season", "Odds", "Chart"],
        "odds": "Odds of each number of matches",
        "season": "Season: your series against the official draws",
        "draw": "Official draw",
        "bonus": "Bonus",
        "stars": ["Star 1", "Star 2"],
        "commands": ["Check", "Clear", "Export...", "Import official draws...", "Export season..."],
        "chart": "Times proposed",
        "exclude": {"dialog": "Numbers to leave out", "box": "Numbers never to propose:",
                    "buttons": ["Save and Exit", "Cancel"], "entry": "Numbers to leave out...",
                    "note": "Numbers left out"},
        "games": ["Game", "SuperEnalotto (Italy): 6 of 90 + Jolly", "Ötöslottó (Hungary): 5 of 90", "Custom"],
        "problems": "Lines of the file that gave no draw",
        "choose_columns": "Choose the columns myself",
        "columns": "Columns of the file",
        "column_controls": ["The first line holds a draw", "The first lines of the file", "Date", "Day and month",
                            "Numbers drawn", "Bonus", "OK", "Cancel"],
    },
    "Italiano": {
        "dialog": "Condizioni di estrazione",
        "modes": ["La serie deve contenere", "Estrai una serie da un nome o una parola",
                  "Senza condizioni, numeri casuali", "Solo numeri PARI", "Solo numeri DISPARI"],
        "balls": ["Numero Jolly", "Colore casuale"],
        "boxes": ["La serie deve contenere, primo numero", "La serie deve contenere, secondo numero",
                  "Estrai una serie da un nome o una parola",
                  "Numeri compresi tra, numero più alto", "Numeri compresi tra, numero più basso",
                  "Numeri da mostrare (da 1 a 6)"],
        "jolly": r"Numero Jolly (\d+)",
        "close": "Chiudi",
        "donations": ["Fai una donazione", "Offrici un caffè"],
        "history": "Cronologia",
        "tabs": ["Cronologia", "Stagione", "Probabilità", "Grafico"],
        "odds": "Probabilità di ogni numero di indovinati",
        "season": "Stagione: le tue serie confrontate con le estrazioni ufficiali",
        "draw": "Estrazione ufficiale",
        "bonus": "Bonus",
        "stars": ["Stella 1", "Stella 2"],
        "commands": ["Verifica", "Svuota", "Esporta...", "Importa estrazioni ufficiali...", "Esporta stagione..."],
        "chart": "Volte proposto",
        "exclude": {"dialog": "Numeri da escludere", "box": "Numeri da non proporre mai:",
                    "buttons": ["Salva ed esci", "Annulla"], "entry": "Numeri da escludere...",
                    "note": "Numeri esclusi"},
        "games": ["Gioco", "SuperEnalotto: 6 su 90 + Jolly", "Ötöslottó (Ungheria): 5 su 90", "Personalizzato"],
        "problems": "Righe del file che non hanno dato un'estrazione",
        "choose_columns": "Scelgo io le colonne",
        "columns": "Colonne del file",
        "column_controls": ["La prima riga contiene un'estrazione", "Le prime righe del file", "Data", "Giorno e mese",
                            "Numeri estratti", "Bonus", "OK", "Annulla"],
    },
}

TEXT_ROLES = (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT)
LIST_ROLES = (pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX)

failures = []


def check(condition, message):
    if not condition:
        failures.append(message)


def wait_for(what, probe, seconds=30):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.2)
    raise SystemExit(f"FAIL: no {what} within {seconds} s")


def descendants(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def centre_y(node):
    x, y, w, h = extents(node)
    return y + h / 2


def left(node):
    return extents(node)[0]


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def window(app, name):
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.name == name:
            return child
    return None


def by_role(root, role):
    return [node for node in descendants(root) if node.getRole() == role]


def check_dialog(dialog, expected):
    radios = by_role(dialog, pyatspi.ROLE_RADIO_BUTTON)
    names = [r.name for r in radios]
    check(sorted(names) == sorted(expected["modes"] + expected["balls"]),
          f"radio buttons are named {names}")
    boxes = [n for n in descendants(dialog) if n.getRole() in TEXT_ROLES]
    box_names = [b.name for b in boxes]
    check(sorted(box_names) == sorted(expected["boxes"]), f"text boxes are named {box_names}")
    check(len(set(box_names)) == len(box_names), f"text box names repeat: {box_names}")

    # Each mode option sits beside the caption it is named after.
    labels = {label.name.strip(): label for label in by_role(dialog, pyatspi.ROLE_LABEL)}
    for radio in radios:
        if radio.name in expected["modes"]:
            caption = labels.get(radio.name)
            check(caption is not None and abs(centre_y(caption) - centre_y(radio)) < 12
                  and left(caption) > left(radio), f"option {radio.name!r} is not beside its caption")
    # The pairs: the first box left of the second, the low bound left of the high.
    named = {b.name: b for b in boxes}
    first, second, name_box, high, low, count = expected["boxes"]
    if all(n in named for n in expected["boxes"]):
        check(left(named[first]) < left(named[second]), "first required number is not left of the second")
        check(left(named[low]) < left(named[high]), "the lowest bound is not left of the highest")
        check(centre_y(named[low]) == centre_y(named[high]), "the bounds are not on one line")


def check_balls(form, expected):
    labels = [label for label in by_role(form, pyatspi.ROLE_LABEL) if label.name]
    numbers = [label for label in labels if re.fullmatch(r"\d+", label.name)]
    jollies = [label for label in labels if re.fullmatch(expected["jolly"], label.name)]
    check(len(numbers) == 12, f"{len(numbers)} balls read as bare numbers: {[n.name for n in numbers]}")
    check(len(jollies) == 2, f"seventh balls read as {[l.name for l in labels if 'olly' in l.name]}")
    for jolly in jollies:
        number = re.fullmatch(expected["jolly"], jolly.name).group(1)
        row = [n for n in numbers if abs(centre_y(n) - centre_y(jolly)) < 12]
        check(len(row) == 6, f"{jolly.name!r} has {len(row)} balls beside it")
        check(all(left(n) < left(jolly) for n in row), f"{jolly.name!r} is not the last ball of its row")
        check(number not in [n.name for n in row], f"{jolly.name!r} repeats a number of its row")


# What the two stars of a EuroMillions row are called, "Star 1: 7" (the
# French colon after a no-break space).
STARS = {
    "English": r"Star ([12]): (\d+)",
    "Italiano": r"Stella ([12]): (\d+)",
    "Français": "Étoile ([12])\u00a0: (\\d+)",
    "Magyar": r"Csillag ([12]): (\d+)",
    "Romanian": r"Stea ([12]): (\d+)",
}


def check_stars(form, language):
    """A EuroMillions row: five bare numbers, then two stars named as such,
    1 then 2, ascending, right of the numbers; no Jolly and no colour."""
    labels = [label for label in by_role(form, pyatspi.ROLE_LABEL) if label.name]
    numbers = [label for label in labels if re.fullmatch(r"\d+", label.name)]
    stars = [label for label in labels if re.fullmatch(STARS[language], label.name)]
    check(len(numbers) == 10, f"{len(numbers)} balls read as bare numbers: {[n.name for n in numbers]}")
    others = [label.name for label in labels if label not in numbers]
    check(len(stars) == 4, f"stars read as {others}")
    for first in [s for s in stars if re.fullmatch(STARS[language], s.name).group(1) == "1"]:
        row = [n for n in numbers if abs(centre_y(n) - centre_y(first)) < 12]
        second = [s for s in stars if s is not first and abs(centre_y(s) - centre_y(first)) < 12]
        check(len(row) == 5 and len(second) == 1, f"{first.name!r} has {len(row)} numbers and "
                                                  f"{len(second)} stars beside it")
        if len(second) == 1:
            one = int(re.fullmatch(STARS[language], first.name).group(2))
            two = int(re.fullmatch(STARS[language], second[0].name).group(2))
            check(one < two and 1 <= one and two <= 12, f"stars {one} and {two}")
            check(left(first) < left(second[0]), "the second star is not right of the first")
        check(all(left(n) < left(first) for n in row), f"{first.name!r} is not right of the numbers")


def focusable(node):
    return node.getState().contains(pyatspi.STATE_FOCUSABLE)


def action_names(node):
    try:
        actions = node.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(i) for i in range(actions.nActions)]


def about_window(app, expected):
    """The About window: the dialog whose Close is named in the language."""
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.getRole() == pyatspi.ROLE_DIALOG and any(
                b.name == expected["close"] for b in by_role(child, pyatspi.ROLE_PUSH_BUTTON)):
            return child
    return None


def check_about(about, expected, contact, message_page):
    links = by_role(about, pyatspi.ROLE_LINK)
    names = [link.name for link in links]
    wanted = [contact, message_page] + expected["donations"]
    check(sorted(names) == sorted(wanted), f"About window links are {names}, not {wanted}")
    for link in links:
        check("Press" in action_names(link), f"link {link.name!r} has no press action: {action_names(link)}")
    # What Tab reaches: the four links and Close, each named; the hidden news
    # panel and the decorations are not among them.
    reached = [(n.getRoleName(), n.name) for n in descendants(about) if focusable(n)]
    check(sorted(reached) == sorted([("link", name) for name in wanted] + [("push button", expected["close"])]),
          f"the About window's controls are {reached}")


CONTAINER_ROLES = (pyatspi.ROLE_FILLER, pyatspi.ROLE_PANEL, pyatspi.ROLE_PAGE_TAB)


def history_controls(history):
    """The controls of the tab in sight and those above the tabs: what a
    reader reaches, through the tabs' containers, not inside another control
    (a table's cells, the chart's drawing area)."""
    found = []

    def walk(node):
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None or not child.getState().contains(pyatspi.STATE_SHOWING):
                continue
            # A container is unnamed (the tabs' frame); the chart, though a
            # filler too, has its name.
            if focusable(child) and (child.name.strip() or child.getRole() not in CONTAINER_ROLES):
                found.append(child)
            else:
                walk(child)

    walk(history)
    return found


def check_history(history, expected):
    # The tabs, by their names, without the mark of their access keys.
    tab_lists = [n for n in descendants(history) if n.getRole() == pyatspi.ROLE_PAGE_TAB_LIST]
    check(len(tab_lists) == 1, f"the history window has {len(tab_lists)} tab bars")
    if not tab_lists:
        return
    tab_list = tab_lists[0]
    tabs = [tab_list.getChildAtIndex(i) for i in range(tab_list.childCount)]
    tabs = [t for t in tabs if t is not None and t.getRole() == pyatspi.ROLE_PAGE_TAB]
    check([t.name for t in tabs] == expected["tabs"], f"the history's tabs are named {[t.name for t in tabs]}")
    # Each tab chosen as a reader does, and its controls heard: the tables,
    # the boxes, the commands, the chart. The cells and the chart's drawing
    # area belong to those.
    controls = []
    seen = set()
    for tab in tabs:
        check(action_names(tab), f"the tab {tab.name!r} has no action to choose it")
        if action_names(tab):
            tab.queryAction().doAction(0)
        time.sleep(0.5)
        for control in history_controls(history):
            key = (control.getRoleName(), control.name)
            if key not in seen:
                seen.add(key)
                controls.append(control)
    if tabs and action_names(tabs[0]):
        tabs[0].queryAction().doAction(0)
    controls = [c for c in controls if c.getRole() != pyatspi.ROLE_PAGE_TAB_LIST]
    unnamed = [c.getRoleName() for c in controls if not c.name.strip()]
    check(not unnamed, f"history window controls without a name: {unnamed}")
    tables = [c for c in controls if c.getRole() == pyatspi.ROLE_TABLE]
    # The history itself, the season of the official draws kept, and the
    # odds of each number of matches, tab by tab.
    check([t.name for t in tables] == [expected["history"], expected["season"], expected["odds"]],
          f"history tables are named {[t.name for t in tables]}")
    if len(tables) == 3:
        rows = tables[1].queryTable().nRows
        check(rows == 2, f"the season table holds {rows} rows, not the total and the one draw")
    if tables:
        rows = tables[0].queryTable().nRows
        check(rows == 2, f"the history table holds {rows} rows, not the draw's two series")
    boxes = [c.name for c in controls if c.getRole() in TEXT_ROLES]
    wanted = [f"{expected['draw']} {i}" for i in range(1, 7)] + [expected["bonus"]]
    check(boxes == wanted, f"history boxes are named {boxes}, not {wanted}")
    buttons = [c.name for c in controls if c.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check(sorted(buttons) == sorted(expected["commands"]), f"history commands are named {buttons}")
    # Hidden until an import could not read a line, and named all the same.
    lists = [c.name for c in descendants(history) if c.getRole() in LIST_ROLES]
    check(lists == [expected["problems"]], f"the list of lines an import could not read is named {lists}")
    checks = [c.name for c in controls if c.getRole() == pyatspi.ROLE_CHECK_BOX]
    check(checks == [expected["choose_columns"]], f"the history's check boxes are named {checks}")
    rest = [c.name for c in controls
            if c.getRole() not in TEXT_ROLES + LIST_ROLES
            + (pyatspi.ROLE_TABLE, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_CHECK_BOX)]
    check(rest == [expected["chart"]], f"the history chart is named {rest}")


def check_history_stars(history, child, expected):
    """The history window following EuroMillions: five boxes for the draw and
    one for each star, named by its place; no bonus box."""
    child.stdin.write("s")
    child.stdin.flush()
    wanted = [f"{expected['draw']} {i}" for i in range(1, 6)] + expected["stars"]
    heard = []
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        heard = [c.name for c in history_controls(history) if c.getRole() in TEXT_ROLES]
        if heard == wanted:
            return
        time.sleep(0.2)
    check(False, f"the history's boxes of a game of stars are named {heard}, not {wanted}")


def check_exclude(dialog, form, expected):
    """The dialog of the numbers left out, its menu entry and the main window's note."""
    wanted = expected["exclude"]
    boxes = [n.name for n in descendants(dialog) if n.getRole() in TEXT_ROLES]
    check(boxes == [wanted["box"]], f"the list's box is named {boxes}")
    # What Tab reaches: the box and the two commands, each by its name.
    reached = [(n.getRole() == pyatspi.ROLE_PUSH_BUTTON, n.name) for n in descendants(dialog) if focusable(n)]
    check(sorted(reached) == sorted([(False, wanted["box"])] + [(True, b) for b in wanted["buttons"]]),
          f"the dialog of the numbers left out reaches {reached}")
    entries = [n.name for n in descendants(form) if n.getRole() == pyatspi.ROLE_MENU_ITEM]
    check(wanted["entry"] in entries, f"no menu entry {wanted['entry']!r} among {entries}")
    notes = [n for n in by_role(form, pyatspi.ROLE_LABEL) if n.name == wanted["note"]]
    check(len(notes) == 1 and notes[0].description == "13 17",
          f"the note of the numbers left out reads {[(n.name, n.description) for n in notes]}")


def check_games(form, expected):
    """The Game menu of Options and its entries, by their names."""
    entries = [n.name for n in descendants(form) if n.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_MENU)]
    missing = [name for name in expected["games"] if name not in entries]
    check(not missing, f"no menu entries {missing} among {entries}")


def own_controls(root):
    """The controls a window holds: focusable nodes, reached through the
    containers that are none (a row of buttons), not inside another control."""
    found = []

    def walk(node):
        for i in range(node.childCount):
            child = node.getChildAtIndex(i)
            if child is None:
                continue
            if focusable(child):
                found.append(child)
            else:
                walk(child)

    walk(root)
    return found


def spoken_name(node):
    """What a reader says a control is: its name, but for a combo box (whose
    name is its choice) the caption that labels it, without its colon."""
    if node.getRole() == pyatspi.ROLE_COMBO_BOX:
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY and relation.getNTargets() > 0:
                return relation.getTarget(0).name.strip().rstrip(":").strip()
        return ""
    return node.name


def check_columns(dialog, expected):
    # The file's first lines, the three choices by their captions, OK and Cancel.
    names = [spoken_name(c) for c in own_controls(dialog)]
    check(sorted(names) == sorted(expected["column_controls"]), f"the column dialog's controls are named {names}")


def main():
    # "Français+stars": the main window plays EuroMillions; only its balls are read.
    program, language = sys.argv[1], sys.argv[2]
    stars = language.endswith("+stars")
    language = language.removesuffix("+stars")
    expected = EXPECTED.get(language) if stars else EXPECTED[language]
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    child = subprocess.Popen([program, language] + (["stars"] if stars else []), stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, env=environment, text=True)
    try:
        # "ready", then the targets of the About window's two text links.
        words = child.stdout.readline().split()
        if len(words) != 3 or words[0] != "ready":
            raise SystemExit("FAIL: readerwindows did not start")
        contact, message_page = words[1], words[2]
        app = wait_for("application on the AT-SPI bus", lambda: application(child.pid))
        if stars:
            form = wait_for("main window", lambda: next(
                (w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                 if w is not None and w.name.startswith("Drawlark ")), None))
            check_stars(form, language)
        else:
            dialog = wait_for("conditions dialog", lambda: window(app, expected["dialog"]))
            form = wait_for("main window", lambda: next(
                (w for w in (app.getChildAtIndex(i) for i in range(app.childCount))
                 if w is not None and w.name.startswith("Drawlark ")), None))
            history = wait_for("history window", lambda: window(app, expected["history"]))
            about = wait_for("About window", lambda: about_window(app, expected))
            exclude = wait_for("dialog of the numbers left out", lambda: window(app, expected["exclude"]["dialog"]))
            columns = wait_for("column dialog", lambda: window(app, expected["columns"]))
            check_dialog(dialog, expected)
            check_balls(form, expected)
            check_history(history, expected)
            check_about(about, expected, contact, message_page)
            check_exclude(exclude, form, expected)
            check_games(form, expected)
            check_columns(columns, expected)
            check_history_stars(history, child, expected)
    finally:
        child.stdin.close()
        try:
            child.wait(timeout=20)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()
    for failure in failures:
        print(f"FAIL ({sys.argv[2]}): {failure}")
    if failures:
        sys.exit(1)
    print(f"ok ({sys.argv[2]})")


if __name__ == "__main__":
    main()
