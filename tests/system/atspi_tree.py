#!/usr/bin/env python3
"""Reads a program's accessibility tree through AT-SPI, as a screen reader does.

Usage: atspi_tree.py [--act NAME-PREFIX ACTION]... -- PROGRAM [ARGS...]

Starts PROGRAM, waits until it prints READY and shows up on the accessibility bus, then prints
one JSON object per line: {"tree": [...]} with every object of the program (its path of child
indices, role, name, description, states and actions), then for each --act the object whose
name starts with NAME-PREFIX, the action done on it and the name changes that followed:
{"act": ..., "before": ..., "events": [...], "after": ...}. Ends the program when done.
"""
import json
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The action calls used here are the ones every libatspi of Debian 12 has.
warnings.filterwarnings("ignore", category=DeprecationWarning)


def pump(seconds):
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def find_application(pid, timeout):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            app = desktop.get_child_at_index(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.Error:
                pass
        pump(0.2)
    return None


def describe(obj, path):
    states = obj.get_state_set()
    names = []
    for state in (Atspi.StateType.FOCUSABLE, Atspi.StateType.FOCUSED, Atspi.StateType.SHOWING,
                  Atspi.StateType.ENABLED):
        if states.contains(state):
            names.append(Atspi.StateType(state).value_nick)
    actions = []
    action = obj.get_action_iface()
    if action is not None:
        actions = [action.get_action_name(i) for i in range(action.get_n_actions())]
    return {
        "path": path,
        "role": obj.get_role_name(),
        "name": obj.get_name() or "",
        "description": obj.get_description() or "",
        "states": names,
        "actions": actions,
    }


def walk(obj, path, out, limit=4000):
    if obj is None or len(out) >= limit:
        return
    try:
        out.append(describe(obj, path))
        count = obj.get_child_count()
    except GLib.Error:
        return
    for i in range(count):
        try:
            child = obj.get_child_at_index(i)
        except GLib.Error:
            continue
        walk(child, path + [i], out, limit)


def find_named(obj, prefix):
    try:
        if (obj.get_name() or "").startswith(prefix) and obj.get_role_name() != "frame":
            return obj
        for i in range(obj.get_child_count()):
            found = find_named(obj.get_child_at_index(i), prefix)
            if found is not None:
                return found
    except GLib.Error:
        pass
    return None


def main():
    args = sys.argv[1:]
    acts = []
    while args and args[0] == "--act":
        acts.append((args[1], args[2]))
        args = args[3:]
    if not args or args[0] != "--":
        print(__doc__, file=sys.stderr)
        return 2
    program = args[1:]

    child = subprocess.Popen(program, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
    try:
        ready = False
        end = time.monotonic() + 60
        while time.monotonic() < end:
            line = child.stdout.readline()
            if not line:
                break
            if line.strip() == "READY":
                ready = True
                break
        if not ready:
            print(json.dumps({"error": "the program never became ready"}))
            return 1
        app = find_application(child.pid, 30)
        if app is None:
            print(json.dumps({"error": "the program is not on the accessibility bus"}))
            return 1
        # The bridge answers once its windows are in place.
        pump(1.0)
        tree = []
        walk(app, [], tree)
        print(json.dumps({"tree": tree}, ensure_ascii=False), flush=True)

        events = []

        def on_name(event):
            try:
                events.append(event.source.get_name() or "")
            except GLib.Error:
                pass

        listener = Atspi.EventListener.new(on_name)
        listener.register("object:property-change:accessible-name")
        pump(1.0)
        for prefix, action_name in acts:
            target = find_named(app, prefix)
            if target is None:
                print(json.dumps({"act": prefix, "error": "not found"}, ensure_ascii=False))
                continue
            before = target.get_name()
            action = target.get_action_iface()
            done = False
            del events[:]
            if action is not None:
                for i in range(action.get_n_actions()):
                    if action.get_action_name(i) == action_name:
                        done = action.do_action(i)
                        break
            pump(1.5)
            print(json.dumps({"act": prefix, "action": action_name, "done": bool(done),
                              "before": before, "events": list(events),
                              "after": target.get_name()}, ensure_ascii=False), flush=True)
        listener.deregister("object:property-change:accessible-name")
        return 0
    finally:
        try:
            child.stdin.close()
        except OSError:
            pass
        try:
            child.wait(10)
        except subprocess.TimeoutExpired:
            child.kill()
            child.wait()


if __name__ == "__main__":
    sys.exit(main())
