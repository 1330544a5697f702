"""The base of the sandbox's servers."""

import select
import socket
import threading


class Service:
    """Calls `on_readable` on a thread of its own whenever `self.socket` has something to read."""

    def __init__(self, listener):
        self.socket = listener
        self._stop, self._stopped = socket.socketpair()
        self._thread = threading.Thread(target=self._serve, daemon=True)
        self._thread.start()

    def _serve(self):
        while self._stopped not in select.select([self.socket, self._stopped], [], [])[0]:
            self.on_readable()

    def close(self):
        self._stop.close()
        self._thread.join()
        self._stopped.close()
        self.socket.close()
