"""`lorvex`: the three files, as their readers see them and when writing goes wrong."""

import os
import shutil
import signal
import stat
import struct
import subprocess
import unittest
from pathlib import Path

from sandbox import CONFIG, PELLAN_LIST, UBUNTU_HOSTS, UBUNTU_LIST, response, write
from sandbox.namespaces import call, mount

from .story import UBUNTU_URLS, Story

FILES = [CONFIG, PELLAN_LIST, UBUNTU_LIST]
HEADER = "# Generate by pellan-lorvex\n# Written by the Pellan project\n\n"
OLD = "# old\n" * 2000
SUITES = ["jammy", "jammy-updates", "jammy-backports", "jammy-security"]
WRITING_PELLAN_LIST = f"Writting {PELLAN_LIST}\n"
# Root without its privileges is bound by permissions like anyone else.
WITHOUT_RIGHTS = ["setpriv", "--bounding-set=-dac_override,-chown,-fowner"]


def releases_that_apt_would_fetch():
    Path("/tmp/lists/partial").mkdir(parents=True, exist_ok=True)
    Path("/etc/apt/apt.conf.d").mkdir(exist_ok=True)
    uris = call("apt-get", "update", "--print-uris", "-o", "Dir::State::lists=/tmp/lists",
                "-o", "Dir::Cache=/tmp")
    return {line.split()[0][1:-1] for line in uris.splitlines() if "/InRelease'" in line}


def mirrors_that_bash_reads():
    script = 'source "$0"; printf "%s\\0" "${MIRRORS[@]}"'
    output = subprocess.run(["bash", "-c", script, CONFIG], capture_output=True, check=True).stdout
    return output.decode().split("\0")[:-1]


def snapshot():
    """Every file under /etc/apt and /tmp, with its content."""
    return {path: path.read_bytes() for folder in ["/etc/apt", "/tmp"]
            for path in Path(folder).rglob("*") if path.is_file()}


def fill(folder):
    with open(Path(folder, "ballast"), "wb", buffering=0) as ballast:
        ballast.write(bytes(shutil.disk_usage(folder).free))


class FullRun(Story):
    def setUp(self):
        super().setUp()
        self.mirror = self.box.add_mirror("mirror.test", 0)
        self.box.publish(self.mirror)

    def select(self, **options):
        status, _, err = self.box.run("lorvex", **options)
        self.assertEqual((status, err), (0, ""))

    def assert_written(self, *paths):
        for path in paths:
            self.assertRegex(path.read_text(), r"(?m)^(deb|MIRRORS=\() ")
            self.assertNotIn("# old", path.read_text())
        self.assertEqual([path for path in snapshot() if path.name.endswith("~")], [])

    def assert_changes_nothing(self, message, **options):
        before = snapshot()
        status, out, err = self.box.run("lorvex", **options)
        self.assertEqual((status, err), (69, message + "\n"))
        self.assertNotIn("Writting", out)
        self.assertEqual(snapshot(), before)

    def assert_pellan_list_fails(self, cause, **options):
        before = snapshot()
        result = self.box.run("lorvex", **options)
        self.assert_unhandled(result, f"cannot write {PELLAN_LIST}: {cause}")
        self.assertTrue(result.out.endswith(WRITING_PELLAN_LIST))
        self.assert_written(CONFIG)
        self.assertEqual(snapshot(), {**before, CONFIG: CONFIG.read_bytes()})


