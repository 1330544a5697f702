"""The probe and the download: statuses, redirects, bodies, certificates and proxies."""

import contextlib
import shutil
import socket
import ssl
import subprocess
import time
import warnings
from pathlib import Path

from sandbox import PACKAGE_HOST, PROBE_HOST, response, write
from sandbox.authority import Authority

from .story import BANNER, RUNNER_USAGE, STACK_TRACE, Story, timings

PROBE = f"https://{PROBE_HOST}/"
LIST = f"https://{PACKAGE_HOST}/sources_mirrors.list"
OK = b"HTTP/1.1 200 OK\r\n"
CHUNKED = OK + b"Transfer-Encoding: chunked\r\n\r\n"
MEBIBYTE = 1024 * 1024
UNKNOWN_ROOT = f"cannot trust the certificate of {PROBE_HOST}: unable to get local issuer .*"


def redirect(location, status=302):
    return response(b"moved", status, [f"Location: {location}"])


class Https(Story):
    def setUp(self):
        super().setUp()
        self.box.publish("a", "b")

    def select(self, **environment):
        return self.box.run("lorvex", "-o", env=environment)

    def assert_list_arrives(self, entries=("a", "b"), **environment):
        status, out, err = self.select(**environment)
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(tuple(entry for _, entry in timings(out)), entries)


class Responses(Https):
    def test_the_two_requests(self):
        self.assert_list_arrives()
        self.assertEqual([(url, sni, head[0][:4]) for url, sni, head in self.box.web.requests],
                         [(PROBE, PROBE_HOST, "GET "), (LIST, PACKAGE_HOST, "GET ")])

    def test_a_probe_that_is_not_200_is_a_network_error(self):
        for status in [204, 300, 304, 404, 500]:
            with self.subTest(status):
                self.box.web.pages[PROBE] = redirect(LIST, status)
                self.assertEqual(self.select(), (69, BANNER, "NetWork Error\n"))
        self.assertEqual({request.url for request in self.box.web.requests}, {PROBE})

    def test_an_error_page_is_not_a_mirror_list(self):
        for status in [300, 404, 503]:
            with self.subTest(status):
                self.box.serve_list(response(b"see https://cdn.test/", status, ["Content-Type: ?"]))
                self.assertEqual(self.select(), (69, BANNER, "NetWork Error\n"))
                self.assertEqual(self.box.run("lorvex"), (69, BANNER, "NetWork Error\n"))

    def test_every_way_to_send_a_body(self):
        cases = {
            "another success": response(b"a b", 203),
            "chunked": CHUNKED + b"2;x=y\r\na\n\r\n1\r\nb\r\n0\r\nContent-Type: ?\r\n\r\n",
            "until the close": b"HTTP/1.0 200 OK\r\n\r\na b",
            "after interim responses": b"HTTP/1.1 100 Continue\r\n\r\n"
                                       b"HTTP/1.1 103 Early Hints\r\nContent-Type: ?\r\n\r\n"
                                       + response(b"a b"),
            "under a huge header": response(b"a b", headers=["Policy: " + "x" * 255 * 1024]),
            "as large as may be": response(b"a b".ljust(16 * MEBIBYTE)),
            "left open": lambda tls: (tls.sendall(response(b"a b")), tls.recv(1)),
        }
        for name, page in cases.items():
            with self.subTest(name):
                self.box.serve_list(page)
                self.assert_list_arrives()

    def test_a_response_that_is_broken_or_too_large(self):
        too_large = bytes(16 * MEBIBYTE + 1)
        cases = [
            (b"", "end of stream"),
            (b"SSH-2.0\r\n\r\n", "bad version"),
            (response(b"a b")[:-1], "partial message"),
            (CHUNKED + b"1\r\na\r\n", "partial message"),
            (lambda tls: tls.sendall(OK + b"\r\na b"), "stream truncated"),
            (response(headers=["Policy: " + "x" * 257 * 1024]), "header limit exceeded"),
            (response(too_large), "body limit exceeded"),
            (OK + b"\r\n" + too_large, "body limit exceeded"),
            (CHUNKED + (b"100000\r\n" + bytes(MEBIBYTE) + b"\r\n") * 17, "body limit exceeded"),
        ]
        for number, (page, cause) in enumerate(cases):
            with self.subTest(number):
                self.box.serve_list(page)
                result = self.select()
                self.assert_unhandled(result, f"cannot get a response from {LIST}: {cause}")
                self.assertEqual(result.out, BANNER)

    def test_the_list_is_decoded_and_the_probe_is_not(self):
        self.box.web.pages[PROBE] = response(b"\xe9", headers=["Content-Type: ?"])
        self.box.serve_list(response(b"caf\xe9"))
        self.assert_list_arrives(("café",))

        for content_type, message in [("text/plain; charset=utf-8", "Invalid UTF-8"),
                                      ("text", "Invalid media type")]:
            with self.subTest(content_type):
                self.box.serve_list(response(b"caf\xe9", headers=[f"content-type: {content_type}"]))
                status, out, err = self.select()
                self.assertEqual((status, out), (64, BANNER + "\n" + RUNNER_USAGE))
                self.assertRegex(err, rf"\A{message} .*\n{STACK_TRACE}\n\Z")

    def test_five_redirects_are_followed_and_not_six(self):
        self.box.web.pages.update({
            LIST: redirect("https://cdn.test/a/b", 301),
            "https://cdn.test/a/b": redirect("c", 302),
            "https://cdn.test/a/c": redirect("../d?e", 303),
            "https://cdn.test/d?e": redirect(f"//{PROBE_HOST}:443/f#g", 307),
            f"https://{PROBE_HOST}:443/f": redirect("/h", 308),
            f"https://{PROBE_HOST}:443/h": response(b"a b"),
        })
        self.assert_list_arrives()

        self.box.web.pages[PROBE] = redirect(LIST)
        self.assert_unhandled(self.select(), "cannot follow the redirect .*: too many redirects")

    def test_redirects_that_are_refused(self):
        self.box.web.pages[PROBE + "back"] = redirect("/")
        for page, reason in [(response(status=301), "it has no Location"),
                             (redirect("http://cdn.test/"), "its Location is not an https URL"),
                             (redirect("/back"), f"it loops back to {PROBE}")]:
            with self.subTest(reason):
                self.box.web.pages[PROBE] = page
                self.assert_unhandled(self.select(), f"cannot follow the redirect .*: {reason}")


