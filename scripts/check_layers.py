#!/usr/bin/env python3
"""Checks the tree against its layer table (scripts/layers.txt).

Fails, naming the file, line and include, when a source includes a folder its layer may not
reach; when a source sits in a folder the table does not cover; when the table lets a screen
library reach another one, or a layer below the composition root reach a screen library; and
when a CMakeLists.txt is not added by its parent's.

usage: check_layers.py [ROOT] [--table FILE]
"""

import argparse
import os
import pathlib
import re
import sys

FREE_FOLDERS = ("tests", "bench", "fuzz")
SKIPPED_FOLDERS = (".git",)
COMPOSITION_ROOT = "app/startup"
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".def"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def read_table(path):
    table = {}
    for number, line in enumerate(path.read_text().splitlines(), 1):
        line = line.split("#", 1)[0].strip()
        if not line:
            continue
        if ":" not in line:
            raise SystemExit(f"{path}:{number}: expected 'folder: folders it may include'")
        folder, uses = line.split(":", 1)
        table[folder.strip()] = uses.split()
    return table


def reachable(table):
    """Every folder a layer may include: itself and, transitively, what it names."""
    closure = {}

    def visit(folder, trail):
        if folder in closure:
            return closure[folder]
        if folder in trail:
            raise SystemExit("layers: cycle through " + " -> ".join(trail + [folder]))
        if folder not in table:
            raise SystemExit(f"layers: {trail[-1]} names {folder}, which has no line of its own")
        seen = {folder}
        for used in table[folder]:
            seen |= visit(used, trail + [folder])
        closure[folder] = seen
        return seen

    for folder in table:
        visit(folder, [])
    return closure


def is_screen_library(folder):
    return folder == "ui" or folder.endswith("/ui")


def table_errors(closure):
    errors = []
    for folder, seen in sorted(closure.items()):
        screens = sorted(f for f in seen if f != folder and is_screen_library(f))
        if folder == COMPOSITION_ROOT or not screens:
            continue
        if is_screen_library(folder):
            errors.append(f"layers: screen library {folder} reaches screen library {screens[0]}")
        else:
            errors.append(f"layers: {folder} reaches screen library {screens[0]}")
    return errors


def owner(table, relative):
    """The table's folder that holds a path: the longest folder that is a prefix of it."""
    parts = pathlib.PurePosixPath(relative).parts[:-1]
    for end in range(len(parts), 0, -1):
        folder = "/".join(parts[:end])
        if folder in table:
            return folder
    return None


def tree_files(root):
    """Every file of the tree but the build folders and the repository's own."""
    for folder, subfolders, files in os.walk(root):
        if pathlib.Path(folder) == root:
            subfolders[:] = [f for f in subfolders if f not in SKIPPED_FOLDERS and not f.startswith("build")]
        subfolders.sort()
        for name in sorted(files):
            path = pathlib.Path(folder) / name
            yield path, path.relative_to(root).as_posix()


def sources(root):
    for path, relative in tree_files(root):
        if path.suffix in SOURCE_SUFFIXES:
            yield path, relative


def include_errors(root, table, closure):
    errors = []
    for path, relative in sources(root):
        if relative.split("/", 1)[0] in FREE_FOLDERS:
            continue
        folder = owner(table, relative)
        if folder is None:
            errors.append(f"{relative}: its folder has no line in the layer table")
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match or not (root / match.group(1)).is_file():
                continue
            included = owner(table, match.group(1))
            if included is not None and included not in closure[folder]:
                errors.append(f'{relative}:{number}: #include "{match.group(1)}": '
                              f"{folder} may not include {included}")
    return errors


def adds_folder(cmake_text, name):
    """By name, through a listed loop (`set(DIRS a b)` then `add_subdirectory(${dir})`), or by
    a glob over every folder."""
    if re.search(rf"add_subdirectory\(\s*{re.escape(name)}\s*\)", cmake_text):
        return True
    if not re.search(r"add_subdirectory\(\$\{\w+\}\)", cmake_text):
        return False
    if "file(GLOB" in cmake_text:
        return True
    listed = re.findall(r"set\(\s*\w+\s+([^)]*)\)", cmake_text)
    return any(name in words.split() for words in listed)


def cmake_errors(root):
    """A folder's CMakeLists.txt that its parent does not add is silently skipped."""
    errors = []
    for path, _ in tree_files(root):
        relative = path.relative_to(root)
        if path.name != "CMakeLists.txt" or len(relative.parts) < 3:
            continue
        parent = path.parent.parent / "CMakeLists.txt"
        name = path.parent.name
        text = parent.read_text() if parent.is_file() else ""
        if not adds_folder(text, name):
            errors.append(f"{relative.as_posix()}: not added by {parent.relative_to(root).as_posix()}")
    return errors


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=pathlib.Path(__file__).resolve().parent.parent)
    parser.add_argument("--table", help="the layer table (default: ROOT/scripts/layers.txt)")
    args = parser.parse_args()
    root = pathlib.Path(args.root).resolve()
    table = read_table(pathlib.Path(args.table) if args.table else root / "scripts" / "layers.txt")
    closure = reachable(table)
    errors = table_errors(closure) + include_errors(root, table, closure) + cmake_errors(root)
    for error in errors:
        print(error, file=sys.stderr)
    if errors:
        print(f"layers: {len(errors)} violation(s)", file=sys.stderr)
        return 1
    print(f"layers: {len(table)} layers, every include and folder in place")
    return 0


if __name__ == "__main__":
    sys.exit(main())