class Choice(FullRun):
    def test_apt_and_bash_get_the_fastest_mirrors(self):
        for host, delay in zip(UBUNTU_HOSTS, [400, 0, 200]):
            self.box.add_mirror(host, delay)
        slow = self.box.add_mirror("slow.test", 200)
        self.box.publish("https://unknown.test/", slow, self.mirror)
        third, first, second = UBUNTU_URLS

        status, out, err = self.box.run("lorvex", "ignored", "--", "--only-test")

        self.assertEqual((status, err), (0, ""))
        self.assertTrue(out.endswith(
            f"{UBUNTU_URLS[-1]}\n{WRITING_PELLAN_LIST}Done\nWritting {UBUNTU_LIST}\nDone\n"), out)
        self.assertEqual(PELLAN_LIST.read_text(),
                         f"{HEADER}deb [arch=amd64] {self.mirror} brellin main\n")
        self.assertEqual(UBUNTU_LIST.read_text(), HEADER + "".join(
            f"deb {first} {suite} main restricted universe multiverse\n" for suite in SUITES))
        self.assertEqual(releases_that_apt_would_fetch(),
                         {f"{self.mirror}dists/brellin/InRelease",
                          *(f"{first}dists/{suite}/InRelease" for suite in SUITES)})
        self.assertEqual(mirrors_that_bash_reads(),
                         [f"{first}, {second}, {third}",
                          f"{self.mirror}, {slow}, https://unknown.test/"])

    def test_no_entry_means_anything_to_the_shell(self):
        entries = ["http://[::1]/it's'$(touch${IFS}/tmp/run)'", '`touch${IFS}/tmp/run`"\\;)', "",
                   "https://é.test/\r", self.mirror]
        self.box.serve_list(response(" ".join(entries).encode(),
                                     headers=["Content-Type: text/plain; charset=utf-8"]))
        self.select()
        ranked = [self.mirror, *entries[:-1]]
        self.assertEqual(mirrors_that_bash_reads()[1], ", ".join(ranked).replace("[::1]", "::1"))
        self.assertFalse(Path("/tmp/run").exists())

    def test_where_nothing_answers_the_first_usable_entries_are_chosen(self):
        for host in [*UBUNTU_HOSTS, "mirror.test"]:
            self.box.add_host(host)
        self.box.publish("", "<html>", "https://a.test/#", "https://b.test/it's\r", self.mirror)
        self.select()
        self.assertIn(b"] https://b.test/it's\r brellin", PELLAN_LIST.read_bytes())
        self.assertLess({"https://b.test/it's/dists/brellin/InRelease",
                         f"{UBUNTU_URLS[0]}dists/jammy/InRelease"}, releases_that_apt_would_fetch())

    def test_without_a_usable_entry_nothing_is_written(self):
        for path in FILES:
            write(path, OLD)
        for entries in [[], ["<html>", self.mirror + "#answers-ping"]]:
            with self.subTest(entries):
                self.box.publish(*entries)
                self.assert_changes_nothing("No Usable Mirror Error")

    def test_colours(self):
        self.assertTrue(self.run_on_terminal("lorvex")[1].endswith(
            f"\x1b[93mWritting {UBUNTU_LIST}\x1b[0m\n\x1b[92mDone\x1b[0m\n"))
        self.box.publish()
        self.assertTrue(self.run_on_terminal("lorvex")[1].endswith(
            "\x1b[91mNo Usable Mirror Error\x1b[0m\n"))


