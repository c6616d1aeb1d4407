#!/usr/bin/env python3
"""Checks that the platform's files and libraries are used in one direction only.

Usage: scripts/check-layers.py BUILD_DIR

1. The include graph of platform/: a header and the source of the same name are one unit
   (console.h and console.cpp), so "console.cpp includes program.h while program.cpp includes
   console.h" counts as a cycle. No unit may reach itself.
2. The libraries: platform_core < platform_screen < platform_sdl. Every unit belongs to the
   library that compiles its source (from the build's compile_commands.json); a header without
   a source belongs to the lowest library that includes it. A unit includes only units of its
   own library or of one below.
3. The symbols: what each library leaves undefined in the platform's namespace is defined in
   it or below, and Termwerk holds platform code of the core only (no graphics, fonts, key
   scripts).
Prints every violation and exits 1 when there is one.
"""
import json
import pathlib
import re
import subprocess
import sys

LIBRARIES = ["platform_core", "platform_screen", "platform_sdl"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"(platform/[^"]+)"', re.M)


def units_and_edges(top):
    edges = {}
    for path in sorted((top / "platform").rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(top).as_posix()
        unit = rel.rsplit(".", 1)[0]
        targets = edges.setdefault(unit, set())
        for inc in INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace")):
            other = inc.rsplit(".", 1)[0]
            if other != unit:
                targets.add(other)
    return edges


def cycles(edges):
    """The strongly connected components with more than one unit (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def library_of_sources(top, build):
    """unit -> library, from the object file paths in compile_commands.json."""
    owner = {}
    target = re.compile(r"CMakeFiles/([A-Za-z0-9_]+)\.dir/")
    for entry in json.loads((build / "compile_commands.json").read_text()):
        match = target.search(entry.get("command", "") + " " + entry.get("output", ""))
        if not match or match.group(1) not in LIBRARIES:
            continue
        rel = pathlib.Path(entry["file"]).resolve().relative_to(top).as_posix()
        owner[rel.rsplit(".", 1)[0]] = match.group(1)
    return owner


def nm(args, strong_only=False):
    """The platform's symbols in nm's listing; with strong_only, without the weak ones (inline
    functions and template instances, emitted wherever they are used)."""
    out = subprocess.run(["nm", *args], capture_output=True, text=True, check=True).stdout
    symbols = set()
    for line in out.splitlines():
        if not line.strip() or line.endswith(":") or "8platform" not in line:
            continue
        fields = line.split()
        if strong_only and len(fields) >= 2 and fields[-2] in ("W", "w", "V", "v", "u"):
            continue
        symbols.add(fields[-1])
    return symbols


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    top = pathlib.Path(__file__).resolve().parent.parent
    build = pathlib.Path(sys.argv[1]).resolve()
    problems = []

    edges = units_and_edges(top)
    for component in cycles(edges):
        problems.append("include cycle: " + " <-> ".join(component))

    owner = library_of_sources(top, build)
    rank = {unit: LIBRARIES.index(lib) for unit, lib in owner.items()}
    includers = {}
    for unit, targets in edges.items():
        for t in targets:
            includers.setdefault(t, set()).add(unit)
    # Header-only units take the lowest library that includes them, resolved bottom-up.
    for _ in range(len(edges)):
        for unit in edges:
            if unit in owner:
                continue
            ranks = [rank[u] for u in includers.get(unit, ()) if u in rank]
            if ranks:
                rank[unit] = min(ranks)
    for unit, targets in sorted(edges.items()):
        for t in sorted(targets):
            if unit in rank and t in rank and rank[t] > rank[unit]:
                problems.append(f"{unit} ({LIBRARIES[rank[unit]]}) includes {t} "
                                f"({LIBRARIES[rank[t]]}), a library above it")

    archives = {"platform_core": build / "libplatform_core.a",
                "platform_screen": build / "libplatform_screen.a"}
    module = sorted((build / "lib").rglob("platform_sdl*.so"))
    if module:
        archives["platform_sdl"] = module[0]
    defined = {lib: nm(["-g", "--defined-only", str(path)]) for lib, path in archives.items()}
    below = set()
    for lib in LIBRARIES:
        if lib not in archives:
            continue
        below |= defined[lib]
        dynamic = ["-D"] if lib == "platform_sdl" else []
        for symbol in sorted(nm([*dynamic, "-u", str(archives[lib])]) - below):
            problems.append(f"{lib} uses {symbol}, defined in no library at or below it")

    termwerk = build / "bin" / "termwerk"
    if termwerk.exists():
        # An unoptimised build emits the inline code that a core header offers (the optional of
        # a file failure, say) in every library that uses it: only strong symbols tell.
        strong = {lib: nm(["-g", "--defined-only", str(path)], strong_only=True)
                  for lib, path in archives.items() if lib != "platform_core"}
        upper = (strong["platform_screen"] | strong.get("platform_sdl", set())) - defined["platform_core"]
        for symbol in sorted(nm(["--defined-only", str(termwerk)]) & upper):
            problems.append(f"termwerk holds {symbol} of a library above platform_core")

    for p in problems:
        print(p)
    if problems:
        sys.exit(1)
    print(f"platform layers: {len(edges)} units, no include cycle, "
          f"libraries used only downwards ({', '.join(archives)})")


if __name__ == "__main__":
    main()
