#!/usr/bin/env python3
"""Walks the whole exercise as a blind student does: keys only, and only what a screen reader
hears of the program.

Usage: atspi_walk.py [--shots FOLDER] [--stages NAME,...] -- PROGRAM [ARGS...]

Starts PROGRAM (the real program, on the X display of DISPLAY, inside the session bus of the
caller), and then gives it nothing but key events through the X server's test extension
(xdotool), and reads nothing but its accessibility tree through AT-SPI: the names, values and
descriptions of its objects, the object with the keyboard focus (as the focus events announce
it) and the message boxes (alerts). It writes a plan step, levels the electrodes, makes every
setting of the step, exposes the plate, files it, looks at the record and opens the report.

Prints one JSON object per line: {"step": NAME, "ok": BOOL, ...} for each stage, and at the end
{"report": TEXT} with the text of the report window, {"sweep": WHERE, "objects": [...]} for every
window and panel it opened (its focusable objects), {"heard": [...]} with every name the focus
announced, and ends the program through its menu.
Exits 0 when every stage was reached (the caller judges the stages), 1 when the walk broke off.
"""
import json
import os
import re
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

warnings.filterwarnings("ignore", category=DeprecationWarning)

# The step the walk plans and photographs: the shortest exposure the plan allows.
PLAN = {"spectrum": "氢氘谱", "hartmann": "B3", "filter": "无滤色镜", "angle": "80", "time": "1"}


class WalkError(Exception):
    pass


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while True:
        while context.pending():
            context.iteration(False)
        if time.monotonic() >= end:
            return
        time.sleep(0.005)


def report(step, ok=True, **details):
    print(json.dumps(dict(step=step, ok=ok, **details), ensure_ascii=False), flush=True)


def safe(call, default=None):
    try:
        return call()
    except (GLib.Error, AttributeError, TypeError):
        return default


def name_of(obj):
    return safe(lambda: obj.get_name() or "", "")


def role_of(obj):
    return safe(lambda: obj.get_role_name(), "")


def has_state(obj, state):
    return safe(lambda: obj.get_state_set().contains(state), False)


def children(obj):
    count = safe(obj.get_child_count, 0)
    for i in range(count):
        child = safe(lambda: obj.get_child_at_index(i))
        if child is not None:
            yield child


def descendants(obj, depth=0):
    yield obj
    if depth > 30:
        return
    for child in children(obj):
        yield from descendants(child, depth + 1)


def ancestors(obj):
    seen = 0
    while obj is not None and seen < 40:
        yield obj
        obj = safe(obj.get_parent)
        seen += 1


def text_of(obj):
    t = safe(obj.get_text_iface)
    if t is None:
        return None
    return safe(lambda: t.get_text(0, t.get_character_count()), "")


def same(a, b):
    """Captions written with spaces between the characters ("拍 摄 新 图 片") as heard."""
    return a.replace(" ", "") == b.replace(" ", "")


