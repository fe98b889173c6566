#!/usr/bin/python3
"""Reads Kestrune's main window through AT-SPI, as a screen reader such as Orca reads it, and checks that
every control a user operates has a name, unique within the window. Prints the tree it read.

Usage: read-accessibility-tree.py PID [SECONDS]"""
import sys
import time

import pyatspi

OPERATED = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_LIST,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU, pyatspi.ROLE_PROGRESS_BAR, pyatspi.ROLE_TABLE,
}
# The rows of lists are the user's data, not controls.
NOT_INTO = {pyatspi.ROLE_LIST, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_MENU}


def find_application(pid, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for application in desktop:
            try:
                if application is not None and application.get_process_id() == pid and application.childCount:
                    return application
            except Exception:  # an application that went away meanwhile
                continue
        time.sleep(0.5)
    return None


def walk(node, depth, controls, lines):
    for child in node:
        if child is None:
            continue
        states = child.getState()
        if not states.contains(pyatspi.STATE_SHOWING):
            continue
        role = child.getRole()
        name = (child.name or "").strip()
        lines.append("%s%s \"%s\"%s" % ("  " * depth, child.getRoleName(), name,
                                        (" — " + child.description) if child.description else ""))
        if role in OPERATED or states.contains(pyatspi.STATE_FOCUSABLE):
            # Qt names a tab strip by its current tab: it must have a name, which that tab shares.
            controls.append((child.getRoleName(), name, role != pyatspi.ROLE_PAGE_TAB_LIST))
        if role not in NOT_INTO:
            walk(child, depth + 1, controls, lines)


def main():
    pid = int(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 30
    application = find_application(pid, seconds)
    if application is None:
        print("no application of process %d on the accessibility bus" % pid)
        return 1
    failures = 0
    read = 0
    for window in application:
        controls, lines = [], []
        walk(window, 1, controls, lines)
        print("%s \"%s\"" % (window.getRoleName(), window.name))
        print("\n".join(lines))
        seen = {}
        read += len(controls)
        for role, name, unique in controls:
            if not name:
                print("FAIL: a %s has no name" % role)
                failures += 1
            elif not unique:
                continue
            elif name in seen:
                print("FAIL: the %s \"%s\" shares its name with a %s" % (role, name, seen[name]))
                failures += 1
            else:
                seen[name] = role
    print("%d controls read, %d failures" % (read, failures))
    return 1 if failures or not read else 0


if __name__ == "__main__":
    sys.exit(main())