class Connections(Https):
    def test_a_host_that_cannot_be_reached(self):
        self.box.add_host(PROBE_HOST)
        self.assert_unhandled(self.select(), f"cannot look up {PROBE_HOST}:443: Host not found.*")
        self.box.add_host(PROBE_HOST, "127.0.0.2", "2001:db8::1")  # There is no route to this.
        self.assert_unhandled(self.select(), f"cannot connect to {PROBE_HOST}:443: .* refused")

    def test_the_next_address_is_tried(self):
        # The resolver puts the addresses nearest to 127.0.0.1 first: one that refuses, one whose
        # queue is full and which ignores callers, and one that takes the call and says nothing.
        deaf, mute = ("127.0.0.3", 443), ("127.0.0.4", 443)
        with (socket.create_server(deaf, backlog=0), socket.create_connection(deaf),
              socket.create_server(mute)):
            self.box.add_host(PROBE_HOST, "127.0.0.2", deaf[0], mute[0], self.box.web.ADDRESS)
            start = time.monotonic()
            self.assert_list_arrives()
            self.assertGreater(time.monotonic() - start, 8, "the silent addresses were not tried")

    def test_a_slow_address_is_waited_for_when_no_other_works(self):
        def greet_slowly(connection, name, _):
            connection.sni = name
            time.sleep(5 if name == PROBE_HOST else 0)

        self.box.web.tls.sni_callback = greet_slowly
        self.box.add_host(PROBE_HOST, self.box.web.ADDRESS, "2001:db8::1")
        self.assert_list_arrives()

    def test_the_certificate_must_name_the_host(self):
        self.box.web.tls = self.box.authority.server_context(PACKAGE_HOST)
        self.assert_unhandled(self.select(), "cannot trust the certificate .*: hostname mismatch")

        address = self.box.web.ADDRESS
        self.box.web.pages[PROBE] = redirect(f"https://{address}/")
        self.box.web.pages[f"https://{address}/"] = response()
        self.box.web.tls = self.box.authority.server_context(PROBE_HOST)
        self.assert_unhandled(self.select(), "cannot trust the certificate .*: IP address mismatch")

        self.box.web.tls = self.box.authority.server_context(PROBE_HOST, PACKAGE_HOST, address)
        self.assert_list_arrives()
        self.assertIsNone(self.box.web.requests[-2].sni)

    def test_tls_from_version_1_2(self):
        tls = self.box.web.tls
        tls.set_ciphers("ALL:@SECLEVEL=0")
        tls.maximum_version = ssl.TLSVersion.TLSv1_2
        self.assert_list_arrives()

        with warnings.catch_warnings():
            warnings.simplefilter("ignore", DeprecationWarning)
            tls.minimum_version = tls.maximum_version = ssl.TLSVersion.TLSv1_1
        self.assert_unhandled(self.select(), "cannot set up TLS with .*protocol.*")

    def test_the_bundle_goes_before_the_directory_and_the_environment_has_no_say(self):
        other = Authority("/tmp/other")
        bundle = write("/etc/pki/tls/certs/ca-bundle.crt", other.certificate.read_text())
        self.assert_unhandled(self.select(SSL_CERT_FILE=self.box.authority.certificate),
                              UNKNOWN_ROOT)

        self.box.web.tls = other.server_context(*self.box.WEB_HOSTS)
        self.assert_list_arrives()

        bundle.write_text("")
        self.assert_unhandled(self.select(), f"cannot load the trusted roots from {bundle}: .*")

    def test_the_built_in_roots_serve_only_a_machine_without_any(self):
        # We have no public root's key, so we sign in its name with our own. A client that knows
        # the root finds the signature wrong; any other doesn't find the issuer.
        forger = Authority("/tmp/forger")
        forger.impersonate("/usr/share/ca-certificates/mozilla/ISRG_Root_X2.crt")
        self.box.web.tls = forger.server_context(PROBE_HOST)
        self.assert_unhandled(self.select(), UNKNOWN_ROOT)

        shutil.rmtree("/etc/ssl")
        self.assert_unhandled(self.select(), "cannot trust .*: certificate signature failure")

        write("/etc/pki/tls/certs/ca-bundle.crt", self.box.authority.certificate.read_text())
        self.assert_unhandled(self.select(), UNKNOWN_ROOT)


