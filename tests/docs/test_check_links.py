#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the link check on small trees made in a temporary folder.

A tree whose links, pictures and sections all exist must pass; each broken
link planted in a tree must be reported, by its line, and make the check fail;
links inside code and to other sites are never reported.

Usage: test_check_links.py
"""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
CHECKER = HERE / "check_links.py"

README = """\
# Drawlark

![The main window](docs/main.png)

See [the manual](docs/manual.md), its [files](docs/manual.md#the-settings-file),
[what changed](NEWS) and [the folder](docs/).
Back to [the top](#drawlark), [`a heading with code`](#a-heading-with-code-and-dots).
Sites are not checked: [site](https://example.org/nothing.md), [mail](mailto:a@example.org).
Code is no link: `[x](missing.md)`.
<img src="docs/main.png" alt="the main window"> <a href='docs/manual.md#numbers-left-out'>list</a>

```
[y](missing-too.md)
```

## A heading with `code` and dots...

[ref]: docs/manual.md#numbers-left-out-1
"""

MANUAL = """\
# The manual

## The settings file

## Numbers left out

## Numbers left out

Back to [the README](../README.md#drawlark).
"""


def make_tree(folder):
    (folder / "docs").mkdir()
    (folder / "README.md").write_text(README, encoding="utf-8")
    (folder / "docs" / "manual.md").write_text(MANUAL, encoding="utf-8")
    (folder / "docs" / "main.png").write_bytes(b"\x89PNG\r\n\x1a\n")
    (folder / "NEWS").write_text("Drawlark 1.0\n\n* See [the manual](docs/manual.md).\n", encoding="utf-8")


def run(folder):
    return subprocess.run([sys.executable, str(CHECKER), "--root", str(folder)],
                          capture_output=True, text=True, check=False)


class LinkCheck(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory()
        self.tree = Path(self.temp.name)
        make_tree(self.tree)

    def tearDown(self):
        self.temp.cleanup()

    def assertBroken(self, document, line, words):
        result = run(self.tree)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        reported = result.stdout.splitlines()
        self.assertEqual(len(reported), 1, reported)
        self.assertTrue(reported[0].startswith(f"{document}:{line}: "), reported)
        self.assertIn(words, reported[0])

    def append(self, document, text):
        path = self.tree / document
        with path.open("a", encoding="utf-8") as stream:
            stream.write(text)
        return len(path.read_text(encoding="utf-8").splitlines())

    def test_sound_tree_passes(self):
        result = run(self.tree)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertEqual(result.stdout, "")

    def test_missing_file(self):
        line = self.append("README.md", "Read [the files](docs/files.md).\n")
        self.assertBroken("README.md", line, "docs/files.md: no such file")

    def test_missing_picture(self):
        line = self.append("README.md", "![A chart](docs/chart.png)\n")
        self.assertBroken("README.md", line, "docs/chart.png: no such file")

    def test_missing_section_of_another_file(self):
        line = self.append("README.md", "See [it](docs/manual.md#the-history-file).\n")
        self.assertBroken("README.md", line, "no heading gives #the-history-file")

    def test_missing_section_of_its_own_file(self):
        line = self.append("docs/manual.md", "See [below](#nowhere).\n")
        self.assertBroken("docs/manual.md", line, "no heading gives #nowhere")

    def test_third_of_a_repeated_heading(self):
        line = self.append("README.md", "[more](docs/manual.md#numbers-left-out-2)\n")
        self.assertBroken("README.md", line, "#numbers-left-out-2")

    def test_relative_to_the_document(self):
        # From docs/, README.md is ../README.md: a link counted from the top is broken.
        line = self.append("docs/manual.md", "[the README](README.md)\n")
        self.assertBroken("docs/manual.md", line, "README.md: no such file")

    def test_reference_definition(self):
        line = self.append("README.md", "\n[gone]: docs/gone.md\n")
        self.assertBroken("README.md", line, "docs/gone.md: no such file")

    def test_links_in_news(self):
        line = self.append("NEWS", "* [Benchmarks](docs/benchmarks.md)\n")
        self.assertBroken("NEWS", line, "docs/benchmarks.md: no such file")

    def test_html_picture(self):
        line = self.append("README.md", '<p><img width="400" src="docs/history.png"></p>\n')
        self.assertBroken("README.md", line, "docs/history.png: no such file")

    def test_html_link(self):
        line = self.append("docs/manual.md", "<a href='../NEWS#top'>news</a>\n")
        self.assertBroken("docs/manual.md", line, "has no headings")

    def test_section_of_a_picture(self):
        line = self.append("README.md", "[x](docs/main.png#top)\n")
        self.assertBroken("README.md", line, "has no headings")


if __name__ == "__main__":
    unittest.main()