class Walk:
    def __init__(self, program, shots):
        self.shots = shots
        self.child = subprocess.Popen(program, stdin=subprocess.DEVNULL)
        self.focus = None
        self.focus_log = []
        self.alerts_seen = []
        self.app = None
        self.window = None

        def on_focus(event):
            if event.detail1 == 1:
                self.focus = event.source
                self.focus_log.append(name_of(event.source))

        self.listener = Atspi.EventListener.new(on_focus)
        self.listener.register("object:state-changed:focused")

    # ---- Finding the program and its objects ----

    def find_application(self, timeout=40):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            desktop = Atspi.get_desktop(0)
            for app in children(desktop):
                if safe(app.get_process_id) == self.child.pid:
                    # What the walk reads is asked of the program each time, never an old copy.
                    app.set_cache_mask(Atspi.Cache.NONE)
                    self.app = app
                    return
            pump(0.2)
        raise WalkError("the program is not on the accessibility bus")

    def windows(self):
        self.app.clear_cache()
        return [w for w in children(self.app) if has_state(w, Atspi.StateType.SHOWING)]

    def find(self, predicate, within=None, timeout=10):
        end = time.monotonic() + timeout
        while True:
            for top in ([within] if within is not None else self.windows()):
                for obj in descendants(top):
                    if predicate(obj):
                        return obj
            if time.monotonic() >= end:
                return None
            pump(0.1)

    def named(self, prefix, role=None, within=None, timeout=10):
        found = self.find(lambda o: name_of(o).startswith(prefix) and (role is None or role_of(o) == role),
                          within, timeout)
        if found is None:
            raise WalkError("no object called %s%s" % (prefix, " (%s)" % role if role else ""))
        return found

    def window_named(self, name, timeout=10):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            for w in self.windows():
                if same(name_of(w), name):
                    return w
            pump(0.1)
        raise WalkError("no window %s among %s" % (name, [name_of(w) for w in self.windows()]))

    def focused(self):
        """The object with the keyboard focus, as the last focus event told it."""
        return self.focus

    def focused_name(self):
        return name_of(self.focus) if self.focus is not None else ""

    def describe_focus(self):
        return " < ".join("%s %s" % (role_of(a), name_of(a)) for a in ancestors(self.focus)) if self.focus else "nothing"

    def focus_within(self, container_name):
        return self.focus is not None and any(same(name_of(a), container_name) for a in ancestors(self.focus))

    # ---- Message boxes ----

    def alert(self):
        for w in self.windows():
            if role_of(w) in ("alert", "dialog") and any(role_of(o) == "push button" for o in descendants(w)):
                texts = [name_of(o) for o in descendants(w) if role_of(o) == "label" and name_of(o)]
                if role_of(w) == "alert" or texts:
                    return w, texts
        return None

    def dismiss_alerts(self, wait=0.3):
        """Reads and closes the message boxes that are open; their texts."""
        texts = []
        end = time.monotonic() + wait
        while True:
            found = self.alert()
            if found is not None:
                self.sweep(found[0], "提示框：" + "".join(found[1]))
                texts.extend(found[1])
                self.alerts_seen.extend(found[1])
                self.key("Return")
                gone = time.monotonic() + 5
                while self.alert() is not None and time.monotonic() < gone:
                    pump(0.05)
                end = time.monotonic() + wait
                continue
            if time.monotonic() >= end:
                return texts
            pump(0.05)

    def wait_alert(self, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if self.alert() is not None:
                return True
            pump(0.05)
        return False

    # ---- Keys ----

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + list(args), check=True, stdout=subprocess.DEVNULL)

    def key(self, *keys, settle=0.12):
        self.xdotool("key", "--delay", "40", *keys)
        pump(settle)

    def hold(self, key, until, timeout=4.0):
        """Holds a key down until `until()` holds (read from the tree), then lets it go."""
        self.xdotool("keydown", key)
        end = time.monotonic() + timeout
        try:
            while time.monotonic() < end:
                pump(0.01)
                if until() or self.alert() is not None:
                    break
        finally:
            self.xdotool("keyup", key)
        pump(0.15)

    def tab_to(self, predicate, what, key="Tab", limit=60):
        for _ in range(limit):
            if self.focus is not None and predicate(self.focus):
                return self.focus
            self.key(key)
            if os.environ.get("WALK_DEBUG"):
                print("  heard", self.describe_focus(), file=sys.stderr)
        if self.focus is not None and predicate(self.focus):
            return self.focus
        raise WalkError("Tab never reached %s (focus on %s)" % (what, self.describe_focus()))

    def choose_menu_item(self, caption):
        """In an open menu, ↓ until the item is heard, then Return."""
        for _ in range(12):
            self.key("Down")
            if same(self.focused_name(), caption):
                self.key("Return", settle=0.4)
                return
        raise WalkError("no menu item %s (heard %s)" % (caption, self.focus_log[-8:]))

    def seek(self, read, target, keys=("Right", "Left"), limit=140, within=None):
        """Presses one key, then the other, until `read()` gives `target`."""
        for key in keys + keys:
            last = read()
            stuck = 0
            for _ in range(limit):
                if last == target:
                    return
                self.key(key, settle=0.05)
                now = read()
                stuck = stuck + 1 if now == last else 0
                last = now
                if stuck >= 2:
                    break
            if last == target:
                return
        raise WalkError("could not set %s (reads %s)" % (target, read()))

    # ---- What a listener can reach ----

    def sweep(self, top, where):
        """Every focusable object shown in `top`: its role, name, labels and reading."""
        objects = []
        for o in descendants(top):
            if not (has_state(o, Atspi.StateType.FOCUSABLE) and has_state(o, Atspi.StateType.SHOWING)):
                continue
            value = safe(o.get_value_iface)
            objects.append({
                "role": role_of(o), "name": name_of(o), "labels": self.labels_of(o),
                "description": safe(o.get_description, "") or "",
                "value": safe(lambda: value.get_current_value()) if value is not None else None,
                "text": text_of(o) if role_of(o) == "text" else None,
            })
        print(json.dumps({"sweep": where, "objects": objects}, ensure_ascii=False), flush=True)

    # ---- The stages ----

    def main_window(self):
        self.window = self.window_named("氢氘光谱拍摄", timeout=30)
        ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", "spectrograph"],
                             capture_output=True, text=True).stdout.split()
        if not ids:
            raise WalkError("no window on the display")
        # The one moment the walk gives the window the input focus, as a desktop does at start
        # (the window manager may still be taking the window in: asked again until it has).
        picture = self.named("摄谱仪装置图", "list", within=self.window)
        end = time.monotonic() + 20
        while not has_state(picture, Atspi.StateType.FOCUSED):
            if time.monotonic() > end:
                raise WalkError("the main window never took the focus")
            subprocess.run(["xdotool", "windowactivate", "--sync", ids[0]], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=10)
            pump(0.5)
            if not has_state(picture, Atspi.StateType.FOCUSED):
                self.xdotool("windowfocus", "--sync", ids[0])
                pump(0.5)
            if not has_state(picture, Atspi.StateType.FOCUSED):
                # Active, but the focus on nothing that shows: Tab reaches the first stop.
                self.key("Tab", settle=0.3)
                if has_state(picture, Atspi.StateType.FOCUSED):
                    self.key("shift+Tab", settle=0.3)
        self.focus = picture
        self.sweep(self.window, "主窗口")

    def refresh_focus(self):
        """After a window closes the focus event may not come: the object that has the state."""
        found = self.find(lambda o: has_state(o, Atspi.StateType.FOCUSED) and has_state(o, Atspi.StateType.SHOWING),
                          timeout=1)
        if found is not None:
            self.focus = found

    def back_to_picture(self):
        # Escape hides the panel with the focus and gives the focus back to the picture.
        picture = self.named("摄谱仪装置图", "list", within=self.window)
        for _ in range(5):
            if has_state(picture, Atspi.StateType.FOCUSED):
                if not any(a == picture for a in ancestors(self.focus)):
                    self.focus = picture
                return
            self.key("Escape", settle=0.3)
        raise WalkError("the picture never had the focus back (focus on %s)" % self.describe_focus())

    def open_hot_spot(self, caption, panel):
        self.back_to_picture()
        self.tab_to(lambda o: role_of(o) == "list item" and name_of(o) == caption, caption)
        self.key("Return", settle=0.4)
        refused = self.dismiss_alerts()
        if refused:
            raise WalkError("%s refused: %s" % (caption, refused))
        # The focus goes into the panel that opened.
        self.tab_to(lambda o: self.focus_within(panel), "the panel " + panel)
        self.sweep(self.named(panel, "panel", within=self.window), panel)

    def open_menu_command(self, caption):
        self.back_to_picture()
        self.key("Menu", settle=0.3)
        self.choose_menu_item(caption)

    def plan_step(self):
        self.open_menu_command("摄 谱 计 划")
        notebook = "摄谱计划"
        self.tab_to(lambda o: self.focus_within(notebook) and role_of(o) == "page tab list", "the notebook's tabs")
        tabs = self.focus
        for page in ("实验预习", "摄谱计划"):
            self.seek(lambda: name_of(tabs), page, keys=("Right", "Left"), limit=4)
            self.sweep(self.named(notebook, "panel", within=self.window), notebook + "：" + page)
        self.tab_to(lambda o: self.focus_within(notebook) and same(name_of(o), "添加步骤"), "添加步骤")
        self.key("space", settle=0.6)
        dialog = self.dialog_window()
        self.sweep(dialog, "计划步骤对话框")
        fields = [("所摄谱", PLAN["spectrum"]), ("哈德曼光阑", PLAN["hartmann"]), ("滤色镜", PLAN["filter"])]
        for caption, value in fields:
            # A combo box is heard by its text, and by its caption as its label.
            box = self.tab_to(lambda o: role_of(o) == "combo box" and caption in self.labels_of(o), caption)
            self.seek(lambda: self.combo_text(box), value, keys=("Up", "Down"), limit=30)
        for caption, value in (("光栅转角", PLAN["angle"]), ("摄谱时间", PLAN["time"])):
            self.tab_to(lambda o: name_of(o) == caption and role_of(o) == "text", caption)
            self.key("ctrl+a", "BackSpace")
            self.xdotool("type", "--delay", "40", value)
            pump(0.2)
            if text_of(self.focus) != value:
                raise WalkError("%s reads %r" % (caption, text_of(self.focus)))
        # Return in a field confirms the step.
        self.key("Return", settle=0.6)
        errors = self.dismiss_alerts()
        if errors:
            raise WalkError("the step was refused: %s" % errors)
        if any(same(name_of(w), name_of(dialog)) and w != self.window for w in self.windows()):
            raise WalkError("the step dialog is still open")
        grid = self.named("摄谱计划表", "table")
        row = [name_of(c) for c in descendants(grid) if name_of(c).startswith("第1行 ")]
        report("plan", ok=all(any(v in r for r in row) for v in PLAN.values()), row=row)

    def dialog_window(self):
        for w in self.windows():
            if w != self.window and self.focus is not None and any(a == w for a in ancestors(self.focus)):
                return w
        raise WalkError("the step dialog did not take the focus")

    @staticmethod
    def labels_of(obj):
        names = []
        for relation in safe(obj.get_relation_set, []) or []:
            if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY:
                for i in range(relation.get_n_targets()):
                    names.append(name_of(relation.get_target(i)).strip())
        return names

    def combo_text(self, combo):
        for o in descendants(combo):
            if role_of(o) == "text":
                return text_of(o)
        return name_of(combo)

    def electrodes(self):
        self.open_hot_spot("电极架", "电极架")
        panel = self.window
        view = self.named("电极架视图", within=panel)

        def words():
            return safe(view.get_description, "") or ""

        # Where each wheel stands against its goal, from the words of the electrode view:
        # (wheel, how far from the goal, key that brings it nearer when positive).
        upper_clear = lambda: self.clearance(words(), "上电极像", "上")
        lower_clear = lambda: self.clearance(words(), "下电极像", "下")
        upper_x = lambda: self.offset(words(), "上电极像")
        lower_x = lambda: self.offset(words(), "下电极像")
        axis = lambda: self.axis(words())
        goals = [
            # Wheel 2 moves both tips; → lowers them (the lower tip nears the hole's lower edge).
            ("手轮2", lambda: lower_clear() - 1, "Left", "Right"),
            # Wheel 1 moves the upper tip; ← lowers it towards the hole's upper edge.
            ("手轮1", lambda: upper_clear() - 1, "Left", "Right"),
            # Wheel 3 moves both sideways, wheel 5 the lower one; → moves to the right.
            ("手轮3", lambda: upper_x(), "Left", "Right"),
            ("手轮5", lambda: lower_x(), "Left", "Right"),
            # Wheel 6 moves the lower holder along the axis; → moves it to the right.
            ("手轮6", lambda: axis(), "Left", "Right"),
        ]
        levelled = False
        for wheel, distance, nearer_when_positive, nearer_when_negative in goals:
            self.tab_to(lambda o: role_of(o) == "dial" and name_of(o).startswith(wheel), wheel)
            for _ in range(40):
                d = safe(distance)
                if d is None:
                    raise WalkError("the electrode view does not say where the tips are: %s" % words())
                if d == 0:
                    break
                key = nearer_when_positive if d > 0 else nearer_when_negative
                before = words()
                self.hold(key, lambda: words() != before)
                texts = self.dismiss_alerts(wait=0.2)
                if any("调节成功" in t for t in texts):
                    levelled = True
                if any("超过调节范围" in t for t in texts):
                    raise WalkError("%s went out of range: %s" % (wheel, words()))
            report("wheel", ok=safe(distance) == 0, wheel=name_of(self.focus), words=words())
        levelled = levelled or "调节成功" in words()
        report("levelling", ok=levelled, words=words(), boxes=list(self.alerts_seen))
        if not levelled:
            raise WalkError("the electrodes are not level: %s" % words())

    @staticmethod
    def clearance(text, tip, side):
        m = re.search(tip + "(离光阑孔" + side + "沿(\\d+)像素|紧贴光阑孔" + side + "沿|遮住光阑孔" + side + "部(\\d+)像素)", text)
        if not m:
            return None
        if m.group(2):
            return int(m.group(2))
        if m.group(3):
            return -int(m.group(3))
        return 0

    @staticmethod
    def offset(text, tip):
        m = re.search(tip + "(居中|偏左(\\d+)像素|偏右(\\d+)像素)", text)
        if not m:
            return None
        if m.group(2):
            return -int(m.group(2))
        if m.group(3):
            return int(m.group(3))
        return 0

    @staticmethod
    def axis(text):
        m = re.search("下电极座(与上电极座对齐|比上电极座偏左(\\d+)像素|比上电极座偏右(\\d+)像素)", text)
        if not m:
            return None
        if m.group(2):
            return -int(m.group(2))
        if m.group(3):
            return int(m.group(3))
        return 0

    def knob(self, hot_spot, panel, dial, target):
        self.open_hot_spot(hot_spot, panel)
        knob = self.tab_to(lambda o: role_of(o) == "dial" and name_of(o).startswith(dial + "："), dial)
        self.seek(lambda: name_of(knob), dial + "：" + target, keys=("Right", "Left"))
        return knob

    def step_diaphragm(self):
        knob = self.knob("透镜及透射光阑", "透镜及透射光阑", "阶梯光阑", "位置8")
        report("step diaphragm", ok=name_of(knob) == "阶梯光阑：位置8", reads=name_of(knob))

    def hartmann_and_filter(self):
        knob = self.knob("哈特曼光阑", "哈特曼光阑", "哈特曼光阑", PLAN["hartmann"])
        # The filter menu of the housing, from the knob.
        self.key("Menu", settle=0.3)
        self.choose_menu_item(PLAN["filter"])
        filter_picture = self.named("滤色镜：")
        report("hartmann and filter", ok=name_of(knob) == "哈特曼光阑：" + PLAN["hartmann"]
               and name_of(filter_picture) == "滤色镜：" + PLAN["filter"],
               reads=[name_of(knob), name_of(filter_picture)])

    def grating(self):
        self.open_hot_spot("光栅转角调整", "光栅转角调整")
        knob = self.tab_to(lambda o: role_of(o) == "dial" and name_of(o).startswith("光栅转角细调："), "光栅转角细调")
        counter = self.named("光栅转角：", "label")

        def angle():
            m = re.search("([0-9.]+)度", name_of(counter))
            return float(m.group(1)) if m else None

        target = float(PLAN["angle"])
        for _ in range(200):
            a = angle()
            if a is None:
                raise WalkError("the counter reads %s" % name_of(counter))
            if abs(a - target) < 0.05:
                break
            self.key("Right" if a < target else "Left", settle=0.04)
        report("grating", ok=abs((angle() or 0) - target) < 0.05, reads=name_of(counter), knob=name_of(knob))

    def expose(self):
        self.open_hot_spot("拍摄光屏", "拍摄光屏")
        panel = self.named("拍摄光屏", "panel")
        combo = self.tab_to(lambda o: role_of(o) == "combo box" and name_of(o) == "所摄光谱", "所摄光谱")
        self.seek(lambda: self.combo_selection(combo), PLAN["spectrum"], keys=("Down", "Up"), limit=4)
        power = self.tab_to(lambda o: role_of(o) == "push button" and has_state(o, Atspi.StateType.ENABLED)
                            and "电源" in (name_of(o) + safe(o.get_description, "")), "the stopwatch's power")
        self.key("space", settle=0.3)
        clock = self.named("秒表：", within=panel)
        if "未开启" in name_of(clock):
            raise WalkError("the stopwatch did not come on: %s" % name_of(clock))
        start = self.tab_to(lambda o: role_of(o) == "push button" and "开始" in (name_of(o) + safe(o.get_description, "")),
                            "the stopwatch's start")
        self.key("space", settle=0.2)
        refused = self.dismiss_alerts(wait=0.5)
        if refused:
            raise WalkError("the exposure was refused: %s" % refused)
        new_plate = self.named("拍 摄 新 图 片", "push button", within=panel)
        # The exposure runs until the stopwatch passes the planned time; then the button that
        # files the plate comes back.
        end = time.monotonic() + 60
        while time.monotonic() < end and not has_state(new_plate, Atspi.StateType.ENABLED):
            pump(0.1)
        report("exposure", ok=has_state(new_plate, Atspi.StateType.ENABLED), stopwatch=name_of(clock),
               power=name_of(power), start=name_of(start), boxes=self.dismiss_alerts(wait=0.5))

    def combo_selection(self, combo):
        for o in descendants(combo):
            if role_of(o) in ("list item", "menu item") and has_state(o, Atspi.StateType.SELECTED):
                return name_of(o)
        t = self.combo_text(combo)
        return t if t else name_of(combo)

    def file_plate(self):
        panel = self.named("拍摄光屏", "panel")
        self.tab_to(lambda o: role_of(o) == "push button" and same(name_of(o), "拍摄新图片")
                    and self.focus_within("拍摄光屏"), "拍 摄 新 图 片")
        self.key("space", settle=0.5)
        boxes = self.dismiss_alerts(wait=0.5)
        self.tab_to(lambda o: role_of(o) == "push button" and same(name_of(o), "拍摄谱记录")
                    and self.focus_within("拍摄光屏"), "拍 摄 谱 记 录")
        self.key("space", settle=0.8)
        record = [w for w in self.windows() if w != self.window]
        names = [name_of(w) for w in record]
        for w in record:
            self.sweep(w, name_of(w))
        report("record", ok=bool(record), windows=names, boxes=boxes,
               parts=[name_of(o) for w in record for o in descendants(w) if name_of(o)][:20])
        self.shot("record")
        # Escape closes the record window.
        self.key("Escape", settle=0.5)
        _ = panel

    def report_window(self):
        self.open_menu_command("实验报告")
        window = self.window_named("实验报告")
        self.sweep(window, "实验报告")
        self.shot("report")
        text = ""
        for o in descendants(window):
            t = text_of(o)
            if t and len(t) > len(text):
                text = t
        print(json.dumps({"report": text}, ensure_ascii=False), flush=True)
        self.key("Escape", settle=0.5)

    def demonstrations(self):
        """The two demonstration windows and the introduction, by their menu commands."""
        self.open_menu_command("三透镜系统")
        window = self.window_named("三透镜系统")
        self.sweep(window, "三透镜系统")
        lens = self.tab_to(lambda o: role_of(o) == "list item" and name_of(o).startswith("透镜二"), "透镜二",
                           key="Right")
        self.key("Return", settle=0.5)
        self.shot("lenses")
        taken = name_of(lens)
        self.key("Return", settle=0.3)
        back = name_of(lens)
        report("lenses", ok=taken.endswith("已取去") and not back.endswith("已取去"), taken=taken, back=back,
               picture=name_of(self.named("三透镜系统演示图", within=window)))
        self.key("Escape", settle=0.5)

        self.open_menu_command("实 验 原 理")
        window = self.window_named("实验原理")
        self.sweep(window, "实验原理")
        grating = self.named("反射光栅：", "list item", within=window)
        before = name_of(grating)
        self.key("Right", "Right", settle=0.5)
        self.shot("grating")
        after = name_of(grating)
        self.key("Left", settle=0.3)
        report("grating window", ok=before.endswith("第1个位置") and after.endswith("第3个位置")
               and name_of(grating).endswith("第2个位置"), names=[before, after, name_of(grating)],
               screen=name_of(self.named("光屏：", "list item", within=window)))
        self.key("Escape", settle=0.5)

        self.open_menu_command("实 验 简 介")
        others = [w for w in self.windows() if w != self.window]
        for w in others:
            self.sweep(w, name_of(w))
        report("introduction", ok=bool(others), windows=[name_of(w) for w in others])
        self.key("Escape", settle=0.5)

    def quit(self):
        try:
            self.open_menu_command("退 出 实 验")
        except WalkError:
            pass
        try:
            self.child.wait(15)
        except subprocess.TimeoutExpired:
            self.child.kill()
            self.child.wait()

    def shot(self, name):
        if not self.shots:
            return
        subprocess.run(["import", "-window", "root", os.path.join(self.shots, name + ".png")],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    args = sys.argv[1:]
    shots, only = None, None
    while args[:1] in (["--shots"], ["--stages"]):
        if args[0] == "--shots":
            shots = args[1]
        else:
            only = args[1].split(",")
        args = args[2:]
    if not args or args[0] != "--":
        print(__doc__, file=sys.stderr)
        return 2
    walk = Walk(args[1:], shots)
    exercise = (walk.plan_step, walk.step_diaphragm, walk.electrodes, walk.hartmann_and_filter, walk.grating,
                walk.expose, walk.file_plate)
    # Whatever became of the exercise, the report and the demonstrations are opened and swept.
    always = (walk.report_window, walk.demonstrations)
    broke_off = False
    try:
        walk.find_application()
        walk.main_window()
        for stage in exercise + always:
            if only is not None and stage.__name__ not in only:
                continue
            if broke_off and stage not in always:
                continue
            try:
                stage()
            except WalkError as e:
                walk.shot("broke-off-" + stage.__name__)
                report(stage.__name__, ok=False, error=str(e), heard=walk.focus_log[-12:])
                broke_off = True
                walk.dismiss_alerts()
        return 1 if broke_off else 0
    except WalkError as e:
        report("start", ok=False, error=str(e))
        return 1
    finally:
        # Everything the focus announced on the way, menus and boxes included.
        print(json.dumps({"heard": walk.focus_log}, ensure_ascii=False), flush=True)
        walk.quit()


if __name__ == "__main__":
    sys.exit(main())
