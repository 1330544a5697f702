"""Cuts this process off from the machine's network, and from writing to its root file system."""

import ctypes
import functools
import os
import subprocess
from pathlib import Path

CLONE_NEWNS, CLONE_NEWUSER, CLONE_NEWNET = 0x00020000, 0x10000000, 0x40000000


def call(*command):
    """Runs a command that has to succeed, and returns its output."""
    path = "/usr/sbin:/usr/bin:/sbin:/bin"
    done = subprocess.run(command, env={"PATH": path}, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError(f"sandbox: {command} failed: {done.stderr}")
    return done.stdout


def mount(*arguments):
    call("mount", "--no-mtab", *arguments)


@functools.cache
def isolate():
    """Enters new mount and network namespaces for good; for a user, as root of a user namespace."""
    user, group = os.geteuid(), os.getegid()
    kinds = CLONE_NEWNS | CLONE_NEWNET | (CLONE_NEWUSER if user != 0 else 0)
    if ctypes.CDLL(None, use_errno=True).unshare(kinds) != 0:
        raise RuntimeError("sandbox: cannot make namespaces (it takes root or user namespaces): "
                           + os.strerror(ctypes.get_errno()))
    if user != 0:
        Path("/proc/self/setgroups").write_text("deny")
        Path("/proc/self/uid_map").write_text(f"0 {user} 1")
        Path("/proc/self/gid_map").write_text(f"0 {group} 1")

    mount("--make-rprivate", "/")
    mount("-o", "remount,bind,ro", "/")
    call("ip", "link", "set", "lo", "up")
