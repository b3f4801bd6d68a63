#!/usr/bin/env python3
"""Checks the include directions of the source tree.

Layers, bottom to top: core <- rtf <- gui/kit <- gui/card <- gui/<feature> <- gui/shell <- app.
A file may include its own layer and the layers below it; a feature folder of gui/ never
includes another feature folder. gui/card (the name card) sits below the features, which
all show it. The command line (cli) uses the core, and gui/kit and gui/card only to paint
without a display. Exits with status 1 and lists every offending include.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent / "src"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

RANK = {"core": 0, "rtf": 1, "gui/kit": 2, "gui/card": 3, "gui/feature": 4, "gui/shell": 5, "app": 6}


def layer(path):
    """The layer of a path relative to src/, and its feature folder (for gui features)."""
    parts = pathlib.PurePosixPath(path).parts
    if not parts:
        return None, None
    top = parts[0]
    if top == "gui" and len(parts) > 1:
        sub = parts[1]
        if sub in ("kit", "card", "shell"):
            return "gui/" + sub, None
        return "gui/feature", sub
    if top in ("core", "rtf", "app", "cli"):
        return top, None
    return None, None


def allowed(src, dst):
    (src_layer, src_feature), (dst_layer, dst_feature) = layer(src), layer(dst)
    if dst_layer is None:
        return True  # generated or outside the layered tree
    if src_layer == "cli":
        return dst_layer in ("core", "cli", "gui/kit", "gui/card")
    if dst_layer == "cli":
        return False
    if src_layer == "gui/feature" and dst_layer == "gui/feature":
        return src_feature == dst_feature
    return RANK[dst_layer] <= RANK[src_layer]


def main():
    problems = []
    for path in sorted(ROOT.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(ROOT).as_posix()
        if layer(rel)[0] is None:
            continue
        for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if (ROOT / included).exists() and not allowed(rel, included):
                problems.append(f"src/{rel}: includes {included}")
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) against the layer directions", file=sys.stderr)
        return 1
    print("include directions: ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
