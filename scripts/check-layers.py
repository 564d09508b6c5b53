#!/usr/bin/env python3
"""Refuses an include that runs upward or round a circle between the layers.

Every program folder is one layer (one static library). A file may include
its own layer's headers and those of the layers listed for it below, and
nothing else of the program; Qt, POSIX and system headers are allowed only
inside platform/ (the C++ standard library everywhere). docs/ARCHITECTURE.md draws the same table as a picture.

Usage: scripts/check-layers.py [ROOT]   (exit 1 and one line per fault)
"""

import os
import re
import sys

# Layer -> the layers it may include besides itself. "platform" is the
# layer's public headers (platform/*.h); its two halves are layers of their
# own that nothing outside platform/ includes.
ALLOWED = {
    "platform": set(),
    "platform/files": {"platform"},
    "platform/gui": {"platform", "platform/files"},
    "platform/ofx": {"platform"},
    "common": {"platform"},
    "values": {"common", "platform"},
    "records": {"values", "common", "platform"},
    "register/model": {"records", "values", "common", "platform"},
    "storage": {"register/model", "records", "values", "common", "platform"},
    "import": {"storage", "register/model", "records", "values", "common", "platform"},
    "resources": {"common", "platform"},
    "register": {"import", "storage", "register/model", "records", "values", "resources", "common", "platform"},
    "dialogs": {"register", "import", "storage", "register/model", "records", "values", "resources", "common",
                "platform"},
    "shell": {"dialogs", "register", "import", "storage", "register/model", "records", "values", "resources",
              "common", "platform"},
    "tools/tvn": {"import", "storage", "register/model", "records", "values", "common", "platform"},
}

# Longest prefix first, so that register/model is not taken for register.
LAYERS = sorted(ALLOWED, key=len, reverse=True)
SOURCE = re.compile(r"\.(h|cpp)$")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer_of(path):
    """The layer a program path belongs to, or None outside the program."""
    for layer in LAYERS:
        if layer == "platform":
            if os.path.dirname(path) == "platform":
                return layer
            continue
        if path.startswith(layer + "/"):
            return layer
    return None


def check(root):
    faults = []
    for layer in ALLOWED:
        folder = os.path.join(root, layer)
        for dirpath, _, files in os.walk(folder):
            for name in files:
                if not SOURCE.search(name):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root)
                if layer_of(path) != layer:
                    continue  # a sub-layer's file, checked as its own layer
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    for number, line in enumerate(f, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        kind, target = match.groups()
                        if kind == "<":
                            # The C++ standard library (<vector>, <cstring>) is
                            # everyone's; Qt, POSIX and system headers belong to
                            # the platform layer.
                            standard = "." not in target and "/" not in target and not target.startswith("Q")
                            if not standard and not layer.startswith("platform"):
                                faults.append(f"{path}:{number}: <{target}> is a system header outside platform/")
                            continue
                        target_layer = layer_of(target)
                        if target_layer is None:
                            faults.append(f"{path}:{number}: \"{target}\" is not a program header")
                        elif target_layer != layer and target_layer not in ALLOWED[layer]:
                            faults.append(f"{path}:{number}: {layer}/ may not include {target}")
    return faults


# A row of the table in docs/ARCHITECTURE.md: | `register/` | `platform/`, `common/` |
TABLE_ROW = re.compile(r"^\|\s*`([^`]+)/`\s*\|(.*)\|\s*$")


def check_document(root):
    """The document's table of what each folder may include says what ALLOWED says."""
    document = os.path.join(root, "docs", "ARCHITECTURE.md")
    if not os.path.exists(document):
        return []
    table = {}
    with open(document, encoding="utf-8") as f:
        for line in f:
            match = TABLE_ROW.match(line)
            if match:
                table[match.group(1)] = set(re.findall(r"`([^`]+)/`", match.group(2)))
    faults = []
    for layer in sorted(set(ALLOWED) | set(table)):
        if layer not in table:
            faults.append(f"docs/ARCHITECTURE.md: no row for {layer}/")
        elif layer not in ALLOWED:
            faults.append(f"docs/ARCHITECTURE.md: {layer}/ is no layer of this script")
        elif table[layer] != ALLOWED[layer]:
            faults.append(f"docs/ARCHITECTURE.md: the row of {layer}/ differs from ALLOWED")
    return faults


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    faults = check(os.path.abspath(root)) + check_document(os.path.abspath(root))
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} fault(s) against the layers (see docs/ARCHITECTURE.md)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
