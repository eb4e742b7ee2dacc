#!/usr/bin/env python3
"""The include check of scripts/check-layers.py, run on small source trees of its own.

Every case starts from one clean tree of a few layers (with a folder split between two layers,
a rules folder and a program file, as in src/) and a small stand-in for Qt's header folder,
adds one include line to one file and runs the checker on it. A refused include must be
reported once, as "src/<file>:<line>: error: ...", and fail the check; an allowed one must pass
without a word.
"""

import os
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECKER = Path(os.environ.get("SPECTRO_CHECK_LAYERS",
                              Path(__file__).resolve().parents[2] / "scripts" / "check-layers.py"))
REAL_QT_HEADERS = os.environ.get("SPECTRO_QT_HEADERS", "/usr/include/x86_64-linux-gnu/qt6")

# name, widgets?, layers below, folders, files
LAYERS = [
    ("core", False, [], [], ["base/Canvas.h", "base/Canvas.cpp"]),
    ("base", True, ["core"], [], ["base/Window.h", "base/Window.cpp"]),
    ("state", False, ["core"], ["state"], []),
    ("panel_rules", False, ["state"], ["panel/rules"], []),
    ("media", True, ["base"], ["media"], []),
    ("panel", True, ["base", "panel_rules"], ["panel"], []),
    ("app", True, ["panel", "media"], ["app"], []),
    ("program", True, ["app"], [], ["main.cpp"]),
]

CLEAN_TREE = {
    "base/Canvas.h": ["#include <QImage>", "#include <qaction.h>"],
    "base/Canvas.cpp": ['#include "base/Canvas.h"', '#include "Canvas.h"'],
    "base/Window.h": ['#include "base/Canvas.h"', "#include <QWidget>"],
    "base/Window.cpp": ['#include "Window.h"', '#include "Canvas.h"'],
    "state/State.h": ['#include "base/Canvas.h"', "#include <QtGui/QImage>", "#include <QString>"],
    "state/State.cpp": ['#include "state/State.h"', '// #include "../app/App.h" was here',
                        "#include <vector>"],
    "panel/rules/Rule.h": ['#include "state/State.h"'],
    "panel/rules/Rule.cpp": ['#include "Rule.h"'],
    "media/Sound.h": ['#include "base/Window.h"'],
    "panel/Panel.h": ['#include "rules/Rule.h"', '#include "base/Window.h"',
                      "#include <QtWidgets/QPushButton>"],
    "panel/Panel.cpp": ['#include "panel/Panel.h"', '#include "state/State.h"'],
    "app/App.h": ['#include "panel/Panel.h"', '#include "media/Sound.h"',
                  "#include <QApplication>"],
    "app/App.cpp": ['#include "app/App.h"', '#include "moc_App.cpp"'],
    "main.cpp": ['#include "app/App.h"'],
}

# module: headers, modules its Depends header includes
QT_MODULES = {
    "QtCore": (["QString", "qstring.h", "QtCore"], []),
    "QtGui": (["QImage", "QAction", "qaction.h", "QtGui"], ["QtCore"]),
    "QtWidgets": (["QWidget", "QPushButton", "QApplication", "QLabel", "qwidget.h", "qaction.h",
                   "QtWidgets"], ["QtCore", "QtGui"]),
    "QtMultimedia": (["QMediaPlayer"], ["QtCore", "QtGui"]),
    "QtPrintSupport": (["QPrinter"], ["QtCore", "QtGui", "QtWidgets"]),
    # stands on Widgets only through PrintSupport
    "QtMultimediaWidgets": (["QVideoWidget"], ["QtMultimedia", "QtPrintSupport"]),
}

