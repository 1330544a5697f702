"""The body of scripts/demo."""

import os
import signal
import sys

from sandbox import CONFIG, PELLAN_LIST, UBUNTU_HOSTS, UBUNTU_LIST, Sandbox

DELAYS = {"far": 420, "near": 12, "silent": None, "middle": 95, "overseas": 240}


def show_files():
    for path in [PELLAN_LIST, UBUNTU_LIST]:
        if path.exists():
            print(f"\n--- {path}\n{path.read_text()}", end="")
    if CONFIG.exists():
        lines = CONFIG.read_text().splitlines()
        start = next(number for number, line in enumerate(lines) if line.startswith("MIRRORS="))
        print(f"\n--- {CONFIG}", *lines[start:start + 2], sep="\n")


def main():
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    with Sandbox() as box:
        for host, delay in zip(UBUNTU_HOSTS, [180, 35, 310]):
            box.add_mirror(host, delay)
        box.publish(*(box.add_mirror(f"{name}.example", delay) for name, delay in DELAYS.items()))

        status = box.run("lorvex", *sys.argv[1:], env={"TERM": os.environ.get("TERM", "")},
                         stdout=None, stderr=None).status
        show_files()
        return status


sys.exit(main())
