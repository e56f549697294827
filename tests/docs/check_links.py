#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the relative links of the project's documents.

Every link and picture (in markdown, or an HTML <img> or <a>) in README.md,
docs/*.md and NEWS that names no scheme (no https:, mailto: ...) must lead
to a file or folder that exists, counted from the folder of the document
that holds it. A link with a #section must
name a heading of its target (or of its own document, for a bare #section),
spelt as GitHub spells a heading's anchor: lower case, blanks as dashes,
punctuation left out, -1, -2 ... after a heading met again.

Links inside code (fenced blocks and `spans`) are text, not links.

Usage: check_links.py [--root DIR] [FILE ...]
With no FILE: README.md, docs/*.md and NEWS below DIR (the checkout's top
folder by default). Prints one line per broken link and exits 1 if any.
"""

import argparse
import re
import sys
import unicodedata
from pathlib import Path
from urllib.parse import unquote

# [text](target "title") and ![alt](target); the target may be <bracketed>.
INLINE = re.compile(r"!?\[(?:[^\[\]]|\[[^\[\]]*\])*\]\(\s*(<[^>]*>|[^\s)]+)(?:\s+(?:\"[^\"]*\"|'[^']*'))?\s*\)")
# [label]: target, a reference definition on a line of its own.
REFERENCE = re.compile(r"^ {0,3}\[[^\]]+\]:\s*(<[^>]*>|\S+)")
# <img src="..."> and <a href="...">, as a document may also write them.
HTML = re.compile(r"<(?:img|a)\b[^>]*?\b(?:src|href)\s*=\s*(?:\"([^\"]*)\"|'([^']*)')", re.IGNORECASE)
FENCE = re.compile(r"^ {0,3}(```+|~~~+)")
CODE_SPAN = re.compile(r"(`+)(?:(?!\1).)+?\1")
HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")


def prose_lines(text):
    """(line number, line) for each line outside fenced code blocks."""
    fence = None
    for number, line in enumerate(text.splitlines(), start=1):
        match = FENCE.match(line)
        if fence is None:
            if match:
                fence = match.group(1)[0] * len(match.group(1))
                continue
            yield number, line
        elif match and match.group(1).startswith(fence):
            fence = None


def slug(heading):
    """The anchor GitHub gives a heading of this text."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link reads as its text
    text = text.replace("`", "")
    text = re.sub(r"<[^>]+>", "", text)
    text = text.strip().lower()
    kept = []
    for char in text:
        if char in " -_" or char.isalnum():
            kept.append("-" if char == " " else char)
        elif unicodedata.category(char).startswith("M"):
            kept.append(char)
    return "".join(kept)


def anchors(path):
    """Every anchor the headings of a markdown file give."""
    found = set()
    seen = {}
    text = path.read_text(encoding="utf-8")
    for _, line in prose_lines(text):
        match = HEADING.match(line)
        if not match:
            continue
        base = slug(match.group(2))
        count = seen.get(base, 0)
        seen[base] = count + 1
        found.add(base if count == 0 else f"{base}-{count}")
    return found


def links(text):
    """(line number, target) of every link outside code."""
    for number, line in prose_lines(text):
        bare = CODE_SPAN.sub(lambda m: " " * len(m.group(0)), line)
        match = REFERENCE.match(bare)
        if match:
            yield number, match.group(1)
            continue
        for match in INLINE.finditer(bare):
            yield number, match.group(1)
        for match in HTML.finditer(bare):
            yield number, match.group(1) if match.group(1) is not None else match.group(2)


def check_file(document, root):
    """Lines describing each broken link of one document."""
    problems = []
    text = document.read_text(encoding="utf-8")
    try:
        shown = document.relative_to(root).as_posix()
    except ValueError:
        shown = str(document)
    for number, target in links(text):
        target = target.strip("<>")
        if not target or SCHEME.match(target) or target.startswith("//"):
            continue
        path_part, _, anchor = target.partition("#")
        path_part = unquote(path_part.split("?", 1)[0])
        destination = document if not path_part else (document.parent / path_part)
        if not destination.exists():
            problems.append(f"{shown}:{number}: {target}: no such file")
            continue
        if not anchor:
            continue
        if destination.is_dir() or destination.suffix.lower() not in (".md", ".markdown"):
            problems.append(f"{shown}:{number}: {target}: a section of a file that has no headings")
            continue
        if unquote(anchor).lower() not in anchors(destination):
            problems.append(f"{shown}:{number}: {target}: no heading gives #{anchor}")
    return problems


def default_documents(root):
    documents = [root / "README.md"]
    documents += sorted((root / "docs").glob("*.md"))
    documents.append(root / "NEWS")
    return [d for d in documents if d.is_file()]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=Path(__file__).resolve().parents[2], type=Path)
    parser.add_argument("files", nargs="*", type=Path)
    args = parser.parse_args(argv)
    root = args.root.resolve()
    documents = [f.resolve() for f in args.files] if args.files else default_documents(root)
    if not documents:
        print(f"no documents to check below {root}", file=sys.stderr)
        return 1
    problems = []
    for document in documents:
        problems += check_file(document, root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} broken link(s) in {len(documents)} document(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
