#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the layer check over the trees in fixtures/.

clean/ uses every include and link a layer may use and must pass. In faulty/
each planted fault carries a comment "expect: <words>": the check must report
a fault at that line whose text holds the words ("expect (file):" for a fault
of the whole file), and nothing else.

Usage: test_check_layers.py --qtcore <Qt Core's include folder>
"""

import argparse
import re
import subprocess
import sys
import unittest
from pathlib import Path

HERE = Path(__file__).resolve().parent
CHECKER = HERE / "check_layers.py"
FIXTURES = HERE / "fixtures"
MARKER = re.compile(r"(?://|#)\s*expect( \(file\))?:\s*(.+?)\s*$")
REPORT = re.compile(r"^(?P<file>[^:]+?)(?::(?P<line>\d+))?: (?P<what>.*)$")

qtcore = None


def run_checker(tree):
    return subprocess.run([sys.executable, str(CHECKER), "--src", str(tree / "src"), "--qtcore", str(qtcore)],
                          capture_output=True, text=True, check=False)


def planted_faults(tree):
    """{(file, line or None): expected words} from the markers below tree."""
    planted = {}
    for path in sorted(p for p in (tree / "src").rglob("*") if p.is_file()):
        name = path.relative_to(tree).as_posix()
        for number, text in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
            match = MARKER.search(text)
            if match:
                planted[(name, None if match.group(1) else number)] = match.group(2)
    return planted


def reported_faults(output):
    reported = {}
    for text in output.splitlines():
        match = REPORT.match(text)
        if not match:
            raise AssertionError(f"not a fault report: {text!r}")
        line = int(match["line"]) if match["line"] else None
        reported.setdefault((match["file"], line), []).append(match["what"])
    return reported


class LayerCheckTest(unittest.TestCase):
    def test_a_tree_that_keeps_to_its_layers_passes(self):
        result = run_checker(FIXTURES / "clean")
        self.assertEqual(result.stdout, "")
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_planted_fault_is_reported_where_it_is_and_nothing_else(self):
        tree = FIXTURES / "faulty"
        planted = planted_faults(tree)
        self.assertGreater(len(planted), 0, "the faulty tree has no markers")
        result = run_checker(tree)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        reported = reported_faults(result.stdout)

        for place, words in sorted(planted.items(), key=str):
            with self.subTest(place=place):
                self.assertTrue(place in reported, f"not reported: {words}")
                self.assertEqual(len(reported[place]), 1, reported[place])
                self.assertIn(words, reported[place][0])
        unplanted = {place: what for place, what in reported.items() if place not in planted}
        self.assertEqual(unplanted, {}, "reported where no fault was planted")

    def test_a_missing_folder_is_a_usage_error(self):
        result = run_checker(FIXTURES / "no such tree")
        self.assertEqual(result.returncode, 2)
        self.assertIn("is not a folder", result.stderr)


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--qtcore", required=True, type=Path)
    args, rest = parser.parse_known_args()
    qtcore = args.qtcore
    unittest.main(argv=[sys.argv[0], "-v"] + rest)
