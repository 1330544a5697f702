"""The release build as `cmake --install` delivers it."""

import os
import re
import subprocess
import tempfile
import unittest
from pathlib import Path

JAMMY_GLIBC = (2, 35)


def output_of(*command):
    return subprocess.check_output(command, text=True, env={**os.environ, "LC_ALL": "C"})


class Executable(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        with tempfile.TemporaryDirectory() as prefix:
            output_of("cmake", "--install", os.environ["PELLAN_BUILD_DIR"], "--prefix", prefix)
            program = Path(prefix, "bin/pellan-lorvex")
            cls.version = output_of(program, "--version")
            cls.elf = output_of("readelf", "--wide", "--segments", "--dynamic", "--dyn-syms",
                                "--version-info", program)

    def test_runs_on_the_glibc_of_jammy_alone(self):
        self.assertEqual(self.version, "0.0.1\n")
        needed = set(re.findall(r"\(NEEDED\).*\[(.*)\]", self.elf))
        self.assertEqual(needed - {"libm.so.6", "ld-linux-x86-64.so.2"}, {"libc.so.6"})

        versions = re.findall(r"Name: (\S+)", self.elf)
        self.assertTrue(versions)
        for version in versions:
            self.assertRegex(version, r"^GLIBC_2\.\d")
            self.assertLessEqual(tuple(map(int, version[6:].split(".")[:2])), JAMMY_GLIBC, version)

    def test_is_hardened(self):
        for feature, sign in {
            "position-independent": r"\(FLAGS_1\).* PIE",
            "RELRO": r"GNU_RELRO",
            "full RELRO": r"\(FLAGS\).*BIND_NOW",
            "no executable stack": r"GNU_STACK.* RW ",
            "stack protector": r"__stack_chk_fail",
            "fortified calls": r"__\w+_chk@",
        }.items():
            self.assertTrue(re.search(sign, self.elf), feature)
