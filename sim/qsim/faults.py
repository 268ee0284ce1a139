"""Faults to inject, per REST route and per stream, from the command line or the control API.

A REST fault matches a route name ("NRV_O_01", "member", "tuk.auth", "data/BU25-14693b", "data",
"isTradingDay", "updatelist"...) or a path regular expression, and can carry: "status" (an HTTP
status), "result" and "message" (the service's error result), "delay_ms" (a slow reply), "busy_ms" (a
reply that takes that long to make: the market-data and strategy services spend it on their reply
thread), "body" ("truncate", "malformed" or "empty"), "reset" (close the connection without a reply),
"times" (how many requests it applies to; absent: until cleared) and "after" (a route name: the
fault waits until a request of that route has come, and applies to the requests after it, so that
a test aims it at the requests that follow one of its own rather than at a client's background
ones).

A stream fault names an endpoint ("stock", "future", "portfolio", "chat" or "*"), the event it waits
for ("connect", "subscribe" or "message", with an optional "destination") and an "action": "drop"
(cut the connection), "close" (a clean close), "malformed" (a broken frame), "garbage" (bytes that
are no frame), "error" or "kickout" (an ERROR frame, then close), "reject" (refuse CONNECT),
"silence" (swallow the message) or "stall" (the path goes dead: nothing more is sent or answered on
the connection, and it is not closed).

An account fault acts on the account stream's messages (account_stream.py): {"account": action} with
an optional "fn" ("RN", "RF", "RC" or "RR") and the actions "repeat" (the message is sent twice),
"reorder" (it is held back and sent right after the account's next message), "delay" (it is sent
"delay_ms" later) and "silence" (it is never sent, though the connection stays up). A member or
trading transaction whose fault has a "result" is refused without being carried out; with
"delay_ms" or "reset" it is carried out first and its reply comes late or never."""
import json
import re
import threading


def parse_spec(text):
    """A fault from JSON or from "key=value,key=value" text."""
    text = text.strip()
    if text.startswith("{"):
        spec = json.loads(text)
    else:
        spec = {}
        for part in text.split(","):
            if not part.strip():
                continue
            key, _, value = part.partition("=")
            value = value.strip()
            spec[key.strip()] = int(value) if re.fullmatch(r"-?\d+", value) else (value or True)
    return normalise(spec)


def normalise(spec):
    if not isinstance(spec, dict):
        raise ValueError("a fault is an object")
    spec = dict(spec)
    if "stream" in spec:
        spec.setdefault("on", "message" if spec.get("action") in ("silence", "malformed", "garbage") else "subscribe")
        if spec["on"] not in ("connect", "subscribe", "message"):
            raise ValueError("stream fault 'on' must be connect, subscribe or message")
        spec.setdefault("action", "drop")
        if spec["action"] not in ("drop", "close", "malformed", "garbage", "error", "kickout", "reject", "silence",
                                  "stall"):
            raise ValueError("unknown stream action %r" % spec["action"])
    elif "account" in spec:
        if spec["account"] not in ("repeat", "reorder", "delay", "silence"):
            raise ValueError("unknown account action %r" % spec["account"])
        if spec.get("fn") not in (None, "RN", "RF", "RC", "RR"):
            raise ValueError("an account fault's fn is RN, RF, RC or RR")
    elif "route" not in spec and "path" not in spec:
        raise ValueError("a fault needs 'route', 'path', 'stream' or 'account'")
    if "path" in spec:
        re.compile(spec["path"])
    if "after" in spec and (not isinstance(spec["after"], str) or not spec["after"]):
        raise ValueError("after names a route")
    for key in ("status", "result", "delay_ms", "busy_ms", "times"):
        if key in spec and not isinstance(spec[key], int):
            raise ValueError("%s must be a number" % key)
    if spec.get("body") not in (None, "truncate", "malformed", "empty"):
        raise ValueError("body must be truncate, malformed or empty")
    return spec


class Faults:
    def __init__(self):
        self._lock = threading.Lock()
        self._items = []
        self._ids = 0

    def add(self, spec):
        spec = normalise(spec)
        with self._lock:
            self._ids += 1
            spec["id"] = self._ids
            self._items.append(spec)
        return spec

    def clear(self, fault_id=None):
        with self._lock:
            before = len(self._items)
            self._items = [f for f in self._items if fault_id is not None and f["id"] != fault_id]
            return before - len(self._items)

    def list(self):
        with self._lock:
            return [dict(f) for f in self._items]

    def _consume(self, fault):
        if "times" in fault:
            fault["times"] -= 1
            if fault["times"] <= 0:
                self._items.remove(fault)

    def _route_fault(self, route, path):
        names = route if isinstance(route, (list, tuple)) else [route]
        for fault in self._items:
            if "stream" in fault or "account" in fault or "after" in fault:
                continue
            if ("route" in fault and fault["route"] in names) or \
                    ("path" in fault and re.search(fault["path"], path)):
                return fault
        return None

    def take_route(self, route, path):
        """The first REST fault for a route (its names from the most to the least specific) or path."""
        with self._lock:
            fault = self._route_fault(route, path)
            # A fault waiting for this route applies from the next request on.
            names = route if isinstance(route, (list, tuple)) else [route]
            for waiting in self._items:
                if waiting.get("after") in names:
                    del waiting["after"]
            if fault is None:
                return None
            taken = dict(fault)
            self._consume(fault)
            return taken

    def peek_route(self, route, path):
        """The fault take_route would give, left in place (for work done before the reply is made)."""
        with self._lock:
            fault = self._route_fault(route, path)
            return dict(fault) if fault else None

    def take_stream(self, endpoint, event, destination):
        with self._lock:
            for fault in list(self._items):
                if "stream" not in fault or fault["on"] != event:
                    continue
                if fault["stream"] not in ("*", endpoint):
                    continue
                if fault.get("destination") and fault["destination"] != destination:
                    continue
                taken = dict(fault)
                self._consume(fault)
                return taken
        return None

    def take_account(self, fn):
        """The first account fault for a message of that function."""
        with self._lock:
            for fault in list(self._items):
                if "account" not in fault or fault.get("fn") not in (None, fn):
                    continue
                taken = dict(fault)
                self._consume(fault)
                return taken
        return None
