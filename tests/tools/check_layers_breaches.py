#!/usr/bin/env python3
"""The layer check (tools/check-layers) against includes that break the
layers: it must pass on a copy of the engine, the bottom game folders and
one of the engine's tests, and on the same copy with the breaches below
planted (each in a file of its own) name every one of them, and nothing
else. It must also refuse a table that breaks the layers itself.

    check_layers_breaches.py SOURCE_DIR BUILD_DIR

BUILD_DIR is a configured build of SOURCE_DIR; the copy is compiled as it
compiles the originals (its compile database with the copy's paths).
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

# Copied: the check, its table and the folders whose files the copy compiles.
COPIED = ["tools/check-layers", "src/layers.txt", "src/platform", "src/inventory", "src/ads",
          "tests/platform/anim", "tests/support/scenarios/engine"]

# (file, line planted at its end, included file the check must name, rule it
# must give, and for a new file the unit whose compile command it gets).
BREACHES = [
    # A game folder the table does not know yet, compiled as the engine's own
    # SDL code is (as a folder that links SDL would be).
    ("src/newfolder/x.cpp", "#include <SDL.h>", "/SDL2/SDL.h",
     "game code includes a third-party header (sdl2)", "src/platform/app/application.cpp"),
    ("src/inventory/inventory.cpp", "#include <recastnavigation/DetourNavMesh.h>",
     "/recastnavigation/DetourNavMesh.h", "game code includes a third-party header (recast)", None),
    # The same header through the navigation module's include path.
    ("src/ads/nav_probe.cpp", '#include "DetourNavMesh.h"', "/recastnavigation/DetourNavMesh.h",
     "game code includes a third-party header (recast)", "src/platform/nav/nav_mesh.cpp"),
    # Desktop GL: a library the table does not list at all.
    ("src/inventory/items_database.cpp", "#include <GL/gl.h>", "/GL/gl.h",
     "a header of no library in src/layers.txt", None),
    ("src/ads/ads_manger.h", "#include <nlohmann/json.hpp>", "/nlohmann/json.hpp",
     "game code includes a third-party header (json)", None),
    ("src/platform/core/number_text.h", '#include "platform/core/number_text_internal.h"',
     "src/platform/core/number_text_internal.h",
     "a public engine header includes an engine-internal header", None),
    ("src/platform/app/application.h", "#include <SDL2/SDL.h>", "/SDL2/SDL.h",
     "a public engine header includes a third-party header (sdl2)", None),
    # Includes across the layers: two game folders side by side, and an engine
    # module reaching one that stands on it.
    ("src/inventory/inventory.h", '#include "ads/offline_start.h"', "src/ads/offline_start.h",
     "src/inventory may not use src/ads", None),
    ("src/platform/physics/collider.cpp", '#include "platform/render/camera.h"',
     "src/platform/render/camera.h", "src/platform/physics may not use src/platform/render", None),
    # The engine's tests see the engine alone.
    ("tests/platform/anim/animator_test.cpp", '#include "inventory/inventory.h"',
     "src/inventory/inventory.h", "tests/platform/anim may not use src/inventory", None),
]
# The new folder is also reported as missing from the table.
NEW_FOLDER_LINE = "check-layers: src/newfolder/x.cpp: src/newfolder/ has no line in src/layers.txt"

# Tables the check refuses before it reads an include: (line of src/layers.txt,
# what it becomes, what the refusal says).
BAD_TABLES = [
    # Game code allowed a library by the table itself.
    ("src/inventory             src/platform", "src/inventory src/platform sdl2",
     "src/inventory names a library"),
    # The engine's bottom on a module above it: a circle.
    ("src/platform/math\n", "src/platform/math src/platform/xml\n",
     "folders use each other in a circle: src/platform/math -> src/platform/xml"),
]

REPORT = re.compile(r"check-layers: (\S+) includes (\S+): (.*)")


def copy_tree(source, copy):
    for rel in COPIED:
        src, dst = os.path.join(source, rel), os.path.join(copy, rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        if os.path.isdir(src):
            shutil.copytree(src, dst)
        else:
            shutil.copy2(src, dst)


def copy_database(source, build, copy):
    """The build's compile database for the copied files, with the copy's
    paths; returns the copy's build folder."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        database = json.load(f)
    copied = [os.path.join(source, rel) for rel in COPIED]
    entries = []
    for entry in database:
        path = os.path.join(entry["directory"], entry["file"])
        if any(path == c or path.startswith(c + "/") for c in copied):
            entries.append(json.loads(json.dumps(entry).replace(source, copy)))
    copy_build = build.replace(source, copy) if build.startswith(source + "/") \
        else os.path.join(copy, "build")
    for entry in entries:
        entry["directory"] = copy_build
    os.makedirs(copy_build, exist_ok=True)
    return copy_build, entries


