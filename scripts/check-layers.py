#!/usr/bin/env python3
"""Checks every #include under the source folder against the program's layers.

Usage: check-layers.py TABLE

TABLE is the layer table that CMakeLists.txt writes into the build folder (layer-table.txt) from
its spectro_layer() calls. Its lines:

    src <folder>                  the source folder, src/
    qt-headers <folder>           Qt's header folder, the one holding QtCore/, QtWidgets/, ...
    layer <name> widgets|no-widgets
    uses <name> <lower layer>     one line per layer directly below
    folder <name> <path>          the files directly in src/<path> belong to the layer
    file <name> <path>            src/<path> belongs to the layer (before any folder)

An include is refused when
  - it names its file by a path with "." or ".." in it, or by an absolute path: the compiler
    would look for it from the including file's folder and past the layer's folder of links;
  - it names a file of src/ that belongs to a layer which is neither the file's own layer nor
    one below it (a quoted name is looked for beside the including file first, then in src/,
    as the compiler looks for it);
  - the file's layer is free of widgets and it names a header of Qt Widgets or of a Qt module
    that stands on Widgets, by module path (<QtWidgets/QWidget>) or by the header's own name
    (<QWidget>, <qwidget.h>). The names are read from the installed Qt headers.
A source file of src/ that belongs to no layer is refused as well.

Each refusal is printed as "path:line: error: ..."; the exit status is 1 if there was any.
"""

import re
import sys
from pathlib import Path, PurePosixPath

SOURCE_SUFFIXES = {".h", ".hh", ".hpp", ".hxx", ".inl", ".ipp", ".c", ".cc", ".cpp", ".cxx"}
INCLUDE = re.compile(r'^\s*#\s*(?:include|include_next|import)\s*([<"])([^>"\n]*)[>"]')
WIDGETS = "QtWidgets"


class TableError(Exception):
    pass


class Layer:
    def __init__(self, name, widgets):
        self.name = name
        self.widgets = widgets
        self.uses = []


class Table:
    def __init__(self):
        self.src = None
        self.qt_headers = None
        self.layers = {}
        self.files = {}    # path under src -> layer
        self.folders = {}  # folder under src -> layer

    def layer_of(self, path):
        """The layer that src/<path> belongs to, or None."""
        if path in self.files:
            return self.files[path]
        return self.folders.get(str(PurePosixPath(path).parent))

    def below(self, name):
        """The layer itself and every layer it stands on, directly or through another."""
        seen = set()
        todo = [name]
        while todo:
            layer = todo.pop()
            if layer not in seen:
                seen.add(layer)
                todo.extend(self.layers[layer].uses)
        return seen


def read_table(path):
    table = Table()
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            kind, args = words[0], words[1:]
            where = f"{path}:{number}"
            if kind in ("src", "qt-headers") and len(args) == 1:
                if kind == "src":
                    table.src = Path(args[0])
                else:
                    table.qt_headers = Path(args[0])
            elif kind == "layer" and len(args) == 2 and args[1] in ("widgets", "no-widgets"):
                if args[0] in table.layers:
                    raise TableError(f"{where}: layer {args[0]} is entered twice")
                table.layers[args[0]] = Layer(args[0], args[1] == "widgets")
            elif kind in ("uses", "folder", "file") and len(args) == 2:
                name, value = args
                if name not in table.layers:
                    raise TableError(f"{where}: {name} is not a layer entered above")
                if kind == "uses":
                    if value not in table.layers:
                        raise TableError(f"{where}: {value} is not a layer entered above")
                    table.layers[name].uses.append(value)
                elif kind == "folder":
                    table.folders[value] = name
                else:
                    table.files[value] = name
            else:
                raise TableError(f"{where}: cannot read: {line.strip()}")
    if table.src is None or table.qt_headers is None:
        raise TableError(f"{path}: the src and qt-headers lines are missing")
    return table


