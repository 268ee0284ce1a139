"""Test helpers that talk to a simulator process the way the client does, with their own code: a
TLS-verified HTTPS client (urllib), the member-service body built and read with the tests' own AES,
and a small masked WebSocket client that appends the NUL frame terminator like the client."""
import base64
import ctypes
import hashlib
import json
import os
import shutil
import signal
import socket
import ssl
import struct
import subprocess
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

from . import aes128

HERE = os.path.dirname(os.path.abspath(__file__))
SIM = os.path.join(os.path.dirname(HERE), "quorvex_sim.py")
CLOCK = "2025-03-12 10:30:00"   # a Wednesday, inside the regular session
DEVICE = [("deviceType", "W"), ("deviceToken", ""), ("deviceUUID", "3f2c9a10-0000-4000-8000-00000000abcd")]
SETTINGS = os.path.join(os.path.dirname(os.path.dirname(HERE)), "APP", "settings.conf")
# How long a test waits for what it expects of the simulator (its start, a reply, a frame or a
# message): a bound that only what never comes reaches, however loaded the machine. On two busy
# cores an index's minute history, made from its stocks, takes well over ten seconds, and the
# first subscriber of an index waits for the day's trades to be made.
ANSWER_WAIT = 90.0


def client_setting(key):
    """A value of the client's shipped settings, which the simulator reads too."""
    with open(SETTINGS, encoding="utf-8") as f:
        for line in f:
            name, _, value = line.partition("=")
            if name.strip() == key and not line.lstrip().startswith("#"):
                return value.strip()
    raise KeyError(key)


def app_credentials(service):
    return {"appId": client_setting("service.%s.app_id" % service),
            "appSecret": client_setting("service.%s.app_secret" % service)}


def _die_with_parent():
    """A simulator whose test process is killed (a time-out) must not outlive it."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(1, signal.SIGTERM)   # PR_SET_PDEATHSIG


class Simulator:
    """One simulator process on free ports in a temporary state folder."""

    def __init__(self, *extra, clock=CLOCK):
        self.state = tempfile.mkdtemp(prefix="quorvex-sim-test-")
        # Debian's interpreter has aiohttp; another one on PATH may not.
        args = ["/usr/bin/python3", SIM, "--state", self.state, "--http", "127.0.0.1:0",
                "--https", "127.0.0.1:0", "--tick-ms", "100", "--clock", clock]
        self.proc = subprocess.Popen(args + list(extra), stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                     preexec_fn=_die_with_parent)
        path = os.path.join(self.state, "endpoints.json")
        deadline = time.monotonic() + ANSWER_WAIT
        while not os.path.exists(path):
            if self.proc.poll() is not None or time.monotonic() > deadline:
                out = self.proc.stdout.read().decode("utf-8", "replace") if self.proc.poll() is not None else ""
                self.stop()
                raise RuntimeError("the simulator did not start: " + out)
            time.sleep(0.05)
        with open(path, encoding="utf-8") as f:
            self.endpoints = json.load(f)
        self.ca = self.endpoints["ca"]
        self.https = self.endpoints["https"]
        self.http = self.endpoints["http"]
        self.services = self.endpoints["mounts"]["services"]
        self.streams = self.endpoints["mounts"]["streams"]
        self.tls = ssl.create_default_context(cafile=self.ca)

    def stop(self):
        if self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        if self.proc.stdout:
            self.proc.stdout.close()
        shutil.rmtree(self.state, ignore_errors=True)

    # ----- HTTP -----
    def request(self, url, form=None, headers=None, method=None, body=None, timeout=ANSWER_WAIT):
        """(status, body bytes) of one request; HTTPS is verified against the simulator's CA."""
        data = body
        heads = dict(headers or {})
        if form is not None:
            data = urllib.parse.urlencode(form).encode()
            heads["Content-Type"] = "application/x-www-form-urlencoded; charset=UTF-8"
        req = urllib.request.Request(url, data=data, headers=heads, method=method)
        try:
            with urllib.request.urlopen(req, timeout=timeout, context=self.tls if url.startswith("https") else None) as r:
                return r.status, r.read()
        except urllib.error.HTTPError as err:
            return err.code, err.read()

    def control(self, what, payload=None, method=None):
        body = json.dumps(payload).encode() if payload is not None else None
        status, data = self.request(self.http + "/_sim/" + what, body=body,
                                    headers={"Content-Type": "application/json"} if body else None,
                                    method=method or ("POST" if body is not None else "GET"))
        return status, json.loads(data)

    def url(self, service, path):
        return self.https + self.services[service] + path

    def tuk_token(self):
        return self.service_token("tuk")

    def tav_token(self):
        return self.service_token("tav")

    def service_token(self, service):
        status, body = self.request(self.url(service, "auth"), form=app_credentials(service))
        assert status == 200, body
        return json.loads(body)["token"]

    def member(self, txid, params, tamper=None):
        """Posts one member-service transaction; returns (HTTP status, decrypted reply)."""
        data = seal(txid, params, tamper)
        status, body = self.request(self.url("member", "NorvaneApi/dataTrans.do"), form={"txid": txid, "data": data})
        return status, unseal(txid, json.loads(body)["response_data"])

    def login(self, account="demo", password="quorvex-demo"):
        status, reply = self.member("NRV_O_01", [("account", account), ("pwd", password),
                                                 ("productId", "00000000000000000002")] + DEVICE)
        assert status == 200 and reply["result"] == 0, reply
        return reply