# description, file, added line, what the refusal says ({src} is the tree's source folder)
REFUSED = [
    ("relative upwards", "base/Window.cpp", '#include "../app/App.h"',
     'is a path relative to the file\'s folder; name project headers from src/, as "app/App.h"'),
    ("relative to the same folder", "base/Canvas.cpp", '#include "./Canvas.h"',
     "is a path relative to the file's folder"),
    ("relative inside a path", "state/State.cpp", '#include "state/../app/App.h"',
     "is a path relative to the file's folder"),
    ("relative in angle brackets", "panel/Panel.cpp", "#include <../panel/Panel.h>",
     "is a path relative to the file's folder"),
    ("absolute", "state/State.cpp", '#include "{src}/app/App.h"', "is an absolute path"),
    ("upwards from src/", "state/State.cpp", '#include "app/App.h"',
     '"app/App.h" belongs to the app layer, which the state layer does not stand on '
     "(it may include core, state)"),
    ("upwards in angle brackets", "state/State.h", "#include <panel/Panel.h>",
     "belongs to the panel layer, which the state layer does not stand on"),
    ("sideways to a widget layer", "panel/rules/Rule.cpp", '#include "base/Window.h"',
     "belongs to the base layer, which the panel_rules layer does not stand on"),
    ("sideways between widget layers", "media/Sound.h", '#include "panel/Panel.h"',
     "belongs to the panel layer, which the media layer does not stand on"),
    ("beside the file, into the higher layer of a shared folder", "base/Canvas.cpp",
     '#include "Window.h"', "belongs to the base layer, which the core layer does not stand on"),
    ("a file of no layer", "extra/Thing.h", "#include <vector>", "the file belongs to no layer"),
    ("widget class header", "state/State.cpp", "#include <QWidget>",
     "<QWidget> is a Qt Widgets header; the state layer links no widgets"),
    ("widget class header, quoted", "state/State.cpp", '#include "QLabel"',
     '"QLabel" is a Qt Widgets header'),
    ("widget header by module path", "panel/rules/Rule.h", "#include <QtWidgets/QPushButton>",
     "the panel_rules layer links no widgets"),
    ("the widgets module header", "base/Canvas.cpp", "#include <QtWidgets>",
     "the core layer links no widgets"),
    ("widget header by file name", "state/State.h", "#include <qwidget.h>",
     "<qwidget.h> is a Qt Widgets header"),
    ("widget header under a longer path", "state/State.h", "#include <qt6/QtWidgets/QWidget>",
     "is a Qt Widgets header"),
    ("header of a module on widgets", "panel/rules/Rule.cpp", "#include <QPrinter>",
     "<QPrinter> is a Qt Widgets header"),
    ("module on widgets through another", "panel/rules/Rule.cpp",
     "#include <QtMultimediaWidgets/QVideoWidget>", "is a Qt Widgets header"),
    ("spaced directive", "state/State.cpp", "  #  include   <QApplication>",
     "<QApplication> is a Qt Widgets header"),
]

# description, file, added line
ALLOWED = [
    ("clean tree", None, None),
    ("Gui header whose file name Widgets holds too", "state/State.cpp", "#include <qaction.h>"),
    ("Gui class that Widgets used to hold", "panel/rules/Rule.cpp", "#include <QAction>"),
    ("module that does not stand on widgets", "state/State.cpp", "#include <QMediaPlayer>"),
    ("widget module in a widget layer", "panel/Panel.cpp", "#include <QPrinter>"),
    ("two layers down", "app/App.cpp", '#include "state/State.h"'),
    ("subfolder beside the file", "panel/Panel.cpp", '#include "rules/Rule.h"'),
    ("lower layer of a shared folder, beside the file", "base/Window.h", '#include "Canvas.h"'),
    ("the program's file", "main.cpp", '#include "state/State.h"'),
]


def write_qt(root):
    for module, (headers, depends) in QT_MODULES.items():
        folder = root / module
        folder.mkdir(parents=True)
        for header in headers:
            (folder / header).write_text("#pragma once\n")
        (folder / (module + "Depends")).write_text(
            "".join(f"#  include <{d}/{d}>\n" for d in depends))


def write_table(path, src, qt_headers, layers=LAYERS):
    lines = [f"src {src}", f"qt-headers {qt_headers}"]
    for name, widgets, uses, folders, files in layers:
        lines.append(f"layer {name} {'widgets' if widgets else 'no-widgets'}")
        lines += [f"uses {name} {lower}" for lower in uses]
        lines += [f"folder {name} {folder}" for folder in folders]
        lines += [f"file {name} {file}" for file in files]
    path.write_text("\n".join(lines) + "\n")