def write_database(copy_build, entries):
    with open(os.path.join(copy_build, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f)


def run_check(copy, copy_build):
    proc = subprocess.run([sys.executable, os.path.join(copy, "tools/check-layers"), copy_build],
                          capture_output=True, text=True)
    return proc.returncode, proc.stdout.splitlines()


def main():
    source, build = (os.path.realpath(a) for a in sys.argv[1:3])
    failures = []
    with tempfile.TemporaryDirectory(prefix="creak-layers-") as scratch:
        copy = os.path.realpath(scratch)
        copy_tree(source, copy)
        copy_build, entries = copy_database(source, build, copy)
        write_database(copy_build, entries)

        status, lines = run_check(copy, copy_build)
        if status != 0:
            failures.append(f"the unplanted copy does not pass (exit {status}):\n"
                            + "\n".join(lines))

        table = os.path.join(copy, "src/layers.txt")
        with open(table, encoding="utf-8") as f:
            good_table = f.read()
        for line, bad, refusal in BAD_TABLES:
            assert line in good_table, line
            with open(table, "w", encoding="utf-8") as f:
                f.write(good_table.replace(line, bad, 1))
            status, lines = run_check(copy, copy_build)
            if status != 2 or not lines or refusal not in lines[0]:
                failures.append(f"table with {bad.strip()!r} not refused: exit {status}, "
                                + " / ".join(lines[:3]))
        with open(table, "w", encoding="utf-8") as f:
            f.write(good_table)

        for rel, line, _, _, compiled_like in BREACHES:
            path = os.path.join(copy, rel)
            if compiled_like:
                like = next(e for e in entries if e["file"] == os.path.join(copy, compiled_like))
                entries.append(dict(like, file=path,
                                    command=like["command"].replace(like["file"], path)))
                os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "a", encoding="utf-8") as f:
                f.write("\n" + line + "\n")
        write_database(copy_build, entries)

        status, lines = run_check(copy, copy_build)
        if status != 1:
            failures.append(f"the planted copy gives exit {status}, not 1")
        reports = [REPORT.fullmatch(l) for l in lines]
        for rel, _, included, rule, _ in BREACHES:
            if not any(m and m[1] == rel and m[2].endswith(included) and m[3].startswith(rule)
                       for m in reports):
                failures.append(f"not reported: {rel} includes {included}: {rule}")
        if NEW_FOLDER_LINE not in lines:
            failures.append(f"not reported: {NEW_FOLDER_LINE}")
        expected = {(rel, included) for rel, _, included, _, _ in BREACHES}
        for l, m in zip(lines, reports):
            if l == NEW_FOLDER_LINE:
                continue
            if not m or not any(m[1] == rel and m[2].endswith(inc) for rel, inc in expected):
                failures.append(f"reported, but not planted: {l}")

    for f in failures:
        print(f"check_layers_breaches: {f}")
    if failures:
        return 1
    print(f"check_layers_breaches: ok ({len(BREACHES)} breaches, each named)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
