#!/usr/bin/env python3
"""Checks the include directions of the source tree.

Layers, bottom to top:
core <- rtf <- card <- gui/kit <- gui/card <- gui/<feature> <- gui/shell <- app.
A file may include its own layer and the layers below it; a feature folder of gui/ never
includes another feature folder. card (the name card's painter, QtGui without widgets)
includes only core and rtf; gui/card (the card's window) sits below the features, which all
show it. The command line (cli) uses the core, and card to paint without a display.

Inside core the folders have an order too: data <- birth <- numerology <- naming <-
dictionary, idioms, knowledge, records <- card; a folder includes only its own and those to
its left (the four of one rank never include each other).

Quoted, angle-bracket and relative includes are all read: a relative include is resolved
against the including file's folder, an angle-bracket one against src/ like a quoted one.
Exits with status 1 and lists every offending include.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+[<"]([^">]+)[">]', re.M)

RANK = {"core": 0, "rtf": 1, "card": 2, "gui/kit": 3, "gui/card": 4, "gui/feature": 5,
        "gui/shell": 6, "app": 7}
CORE_RANK = {"data": 0, "birth": 1, "numerology": 2, "naming": 3,
             "dictionary": 4, "idioms": 4, "knowledge": 4, "records": 4, "card": 5}


def layer(path):
    """The layer of a path relative to src/, and its sub-folder (a gui feature, a core folder)."""
    parts = pathlib.PurePosixPath(path).parts
    if not parts:
        return None, None
    top = parts[0]
    if top == "gui" and len(parts) > 1:
        sub = parts[1]
        if sub in ("kit", "card", "shell"):
            return "gui/" + sub, None
        return "gui/feature", sub
    if top == "core":
        return "core", parts[1] if len(parts) > 2 else None
    if top in ("rtf", "card", "app", "cli"):
        return top, None
    return None, None


def allowed(src, dst):
    (src_layer, src_sub), (dst_layer, dst_sub) = layer(src), layer(dst)
    if dst_layer is None:
        return True  # generated or outside the layered tree
    if src_layer == "cli":
        return dst_layer in ("core", "cli", "card")
    if dst_layer == "cli":
        return False
    if src_layer == "gui/feature" and dst_layer == "gui/feature":
        return src_sub == dst_sub
    if src_layer == "core" and dst_layer == "core" and src_sub and dst_sub:
        if src_sub == dst_sub:
            return True
        return CORE_RANK.get(dst_sub, 0) < CORE_RANK.get(src_sub, 0)
    return RANK[dst_layer] <= RANK[src_layer]


def resolve(path, included):
    """The included file relative to src/, or None when it is no file of the tree."""
    for base in (path.parent, ROOT):
        candidate = (base / included).resolve()
        try:
            rel = candidate.relative_to(ROOT).as_posix()
        except ValueError:
            continue
        if candidate.exists():
            return rel
    return None


def main(argv):
    root = pathlib.Path(argv[1]).resolve() if len(argv) > 1 else ROOT
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(ROOT).as_posix()
        if layer(rel)[0] is None:
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            target = resolve(path, included)
            if target is not None and not allowed(rel, target):
                problems.append(f"src/{rel}: includes {included}")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layer directions", file=sys.stderr)
        return 1
    print("include directions: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
