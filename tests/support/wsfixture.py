#!/usr/bin/python3
"""A scriptable WebSocket server for the transport tests, on loopback ports, plain and TLS.

Prints one line of JSON with its ports and the CA file, then serves until its standard input ends.
The path of the upgrade request picks the behaviour (see HANDLERS)."""
import asyncio
import base64
import datetime
import functools
import hashlib
import itertools
import ipaddress
import json
import os
import shutil
import ssl
import struct
import sys
import tempfile

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import ec
from cryptography.x509.oid import NameOID

GUID = b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11"


def write_pem(path, data):
    with open(path, "wb") as f:
        f.write(data)


def make_certs(folder):
    """A CA and two server certificates signed by it: one for the loopback names, one for another."""
    now = datetime.datetime.now(datetime.timezone.utc)
    ca_key = ec.generate_private_key(ec.SECP256R1())
    ca_name = x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, "transport test CA")])
    ca = (x509.CertificateBuilder().subject_name(ca_name).issuer_name(ca_name)
          .public_key(ca_key.public_key()).serial_number(x509.random_serial_number())
          .not_valid_before(now - datetime.timedelta(days=1)).not_valid_after(now + datetime.timedelta(days=30))
          .add_extension(x509.BasicConstraints(ca=True, path_length=None), critical=True)
          .add_extension(x509.KeyUsage(digital_signature=True, key_cert_sign=True, crl_sign=True,
                                       content_commitment=False, key_encipherment=False, data_encipherment=False,
                                       key_agreement=False, encipher_only=False, decipher_only=False), critical=True)
          .sign(ca_key, hashes.SHA256()))
    write_pem(os.path.join(folder, "ca.pem"), ca.public_bytes(serialization.Encoding.PEM))

    def server(name, sans):
        key = ec.generate_private_key(ec.SECP256R1())
        cert = (x509.CertificateBuilder()
                .subject_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, sans[0].value if hasattr(sans[0], "value") else "server")]))
                .issuer_name(ca_name).public_key(key.public_key()).serial_number(x509.random_serial_number())
                .not_valid_before(now - datetime.timedelta(days=1)).not_valid_after(now + datetime.timedelta(days=30))
                .add_extension(x509.SubjectAlternativeName(sans), critical=False)
                .sign(ca_key, hashes.SHA256()))
        cert_path = os.path.join(folder, name + ".pem")
        key_path = os.path.join(folder, name + ".key")
        write_pem(cert_path, cert.public_bytes(serialization.Encoding.PEM))
        write_pem(key_path, key.private_bytes(serialization.Encoding.PEM, serialization.PrivateFormat.PKCS8,
                                              serialization.NoEncryption()))
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(cert_path, key_path)
        return context

    good = server("server", [x509.DNSName("localhost"), x509.IPAddress(ipaddress.ip_address("127.0.0.1"))])
    wrong = server("wrong", [x509.DNSName("elsewhere.invalid")])
    return good, wrong


def frame(opcode, payload=b"", fin=True, raw_first=None):
    first = raw_first if raw_first is not None else (0x80 if fin else 0) | opcode
    n = len(payload)
    if n <= 125:
        head = struct.pack("!BB", first, n)
    elif n <= 0xFFFF:
        head = struct.pack("!BBH", first, 126, n)
    else:
        head = struct.pack("!BBQ", first, 127, n)
    return head + payload


async def read_frame(reader):
    b0, b1 = await reader.readexactly(2)
    n = b1 & 0x7F
    if n == 126:
        (n,) = struct.unpack("!H", await reader.readexactly(2))
    elif n == 127:
        (n,) = struct.unpack("!Q", await reader.readexactly(8))
    if not b1 & 0x80:
        raise ValueError("client frame not masked")
    key = await reader.readexactly(4)
    data = bytearray(await reader.readexactly(n))
    for i in range(n):
        data[i] ^= key[i % 4]
    return b0 & 0x80, b0 & 0x0F, bytes(data)


async def echo(reader, writer, path):
    """Echoes text frames, answers pings, returns a close. "/echo/N" first sends a text of N bytes."""
    parts = path.split("/")
    if len(parts) > 2 and parts[2].isdigit():
        writer.write(frame(1, b"m" * int(parts[2])))
    while True:
        fin, opcode, data = await read_frame(reader)
        if opcode == 1:
            writer.write(frame(1, data))
        elif opcode == 9:
            writer.write(frame(10, data))
        elif opcode == 8:
            writer.write(frame(8, data[:2]))
            await writer.drain()
            return
        await writer.drain()


async def fragments(reader, writer, path):
    """One message in three fragments with a ping between the second and the third."""
    writer.write(frame(1, b"hel", fin=False) + frame(0, b"lo ", fin=False) + frame(9, b"between")
                 + frame(0, b"world", fin=True))
    await writer.drain()
    await echo(reader, writer, path)


async def malformed(reader, writer, path):
    writer.write(bytes([0xF1, 0x01, 0x41]))  # reserved bits set
    await writer.drain()
    await echo(reader, writer, path)


async def drop(reader, writer, path):
    writer.close()


async def silent_after_upgrade(reader, writer, path):
    await asyncio.sleep(3600)


async def stall(reader, writer, path):
    """Reads nothing for "/stall/MS" milliseconds (the sender's buffers fill), then takes and drops
    everything until the peer ends."""
    parts = path.split("/")
    await asyncio.sleep(int(parts[2]) / 1000 if len(parts) > 2 and parts[2].isdigit() else 2)
    while await reader.read(65536):
        pass


