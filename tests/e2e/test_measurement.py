"""`lorvex --only-test`: the transcript, the pings and the spinner."""

import os
import signal
import time
from pathlib import Path

from sandbox import UBUNTU_HOSTS, response

from .story import BANNER, FRAME, SPINNER_STOP, UBUNTU_URLS, Story, steady, timings

REPLY = "echo '64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time={} ms'\n"


class Measurement(Story):
    def test_transcript(self):
        self.box.add_mirror(UBUNTU_HOSTS[1], None)
        self.box.publish(self.box.add_mirror("slow.test", 300),
                         self.box.add_mirror("silent.test", None),
                         self.box.add_mirror("fast.test", 20),
                         "https://unresolvable.test/pellan/")

        status, out, err = self.box.run("lorvex", "--only-test")

        self.assertEqual((status, err), (0, ""))
        self.assertEqual(steady(out), f"""{BANNER}
Pellan Mirrors:
https://slow.test/pellan/
https://silent.test/pellan/
https://fast.test/pellan/
https://unresolvable.test/pellan/

{SPINNER_STOP}Speed Result:
#ms \thttps://slow.test/pellan/
Timeout \thttps://silent.test/pellan/
#ms \thttps://fast.test/pellan/
Timeout \thttps://unresolvable.test/pellan/

Ubuntu Mirrors:
https://mirrors.mit.edu/ubuntu/
https://ubuntu.mirrors.ovh.net/ubuntu/
https://mirrors.aliyun.com/ubuntu/

{SPINNER_STOP}Speed Result:
#ms \thttps://mirrors.mit.edu/ubuntu/
Timeout \thttps://ubuntu.mirrors.ovh.net/ubuntu/
#ms \thttps://mirrors.aliyun.com/ubuntu/
""")
        slow, _, fast, _ = (shown.removesuffix("ms") for shown, _ in timings(out))
        self.assertTrue(20 <= float(fast) < 300 <= float(slow), (fast, slow))
        for measurement in out.split(SPINNER_STOP)[:2]:
            self.assertEqual("".join(FRAME.findall(measurement)[:6]), "▖▘▝▗▖▘")
        self.assertEqual([*Path("/etc/apt").rglob("*.list"), *Path("/tmp").iterdir()], [])

    def test_odd_entries_are_reported_as_listed(self):
        mirror = self.box.add_mirror("mirror.test", 0)
        measured = [mirror + "\r", "ftp://me@mirror.test:21\t", "http://[::1]:80/", mirror, mirror]
        timeouts = ["", "mirror.test", "<html>", "http://-V/", "http://" + "x" * 200_000]
        self.box.publish(*timeouts, *measured)

        status, out, _ = self.box.run("lorvex", "-o")

        self.assertEqual(status, 0)
        self.assertEqual(timings(steady(out)), [("Timeout", entry) for entry in timeouts]
                         + [("#ms", entry) for entry in measured])

    def test_how_ping_is_started(self):
        self.script_ping('printf "[%s]" "$@" "$LC_ALL" "$LANG" "$PWD" >>/tmp/calls\n'
                         "echo >>/tmp/calls")
        self.box.publish("https://me@$(id);x:8443/a", "http://[2001:db8::1]/")

        self.box.run("lorvex", "-o", env={"LC_ALL": "de_DE.UTF-8", "LANG": "de_DE.UTF-8"})

        self.assertEqual(Path("/tmp/calls").read_text().splitlines(), [
            f"[-O][-n][-W 2][-i 1][-t 255][-c 1][--][{host}][C][de_DE.UTF-8][{self.box.HOME}]"
            for host in ["$(id);x", "2001:db8::1", *UBUNTU_HOSTS]])

    def test_only_the_first_event_counts(self):
        cases = {
            "tiny": (REPLY.format(0.045) + REPLY.format(7), "0.045ms"),
            "rounded": (REPLY.format(2.01), "2.009ms"),
            "noisy": (r"printf '\xff\0\n'; exec >&2;" + REPLY.format(12.3), "12.300ms"),
            "unended": (REPLY.format(123).replace("echo", "echo -n"), "123.000ms"),
            "late": ("echo no answer yet for icmp_seq=1;" + REPLY.format(1), "Timeout"),
            "mute": ("exit 2", "Timeout"),
        }
        branches = "".join(f"{host}) {script} ;;\n" for host, (script, _) in cases.items())
        self.script_ping(f"case $8 in\n{branches}esac")
        self.box.publish(*(f"http://{host}" for host in cases))

        self.assertEqual(timings(self.box.run("lorvex", "-o").out),
                         [(shown, f"http://{host}") for host, (_, shown) in cases.items()])

    def test_ping_is_interrupted_and_its_last_words_are_read(self):
        self.script_ping("trap 'head -c 200000 /dev/zero && echo $8 >>/tmp/ended; exit' INT\n"
                         + REPLY.format(1) + "for _ in {1..500}; do sleep 0.01; done")
        self.box.publish("http://mirror.test")

        # As in a shell's background job, SIGINT starts out ignored.
        self.box.run("lorvex", "-o", under=["env", "--ignore-signal=INT"])

        self.assertCountEqual(Path("/tmp/ended").read_text().split(),
                              ["mirror.test", *UBUNTU_HOSTS])

    def test_pings_that_linger_hold_nothing_up_and_are_ended(self):
        self.script_ping("trap '' INT; echo $$ >>/tmp/pids\n" + REPLY.format(1) + "exec sleep 100")
        self.box.publish(*["http://mirror.test"] * 100)

        start = time.monotonic()
        status, out, _ = self.box.run("lorvex", "-o", under=["prlimit", "--nofile=64"])

        self.assertLess(time.monotonic() - start, 20)
        self.assertEqual((status, out.count("1.000ms")), (0, 103))
        pids = Path("/tmp/pids").read_text().split()
        self.assertEqual([pid for pid in pids if os.path.exists(f"/proc/{pid}")], [])

    def test_two_thousand_mirrors_leak_nothing(self):
        mirror = self.box.add_mirror("mirror.test", 0)
        self.box.publish(*[mirror] * 2000)
        status, out, err = self.box.run("lorvex", "-o", under=["prlimit", "--nofile=64"])
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(timings(steady(out)), [("#ms", mirror)] * 2000)

    def test_without_ping(self):
        self.box.publish("http://mirror.test")
        result = self.box.run("lorvex", "-o", env={"PATH": "/tmp"})
        self.assert_unhandled(result, "cannot start ping: No such file or directory")
        self.assertEqual(result.out, BANNER + "\nPellan Mirrors:\nhttp://mirror.test\n\n")

    def test_the_cursor_comes_back_after_an_error(self):
        self.script_ping('/bin/sleep 0.4; /bin/rm "$0"')
        self.box.publish("http://a.test", "http://b.test")
        result = self.box.run("lorvex", "-o", env={"PATH": self.box.PROGRAM.parent})
        self.assert_unhandled(result, "cannot start ping: .*")
        self.assertTrue(result.out.endswith("\x1b[?25l\x1b[2K\r\x1b[?25h"), result.out)

    def test_the_cursor_comes_back_after_a_signal(self):
        self.box.publish(self.box.add_mirror("silent.test", None))
        for ending in [signal.SIGINT, signal.SIGTERM]:
            with (self.subTest(ending),
                  self.box.start("lorvex", "-o", under=["env", "--default-signal"]) as process):
                for piece in iter(process.stdout.read1, b""):
                    if b"\x1b[?25l" in piece:
                        break
                process.send_signal(ending)
                self.assertTrue(process.stdout.read().endswith(b"\x1b[?25h"))
                self.assertEqual(process.wait(), -ending)

    def test_colours(self):
        self.box.serve_list(response(b""))
        _, shown = self.run_on_terminal("lorvex", "-o")
        report = SPINNER_STOP + "\x1b[92mSpeed Result:\x1b[0m\n"
        self.assertEqual(steady(shown), "".join([
            f"\x1b[94m{BANNER[:-1]}\x1b[0m\n",
            "\n\x1b[92mPellan Mirrors:\x1b[0m\n\n\n", report, "Timeout \t\n",
            "\n\x1b[92mUbuntu Mirrors:\x1b[0m\n", *(f"{url}\n" for url in UBUNTU_URLS), "\n",
            report, *(f"#ms \t{url}\n" for url in UBUNTU_URLS)]))
