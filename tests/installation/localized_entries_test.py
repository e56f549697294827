#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The menu entry and the AppStream metadata speak every shipped language.

Usage: localized_entries_test.py <desktop file> <metainfo file> <languages folder>

Every language a shipped language file declares (its "*L" line), English
aside, must have its own Name, GenericName, Comment and Keywords in the
desktop entry, and its own summary, description paragraphs and list items
and screenshot captions in the metadata; a translation that is the English
text again counts as missing (the program's name aside). The content rating
must say what the program does with money and with what it shares.
"""
import pathlib
import sys
import xml.etree.ElementTree as ET

LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def shipped_codes(folder):
    codes = set()
    for path in pathlib.Path(folder).glob("*.lng"):
        for line in path.read_bytes().decode("utf-8").splitlines():
            if line.startswith("*L"):
                codes.add(line[2:].strip())
                break
    codes.discard("en")
    return sorted(codes)


def desktop_entries(path):
    entries = {}
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        if "=" in line and not line.startswith("#"):
            key, value = line.split("=", 1)
            entries[key] = value
    return entries


def check_desktop(path, codes, faults):
    entries = desktop_entries(path)
    for key in ("Name", "GenericName", "Comment", "Keywords"):
        english = entries.get(key)
        if not english:
            faults.append(f"desktop entry: no {key}")
            continue
        for code in codes:
            value = entries.get(f"{key}[{code}]", "")
            if not value:
                faults.append(f"desktop entry: no {key}[{code}]")
            elif key != "Name" and value == english:
                faults.append(f"desktop entry: {key}[{code}] is the English text")
            elif key == "Keywords" and not value.endswith(";"):
                faults.append(f"desktop entry: Keywords[{code}] does not end with ';'")


def check_translated_siblings(parent, tag, codes, where, faults):
    """Each element without xml:lang is followed by one for every code."""
    children = [c for c in parent if c.tag == tag]
    for i, child in enumerate(children):
        if LANG in child.attrib:
            continue
        english = " ".join("".join(child.itertext()).split())
        translations = {}
        for following in children[i + 1:]:
            if LANG not in following.attrib:
                break
            translations[following.attrib[LANG]] = " ".join("".join(following.itertext()).split())
        for code in codes:
            text = translations.get(code)
            if not text:
                faults.append(f"metadata: {where} <{tag}> \"{english[:40]}...\" has no [{code}]")
            elif text == english:
                faults.append(f"metadata: {where} <{tag}> [{code}] is the English text")


def check_metainfo(path, codes, faults):
    root = ET.parse(path).getroot()
    check_translated_siblings(root, "summary", codes, "the", faults)
    description = root.find("description")
    if description is None:
        faults.append("metadata: no description")
    else:
        check_translated_siblings(description, "p", codes, "the description's", faults)
        for items in description.findall("ul") + description.findall("ol"):
            check_translated_siblings(items, "li", codes, "a list's", faults)
    shots = root.findall("screenshots/screenshot")
    if not shots:
        faults.append("metadata: no screenshots")
    for shot in shots:
        image = shot.findtext("image", "")
        if not image.startswith("http"):
            faults.append(f"metadata: screenshot image \"{image}\" is no web address")
        check_translated_siblings(shot, "caption", codes, "a screenshot's", faults)
    rating = root.find("content_rating")
    attributes = {} if rating is None else {a.get("id"): a.text for a in rating.findall("content_attribute")}
    for attribute in ("money-purchasing", "money-gambling", "social-info"):
        if attribute not in attributes:
            faults.append(f"metadata: the content rating says nothing of {attribute}")


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    codes = shipped_codes(sys.argv[3])
    if len(codes) < 4:
        print(f"only {codes} declared by the shipped languages")
        return 1
    faults = []
    check_desktop(sys.argv[1], codes, faults)
    check_metainfo(sys.argv[2], codes, faults)
    for fault in faults:
        print(fault)
    print(f"languages checked: {', '.join(codes)}; {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