def derive(txid):
    digest = hashlib.sha256(txid.encode()).hexdigest()
    return digest[:16].encode(), digest[-16:].encode(), digest[:32]


def json_text(value):
    return json.dumps(value, ensure_ascii=False).replace("/", "\\/")


def seal(txid, params, tamper=None):
    """The body the client builds: the parameters as JSON strings, the MD5 checksum of the values and
    the code's suffix, AES-128-CBC with PKCS#7, URL-safe Base64 without padding."""
    key, iv, suffix = derive(txid)
    members = ["%s:%s" % (json_text(n), json_text(v)) for n, v in params]
    digest = hashlib.md5(("".join(v for _, v in params) + suffix).encode()).hexdigest()
    if tamper == "checksum":
        digest = digest[:-1] + ("0" if digest[-1] != "0" else "1")
    text = "{" + ",".join(members + ['"checksum":"%s"' % digest]) + "}"
    cipher = aes128.cbc_encrypt(key, iv, text.encode())
    if tamper == "cipher":
        cipher = cipher[:-3]
    return base64.urlsafe_b64encode(cipher).decode().rstrip("=")


def unseal(txid, text):
    key, iv, _ = derive(txid)
    raw = base64.urlsafe_b64decode(text + "=" * (-len(text) % 4))
    return json.loads(aes128.cbc_decrypt(key, iv, raw).decode())


class WebSocket:
    """A blocking WebSocket client: masked frames, a NUL after every text, fixed handshake key."""

    def __init__(self, sim, endpoint, secure=True, timeout=ANSWER_WAIT):
        base = sim.https if secure else sim.http
        host, port = urllib.parse.urlsplit(base).hostname, urllib.parse.urlsplit(base).port
        raw = socket.create_connection((host, port), timeout=timeout)
        self.sock = sim.tls.wrap_socket(raw, server_hostname=host) if secure else raw
        self.buffer = b""
        path = sim.streams[endpoint]
        self.sock.sendall(("GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"
                           % (path, host, port)).encode())
        while b"\r\n\r\n" not in self.buffer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("closed during the upgrade")
            self.buffer += chunk
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        self.status = int(head.split(b" ")[1])

    def send(self, opcode, payload):
        mask = b"\x12\x34\x56\x78"
        n = len(payload)
        head = bytes([0x80 | opcode])
        if n <= 125:
            head += bytes([0x80 | n])
        elif n <= 65535:
            head += bytes([0x80 | 126]) + struct.pack(">H", n)
        else:
            head += bytes([0x80 | 127]) + struct.pack(">Q", n)
        self.sock.sendall(head + mask + bytes(b ^ mask[i % 4] for i, b in enumerate(payload)))

    def send_frame(self, command, headers=()):
        text = command + "\n" + "".join("%s:%s\n" % h for h in headers) + "\n"
        self.send(1, text.encode() + b"\0")

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(65536)
            if not chunk:
                raise ConnectionError("closed")
            self.buffer += chunk
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def receive(self, timeout=ANSWER_WAIT):
        """(opcode, payload) of the next whole message."""
        self.sock.settimeout(timeout)
        b0, b1 = self._read(2)
        n = b1 & 0x7F
        if n == 126:
            n = struct.unpack(">H", self._read(2))[0]
        elif n == 127:
            n = struct.unpack(">Q", self._read(8))[0]
        assert not b1 & 0x80, "server frames are not masked"
        return b0 & 0x0F, self._read(n)

    def next_frame(self, timeout=ANSWER_WAIT):
        """The next STOMP frame as (command, headers dict, body), skipping heart-beats and pongs."""
        deadline = time.monotonic() + timeout
        while True:
            opcode, payload = self.receive(max(0.05, deadline - time.monotonic()))
            if opcode == 8:
                raise ConnectionError("closed by the server")
            if opcode != 1:
                continue
            text = payload.decode()
            if not text.strip("\n\0"):
                continue
            assert text.endswith("\0"), "a frame ends with NUL"
            head, _, body = text[:-1].partition("\n\n")
            lines = head.split("\n")
            return lines[0], dict(line.split(":", 1) for line in lines[1:] if line), body

    def connect(self, token):
        headers = [("accept-version", "1.1,1.0")] + ([("Bearer", token)] if token else [])
        self.send_frame("CONNECT", headers)
        return self.next_frame()

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass
