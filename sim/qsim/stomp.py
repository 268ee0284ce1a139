"""STOMP 1.1 over WebSocket: one frame per WebSocket text message, the frame's NUL terminator at its
end. The broker checks the bearer token of CONNECT, keeps each connection's subscriptions by id (a
repeated id replaces the earlier subscription), counts them, feeds them from the market and answers
pings. A restart drops every connection and refuses new ones for a while. A stalled connection
stands for a path that went dead without a reset: from then on nothing is sent on it and nothing
that arrives is answered, and it is never closed from this side."""
import asyncio
import itertools
import logging

import aiohttp
from aiohttp import web

from . import feeds

log = logging.getLogger("quorvex-sim")


def parse_frame(text):
    """(command, [(name, value)...], body) of one frame; lines may end in LF or CR LF, the body ends
    at the first NUL."""
    text = text.split("\0", 1)[0]
    head, _, body = text.partition("\n\n")
    if "\r\n\r\n" in text and len(text.partition("\r\n\r\n")[0]) < len(head):
        head, _, body = text.partition("\r\n\r\n")
    lines = [line.rstrip("\r") for line in head.split("\n")]
    while lines and lines[0] == "":
        lines.pop(0)   # heart-beat end-of-lines before the command
    if not lines:
        return "", [], ""
    headers = []
    for line in lines[1:]:
        if line:
            name, _, value = line.partition(":")
            headers.append((name, value))
    return lines[0], headers, body


def header(headers, name, default=None):
    """The first value of a header, as STOMP 1.1 reads repeated headers."""
    for key, value in headers:
        if key == name:
            return value
    return default


def serialize(command, headers, body=""):
    out = [command]
    out.extend("%s:%s" % (k, v) for k, v in headers)
    return "\n".join(out) + "\n\n" + body + "\0"


def _heartbeat(value):
    try:
        cx, cy = (int(x) for x in value.split(",")[:2])
        return max(cx, 0), max(cy, 0)
    except (ValueError, AttributeError):
        return 0, 0


class Connection:
    _ids = itertools.count(1)

    def __init__(self, endpoint, ws, transport):
        self.id = next(self._ids)
        self.endpoint = endpoint
        self.ws = ws
        self.transport = transport
        self.connected = False
        self.token = ""
        self.subs = {}             # subscription id -> (destination, feed key or None)
        self.outbound_ms = 0       # server heart-beat period, 0 for none
        self.inbound_ms = 0        # period within which the client must send something
        self.last_inbound = 0.0
        self.last_outbound = 0.0   # when anything was last sent
        self.sent_messages = 0
        self.subscribe_frames = 0    # SUBSCRIBE and UNSUBSCRIBE frames received
        self.unsubscribe_frames = 0
        self.closing = False
        self.stalled = False


