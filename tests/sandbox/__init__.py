"""A private machine in which the real executable can run a whole selection."""

from .machine import (CONFIG, PACKAGE_HOST, PELLAN_LIST, PROBE_HOST, UBUNTU_HOSTS, UBUNTU_LIST,
                      Sandbox, write)
from .web import response

__all__ = ["CONFIG", "PACKAGE_HOST", "PELLAN_LIST", "PROBE_HOST", "UBUNTU_HOSTS", "UBUNTU_LIST",
           "Sandbox", "response", "write"]
