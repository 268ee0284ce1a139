"""The request log: every REST request (method, path, headers without secrets, the member service's
decrypted body with its secret values masked) and every STOMP frame received, kept in memory for
GET /_sim/log and appended as JSON lines to "requests.log" in the state folder."""
import collections
import datetime
import json
import threading

SECRET_KEYS = {"pwd", "pwd1", "pwd2", "password", "appsecret", "membertoken", "token", "code", "bearer",
               "passcode", "authorization", "cookie", "set-cookie", "secret", "access_token"}
MASK = "***"


def mask_pairs(pairs):
    """[(name, value)] with every secret value masked (the name stays, so presence can be checked)."""
    out = []
    for name, value in pairs:
        if name.lower() in SECRET_KEYS:
            if name.lower() == "authorization" and value.lower().startswith("bearer"):
                value = "Bearer " + MASK
            else:
                value = MASK
        out.append((name, value))
    return out


def mask_dict(params):
    return {k: (MASK if k.lower() in SECRET_KEYS else v) for k, v in params.items()}


class RequestLog:
    def __init__(self, path=None, keep=5000):
        self._lock = threading.Lock()
        self._entries = collections.deque(maxlen=keep)
        self._seq = 0
        self._file = open(path, "a", encoding="utf-8") if path else None

    def _add(self, entry):
        with self._lock:
            self._seq += 1
            entry["seq"] = self._seq
            entry["time"] = datetime.datetime.now().isoformat(timespec="milliseconds")
            self._entries.append(entry)
            if self._file:
                self._file.write(json.dumps(entry, ensure_ascii=False) + "\n")
                self._file.flush()
        return entry

    def http(self, request, route, form=None, body=None):
        headers = [(k, v) for k, v in request.headers.items() if k.lower() not in ("cookie",)]
        entry = {"kind": "http", "method": request.method, "path": request.path,
                 "raw_path": request.raw_path.split("?")[0],
                 "query": mask_dict(dict(request.query)), "route": route,
                 "scheme": "https" if request.secure else "http", "headers": dict(mask_pairs(headers))}
        if form:
            entry["form"] = mask_dict(form)
        if body is not None:
            entry["body"] = body
        return self._add(entry)

    def stomp(self, conn, command, headers):
        self._add({"kind": "stomp", "connection": conn.id, "endpoint": conn.endpoint,
                   "command": command, "headers": dict(mask_pairs(headers))})

    def entries(self, since=0, kind=None):
        with self._lock:
            return [dict(e) for e in self._entries if e["seq"] > since and (kind is None or e["kind"] == kind)]

    def clear(self):
        with self._lock:
            self._entries.clear()

    def close(self):
        if self._file:
            self._file.close()
