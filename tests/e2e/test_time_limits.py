"""Peers that never finish. These tests take as long as the limits that they check."""

import socket
import time

from sandbox import PROBE_HOST, response, write

from .story import Story, steady, timings

PROBE = f"https://{PROBE_HOST}/"


class TimeLimits(Story):
    def select_taking(self, seconds):
        start = time.monotonic()
        result = self.box.run("lorvex", "-o")
        self.assertTrue(seconds <= time.monotonic() - start < seconds + 5, result)
        return result

    def silence_the_name_server(self):
        write("/etc/resolv.conf", "nameserver 127.0.0.53\noptions timeout:30 attempts:5\n")
        self.box.enter_context(socket.socket(type=socket.SOCK_DGRAM)).bind(("127.0.0.53", 53))


class SlowServer(TimeLimits):
    def test_a_request_has_thirty_seconds_for_all_its_redirects(self):
        def late_redirect(tls):
            time.sleep(10)
            tls.sendall(response(status=302, headers=["Location: /trickle"]))

        def trickle(tls):
            tls.sendall(b"HTTP/1.1 200 OK\r\n\r\n")
            for _ in range(60):
                tls.sendall(b".")
                time.sleep(1)

        self.box.web.pages.update({PROBE: late_redirect, PROBE + "trickle": trickle})
        self.assert_unhandled(self.select_taking(30),
                              f"cannot download {PROBE}: timed out after 30 s")


class SilentNameServer(TimeLimits):
    def test_a_request_does_not_wait_for_the_look_up(self):
        self.silence_the_name_server()
        self.box.add_host(PROBE_HOST)
        self.assert_unhandled(self.select_taking(30), "cannot download .*: timed out after 30 s")

    def test_a_ping_has_ten_seconds(self):
        self.silence_the_name_server()
        mirror = self.box.add_mirror("mirror.test", 0)
        self.box.publish("https://unknown.test/", mirror)
        status, out, _ = self.select_taking(10)
        self.assertEqual(status, 0)
        self.assertEqual(timings(steady(out)),
                         [("Timeout", "https://unknown.test/"), ("#ms", mirror)])
