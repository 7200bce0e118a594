#!/usr/bin/env python3
"""Fails on an #include that crosses the layers of tools/layers.txt, naming the file, the line and
the two layers. Usage: check-layers.py [REPOSITORY_ROOT]"""
import os
import re
import sys

SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".inl")
FREE_FOLDERS = {"tests", "bench", "fuzz", "tools", "scripts", "data", "assets"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def inside(path, folder):
    return path == folder or path.startswith(folder + "/")


def read_table(root, problems):
    """The layers (folder -> what it may include) and the library rules (prefix -> layers)."""
    table = os.path.join(root, "tools", "layers.txt")
    names, layers, libraries = {}, {}, {}

    def expand(words, where):
        out = []
        for w in words:
            if w in names:
                out += names[w]
            elif os.path.exists(os.path.join(root, w)):
                out.append(w)
            else:
                problems.append(f"{where}: '{w}' is neither a folder, a header nor a name given above")
        return out

    with open(table, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split("#", 1)[0].split() if not line.lstrip().startswith("<") else line.split()
            if not words:
                continue
            where = f"tools/layers.txt:{number}"
            if len(words) > 1 and words[1] == "=":
                names[words[0]] = expand(words[2:], where)
            elif words[0].startswith("<"):
                libraries[words[0][1:]] = expand(words[1:], where)
            else:
                if not os.path.isdir(os.path.join(root, words[0])):
                    problems.append(f"{where}: the layer '{words[0]}' is no folder")
                layers[words[0]] = expand(words[1:], where)
    return layers, libraries


def layer_of(path, layers):
    found = [l for l in layers if inside(path, l)]
    return max(found, key=len) if found else None


def source_files(root):
    for top in sorted(os.listdir(root)):
        if top in FREE_FOLDERS or top.startswith((".", "build")) or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, subfolders, files in os.walk(os.path.join(root, top)):
            subfolders.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_EXTENSIONS):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    problems = []
    layers, libraries = read_table(root, problems)
    files = includes = 0
    for path in source_files(root):
        files += 1
        layer = layer_of(path, layers)
        if layer is None:
            problems.append(f"{path}: its folder is in no layer of tools/layers.txt")
            continue
        allowed = [layer] + layers[layer]
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                includes += 1
                kind, name = m.groups()
                if kind == "<":
                    for prefix, only in libraries.items():
                        if name.startswith(prefix) and layer not in only:
                            problems.append(f"{path}:{number}: {layer} may not include <{name}> "
                                            f"(only {', '.join(only)} may)")
                    continue
                # From the repository root, or beside the including file.
                beside = os.path.normpath(os.path.join(os.path.dirname(path), name)).replace(os.sep, "/")
                target = beside if os.path.exists(os.path.join(root, beside)) else os.path.normpath(name)
                if not any(inside(target, a) for a in allowed):
                    other = layer_of(target, layers) or target.split("/")[0]
                    problems.append(f'{path}:{number}: {layer} may not include {other} ("{name}")')
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) cross the layers of tools/layers.txt")
        return 1
    print(f"{files} files, {includes} includes: each keeps to its layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
