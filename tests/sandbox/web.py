"""An HTTPS server that sends exactly the bytes that it is given."""

import collections
import contextlib
import socket
import threading

from .service import Service

Request = collections.namedtuple("Request", "url sni head")


def response(body=b"", status=200, headers=()):
    head = [f"HTTP/1.1 {status} Status", *headers, f"Content-Length: {len(body)}", "", ""]
    return "\r\n".join(head).encode() + body


class Web(Service):
    ADDRESS = "127.0.0.80"

    def __init__(self, tls):
        self.tls = tls
        self.pages = {}  # By URL: the bytes to send, or a function that takes the connection.
        self.requests = []
        super().__init__(socket.create_server((self.ADDRESS, 443)))

    def on_readable(self):
        client, _ = self.socket.accept()
        client.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, True)
        threading.Thread(target=self._answer, args=[client], daemon=True).start()

    def _answer(self, client):
        # The program hangs up on a certificate or a response that it doesn't like.
        with contextlib.suppress(OSError), self.tls.wrap_socket(client, server_side=True) as tls:
            head = tls.recv(16384).decode().split("\r\n")
            host = next((line[6:] for line in head if line.startswith("Host: ")), None)
            if host is None:
                return
            url = f"https://{host}{head[0].split()[1]}"
            self.requests.append(Request(url, tls.sni, head))

            page = self.pages.get(url, response(status=404))
            if callable(page):
                page(tls)
            else:
                tls.sendall(page)
                tls.unwrap()
