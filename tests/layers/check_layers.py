#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that the sources keep to their layers.

src/ holds four layers, a folder and a CMake target each:

    core     Qt Core only; includes from core
    widgets  includes from widgets
    windows  includes from core, widgets and windows
    app      includes from every layer

The windows keep a folder each: main (the main window and its menus),
history (the History window and its views), dialogs (the dialogs and the
About window) and common (what they share). A dialog knows neither the main
window nor the History window, the History window knows no dialog, and what
is shared knows no window; no source lies in windows/ itself.

Every quoted include names its layer first ("core/draw/generator.h") and a
file in src/, or a header CMake makes from a .in template there. Angle
includes are free, except that core includes no Qt header that Qt Core does
not provide. Each layer's target links only the layers its files may use,
and the core's target links no Qt module but Qt Core.

Prints each fault as "file:line: what" and exits with 1 when there is any.

Usage: check_layers.py --src <src folder> --qtcore <Qt Core's include folder>
"""

import argparse
import re
import sys
from pathlib import Path

LAYERS = ("core", "widgets", "windows", "app")

# The layers whose files a layer's files may include, and whose targets its
# target may link (its own aside).
MAY_USE = {
    "core": {"core"},
    "widgets": {"widgets"},
    "windows": {"core", "widgets", "windows"},
    "app": {"core", "widgets", "windows", "app"},
}

# The folders of windows/, and the folders of windows/ each may include from.
WINDOW_FOLDERS_MAY_USE = {
    "common": {"common"},
    "dialogs": {"common", "dialogs"},
    "history": {"common", "history"},
    "main": {"common", "dialogs", "history", "main"},
}

SOURCE_SUFFIXES = {".h", ".hpp", ".c", ".cc", ".cpp", ".cxx"}

INCLUDE = re.compile(r'^\s*#\s*include\s*(?:([<"])([^>"]*)[>"]|(\S.*))')
TARGET_DEFINITION = re.compile(
    r"\b(?:add_library|add_executable|qt_add_library|qt_add_executable)\s*\(\s*([A-Za-z0-9_.+-]+)"
)
QT_TARGET = re.compile(r"^Qt6?::(\w+)$")
QT_LOOKING = re.compile(r"^Qt?[A-Z]")


class Report:
    def __init__(self, top):
        self.top = top
        self.faults = []

    def fault(self, path, line, what):
        name = path.relative_to(self.top).as_posix()
        self.faults.append(f"{name}:{line}: {what}" if line else f"{name}: {what}")


def layer_of(src, path):
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) > 1 and parts[0] in LAYERS else None


def is_source(path):
    """C++ sources and headers, and the templates CMake makes them from."""
    if path.suffix == ".in":
        return Path(path.stem).suffix in SOURCE_SUFFIXES
    return path.suffix in SOURCE_SUFFIXES


def exists_in_src(src, name):
    """Whether name, relative to src/, is a file there or made from a template there."""
    return (src / name).is_file() or (src / (name + ".in")).is_file()


class QtHeaders:
    def __init__(self, qtcore):
        self.core = qtcore
        self.modules = [d for d in sorted(qtcore.parent.iterdir()) if d.is_dir() and d.name.startswith("Qt")]

    def in_core(self, name):
        head, _, rest = name.partition("/")
        if rest:
            return head == "QtCore" and (self.core / rest).is_file()
        return (self.core / name).is_file()

    def module_of(self, name):
        """The Qt module that provides the header, or None when no module does."""
        head, _, rest = name.partition("/")
        if rest:
            return head if head.startswith("Qt") and head != "QtCore" else None
        for module in self.modules:
            if (module / name).is_file():
                return module.name
        return None


def window_folder_of(src, path):
    """The folder of windows/ a source lies in, or None outside windows/."""
    parts = path.relative_to(src).parts
    if parts[0] != "windows":
        return None
    return parts[1] if len(parts) > 2 else ""


def check_window_include(src, report, path, number, name):
    folder = window_folder_of(src, path)
    parts = name.split("/")
    if folder is None or parts[0] != "windows" or folder not in WINDOW_FOLDERS_MAY_USE:
        return
    other = parts[1] if len(parts) > 2 else ""
    if other not in WINDOW_FOLDERS_MAY_USE[folder]:
        allowed = ", ".join(sorted(WINDOW_FOLDERS_MAY_USE[folder]))
        shown = f"windows/{other}" if other else "windows/ itself"
        report.fault(path, number, f'#include "{name}": windows/{folder} may not include from {shown} (only from {allowed})')


def check_quoted(src, report, path, number, layer, name):
    parts = name.split("/")
    if len(parts) < 2 or parts[0] not in LAYERS or any(p in ("", ".", "..") for p in parts):
        report.fault(path, number, f'#include "{name}" is not written layer first ({"/, ".join(LAYERS)}/)')
        return
    if parts[0] not in MAY_USE[layer]:
        allowed = ", ".join(sorted(MAY_USE[layer]))
        report.fault(path, number, f'#include "{name}": {layer} may not include from {parts[0]} (only from {allowed})')
        return
    if not exists_in_src(src, name):
        report.fault(path, number, f'#include "{name}" names no file in src/')
        return
    check_window_include(src, report, path, number, name)


def check_angled(qt, report, path, number, layer, name):
    if layer != "core" or qt.in_core(name):
        return
    module = qt.module_of(name)
    if module:
        report.fault(path, number, f"#include <{name}>: core uses Qt Core only, and <{name}> comes from {module}")
    elif QT_LOOKING.match(name):
        report.fault(path, number, f"#include <{name}>: core uses Qt Core only, and Qt Core has no <{name}>")


def check_includes(src, qt, report, path):
    layer = layer_of(src, path)
    if layer is None:
        report.fault(path, None, f"is in no layer folder ({', '.join(LAYERS)})")
        return
    folder = window_folder_of(src, path)
    if folder is not None and folder not in WINDOW_FOLDERS_MAY_USE:
        where = f"windows/{folder}" if folder else "windows/ itself"
        report.fault(path, None, f"lies in {where}, a folder of no window ({', '.join(sorted(WINDOW_FOLDERS_MAY_USE))})")
    lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
    for number, text in enumerate(lines, start=1):
        match = INCLUDE.match(text)
        if not match:
            continue
        bracket, name, other = match.groups()
        if other is not None:
            report.fault(path, number, f"#include {other.split('//')[0].strip()}: an include this check cannot read")
        elif bracket == '"':
            check_quoted(src, report, path, number, layer, name)
        else:
            check_angled(qt, report, path, number, layer, name)


def cmake_words(text):
    """The words of a CMake file with their line numbers, comments left out."""
    words = []
    for number, line in enumerate(text.splitlines(), start=1):
        line = re.sub(r'"[^"]*"', lambda m: m.group(0).replace("#", " "), line)
        line = line.split("#", 1)[0]
        for word in re.findall(r"[^\s()]+|[()]", line):
            words.append((word, number))
    return words


def link_calls(words):
    """(target, [(linked word, line)]) for each target_link_libraries() call."""
    calls = []
    i = 0
    while i < len(words):
        if words[i][0] == "target_link_libraries" and i + 2 < len(words) and words[i + 1][0] == "(":
            target = words[i + 2][0]
            j = i + 3
            linked = []
            while j < len(words) and words[j][0] != ")":
                linked.append(words[j])
                j += 1
            calls.append((target, linked))
            i = j
        i += 1
    return calls


def check_cmake(src, report):
    files = [src / layer / "CMakeLists.txt" for layer in LAYERS if (src / layer / "CMakeLists.txt").is_file()]
    texts = {path: path.read_text(encoding="utf-8") for path in files}
    target_layer = {}
    for path, text in texts.items():
        for target in TARGET_DEFINITION.findall(text):
            target_layer[target] = layer_of(src, path)

    for path, text in texts.items():
        for target, linked in link_calls(cmake_words(text)):
            layer = target_layer.get(target, layer_of(src, path))
            for word, number in linked:
                other = target_layer.get(word)
                if other and other not in MAY_USE[layer]:
                    allowed = ", ".join(sorted(MAY_USE[layer] - {layer}))
                    why = f"only {allowed}" if allowed else f"{layer} links no other layer"
                    report.fault(path, number, f"{target} links {word}: {layer} may not link {other} ({why})")
                qt_module = QT_TARGET.match(word)
                if layer == "core" and qt_module and qt_module.group(1) != "Core":
                    report.fault(path, number, f"{target} links {word}: core uses Qt Core only")


def check(src, qtcore):
    report = Report(src.parent)
    qt = QtHeaders(qtcore)
    for path in sorted(p for p in src.rglob("*") if p.is_file() and is_source(p)):
        check_includes(src, qt, report, path)
    check_cmake(src, report)
    return report.faults


def main():
    parser = argparse.ArgumentParser(description="Checks that the sources keep to their layers.")
    parser.add_argument("--src", required=True, type=Path, help="the src/ folder")
    parser.add_argument("--qtcore", required=True, type=Path, help="Qt Core's include folder")
    args = parser.parse_args()
    for folder in (args.src, args.qtcore):
        if not folder.is_dir():
            parser.error(f"{folder} is not a folder")
    if not (args.qtcore / "QString").is_file():
        parser.error(f"{args.qtcore} holds no <QString>: not Qt Core's include folder")

    faults = check(args.src.resolve(), args.qtcore.resolve())
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} layer fault(s) in {args.src}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
