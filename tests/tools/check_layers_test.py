#!/usr/bin/env python3
"""The layer check on small trees: each case breaks one rule and expects the line that names it."""

import pathlib
import subprocess
import sys
import tempfile
import unittest

CHECK = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"

TABLE = """\
base:
net/proto: base
app: net/proto
net/session: app
net/ui: net/session
features/ui: net/session
app/startup: net/ui features/ui
"""

GOOD_TREE = {
    "base/Log.h": "#pragma once\n",
    "net/proto/Codec.h": '#include "base/Log.h"\n',
    "app/Pool.cpp": '#include "net/proto/Codec.h"\n#include <vector>\n#include "generated/Missing.h"\n',
    "net/session/Login.cpp": '#include "app/Pool.cpp"\n#include "Local.h"\n',
    "net/session/Local.h": "#pragma once\n",
    "net/ui/LoginUI.cpp": '#include "net/session/Login.cpp"\n',
    "features/ui/Ad.cpp": '#include "base/Log.h"\n',
    "app/startup/main.cpp": '#include "net/ui/LoginUI.cpp"\n#include "features/ui/Ad.cpp"\n',
    "tests/AnyTest.cpp": '#include "app/startup/main.cpp"\n',
    "CMakeLists.txt": "add_subdirectory(net)\n",
    "net/CMakeLists.txt": "add_subdirectory(proto)\nadd_subdirectory( session )\n",
    "net/proto/CMakeLists.txt": "",
    "net/session/CMakeLists.txt": "",
    "app/CMakeLists.txt": "set(SUBS startup)\nforeach(dir IN LISTS SUBS)\n  add_subdirectory(${dir})\nendforeach()\n",
    "app/startup/CMakeLists.txt": "",
}

# (what the case does, files changed from the good tree, table changed or None, expected line)
BROKEN_TREES = [
    ("a lower layer includes a higher one",
     {"net/proto/Codec.h": '#include "base/Log.h"\n#include "app/Pool.cpp"\n'}, None,
     'net/proto/Codec.h:2: #include "app/Pool.cpp": net/proto may not include app'),
    ("a screen library includes another",
     {"features/ui/Ad.cpp": '#include "net/ui/LoginUI.cpp"\n'}, None,
     'features/ui/Ad.cpp:1: #include "net/ui/LoginUI.cpp": features/ui may not include net/ui'),
    ("the table lets a screen library reach another",
     {}, TABLE.replace("features/ui: net/session", "features/ui: net/ui"),
     "layers: screen library features/ui reaches screen library net/ui"),
    ("the table lets the session reach a screen library",
     {}, TABLE.replace("net/session: app", "net/session: app features/ui").replace(
         "features/ui: net/session", "features/ui: app"),
     "layers: net/session reaches screen library features/ui"),
    ("a source sits in a folder the table does not have",
     {"world/Map.cpp": '#include "base/Log.h"\n'}, None,
     "world/Map.cpp: its folder has no line in the layer table"),
    ("a folder's CMakeLists.txt is not added by its parent",
     {"net/ui/CMakeLists.txt": ""}, None,
     "net/ui/CMakeLists.txt: not added by net/CMakeLists.txt"),
]


def write_tree(root, files, table):
    for relative, text in files.items():
        path = root / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)
    (root / "layers.txt").write_text(table)


def run_check(root):
    root = pathlib.Path(root)
    return subprocess.run([sys.executable, str(CHECK), str(root), "--table", str(root / "layers.txt")],
                          capture_output=True, text=True)


class LayerCheckTest(unittest.TestCase):
    def test_a_tree_that_keeps_every_rule_passes(self):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(pathlib.Path(folder), GOOD_TREE, TABLE)
            result = run_check(folder)
            self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_broken_rule_fails_naming_the_offence(self):
        for what, changes, table, expected in BROKEN_TREES:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                write_tree(pathlib.Path(folder), {**GOOD_TREE, **changes}, table or TABLE)
                result = run_check(folder)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(expected, result.stderr.splitlines())
                self.assertRegex(result.stderr.splitlines()[-1], r"^layers: \d+ violation\(s\)$")

    def test_a_cycle_in_the_table_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            write_tree(pathlib.Path(folder), GOOD_TREE, TABLE.replace("base:", "base: app"))
            result = run_check(folder)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("layers: cycle through", result.stderr)


if __name__ == "__main__":
    unittest.main()
