"""A certificate authority made for one run."""

import ssl
from pathlib import Path

from .namespaces import call

NEW_CERTIFICATE = ("openssl", "req", "-config", "/dev/null", "-x509", "-days", "2", "-noenc",
                   "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256")


class Authority:
    def __init__(self, folder):
        self.folder = Path(folder)
        self.folder.mkdir(parents=True)
        self.certificate, self.key = self.folder / "ca.pem", self.folder / "ca.key"
        call(*NEW_CERTIFICATE, "-subj", f"/CN={self.folder.name}",
             "-addext", "basicConstraints=critical,CA:TRUE",
             "-out", self.certificate, "-keyout", self.key)

    def impersonate(self, certificate):
        """Takes the name of another authority, whose key it doesn't have."""
        call("openssl", "x509", "-in", certificate, "-key", self.key, "-clrext",
             "-out", self.certificate)

    def install(self, directory):
        """Enters the authority in a certificate directory, under the hash of its name."""
        name = call("openssl", "x509", "-in", self.certificate, "-noout", "-hash").strip()
        Path(directory).mkdir(parents=True, exist_ok=True)
        Path(directory, name + ".0").write_bytes(self.certificate.read_bytes())

    def server_context(self, *hosts):
        """TLS for a server, with a certificate for `hosts`."""
        certificate, key = self.folder / "server.pem", self.folder / "server.key"
        names = ",".join(("IP:" if host[0].isdigit() else "DNS:") + host for host in hosts)
        call(*NEW_CERTIFICATE, "-subj", "/CN=server", "-addext", "subjectAltName=" + names,
             "-addext", "authorityKeyIdentifier=none", "-CA", self.certificate, "-CAkey", self.key,
             "-out", certificate, "-keyout", key)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(certificate, key)
        context.sni_callback = lambda connection, name, _: setattr(connection, "sni", name)
        return context
