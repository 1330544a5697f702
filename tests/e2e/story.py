"""What the end-to-end tests share: a fresh sandbox for each, and ways to read the output."""

import contextlib
import os
import re
import tty
import unittest
from pathlib import Path

from sandbox import UBUNTU_HOSTS, Sandbox, write

PROJECT = Path(__file__).resolve().parents[2]

BANNER = """\
Get the fastest mirror which will be write into source file
And generate a config file for vantu

"""
RUNNER_USAGE = """\
A Very Good Project created by Pellan.

Usage: pellan-lorvex <command> [arguments]

Global options:
-h, --help            Print this usage information.
-v, --version         Print the current version.
    --[no-]verbose    Noisy logging, including all shell commands executed.

Available commands:
  lorvex   Get fastest mirror and generate config file for vantu

Run "pellan-lorvex help <command>" for more information about a command.
"""
UBUNTU_URLS = [f"https://{host}/ubuntu/" for host in UBUNTU_HOSTS]
FRAME = re.compile("\x1b\\[2K\r(.) Speed Test \\.{6}  \x1b\\[\\?25l")
SPINNER_STOP = "\x1b[2K\r \x1b[?25h\n"
STACK_TRACE = r"#0  \w+ \(src/[\w/]+\.cpp:\d+\)"


def steady(output):
    """The output less what depends on the clock: no spinner frames, and every time as `#ms`."""
    return re.sub(r"(?m)^\d+\.\d{3}ms ", "#ms ", FRAME.sub("", output))


def timings(output):
    """The (time, entry) pairs reported for the distribution's mirrors."""
    report = output.split("Speed Result:\n")[1].split("\n\nUbuntu Mirrors:")[0]
    return [tuple(line.split(" \t", 1)) for line in report.split("\n")]


class Story(unittest.TestCase):
    maxDiff = None

    def setUp(self):
        self.box = Sandbox()
        self.addCleanup(self.box.close)

    def script_ping(self, script):
        """Puts a shell script in the place of ping, for what the real one can't be made to do."""
        write(self.box.PROGRAM.with_name("ping"), "#!/bin/bash\n" + script, 0o755)

    def run_on_terminal(self, *arguments, term="xterm", streams=("stdout", "stderr")):
        """Runs with `streams` on a pseudo-terminal; returns the result and what was shown there."""
        screen, terminal = os.openpty()
        tty.setraw(terminal)
        result = self.box.run(*arguments, env={"TERM": term}, **dict.fromkeys(streams, terminal))
        os.close(terminal)
        shown = b""
        with contextlib.suppress(OSError):  # That is how a terminal says "end of file".
            while data := os.read(screen, 4096):
                shown += data
        os.close(screen)
        return result, shown.decode()

    def assert_unhandled(self, result, description):
        """The run ended on an error whose description matches the pattern `description`."""
        self.assertRegex(result.err, rf"\AUnhandled exception:\n{description}\n{STACK_TRACE}\n\Z")
        self.assertEqual(result.status, 255)