class Tree:
    """A clean source tree, its table and a stand-in for Qt, in a folder of its own."""

    def __init__(self, qt_headers=None):
        self.folder = tempfile.TemporaryDirectory()
        root = Path(self.folder.name)
        self.src = root / "src"
        for path, lines in CLEAN_TREE.items():
            self.write(path, lines)
        if qt_headers is None:
            qt_headers = root / "qt"
            write_qt(qt_headers)
        self.table = root / "layer-table.txt"
        write_table(self.table, self.src, qt_headers)

    def write(self, path, lines):
        file = self.src / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text("".join(line + "\n" for line in lines))

    def add(self, path, line):
        """Adds the line at the end of the file (made if missing); returns its line number."""
        file = self.src / path
        lines = file.read_text().splitlines() if file.exists() else []
        lines.append(line.replace("{src}", str(self.src)))
        self.write(path, lines)
        return len(lines)

    def check(self):
        run = subprocess.run([sys.executable, "-B", str(CHECKER), str(self.table)],
                             capture_output=True, text=True)
        errors = [line for line in run.stderr.splitlines() if ": error: " in line]
        return run.returncode, errors, run.stderr

    def close(self):
        self.folder.cleanup()


class IncludeCheck(unittest.TestCase):
    def setUp(self):
        self.tree = Tree()
        self.addCleanup(self.tree.close)

    def test_refused_includes_are_reported_with_file_and_line(self):
        for description, path, line, says in REFUSED:
            with self.subTest(description):
                tree = Tree()
                self.addCleanup(tree.close)
                number = tree.add(path, line)
                status, errors, _ = tree.check()
                self.assertEqual(status, 1)
                self.assertEqual(len(errors), 1, errors)
                self.assertTrue(errors[0].startswith(f"src/{path}:{number}: error: "), errors[0])
                self.assertIn(says.replace("{src}", str(tree.src)), errors[0])

    def test_allowed_includes_pass_silently(self):
        for description, path, line in ALLOWED:
            with self.subTest(description):
                tree = Tree()
                self.addCleanup(tree.close)
                if path:
                    tree.add(path, line)
                status, _, stderr = tree.check()
                self.assertEqual((status, stderr), (0, ""))

    def test_every_refusal_of_a_run_is_reported(self):
        expected = set()
        for _, path, line, _ in REFUSED:
            expected.add(f"src/{path}:{self.tree.add(path, line)}:")
        status, errors, _ = self.tree.check()
        self.assertEqual(status, 1)
        self.assertEqual({error.split(" error: ")[0] for error in errors}, expected)

    def test_a_table_it_cannot_trust_stops_the_check(self):
        root = Path(self.tree.folder.name)
        no_widgets = root / "no-widgets"
        (no_widgets / "QtCore").mkdir(parents=True)
        unknown_lower = [layer if layer[0] != "state" else ("state", False, ["nowhere"], ["state"], [])
                         for layer in LAYERS]
        cases = [
            ("a layer below that the table does not hold", self.tree.src, root / "qt", unknown_lower,
             "nowhere is not a layer"),
            ("a Qt folder without Qt Widgets", self.tree.src, no_widgets, LAYERS, "no QtWidgets folder"),
        ]
        for description, src, qt_headers, layers, says in cases:
            with self.subTest(description):
                write_table(self.tree.table, src, qt_headers, layers)
                status, _, stderr = self.tree.check()
                self.assertEqual(status, 2)
                self.assertIn(says, stderr)


@unittest.skipUnless(Path(REAL_QT_HEADERS, "QtWidgets").is_dir(), "Qt's headers are not installed")
class InstalledQtHeaders(unittest.TestCase):
    """The widget headers are read from the Qt the program builds with."""

    def test_widget_headers_of_the_installed_qt(self):
        refused = ["QWidget", "QApplication", "QPushButton", "QLabel", "QtWidgets/QDialog",
                   "qapplication.h", "QPrinter"]
        allowed = ["QImage", "QPainter", "QAction", "QString", "QtGui/QFont", "qaction.h"]
        tree = Tree(qt_headers=REAL_QT_HEADERS)
        self.addCleanup(tree.close)
        refused_at = {tree.add("state/State.cpp", f"#include <{name}>"): name for name in refused}
        for name in allowed:
            tree.add("state/State.cpp", f"#include <{name}>")
        status, errors, _ = tree.check()
        self.assertEqual(status, 1)
        reported = {int(error.split(":")[1]): error for error in errors}
        self.assertEqual(sorted(reported), sorted(refused_at))
        for number, name in refused_at.items():
            self.assertIn(f"<{name}> is a Qt Widgets header", reported[number])


if __name__ == "__main__":
    unittest.main()