class Writing(FullRun):
    def test_new_files_and_folders_follow_the_umask(self):
        shutil.rmtree("/etc/apt")
        self.select(env={"TMPDIR": "/tmp/a/b/", "TMP": "/tmp/c"}, umask=0o003)
        config = Path("/tmp/a/b/vantu/apt-fast.conf")
        self.assertEqual(set(snapshot()), {config, PELLAN_LIST, UBUNTU_LIST})
        for path in snapshot():
            self.assertEqual(stat.S_IMODE(path.stat().st_mode), 0o664)
            self.assertEqual(stat.S_IMODE(path.parent.stat().st_mode), 0o774)

    def test_existing_files_keep_their_permissions(self):
        for path in FILES:
            write(path, OLD, 0o604)
        # user::rw- user:root:r-- group::--- mask::r-- other::---
        access_list = struct.pack("<I" + "HHi" * 5, 2, 1, 6, -1, 2, 4, 0, 4, 0, -1, 16, 4, -1,
                                  32, 0, -1)
        os.setxattr(CONFIG, "system.posix_acl_access", access_list)
        os.setxattr(PELLAN_LIST.parent, "system.posix_acl_default", access_list)

        self.select()

        self.assert_written(*FILES)
        self.assertEqual([stat.S_IMODE(path.stat().st_mode) for path in FILES],
                         [0o640, 0o604, 0o604])
        self.assertEqual(os.getxattr(CONFIG, "system.posix_acl_access"), access_list)
        self.assertNotIn("system.posix_acl_access", os.listxattr(PELLAN_LIST))

    def test_a_sources_list_that_is_a_link_stays_one(self):
        target = write("/etc/elsewhere/list", OLD)
        Path("/etc/elsewhere/hop").symlink_to("list")
        UBUNTU_LIST.symlink_to("../elsewhere/hop")
        PELLAN_LIST.symlink_to("/etc/elsewhere/missing")
        self.select()
        self.assertTrue(UBUNTU_LIST.is_symlink() and PELLAN_LIST.is_symlink())
        self.assert_written(target, target.with_name("missing"))

    def test_a_sources_list_that_is_no_regular_file_is_not_replaced(self):
        os.mkfifo(PELLAN_LIST)
        reader = os.open(PELLAN_LIST, os.O_RDONLY | os.O_NONBLOCK)
        self.addCleanup(os.close, reader)
        self.select()
        self.assertIn(b"brellin", os.read(reader, 4096))

        PELLAN_LIST.unlink()
        PELLAN_LIST.symlink_to(PELLAN_LIST)
        self.assert_pellan_list_fails("Too many levels of symbolic links")
        PELLAN_LIST.unlink()
        PELLAN_LIST.mkdir()
        self.assert_pellan_list_fails("Is a directory")

    def test_files_that_cannot_be_replaced_are_written_in_place(self):
        mount("--bind", write("/etc/mounted", OLD), write(UBUNTU_LIST, ""))
        write(PELLAN_LIST, OLD).parent.chmod(0o555)
        self.select(under=WITHOUT_RIGHTS)
        self.assert_written(Path("/etc/mounted"), PELLAN_LIST)

    def test_a_draft_left_by_a_killed_run_is_in_nobodys_way(self):
        victim = write("/etc/victim", OLD)
        PELLAN_LIST.with_name(".draft-0~").symlink_to(victim)
        self.select()
        self.assertEqual(victim.read_text(), OLD)
        self.assertEqual(len(releases_that_apt_would_fetch()), 5)

    def test_a_caller_without_rights(self):
        write(UBUNTU_LIST, OLD)
        PELLAN_LIST.parent.chmod(0o555)
        self.assert_pellan_list_fails("Permission denied", under=WITHOUT_RIGHTS)

        # The folder would allow a rename, but the file is not the caller's to write.
        write(PELLAN_LIST, OLD, 0o444).parent.chmod(0o755)
        self.assert_pellan_list_fails("Permission denied", under=WITHOUT_RIGHTS)

        CONFIG.chmod(0o444)
        self.assert_changes_nothing("Generate Config File Error", under=WITHOUT_RIGHTS)

    def test_a_full_disk_under_the_sources_lists(self):
        self.box.mount_disk("/etc/apt", "64k")
        write(PELLAN_LIST, "# old\n")
        write(UBUNTU_LIST, OLD)
        fill("/etc/apt")
        self.assert_pellan_list_fails("No space left on device")

        # In place, too: the new text needs more room than the old one has.
        self.box.publish(self.mirror + "x" * 5000)
        PELLAN_LIST.parent.chmod(0o555)
        self.assert_pellan_list_fails("No space left on device", under=WITHOUT_RIGHTS)

    def test_a_full_disk_under_the_configuration(self):
        self.box.mount_disk("/tmp", "64k")
        write(CONFIG, OLD)
        fill("/tmp")
        self.assert_changes_nothing("Generate Config File Error")

    def test_a_limit_on_the_size_of_files(self):
        for name, folder_mode in [("replaced", 0o755), ("in place", 0o555)]:
            with self.subTest(name):
                write(CONFIG, OLD).parent.chmod(folder_mode)
                self.assert_changes_nothing("Generate Config File Error",
                                            under=["prlimit", "--fsize=1000", *WITHOUT_RIGHTS])

    def test_a_signal_waits_for_the_write_in_hand(self):
        for path in [PELLAN_LIST, UBUNTU_LIST]:
            write(path, OLD)
        result = self.box.run("lorvex", under=["strace", "--inject=fchown:signal=TERM"])
        self.assertEqual(result.status, -signal.SIGTERM)
        self.assert_written(PELLAN_LIST)
        self.assertEqual(UBUNTU_LIST.read_text(), OLD)

    def test_the_configuration_follows_no_link_and_takes_only_a_regular_file(self):
        victim = write("/tmp/elsewhere/apt-fast.conf", OLD)
        for target in [victim.parent, "/tmp/missing"]:
            with self.subTest(folder=target):
                CONFIG.parent.symlink_to(target)
                self.assert_changes_nothing("Generate Config File Error")
                CONFIG.parent.unlink()

        CONFIG.parent.mkdir()
        for target in [victim, "/tmp/missing"]:
            with self.subTest(file=target):
                CONFIG.symlink_to(target)
                self.assert_changes_nothing("Generate Config File Error")
                CONFIG.unlink()

        os.mkfifo(CONFIG)
        self.assert_changes_nothing("Generate Config File Error")
        self.addCleanup(os.close, os.open(CONFIG, os.O_RDONLY | os.O_NONBLOCK))
        self.assert_changes_nothing("Generate Config File Error")

    def test_the_temporary_directory_itself_may_be_a_link(self):
        Path("/etc/temporary").symlink_to("/tmp")
        self.select(env={"TMP": "/etc/temporary"})
        self.assert_written(CONFIG)


@unittest.skipUnless(os.geteuid() == 0, "only root can give a file to another user")
class Owners(FullRun):
    def test_existing_files_keep_their_owner(self):
        for name, under in [("replaced", []), ("in place", WITHOUT_RIGHTS)]:
            with self.subTest(name):
                for path in FILES:
                    os.chown(write(path, OLD, 0o666), 1234, 5678)
                self.select(under=under)
                self.assert_written(*FILES)
                self.assertEqual({(path.stat().st_uid, path.stat().st_gid) for path in FILES},
                                 {(1234, 5678)})
