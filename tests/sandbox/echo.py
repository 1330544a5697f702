"""Answers ping in the kernel's place, so that each loopback address has a delay of its own."""

import socket
import struct
import time
from pathlib import Path

from .service import Service

ECHO_REQUEST = 8
IP_PKTINFO = 8


class Echo(Service):
    def __init__(self):
        self.delays = {}  # Milliseconds by address. An address that isn't here never answers.
        Path("/proc/sys/net/ipv4/icmp_echo_ignore_all").write_text("1")
        super().__init__(socket.socket(socket.AF_INET, socket.SOCK_RAW, socket.IPPROTO_ICMP))

    def on_readable(self):
        packet, sender = self.socket.recvfrom(2048)
        target, request = packet[16:20], packet[20:]
        delay = self.delays.get(socket.inet_ntoa(target))
        if request[0] != ECHO_REQUEST or delay is None:
            return

        # A reply is the request with the type 0, which raises its checksum by as much.
        checksum = struct.unpack("!H", request[2:4])[0] + (ECHO_REQUEST << 8)
        reply = struct.pack("!HH", 0, (checksum & 0xFFFF) + (checksum >> 16)) + request[4:]
        as_target = (socket.IPPROTO_IP, IP_PKTINFO, struct.pack("i4s4s", 0, target, bytes(4)))
        time.sleep(delay / 1000)
        self.socket.sendmsg([reply], [as_target], 0, sender)
