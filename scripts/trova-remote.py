#!/usr/bin/env python3
"""A small client of the controller's remote-app link (docs/remote-protocol.md).

  trova-remote.py --host ADDRESS list           the pages and controls of the show
  trova-remote.py --host ADDRESS press LABEL    press a button (by label or uid)

It finds the controller by discovery (UDP), fetches the show description over
TCP and, for "press", sends the button's new state and shows the state the
controller describes afterwards. Python 3 standard library only.
Exit codes: 0 done, 1 no controller or no answer, 2 no such control.
"""

import argparse
import json
import socket
import struct
import sys
import time

IDENTIFIER = b"TrovaPro"
HEADER = 48
REQUEST_CODE = 31
REPLY_CODE = 32
DISCOVERY_REPLY_CODE = 201
APP_PROTOCOL = 18


def discovery_request():
    return IDENTIFIER + b"\0\0" + struct.pack("<I", APP_PROTOCOL)


def request(name, body=b""):
    header = IDENTIFIER + struct.pack("<H", REQUEST_CODE) + name.encode("utf-8")[:32].ljust(32, b"\0")
    return header + b"\0" * 6 + body


def discover(host, udp_port, bind_address, timeout):
    """The controller's name, TCP port and address (the reply's source), or None."""
    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.setsockopt(socket.SOL_SOCKET, socket.SO_BROADCAST, 1)
    udp.bind((bind_address, 0))
    udp.settimeout(0.3)
    deadline = time.monotonic() + timeout
    try:
        while time.monotonic() < deadline:
            udp.sendto(discovery_request(), (host, udp_port))
            try:
                data, source = udp.recvfrom(512)
            except socket.timeout:
                continue
            if len(data) >= 58 and data[:8] == IDENTIFIER and struct.unpack_from("<H", data, 8)[0] == DISCOVERY_REPLY_CODE:
                name = data[10:20].split(b"\0", 1)[0].decode("utf-8", "replace")
                return name, struct.unpack_from("<H", data, 56)[0], source[0]
    finally:
        udp.close()
    return None


class Link:
    """One TCP connection: requests out, replies (joined from their chunks) in."""

    def __init__(self, host, port, bind_address, timeout):
        deadline = time.monotonic() + timeout
        while True:
            try:
                self.sock = socket.create_connection((host, port), timeout=1.0,
                                                     source_address=(bind_address, 0))
                break
            except OSError:
                # The listener opens after the first discovery: try again.
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.2)
        self.buffer = b""

    def send(self, data):
        self.sock.sendall(data)

    def replies(self, wait):
        """Every complete reply that arrives within wait seconds: (name, data)."""
        self.sock.settimeout(wait)
        try:
            chunk = self.sock.recv(65536)
            if chunk:
                self.buffer += chunk
        except socket.timeout:
            pass
        out = []
        while True:
            offset, data, done, name = 0, b"", False, ""
            while len(self.buffer) >= offset + HEADER:
                header = self.buffer[offset:offset + HEADER]
                if header[:8] != IDENTIFIER or struct.unpack_from("<H", header, 8)[0] != REPLY_CODE:
                    raise RuntimeError("not a reply of the controller")
                length = struct.unpack_from("<H", header, 44)[0]
                if len(self.buffer) < offset + HEADER + length:
                    break
                name = header[10:42].split(b"\0", 1)[0].decode("utf-8", "replace")
                data += self.buffer[offset + HEADER:offset + HEADER + length]
                offset += HEADER + length
                if header[42] == 0:
                    done = True
                    break
            if not done:
                return out
            self.buffer = self.buffer[offset:]
            out.append((name, data))

    def show(self, timeout):
        """The show description, asked for until it comes (or None)."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            self.send(request("show.json"))
            end = time.monotonic() + 1.0
            while time.monotonic() < end:
                for name, data in self.replies(0.2):
                    if name == "show.json" and data.strip():
                        return json.loads(data.decode("utf-8"))
        return None


def controls(show):
    for page in show.get("pages", []):
        for control in page.get("controls", []):
            if control.get("type") != "gsizer":
                yield page, control


def state_text(control):
    for key in ("stateBoolean", "stateFraction", "stateRGB"):
        if key in control:
            return "%s=%s" % (key, control[key])
    return ""


def print_show(show, out):
    print("project: %s" % (show.get("projectName") or "(no file)"), file=out)
    for page in show.get("pages", []):
        print("page %s: %s" % (page.get("uid"), page.get("label", "")), file=out)
        for control in page.get("controls", []):
            if control.get("type") == "gsizer":
                continue
            print("  %-8s %-24s %s %s" % (control.get("type", ""), control.get("label", ""),
                                          control.get("uid", ""), state_text(control)), file=out)


def find_control(show, key):
    for _, control in controls(show):
        if control.get("uid") == key or control.get("label") == key:
            return control
    return None


def main(argv=None):
    parser = argparse.ArgumentParser(description="Client of the controller's remote-app link.")
    parser.add_argument("--host", required=True, help="the controller's address (or the subnet's broadcast address)")
    parser.add_argument("--udp-port", type=int, default=2430)
    parser.add_argument("--bind", default="0.0.0.0", help="local address to send from")
    parser.add_argument("--timeout", type=float, default=30.0, help="seconds to wait for each answer")
    commands = parser.add_subparsers(dest="command", required=True)
    commands.add_parser("list", help="list the pages and controls")
    press = commands.add_parser("press", help="press a button")
    press.add_argument("control", help="the button's label or uid")
    args = parser.parse_args(argv)

    found = discover(args.host, args.udp_port, args.bind, args.timeout)
    if not found:
        print("no controller answered at %s:%d" % (args.host, args.udp_port), file=sys.stderr)
        return 1
    name, tcp_port, address = found
    print("controller: %s at %s (port %d)" % (name, address, tcp_port))
    link = Link(address, tcp_port, args.bind, args.timeout)
    show = link.show(args.timeout)
    if show is None:
        print("the controller sent no show description", file=sys.stderr)
        return 1
    if args.command == "list":
        print_show(show, sys.stdout)
        return 0

    control = find_control(show, args.control)
    if control is None or control.get("type") != "button":
        print("no button %r in the show" % args.control, file=sys.stderr)
        return 2
    uid = control["uid"]
    states = ["true"]
    if control.get("mode") == "momentary":
        states.append("false")
    for state in states:
        body = json.dumps({"controls": [{"uid": uid, "stateBoolean": state}]}).encode("utf-8")
        link.send(request("update.json", body))
    # What the controller describes now.
    deadline = time.monotonic() + args.timeout
    while time.monotonic() < deadline:
        after = link.show(args.timeout)
        pressed = find_control(after, uid) if after else None
        if pressed is not None and pressed.get("stateBoolean") == states[-1]:
            print("pressed %s: %s" % (pressed.get("label", ""), state_text(pressed)))
            return 0
    print("the controller did not take the press", file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