SESSIONS = itertools.count(1)


def report_event(event, **fields):
    """One line of JSON on standard output, read by the test."""
    fields["event"] = event
    print(json.dumps(fields), flush=True)


def parse_stomp(data):
    text = data.decode("utf-8", "replace").split("\0", 1)[0]
    head, _, body = text.partition("\n\n")
    lines = head.split("\n")
    headers = {}
    for line in lines[1:]:
        if ":" in line:
            name, value = line.split(":", 1)
            headers.setdefault(name, value)
    return lines[0], headers, body


def stomp_frame(command, headers, body=""):
    text = command + "\n" + "".join("%s:%s\n" % item for item in headers) + "\n" + body + "\0"
    return frame(1, text.encode())


async def stomp(reader, writer, path):
    """A small STOMP broker: "/stomp/<heart-beat>/<mode>[/<tag>]". CONNECT is answered with CONNECTED and the
    heart-beat (unless the mode is "noconnected"), SUBSCRIBE with one MESSAGE for it, pings with pongs
    (unless "nopong"). "drop" closes the connection after the first SUBSCRIBE, "malformed" sends a
    broken frame instead, "nogreeting" sends nothing for it (a topic with nothing new to say). It never sends heart-beats itself, and reports those it receives ("beat", with
    whether the line came bare, without a NUL). Every event is reported on standard output with the
    session's path."""
    parts = path.split("/")
    heartbeat = parts[2] if len(parts) > 2 else "0,0"
    mode = parts[3] if len(parts) > 3 else "normal"
    session = next(SESSIONS)
    report = functools.partial(report_event, path=path)
    report("open", session=session, mode=mode)
    try:
        while True:
            fin, opcode, data = await read_frame(reader)
            if opcode == 9:
                # Answered before it is reported: a test that saw the ping finds the pong on its way.
                if mode != "nopong":
                    writer.write(frame(10, data))
                report("ping", session=session)
            elif opcode == 8:
                writer.write(frame(8, data[:2]))
                await writer.drain()
                return
            elif opcode == 1 and not data.strip(b"\r\n\0"):
                report("beat", session=session, bare=data in (b"\n", b"\r\n"))
            elif opcode == 1:
                command, headers, body = parse_stomp(data)
                if command == "CONNECT":
                    if mode != "noconnected":
                        writer.write(stomp_frame("CONNECTED", [("version", "1.1"), ("heart-beat", heartbeat)]))
                    report("connect", session=session, bearer=headers.get("Bearer", ""),
                           version=headers.get("accept-version", ""), heartbeat=headers.get("heart-beat", "none"))
                elif command == "SUBSCRIBE":
                    report("subscribe", session=session, id=headers.get("id", ""),
                           destination=headers.get("destination", ""))
                    if mode == "drop":
                        return
                    if mode == "malformed":
                        writer.write(bytes([0x81, 0x7F, 0x80, 0, 0, 0, 0, 0, 0, 0]))
                    elif mode == "nogreeting":
                        pass
                    else:
                        writer.write(stomp_frame("MESSAGE", [("subscription", headers.get("id", "")),
                                                             ("destination", headers.get("destination", ""))],
                                                 "hello " + headers.get("destination", "")))
                elif command == "UNSUBSCRIBE":
                    report("unsubscribe", session=session, id=headers.get("id", ""))
            await writer.drain()
    finally:
        report("closed", session=session)


HANDLERS = {"stomp": stomp, "echo": echo, "fragments": fragments, "malformed": malformed, "drop": drop,
            "quiet": silent_after_upgrade, "stall": stall}


async def serve(reader, writer):
    try:
        request = await reader.readuntil(b"\r\n\r\n")
        lines = request.decode("latin-1").split("\r\n")
        path = lines[0].split(" ")[1]
        headers = {}
        for line in lines[1:]:
            if ":" in line:
                name, value = line.split(":", 1)
                headers[name.strip().lower()] = value.strip()
        name = path.split("/")[1]
        if name == "silent":
            await asyncio.sleep(3600)
            return
        if name == "badstatus":
            writer.write(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n")
            await writer.drain()
            return
        if name == "unavailable":
            writer.write(b"HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n")
            await writer.drain()
            return
        accept = base64.b64encode(hashlib.sha1(headers.get("sec-websocket-key", "").encode() + GUID).digest())
        if name == "badaccept":
            accept = base64.b64encode(hashlib.sha1(b"another key" + GUID).digest())
        writer.write(b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                     b"Sec-WebSocket-Accept: " + accept + b"\r\n\r\n")
        await writer.drain()
        await HANDLERS.get(name, echo)(reader, writer, path)
    except (asyncio.IncompleteReadError, ConnectionError, ValueError, IndexError):
        pass
    finally:
        writer.close()


async def main():
    folder = tempfile.mkdtemp(prefix="wsfixture-")
    good, wrong = make_certs(folder)
    plain = await asyncio.start_server(serve, "127.0.0.1", 0)
    secure = await asyncio.start_server(serve, "127.0.0.1", 0, ssl=good)
    misnamed = await asyncio.start_server(serve, "127.0.0.1", 0, ssl=wrong)
    port = lambda server: server.sockets[0].getsockname()[1]
    print(json.dumps({"ws": port(plain), "wss": port(secure), "wss_wrong_name": port(misnamed),
                      "ca": os.path.join(folder, "ca.pem")}), flush=True)
    # Runs until the test closes our standard input (or dies).
    loop = asyncio.get_running_loop()
    await loop.run_in_executor(None, sys.stdin.read)
    shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    asyncio.run(main())
