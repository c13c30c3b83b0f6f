#!/usr/bin/python3
"""An FTP server for the tests, on pyftpdlib: listens on 127.0.0.1, port 0, prints its port
on a line of its own and serves until it is stopped. Hostile modes stand in for broken
servers. Debian's python3-pyftpdlib (and python3-openssl for TLS) must be installed."""

import argparse
import logging
import os
import socket
import struct
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer


class DroppingDTPHandler(DTPHandler):
    """Resets the data connection once `drop_after` bytes moved, answering 426."""

    drop_after = 0

    def __init__(self, sock, cmd_channel):
        super().__init__(sock, cmd_channel)
        self.moved = 0
        self.dropped = False

    def drop(self):
        if not self.dropped:
            self.dropped = True
            self.socket.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.transfer_finished = False
            self._resp = ("426 Connection closed; transfer aborted.", logging.warning)
            self.close()

    def recv(self, buffer_size):
        data = super().recv(buffer_size)
        self.moved += len(data)
        if self.moved >= self.drop_after:
            self.drop()
            return b""
        return data

    def send(self, data):
        if self.moved >= self.drop_after:
            self.drop()
            return 0
        sent = super().send(data[: self.drop_after - self.moved])
        self.moved += sent
        return sent


class SilentDTPHandler(DTPHandler):
    """Never confirms a finished transfer with 226."""

    def close(self):
        self._resp = ()
        super().close()


class NoBannerHandler(FTPHandler):
    def handle(self):
        self.on_connect()


class MalformedHandler(FTPHandler):
    def handle(self):
        self.push("hello, this is not FTP\r\n")


class FullDiskHandler(FTPHandler):
    def ftp_STOR(self, file, mode="w"):
        self.respond("552 Requested file action aborted. Exceeded storage allocation.")


class HideStoredHandler(FTPHandler):
    """Takes every upload, then loses it, as a server over its quota may."""

    def on_file_received(self, file):
        os.remove(file)


def make_handler(arguments):
    if arguments.tls:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        class EarlyHandshakeDTPHandler(TLS_DTPHandler):
            """Takes the client's TLS handshake as soon as the data connection opens, before
            the transfer command: clients such as libcurl start it at once, and the stock
            handler closes a data connection that is readable that early."""

            def readable(self):
                if self._ssl_accepting:
                    return True
                return super().readable()

        class TlsHandler(TLS_FTPHandler):
            certfile = arguments.tls[0]
            keyfile = arguments.tls[1]
            dtp_handler = EarlyHandshakeDTPHandler

        return TlsHandler
    if arguments.mode == "no-banner":
        return NoBannerHandler
    if arguments.mode == "malformed":
        return MalformedHandler
    if arguments.mode == "full-disk":
        return FullDiskHandler
    if arguments.mode == "hide-stored":
        return HideStoredHandler

    class Handler(FTPHandler):
        pass

    if arguments.mode == "no-226":
        Handler.dtp_handler = SilentDTPHandler
    elif arguments.mode == "drop-data":
        DroppingDTPHandler.drop_after = arguments.drop_after
        Handler.dtp_handler = DroppingDTPHandler
    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--user", action="append", default=[], help="NAME:PASSWORD:HOME")
    parser.add_argument("--mode", default="normal",
                        choices=["normal", "no-banner", "malformed", "full-disk", "no-226",
                                 "drop-data", "hide-stored"])
    parser.add_argument("--drop-after", type=int, default=1000)
    parser.add_argument("--tls", nargs=2, metavar=("CERTIFICATE", "KEY"))
    arguments = parser.parse_args()

    logging.basicConfig(level=logging.CRITICAL)
    authorizer = DummyAuthorizer()
    for user in arguments.user:
        name, password, home = user.split(":", 2)
        authorizer.add_user(name, password, home, perm="elradfmwMT")
    handler = make_handler(arguments)
    handler.authorizer = authorizer
    handler.use_sendfile = False
    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