def widget_headers(qt_headers):
    """The Qt modules that stand on Widgets, and the header names that only they hold."""
    modules = {}
    for folder in sorted(qt_headers.iterdir()):
        if folder.is_dir() and folder.name.startswith("Qt"):
            depends = folder / (folder.name + "Depends")
            text = depends.read_text(encoding="utf-8", errors="replace") if depends.is_file() else ""
            modules[folder.name] = set(re.findall(r"#\s*include\s*<(Qt\w+)/", text))
    if WIDGETS not in modules:
        raise TableError(f"{qt_headers}: no {WIDGETS} folder: not Qt's header folder")
    widget_modules = {WIDGETS}
    grown = True
    while grown:
        grown = False
        for module, needs in modules.items():
            if module not in widget_modules and needs & widget_modules:
                widget_modules.add(module)
                grown = True

    def names(module):
        return {entry.name for entry in (qt_headers / module).iterdir() if entry.is_file()}

    widget_names = set().union(*(names(m) for m in widget_modules))
    other_names = set().union(*(names(m) for m in modules if m not in widget_modules))
    return widget_modules, widget_names - other_names


def includes(path):
    with open(path, encoding="utf-8", errors="replace") as lines:
        for number, line in enumerate(lines, 1):
            match = INCLUDE.match(line)
            if match:
                quote, name = match.groups()
                yield number, quote, name


def shown(quote, name):
    return f'"{name}"' if quote == '"' else f"<{name}>"


def project_file(table, including, quote, name):
    """The path under src of the project file that the include names, or None."""
    candidates = []
    if quote == '"':
        candidates.append(str(PurePosixPath(including).parent / name))
    candidates.append(name)
    for candidate in candidates:
        if (table.src / candidate).is_file():
            return str(PurePosixPath(candidate))
    return None


def check(table):
    """Every refusal as (path under src, line, message), in the order of the files."""
    widget_modules, widget_names = widget_headers(table.qt_headers)
    refusals = []
    files = sorted(p for p in table.src.rglob("*") if p.is_file() and p.suffix in SOURCE_SUFFIXES)
    for file in files:
        path = file.relative_to(table.src).as_posix()
        layer = table.layer_of(path)
        if layer is None:
            refusals.append((path, 1, "the file belongs to no layer; enter its folder in a "
                                      "spectro_layer() call of CMakeLists.txt"))
            continue
        allowed = table.below(layer)
        for number, quote, name in includes(file):
            parts = name.split("/")
            if name.startswith("/"):
                refusals.append((path, number, f"{shown(quote, name)} is an absolute path; "
                                               "name project headers from src/"))
                continue
            if "." in parts or ".." in parts:
                target = PurePosixPath(path).parent / name
                resolved = []
                for part in target.parts:
                    if part == "..":
                        if not resolved:
                            resolved = None
                            break
                        resolved.pop()
                    elif part != ".":
                        resolved.append(part)
                hint = f', as "{"/".join(resolved)}"' if resolved else ""
                refusals.append((path, number, f"{shown(quote, name)} is a path relative to the "
                                               f"file's folder; name project headers from "
                                               f"src/{hint}"))
                continue
            target = project_file(table, path, quote, name)
            if target is not None:
                owner = table.layer_of(target)
                if owner is None:
                    refusals.append((path, number, f"{shown(quote, name)} is src/{target}, "
                                                   "which belongs to no layer"))
                elif owner not in allowed:
                    refusals.append((path, number,
                                     f"{shown(quote, name)} belongs to the {owner} layer, which "
                                     f"the {layer} layer does not stand on (it may include "
                                     f"{', '.join(sorted(allowed))})"))
                continue
            if not table.layers[layer].widgets:
                if any(part in widget_modules for part in parts[:-1]) or \
                        (len(parts) == 1 and name in widget_names):
                    refusals.append((path, number,
                                     f"{shown(quote, name)} is a Qt Widgets header; the {layer} "
                                     "layer links no widgets (Qt Core and Gui only)"))
    return refusals


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    try:
        table = read_table(argv[1])
        refusals = check(table)
    except (OSError, TableError) as error:
        print(f"check-layers: {error}", file=sys.stderr)
        return 2
    shown_root = table.src.name
    for path, number, message in refusals:
        print(f"{shown_root}/{path}:{number}: error: {message}", file=sys.stderr)
    if refusals:
        print(f"check-layers: {len(refusals)} include(s) against the layers "
              f"(the layers are the spectro_layer() calls of CMakeLists.txt)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