class Broker:
    """Endpoints: "stock" and "future" need a market-data token, "portfolio" the product's own
    token, "chat" none."""

    TOKEN_SERVICE = {"stock": "tuk", "future": "tuk", "portfolio": "tav", "chat": None}

    def __init__(self, ctx):
        self.ctx = ctx
        self.connections = set()
        self.feeds = {}            # (endpoint, destination, key) -> Feed
        self.subscribers = {}      # feed key -> set of (Connection, subscription id)
        self._starting = {}        # feed key -> the start of its feed on a thread, while it runs
        self._message_ids = itertools.count(1)
        self._pump = None
        self._down_until = 0.0     # loop time before which WebSocket upgrades are refused

    # ----- life cycle -----
    def start(self):
        self._pump = asyncio.get_running_loop().create_task(self._pump_loop())

    async def stop(self):
        if self._pump:
            self._pump.cancel()
        for conn in list(self.connections):
            await self._close(conn, abrupt=False)

    # ----- WebSocket side -----
    async def handle(self, request, endpoint):
        if self._now() < self._down_until:
            return web.Response(status=503, text="the broker is restarting\n")
        ws = web.WebSocketResponse(autoping=False, max_msg_size=1 << 20)
        if not ws.can_prepare(request).ok:
            return web.Response(status=400, text="WebSocket upgrade expected\n")
        await ws.prepare(request)
        conn = Connection(endpoint, ws, request.transport)
        conn.last_inbound = self._now()
        self.connections.add(conn)
        self.ctx.log.stomp(conn, "OPEN", [("path", request.path)])
        watchdog = asyncio.get_running_loop().create_task(self._watch(conn))
        # Frames are carried out in order by their own task, so that a frame that takes long (the
        # first subscriber of an index waits for its day to be made) holds no ping: pings are
        # answered here as they come.
        frames = asyncio.Queue()
        worker = asyncio.get_running_loop().create_task(self._work(conn, frames))
        try:
            async for msg in ws:
                conn.last_inbound = self._now()
                if msg.type in (aiohttp.WSMsgType.CLOSE, aiohttp.WSMsgType.ERROR):
                    break
                if conn.stalled:
                    continue
                if msg.type == aiohttp.WSMsgType.TEXT:
                    frames.put_nowait(msg.data)
                elif msg.type == aiohttp.WSMsgType.BINARY:
                    frames.put_nowait(msg.data.decode("utf-8", "replace"))
                elif msg.type == aiohttp.WSMsgType.PING:
                    await ws.pong(msg.data)
                if conn.closing:
                    break
        except (ConnectionError, asyncio.CancelledError):
            pass
        finally:
            worker.cancel()
            watchdog.cancel()
            self._forget(conn)
            self.ctx.log.stomp(conn, "CLOSED", [])
            if not ws.closed:
                await ws.close()
        return ws

    async def _work(self, conn, frames):
        """Carries out a connection's frames one after another; a DISCONNECT ends the connection."""
        while not conn.closing:
            text = await frames.get()
            try:
                await self._on_frame(conn, text)
            except (ConnectionError, RuntimeError):
                return
            except Exception:   # a faulty feed ends its connection, not the broker
                log.exception("stream frame failed")
                break
        await self._close(conn)

    async def _on_frame(self, conn, text):
        command, headers, _ = parse_frame(text)
        if not command:
            return   # a heart-beat
        self.ctx.log.stomp(conn, command, headers)
        if command in ("CONNECT", "STOMP"):
            await self._on_connect(conn, headers)
        elif not conn.connected:
            await self._error(conn, "not connected", close=True)
        elif command == "SUBSCRIBE":
            conn.subscribe_frames += 1
            await self._on_subscribe(conn, headers)
        elif command == "UNSUBSCRIBE":
            conn.unsubscribe_frames += 1
            sub_id = header(headers, "id", "")
            self._unsubscribe(conn, sub_id)
        elif command == "DISCONNECT":
            receipt = header(headers, "receipt")
            if receipt:
                await self._send(conn, serialize("RECEIPT", [("receipt-id", receipt)]))
            conn.closing = True
        elif command in ("SEND", "ACK", "NACK", "BEGIN", "COMMIT", "ABORT"):
            pass
        else:
            await self._error(conn, "unknown command %s" % command[:40], close=False)

    def _token_of(self, headers):
        token = header(headers, "Bearer")
        if token is None:
            auth = header(headers, "Authorization") or header(headers, "authorization") or ""
            token = auth[7:] if auth.lower().startswith("bearer ") else header(headers, "passcode", "")
        return token.strip()

    async def _on_connect(self, conn, headers):
        fault = self.ctx.faults.take_stream(conn.endpoint, "connect", None)
        if fault and fault.get("action") in ("reject", "error", "kickout"):
            await self._error(conn, fault.get("message", "connection refused"), close=True)
            return
        service = self.TOKEN_SERVICE.get(conn.endpoint)
        token = self._token_of(headers)
        if service and not self.ctx.tokens.valid(service, token):
            await self._error(conn, "invalid or missing bearer token", close=True)
            return
        versions = (header(headers, "accept-version") or "1.0").split(",")
        if "1.1" not in versions and "1.0" not in versions and "1.2" not in versions:
            await self._error(conn, "supported version: 1.1", close=True)
            return
        cx, cy = _heartbeat(header(headers, "heart-beat", "0,0"))
        sx, sy = self.ctx.options.heartbeat
        conn.outbound_ms = max(sx, cy) if sx and cy else 0
        conn.inbound_ms = max(cx, sy) if cx and sy else 0
        conn.token = token
        conn.connected = True
        await self._send(conn, serialize("CONNECTED", [("version", "1.1"),
                                                       ("heart-beat", "%d,%d" % (sx, sy)),
                                                       ("server", "quorvex-sim/1")]))

    async def _on_subscribe(self, conn, headers):
        sub_id = header(headers, "id")
        destination = header(headers, "destination")
        if sub_id is None or destination is None:
            await self._error(conn, "SUBSCRIBE needs id and destination", close=False)
            return
        self._unsubscribe(conn, sub_id)   # a repeated id replaces its subscription
        feed = feeds.make_feed(self.ctx.market, self.ctx.destinations, conn.endpoint, destination, sub_id)
        key = None
        bodies = []
        now = self.ctx.clock.now()
        if feed is not None:
            key = (conn.endpoint, destination, feed.key)
            if key in self.feeds:
                bodies = None
            else:
                # The first look at a day makes its trades (seconds for an index or a list of all
                # stocks): a new feed starts on a thread, so that the other frames and connections
                # go on meanwhile, and whoever subscribes to it meanwhile waits for the same start.
                # Nothing polls it before it is shared below.
                job = self._starting.get(key)
                if job is None:
                    job = asyncio.ensure_future(asyncio.to_thread(self._started, feed, now))
                    self._starting[key] = job
                    job.add_done_callback(lambda _, started=key: self._starting.pop(started, None))
                feed, bodies = await asyncio.shield(job)
                if conn.closing or conn.ws.closed:
                    return
                if key in self.feeds:
                    # shared by a subscriber that went on first: follow it from now
                    bodies, now = None, self.ctx.clock.now()
                else:
                    self.feeds[key] = feed
            self.subscribers.setdefault(key, set()).add((conn, sub_id))
        conn.subs[sub_id] = (destination, key)
        fault = self.ctx.faults.take_stream(conn.endpoint, "subscribe", destination)
        if fault:
            await self._apply(conn, fault)
            return
        retained = self.ctx.retained.get((conn.endpoint, destination))
        if bodies is None:
            bodies = self.feeds[key].initial(now)
        if retained is not None and not bodies:
            bodies = [retained]
        for body in bodies:
            await self._message(conn, sub_id, destination, body)

    @staticmethod
    def _started(feed, now):
        """A new feed started at `now`, and the bodies of its first subscribers."""
        feed.start(now)
        return feed, feed.initial(now)

    def _unsubscribe(self, conn, sub_id):
        entry = conn.subs.pop(sub_id, None)
        if entry and entry[1]:
            members = self.subscribers.get(entry[1])
            if members:
                members.discard((conn, sub_id))
                if not members:
                    del self.subscribers[entry[1]]
                    self.feeds.pop(entry[1], None)

    def _forget(self, conn):
        for sub_id in list(conn.subs):
            self._unsubscribe(conn, sub_id)
        self.connections.discard(conn)

    # ----- sending -----
    async def _send(self, conn, text):
        if conn.ws.closed or conn.stalled:
            return False
        try:
            await conn.ws.send_str(text)
            conn.last_outbound = self._now()
            return True
        except (ConnectionError, RuntimeError):
            return False

    async def _message(self, conn, sub_id, destination, body):
        fault = self.ctx.faults.take_stream(conn.endpoint, "message", destination)
        if fault:
            if fault.get("action") != "silence":
                await self._apply(conn, fault)
            return
        conn.sent_messages += 1
        await self._send(conn, serialize("MESSAGE", [
            ("destination", destination), ("subscription", sub_id),
            ("message-id", str(next(self._message_ids))), ("content-type", "application/json;charset=UTF-8")],
            body))

    async def _error(self, conn, message, close):
        await self._send(conn, serialize("ERROR", [("message", message)], message))
        self.ctx.log.stomp(conn, "ERROR sent", [("message", message)])
        if close:
            await self._close(conn)

    async def _close(self, conn, abrupt=False):
        if conn.stalled and not abrupt:
            return   # a close frame would never arrive
        conn.closing = True
        if abrupt:
            if conn.transport is not None:
                conn.transport.abort()
            return
        if not conn.ws.closed:
            try:
                await conn.ws.close()
            except (ConnectionError, RuntimeError):
                pass

    async def _apply(self, conn, fault):
        """Carries out one stream fault on a connection."""
        action = fault.get("action", "drop")
        if action == "stall":
            conn.stalled = True
            self.ctx.log.stomp(conn, "STALLED", [])
        elif action == "drop":
            await self._close(conn, abrupt=True)
        elif action == "close":
            await self._close(conn)
        elif action == "malformed":
            sub = next(iter(conn.subs), "sub-0")
            dest = conn.subs.get(sub, ("/topic/unknown", None))[0]
            await self._send(conn, "MESSAGE\ndestination:%s\nsubscription:%s\n\n{\"content\":\"{\\\"match\\\":\0"
                             % (dest, sub))
        elif action == "garbage":
            await self._send(conn, "\x01\x02 not a frame \x7f")
        elif action in ("error", "kickout", "reject"):
            await self._error(conn, fault.get("message", "kicked out" if action == "kickout" else "server error"),
                              close=True)

    async def act(self, endpoint=None, action="drop", destination=None, message=None):
        """Applies a stream fault at once to the matching connections; returns how many."""
        hit = 0
        for conn in list(self.connections):
            if endpoint not in (None, "*", conn.endpoint):
                continue
            if destination and all(d != destination for d, _ in conn.subs.values()):
                continue
            hit += 1
            fault = {"action": action}
            if message:
                fault["message"] = message
            await self._apply(conn, fault)
        return hit

    async def restart(self, down_ms=0):
        """Drops every connection at once, as a broker that goes down does, and refuses new ones for
        down_ms milliseconds; returns how many connections went."""
        self._down_until = self._now() + max(0, down_ms) / 1000.0
        dropped = list(self.connections)
        for conn in dropped:
            await self._close(conn, abrupt=True)
        return len(dropped)

    async def publish(self, destination, body, endpoint=None, retain=False):
        """Sends a body to every subscription of a destination; returns how many received it."""
        if retain:
            for name in ([endpoint] if endpoint else list(self.TOKEN_SERVICE)):
                self.ctx.retained[(name, destination)] = body
        count = 0
        for conn in list(self.connections):
            if endpoint not in (None, "*", conn.endpoint) or not conn.connected:
                continue
            for sub_id, (dest, _) in list(conn.subs.items()):
                if dest == destination:
                    await self._message(conn, sub_id, dest, body)
                    count += 1
        return count

    # ----- pump and heart-beats -----
    def _now(self):
        return asyncio.get_running_loop().time()

    async def _pump_loop(self):
        interval = self.ctx.options.tick_ms / 1000.0
        while True:
            await asyncio.sleep(interval)
            try:
                await self.pump()
            except Exception:   # a faulty feed must not stop the others
                log.exception("stream pump failed")

    async def pump(self):
        # Resting orders trade as the quotes move; their fills go out on the account stream.
        trading = getattr(self.ctx, "trading", None)
        if trading is not None:
            trading.poll()
            await self.ctx.account_stream.flush()
        now = self.ctx.clock.now()
        for key, feed in list(self.feeds.items()):
            members = self.subscribers.get(key)
            if not members:
                continue
            for body in feed.poll(now):
                for conn, sub_id in list(members):
                    if conn.connected and not conn.closing:
                        await self._message(conn, sub_id, key[1], body)

    async def _watch(self, conn):
        """Server heart-beats and the check that the client still talks. Nothing goes out for longer
        than the heart-beat period: a beat follows half a period without anything sent."""
        try:
            while not conn.ws.closed:
                await asyncio.sleep(min(1.0, conn.outbound_ms / 4000.0) if conn.outbound_ms else 1.0)
                if conn.stalled:
                    continue
                if conn.outbound_ms and self._now() - conn.last_outbound >= conn.outbound_ms / 2000.0:
                    await self._send(conn, "\n")
                if conn.inbound_ms and self._now() - conn.last_inbound > 3 * conn.inbound_ms / 1000.0:
                    self.ctx.log.stomp(conn, "TIMEOUT", [])
                    await self._close(conn)
                    return
        except asyncio.CancelledError:
            pass

    def describe(self, endpoint=None, open_only=False):
        return [{"id": c.id, "endpoint": c.endpoint, "connected": c.connected,
                 "subscriptions": {k: v[0] for k, v in c.subs.items()}, "count": len(c.subs),
                 "subscribe_frames": c.subscribe_frames, "unsubscribe_frames": c.unsubscribe_frames,
                 "messages": c.sent_messages, "stalled": c.stalled,
                 "heartbeat": [c.outbound_ms, c.inbound_ms]}
                for c in sorted(self.connections, key=lambda c: c.id)
                if endpoint in (None, "", "*", c.endpoint) and not (open_only and c.closing)]

    def count(self, endpoint=None):
        """What is subscribed now: per open connection its subscriptions, and per destination how
        many subscriptions carry it across those connections (more than 1: a duplicate)."""
        connections = self.describe(endpoint, open_only=True)
        destinations = {}
        for conn in connections:
            for destination in conn["subscriptions"].values():
                destinations[destination] = destinations.get(destination, 0) + 1
        return {"total": sum(c["count"] for c in connections), "destinations": destinations,
                "connections": connections}