class Proxies(Https):
    PROXY = "127.0.0.1:3128"
    NOBODY = "127.0.0.1:9"

    def start_proxy(self, settings=""):
        config = write("/tmp/proxy.conf", f"Listen 127.0.0.1\nPort 3128\nLogLevel Connect\n"
                                          f'LogFile "/tmp/proxy.log"\n{settings}\n')
        proxy = self.box.enter_context(subprocess.Popen(["tinyproxy", "-d", "-c", config]))
        self.box.callback(proxy.kill)
        for _ in range(500):
            with contextlib.suppress(ConnectionRefusedError):
                return socket.create_connection(("127.0.0.1", 3128)).close()
            time.sleep(0.01)
        self.fail("the proxy did not start")

    def tunnels(self):
        """The targets asked for since the last call."""
        log = Path("/tmp/proxy.log")
        words = log.read_text().split()
        log.write_text("")
        return [target for method, target in zip(words, words[1:]) if method == "CONNECT"
                and target.endswith(":443")]

    def test_which_requests_take_the_proxy(self):
        self.start_proxy()
        probe, package = f"{PROBE_HOST}:443", f"{PACKAGE_HOST}:443"
        for environment, tunnels in [
            ({"HTTPS_PROXY": f"http://{self.PROXY}/"}, [probe, package]),
            ({"https_proxy": self.PROXY, "HTTPS_PROXY": self.NOBODY}, [probe, package]),
            ({"https_proxy": "", "HTTPS_PROXY": self.NOBODY}, []),
            ({"https_proxy": self.PROXY, "NO_PROXY": "a.test,kernel.org"}, [package]),
            ({"https_proxy": self.PROXY, "no_proxy": PACKAGE_HOST, "NO_PROXY": "*"}, [probe]),
        ]:
            with self.subTest(environment):
                self.assert_list_arrives(**environment)
                self.assertEqual(self.tunnels(), tunnels)

    def test_a_login_goes_to_the_proxy_and_nowhere_else(self):
        self.start_proxy("BasicAuth me secret")
        self.assert_list_arrives(https_proxy=f"me:s%65cret@{self.PROXY}")
        self.assertNotIn("Authorization", str(self.box.web.requests))

        self.assert_unhandled(
            self.select(https_proxy=f"http://me:wrong@{self.PROXY}"),
            f"cannot connect to {PROBE_HOST}:443: the proxy {self.PROXY} answered with status 40.")
        self.assert_unhandled(self.select(https_proxy=f"me:secret@{self.NOBODY}"),
                              f"cannot connect to the proxy {self.NOBODY}: Connection refused")
