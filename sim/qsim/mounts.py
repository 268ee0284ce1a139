"""Where each service lives on the simulator. The client's settings file ("APP/settings.conf": one
"key = value" per line, "#" comments) points every service base and stream URL at the simulator; the
simulator reads the same file and serves each service under the path of its URL, so the two agree by
construction. A service whose key the file lacks is served under the default path below."""
import urllib.parse

# service -> (settings keys that may name its URL, default URL path). REST services end in "/".
SERVICES = {
    "tuk": (("service.tuk.base",), "/tuk/tuk2-api/"),
    "tav": (("service.tav.base",), "/tav/tavApi/"),
    "ostrel": (("service.ostrel.base",), "/ostrel/ostrelApi/"),
    "cblogic": (("service.cb.base",), "/cb/cbLogicApi/"),
    "lecturer": (("service.lecturer.base",), "/lecturer/lecturerLogicApi/"),
    "kestrin": (("service.kestrin.base",), "/kestrin/kestrinApi/"),
    "brixwold": (("service.brixwold.base",), "/brixwold/BrixwoldApi/"),
    "lumetra": (("service.lumetra.base",), "/lumetra/LumetraApi/"),
    "member": (("service.member.base",), "/member/"),
    "trade": (("service.trade.base",), "/trade/trade/"),
    "files": (("service.files.base",), "/files/files/"),
    "graph": (("service.graph.base",), "/graph/"),
    "palvick": (("service.palvick.data_trans_url",), "/palvick/PalvickOSApi/"),
    # The editions' course pages ("product.N.course_url"), which the client shows in its web view.
    "course": ((), "/course/"),
}
# Services whose setting is the URL of a page: they are served from the page's folder.
PAGE_URLS = {"palvick"}
# stream endpoint -> (settings keys, default URL path)
STREAMS = {
    "stock": (("stream.tuk.url",), "/tuk/tuk2-realtime/portfolio/websocket"),
    "future": (("stream.taifex.url",), "/tuk/tuk2-taifex/portfolio/websocket"),
    "chat": (("stream.brixwold.url",), "/brixwold/BrixwoldWebSocket/chat/websocket"),
    "portfolio": (("stream.tav.url",), "/tav/tavWebSocket/portfolio/websocket/"),
}
# application credentials checked by each "auth": service -> (id key, secret key)
CREDENTIALS = {
    "tuk": ("service.tuk.app_id", "service.tuk.app_secret"),
    "tav": ("service.tav.app_id", "service.tav.app_secret"),
    "ostrel": ("service.ostrel.app_id", "service.ostrel.app_secret"),
    "cblogic": ("service.cb.app_id", "service.cb.app_secret"),
    "lecturer": ("service.lecturer.app_id", "service.lecturer.app_secret"),
    "trade": ("service.trade.app_id", "service.trade.app_secret"),
}


def read_settings(path):
    values = {}
    try:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.strip()
                if not line or line.startswith("#") or "=" not in line:
                    continue
                key, _, value = line.partition("=")
                values[key.strip()] = value.strip()
    except OSError:
        pass
    return values


def _first(values, keys):
    for key in keys:
        if values.get(key):
            return values[key]
    return None


def _path_of(url):
    return urllib.parse.urlsplit(url).path or "/"


class Mounts:
    def __init__(self, settings_path=None):
        self.settings = read_settings(settings_path) if settings_path else {}
        self.services = {}
        self.streams = {}
        self.from_settings = set()
        for name, (keys, default) in SERVICES.items():
            url = _first(self.settings, keys)
            path = _path_of(url) if url else default
            if url and name in PAGE_URLS:
                path = path[:path.rfind("/") + 1]
            if not path.endswith("/"):
                path += "/"
            self.services[name] = path
            if url:
                self.from_settings.add(name)
        for name, (keys, default) in STREAMS.items():
            url = _first(self.settings, keys)
            self.streams[name] = _path_of(url) if url else default
            if url:
                self.from_settings.add(name)

    def credentials(self, service):
        keys = CREDENTIALS.get(service)
        if not keys:
            return None, None
        return self.settings.get(keys[0]) or None, self.settings.get(keys[1]) or None

    def service_for(self, path):
        """(service, rest of the path) of the longest matching prefix, or (None, None)."""
        best = None
        for name, prefix in self.services.items():
            if path.startswith(prefix) and (best is None or len(prefix) > len(self.services[best])):
                best = name
        if best is None:
            return None, None
        return best, path[len(self.services[best]):]

    def stream_for(self, path):
        for name, stream_path in self.streams.items():
            if path.rstrip("/") == stream_path.rstrip("/"):
                return name
        return None

    def describe(self):
        return {"services": dict(self.services), "streams": dict(self.streams),
                "from_settings": sorted(self.from_settings)}
