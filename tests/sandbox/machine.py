"""The private machine: its files, its hosts, and the program that runs on it."""

import collections
import contextlib
import ipaddress
import os
import re
import shutil
import subprocess
from pathlib import Path

from .authority import Authority
from .echo import Echo
from .namespaces import call, isolate, mount
from .web import Web, response

BUILD_DIR = Path(os.environ["PELLAN_BUILD_DIR"]).resolve()

PROBE_HOST = "www.kernel.org"
PACKAGE_HOST = re.search(r"^PELLAN_PACKAGE_HOST:\w+=(.*)",
                         (BUILD_DIR / "CMakeCache.txt").read_text(), re.MULTILINE)[1]
UBUNTU_HOSTS = ["mirrors.mit.edu", "ubuntu.mirrors.ovh.net", "mirrors.aliyun.com"]

PELLAN_LIST = Path("/etc/apt/sources.list.d/pellan-os.list")
UBUNTU_LIST = Path("/etc/apt/sources.list")
CONFIG = Path("/tmp/vantu/apt-fast.conf")

Result = collections.namedtuple("Result", "status out err")


def write(path, text, mode=0o644):
    path = Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text)
    path.chmod(mode)
    return path


class Sandbox(contextlib.ExitStack):
    """A machine with an empty /etc/apt and /tmp, on which the probe and the Ubuntu mirrors answer.

    Making one isolates the whole process, so there is one at a time. Close it after use.
    """

    HOME = Path("/run/sandbox")
    PROGRAM = HOME / "bin/pellan-lorvex"
    WEB_HOSTS = [PROBE_HOST, PACKAGE_HOST, "cdn.test"]

    def __init__(self):
        super().__init__()
        isolate()
        self._mount_private_folders()
        self.environment = {"PATH": f"{self.PROGRAM.parent}:/usr/bin:/bin"}

        self.authority = Authority(self.HOME / "authority")
        self.authority.install("/etc/ssl/certs")
        self.web = Web(self.authority.server_context(*self.WEB_HOSTS))
        self.callback(self.web.close)
        self.web.pages[f"https://{PROBE_HOST}/"] = response(b"online")

        self._echo = Echo()
        self.callback(self._echo.close)
        self._addresses = ipaddress.ip_network("127.1.0.0/16").hosts()
        self._hosts = {}
        for host in self.WEB_HOSTS:
            self.add_host(host, Web.ADDRESS)
        for host in UBUNTU_HOSTS:
            self.add_mirror(host, 0)

    def _mount_private_folders(self):
        # The build may lie in a folder that is about to be covered.
        with open(BUILD_DIR / "pellan-lorvex", "rb") as program:
            self.mount_disk("/run")
            self.PROGRAM.parent.mkdir(parents=True)
            self.PROGRAM.write_bytes(program.read())
            self.PROGRAM.chmod(0o755)

        libraries = shutil.copy("/etc/ld.so.cache", self.HOME)
        self.mount_disk("/tmp")
        self.mount_disk("/etc")
        shutil.copy(libraries, "/etc")
        write("/etc/nsswitch.conf", "hosts: files dns\n")
        write("/etc/host.conf", "multi on\n")
        write("/etc/resolv.conf", "nameserver 127.0.0.53\n")  # Nobody listens there.
        PELLAN_LIST.parent.mkdir(parents=True)

    def mount_disk(self, folder, size="512m"):
        """Covers `folder` with an empty file system."""
        mount("-t", "tmpfs", "-o", f"size={size},mode=755", "sandbox", folder)
        self.callback(call, "umount", "--no-mtab", "--lazy", folder)

    def add_host(self, host, *addresses):
        self._hosts[host] = addresses
        write("/etc/hosts", "".join(f"{address} {name}\n"
                                    for name, known in self._hosts.items() for address in known))

    def add_mirror(self, host, delay):
        """Makes `host` answer ping after `delay` milliseconds, or with None, never."""
        address = str(next(self._addresses))
        self._echo.delays[address] = delay
        self.add_host(host, address)
        return f"https://{host}/pellan/"

    def publish(self, *entries):
        """Serves a mirror list of these lines."""
        self.serve_list(response("".join(entry + "\n" for entry in entries).encode()))

    def serve_list(self, page):
        self.web.pages[f"https://{PACKAGE_HOST}/sources_mirrors.list"] = page

    def start(self, *arguments, env=(), under=(), **streams):
        """Starts the program, with more variables in `env`, and through the command `under`."""
        streams = {"stdout": subprocess.PIPE, "stderr": subprocess.PIPE, **streams}
        return subprocess.Popen([*under, self.PROGRAM, *arguments], cwd=self.HOME,
                                env={**self.environment, **dict(env)}, stdin=subprocess.DEVNULL,
                                **streams)

    def run(self, *arguments, **options):
        """Runs the program to its end. The options are those of `start`."""
        with self.start(*arguments, **options) as process:
            try:
                streams = process.communicate(timeout=120)
            finally:
                process.kill()
        texts = [(data or b"").decode(errors="surrogateescape") for data in streams]
        return Result(process.returncode, *texts)
