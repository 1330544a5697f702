"""Flags, help, usage errors and colours."""

import os
import re
import shlex

from .story import PROJECT, RUNNER_USAGE, Story

LORVEX_USAGE = """\
Get fastest mirror and generate config file for vantu

Usage: pellan-lorvex lorvex [arguments]
-h, --help         Print this usage information.
-o, --only-test    Only test mirrors' speed

Run "pellan-lorvex help" to see global options.
"""
HELP_USAGE = """\
Display help information for pellan-lorvex.

Usage: pellan-lorvex help [command]
-h, --help    Print this usage information.

Run "pellan-lorvex help" to see global options.
"""
SUGGESTION = "\n\nDid you mean one of these?\n  lorvex\n"
DUMP = "Argument information:\n  Top level options:\n"


def after_error(usage):
    """An empty line, then the usage text without its description."""
    return usage.split("\n", 1)[1]


def no_command(word):
    return f'Could not find a command named "{word}".'


class CommandLine(Story):
    def test_answers(self):
        cases = {
            RUNNER_USAGE: ["", "--help", "-h", "help", "--", "--no-verbose=1",
                           "--verbose --no-verbose -h"],
            LORVEX_USAGE: ["help lorvex", "lorvex --help", "-h lorvex", "lorvex word -oh",
                           "help -- lorvex"],
            HELP_USAGE: ["help help", "help -h", "--help help", "help lorvex --help",
                         "-h help no such"],
            "0.0.1\n": ["--version", "-v lorvex", "lorvex -ov", "--version word", "-hv",
                        "help no such -v"],
            DUMP + "  - verbose: true\n  - help: true\n" + RUNNER_USAGE: ["--verbose -h"],
            DUMP + "  - verbose: true\n  - version: true\n0.0.1\n": ["--no-verbose -vv --verbose"],
            DUMP + "  - version: true\n  - verbose: true\n  Command: lorvex\n    Command options:\n"
            "    - only-test: true\n    - help: true\n0.0.1\n": ["lorvex -ovh --verbose"],
        }
        for output, lines in cases.items():
            for line in lines:
                with self.subTest(line):
                    self.assertEqual(self.box.run(*line.split()), (0, output, ""))

    def test_usage_errors(self):
        cases = {
            RUNNER_USAGE: {
                "word other --help": no_command("word"),
                "olrvxe": no_command("olrvxe") + SUGGESTION,
                "LORvex": no_command("LORvex"),
                "hel": no_command("hel"),
                "-- lorvex": no_command("lorvex") + SUGGESTION,
                "-- -- -v": no_command("--"),
                "''": no_command(""),
                "-": no_command("-"),
                "-?": no_command("-?"),
                "--a.b": no_command("--a.b"),
                "'-h\n'": no_command("-h\n"),
                "'--help=\r'": no_command("--help=\r"),
                "help lorvx": no_command("lorvx"),
                "word lorvex -v": "Cannot specify arguments before a command.",
                "--verbose -o lorvex": 'Could not find an option or flag "-o".',
                "-H": 'Could not find an option or flag "-H".',
                "-vxy": 'Could not find an option with short name "-x".',
                "-x=1": 'Could not find an option with short name "-x".',
                "-h=1": 'Option "-h" is a flag and cannot handle value "=1".',
                "-hx-1": 'Option "-h" is a flag and cannot handle value "x-1".',
                "-v --verb=1": 'Could not find an option named "verb".',
                "--=1": 'Could not find an option named "".',
                "--no-such": 'Could not find an option named "no-such".',
                "--verbose=": 'Flag option "verbose" should not be given a value.',
                "--no-version": 'Cannot negate option "no-version".',
            },
            LORVEX_USAGE: {
                "lorvex -1": 'Could not find an option or flag "-1".',
                "lorvex --version=1": 'Flag option "version" should not be given a value.',
                "lorvex --no-only-test": 'Cannot negate option "no-only-test".',
                "help lorvex word": 'Command "pellan-lorvex lorvex" does not expect a subcommand.',
            },
            HELP_USAGE: {
                "help --only-test": 'Could not find an option named "only-test".',
                "help help lorvex": 'Command "pellan-lorvex help" does not expect a subcommand.',
            },
        }
        for usage, errors in cases.items():
            for line, message in errors.items():
                with self.subTest(line):
                    self.assertEqual(self.box.run(*shlex.split(line)),
                                     (64, after_error(usage), message + "\n"))

    def test_any_bytes_are_an_argument(self):
        long = "x" * 120_000
        for argument, message in [
            (b"lorve\xff", no_command("lorve\udcff") + SUGGESTION),
            (long, no_command(long)),
            ("--" + long, f'Could not find an option named "{long}".'),
            ("-" + "h" * 120_000 + "x", 'Could not find an option with short name "-x".'),
        ]:
            with self.subTest(argument[:9]):
                self.assertEqual(self.box.run(argument),
                                 (64, after_error(RUNNER_USAGE), message + "\n"))

    def test_colours_on_a_terminal(self):
        dump = ["Argument information:", "  Top level options:", "  - verbose: true"]
        expected = ("".join(f"\x1b[90m{line}\x1b[0m\n" for line in dump)
                    + f"\x1b[91m{no_command('lorvx')}{SUGGESTION}\x1b[0m\n"
                    + after_error(RUNNER_USAGE))
        for term in ["xterm-256color", "screen", "my-rxvt"]:
            with self.subTest(term):
                self.assertEqual(self.run_on_terminal("--verbose", "lorvx", term=term)[1], expected)

    def test_no_colours_unless_both_streams_show_them(self):
        for options in [{"term": "linux"}, {"streams": ["stdout"]}, {"streams": ["stderr"]}]:
            with self.subTest(options):
                result, shown = self.run_on_terminal("--verbose", "lorvx", **options)
                self.assertIn("lorvex", shown)
                self.assertNotIn("\x1b", shown + result.out + result.err)

    def test_output_that_cannot_be_written(self):
        for redirection, cause in [(">/dev/full", "No space left on device"),
                                   (">&-", "Bad file descriptor")]:
            with self.subTest(redirection):
                result = self.box.run("--help", under=["sh", "-c", f'exec "$@" {redirection}', "-"])
                self.assert_unhandled(result, f"cannot write to standard output: {cause}")

        reader, writer = os.pipe()
        os.close(reader)
        self.addCleanup(os.close, writer)
        self.assert_unhandled(self.box.run("--version", stdout=writer), ".*: Broken pipe")
        self.assertEqual(self.box.run("word", stderr=writer).status, 255)

    def test_stack_trace_names_the_place_of_the_error(self):
        with open("/dev/full", "w") as full:
            trace = self.box.run("--version", stdout=full).err
        file, line = re.search(r"#0  print \((.*):(\d+)\)", trace).groups()
        self.box.close()  # The project may lie under /tmp.
        self.assertIn("throw Error", (PROJECT / file).read_text().split("\n")[int(line) - 1])
