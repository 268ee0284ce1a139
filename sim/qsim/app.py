"""The simulator's HTTP application: the services under their mount paths, the STOMP endpoints, the
control API under "/_sim/", fault injection and the request log."""
import asyncio
import concurrent.futures
import html
import json
import re
import time
import urllib.parse

from aiohttp import web

from . import company, datatrans, media, member, reqlog, seeds, signals, strategy, transport, twclock

JSON = "application/json;charset=UTF-8"


def dumps(obj):
    return json.dumps(obj, ensure_ascii=False, separators=(",", ":"))


class Reply:
    """A reply before faults are applied to it."""

    def __init__(self, status=200, body="", content_type=JSON, result=None):
        self.status, self.body, self.content_type, self.result = status, body, content_type, result


async def read_form(request):
    """Form fields of a request: the query, then an urlencoded or multipart body."""
    fields = dict(request.query)
    if request.method == "POST" and request.can_read_body:
        ctype = request.content_type
        if ctype in ("application/x-www-form-urlencoded", "multipart/form-data"):
            form = await request.post()
            fields.update({k: v for k, v in form.items() if isinstance(v, str)})
        elif ctype.startswith("application/json"):
            try:
                data = await request.json()
                if isinstance(data, dict):
                    fields.update({k: str(v) for k, v in data.items()})
            except ValueError:
                pass
        else:
            text = (await request.read()).decode("utf-8", "replace")
            if "=" in text:
                fields.update(dict(urllib.parse.parse_qsl(text, keep_blank_values=True)))
    return fields


def bearer(request):
    auth = request.headers.get("Authorization", "")
    return auth[7:].strip() if auth[:7].lower() == "bearer " else ""


def course_page(lecturer):
    """The course list of a lecturer, with the id escaped for HTML."""
    name = html.escape(lecturer)
    courses = [("台股波段操作入門", "2025/03/15"), ("可轉債套利實務", "2025/03/22"), ("台指期當沖風險控管", "2025/03/29")]
    rows = "".join("<li><a href=\"courseDetail.do?lecturer_id=%s&amp;no=%d\">%s</a> <span>%s</span></li>"
                   % (urllib.parse.quote(lecturer), i + 1, title, date) for i, (title, date) in enumerate(courses))
    return ("<!DOCTYPE html><html lang=\"zh-Hant\"><head><meta charset=\"utf-8\"><title>課程列表 %s</title></head>"
            "<body><h1>講師 %s 的課程</h1><ul id=\"courses\">%s</ul></body></html>" % (name, name, rows))


# Threads that make the replies of the data services (the market data, the strategy services), so
# that a reply that takes long to make holds no other: the event loop goes on reading and answering
# requests meanwhile. The seeded data they read is made thread-safe where it is made on first use.
REPLY_THREADS = 4


class Simulator:
    def __init__(self, ctx):
        self.ctx = ctx
        self.data_trans = strategy.DataTransServices(ctx)
        self.bearer_services = strategy.BearerServices(ctx, getattr(ctx.options, "strings", None))
        self.reply_threads = concurrent.futures.ThreadPoolExecutor(REPLY_THREADS, thread_name_prefix="sim-reply")

    async def made_aside(self, fault, make, *args):
        """The value of make(*args), made on a reply thread; a "busy_ms" fault makes it that much
        slower there, as a reply that takes long to compute would be."""
        busy = fault.get("busy_ms") if fault else None

        def work():
            if busy:
                time.sleep(busy / 1000.0)
            return make(*args)
        return await asyncio.get_running_loop().run_in_executor(self.reply_threads, work)

    def close(self):
        self.reply_threads.shutdown(wait=True, cancel_futures=True)

    # ----- dispatch -----
    async def dispatch(self, request):
        path = request.path
        if path.startswith("/_sim/http/"):
            return await transport.handle(request, path[len("/_sim/http/"):])
        if path.startswith("/_sim/"):
            return await self.control(request, path[len("/_sim/"):])
        endpoint = self.ctx.mounts.stream_for(path)
        if endpoint and request.headers.get("Upgrade", "").lower() == "websocket":
            return await self.ctx.broker.handle(request, endpoint)
        service, rest = self.ctx.mounts.service_for(path)
        handler = getattr(self, "svc_" + service, None) if service else None
        if handler is None:
            self.ctx.log.http(request, "unknown")
            return web.json_response({"message": "no such service"}, status=404)
        return await handler(request, rest)

    async def respond(self, request, routes, produce, log_body=None, form=None, extra=None, carry_out=None):
        """Runs `produce` (which returns a Reply) under the faults of the routes and logs the request;
        `extra` adds members to the log entry. `carry_out` (given the fault) does the request's work
        as it arrives, before a fault delays or cuts its reply."""
        fault = self.ctx.faults.take_route(routes, request.path)
        entry = self.ctx.log.http(request, routes[0], form=form, body=log_body)
        if carry_out is not None:
            carry_out(fault)
        if fault and fault.get("delay_ms"):
            await asyncio.sleep(fault["delay_ms"] / 1000.0)
        if fault and fault.get("reset"):
            if request.transport is not None:
                request.transport.abort()
            entry["fault"] = "reset"
            return web.Response(status=500)
        reply = await produce(fault)
        entry.update(extra or {})
        if fault:
            entry["fault"] = {k: v for k, v in fault.items() if k != "id"}
            if fault.get("status"):
                reply.status = fault["status"]
            mode = fault.get("body")
            if mode == "truncate":
                reply.body = reply.body[:max(1, len(reply.body) // 2)]
            elif mode == "malformed":
                reply.body = "<html>\x00 not json {" + reply.body[:20]
            elif mode == "empty":
                reply.body = ""
        entry["status"] = reply.status
        if reply.result is not None:
            entry["result"] = reply.result
        body = reply.body.encode("utf-8") if isinstance(reply.body, str) else reply.body
        return web.Response(status=reply.status, body=body, content_type=reply.content_type.split(";")[0],
                            charset="utf-8" if reply.content_type.startswith(("application/json", "text/")) else None)

    # ----- member service -----
    async def svc_member(self, request, rest):
        if rest.strip("/") != "NorvaneApi/dataTrans.do":
            return await self.respond(request, ["member"], self._not_found)
        return await self._datatrans(request, "member", self.ctx.member.handlers)

    async def _datatrans(self, request, service, handlers):
        """One dataTrans transaction of a service; faults match the txid or the service's name."""
        form = await read_form(request)
        txid = form.get("txid", "")
        params = member.open_datatrans(txid, form.get("data", ""))
        logged = reqlog.mask_dict(params) if params is not None else None
        shown_form = {"txid": txid, "data": "<%d characters>" % len(form.get("data", ""))}
        outcome = {}

        def carry_out(fault):
            # A request the fault refuses is not carried out; a delayed or cut reply's request is.
            if fault and "result" in fault:
                return
            outcome["reply"], _ = member.handle_datatrans(handlers, txid, form.get("data", ""))
            if service == "palvick":
                self.ctx.account_stream.schedule()

        async def produce(fault):
            result = outcome.get("reply")
            if fault and "result" in fault:
                result = {"result": fault["result"],
                          "message": fault.get("message", member.MESSAGES.get(fault["result"], "錯誤"))}
            body = datatrans.seal_reply(txid, result) if txid else dumps({"response_data": ""})
            return Reply(body=body, result=result.get("result"))
        return await self.respond(request, [txid or service, service], produce, logged, shown_form,
                                  carry_out=carry_out)

    # ----- trading service and trade-state API -----
    async def svc_palvick(self, request, rest):
        if rest.strip("/") != "dataTrans.do":
            return await self.respond(request, ["palvick"], self._not_found)
        return await self._datatrans(request, "palvick", self.ctx.trading.handlers)

    async def svc_trade(self, request, rest):
        rest = rest.strip("/")
        if rest == "auth":
            return await self._auth(request, "trade")
        form = await read_form(request)
        states = {"api/state/account": ("account", self.ctx.trading.account_state),
                  "api/state/order": ("oid", self.ctx.trading.order_state),
                  "api/state/request": ("req", self.ctx.trading.request_state)}
        key, tell = states.get(rest, (None, None))

        async def produce(fault):
            if fault and "result" in fault:
                return Reply(body=dumps({"result": fault["result"], "message": fault.get("message", "error")}))
            if not self.ctx.tokens.valid("trade", bearer(request)):
                return Reply(status=401, body=dumps({"message": "Unauthorized"}))
            if tell is None:
                return Reply(status=404, body=dumps({"message": "not found"}))
            if not form.get(key):
                return Reply(status=400, body=dumps({"message": "missing " + key}))
            state = tell(form[key])
            # Orders that traded meanwhile are told on the account stream too.
            self.ctx.account_stream.schedule()
            if state is None:
                return Reply(status=404, body=dumps({"message": "unknown " + key}))
            return Reply(body=dumps(state))
        return await self.respond(request, ["trade." + rest.split("/")[-1], "trade"], produce, form=form)

    # ----- market-data centre -----
    async def _auth(self, request, service):
        form = await read_form(request)
        extra = {}

        async def produce(fault):
            if fault and "result" in fault:
                return Reply(body=dumps({"result": fault["result"], "message": fault.get("message", "error")}))
            app_id, secret = self.ctx.mounts.credentials(service)
            given_id, given_secret = form.get("appId", ""), form.get("appSecret", "")
            if app_id and secret:
                good = given_id == app_id and given_secret == secret
            else:
                good = bool(given_id) and bool(re.fullmatch(r"[0-9A-Za-z]{8,64}", given_secret or ""))
            if not good:
                return Reply(status=401, body=dumps({"message": "invalid application id or secret"}))
            token = self.ctx.tokens.issue(service)
            extra["issued"] = self.ctx.tokens.serial(service, token)
            return Reply(body=dumps({"token": token, "expiresIn": 86400}))
        return await self.respond(request, [service + ".auth", "auth"], produce, form=form, extra=extra)

    async def _not_found(self, fault):
        return Reply(status=404, body=dumps({"message": "not found"}))

    async def svc_tuk(self, request, rest):
        rest = rest.strip("/")
        if rest == "auth":
            return await self._auth(request, "tuk")
        parts = rest.split("/")
        sets = self.ctx.datasets
        log_body = None
        endpoint = sets.endpoint(request.method, rest)
        # The reply is made on a reply thread (made_aside): `make` reads only the seeded data.
        if endpoint is not None:
            name, handler, args = endpoint
            routes = [name, "tuk"]
            text = (await request.read()).decode("utf-8", "replace") if request.can_read_body else ""
            log_body = text or None
            query = dict(request.query)

            def make():
                reply = handler(args, query, text)
                if reply is None:
                    return Reply(status=404, body=dumps({"message": "unknown symbol or request"}))
                if isinstance(reply, tuple):
                    return Reply(status=reply[0], body=dumps(reply[1]))
                return Reply(body=dumps(reply))
        elif parts[:2] == ["api", "data"] and len(parts) >= 3:
            code, args = parts[2], parts[3:]
            routes = ["data/" + code, "data"]

            def make():
                rows = sets.dataset(code, args)
                if rows is None:
                    return Reply(status=404, body=dumps({"message": "unknown data set or symbol"}))
                return Reply(body=dumps({"Data": rows}))
        elif parts[:2] == ["api", "broker"] and len(parts) >= 3:
            routes = ["broker/" + parts[2], "broker"]
            query = dict(request.query)

            def make():
                reply = sets.broker(parts[2:], query)
                if reply is None:
                    return Reply(status=404, body=dumps({"message": "unknown broker request"}))
                return Reply(body=dumps(reply))
        else:
            simple = {"api/sc/brokerIds": ("brokerIds", sets.broker_ids),
                      "api/sc/brokerTags": ("brokerTags", sets.broker_tags),
                      "api/isTradingDay": ("isTradingDay", sets.is_trading_day),
                      "api/notTradingDays": ("notTradingDays", sets.non_trading_days)}
            name, maker = simple.get(rest, (rest or "tuk", None))
            routes = [name, "tuk"]

            def make():
                if maker is None:
                    return Reply(status=404, body=dumps({"message": "not found"}))
                return Reply(body=dumps(maker()))

        async def guarded(fault):
            if fault and "result" in fault:
                return Reply(body=dumps({"result": fault["result"], "message": fault.get("message", "error")}))
            if not self.ctx.tokens.valid("tuk", bearer(request)):
                return Reply(status=401, body=dumps({"message": "Unauthorized"}))
            return await self.made_aside(fault, make)
        return await self.respond(request, routes, guarded, log_body)

    async def _token_service(self, request, rest, service):
        rest = rest.strip("/")
        if rest == "auth":
            return await self._auth(request, service)
        body = None
        if request.can_read_body:
            raw = await request.read()
            try:
                body = json.loads(raw.decode("utf-8")) if raw else None
            except (UnicodeDecodeError, ValueError):
                body = raw.decode("utf-8", "replace")
        token = bearer(request)
        # Which token (by the order the service issued them, never the token) the request carried.
        extra = {"token": self.ctx.tokens.serial(service, token)}

        async def produce(fault):
            if fault and "result" in fault:
                return Reply(body=dumps({"result": fault["result"], "message": fault.get("message", "error")}))
            if not self.ctx.tokens.valid(service, token):
                return Reply(status=401, body=dumps({"message": "Unauthorized"}))
            query = dict(request.query)

            def make():
                status, value = self.bearer_services.handle(service, rest, query, body if isinstance(body, dict) else {})
                return Reply(status=status, body=dumps(value))
            return await self.made_aside(fault, make)
        return await self.respond(request, [self.bearer_services.route_name(service, rest), service], produce,
                                  log_body=body, extra=extra)

    # ----- plain data-transfer services (Brixwold, Kestrin, Lumetra) -----
    async def _data_trans_service(self, request, rest, service):
        endpoint = rest.strip("/")
        form = await read_form(request)
        txid = form.get("txid", "")
        if endpoint not in (strategy.DATA_TRANS, strategy.STRING_TRANS) or request.method != "POST":
            return await self.respond(request, [service], self._not_found)

        def make():
            payload, params, checksum = self.data_trans.handle(service, endpoint, txid, form.get("data", ""))
            return payload, params, checksum, self.data_trans.seal(endpoint, payload)
        # Made on a reply thread before the request is logged (the log shows its opened parameters).
        fault = self.ctx.faults.peek_route([txid or service, service], request.path)
        payload, params, checksum, sealed = await self.made_aside(fault, make)
        logged = reqlog.mask_dict(params) if params is not None else None
        shown_form = {"txid": txid, "data": "<%d characters>" % len(form.get("data", ""))}
        extra = {"txid": txid, "checksum": checksum}

        async def produce(fault):
            if fault and "result" in fault:
                value = {"result": fault["result"],
                         "message": fault.get("message", strategy.MESSAGES.get(fault["result"], "錯誤"))}
                return Reply(body=self.data_trans.seal(endpoint, value), result=fault["result"])
            result = payload.get("result") if isinstance(payload, dict) else 0
            return Reply(body=sealed, result=result)
        return await self.respond(request, [txid or service, service], produce, logged, shown_form, extra)

    async def svc_brixwold(self, request, rest):
        return await self._data_trans_service(request, rest, "brixwold")

    async def svc_kestrin(self, request, rest):
        return await self._data_trans_service(request, rest, "kestrin")

    async def svc_lumetra(self, request, rest):
        return await self._data_trans_service(request, rest, "lumetra")

    async def svc_tav(self, request, rest):
        return await self._token_service(request, rest, "tav")

    async def svc_ostrel(self, request, rest):
        return await self._token_service(request, rest, "ostrel")

    async def svc_cblogic(self, request, rest):
        return await self._token_service(request, rest, "cblogic")

    async def svc_lecturer(self, request, rest):
        return await self._token_service(request, rest, "lecturer")

    async def svc_graph(self, request, rest):
        form = await read_form(request)
        base = "%s://%s%s" % (request.scheme, request.host, self.ctx.mounts.services["graph"])
        picture = self.ctx.graph.picture(rest.strip("/"), form) if request.method == "GET" else None
        if picture is None:
            status, reply = self.ctx.graph.handle(request.method, rest.strip("/"), base, request.url, form,
                                                  bearer(request))

        async def produce(fault):
            if picture is not None:
                return Reply(body=picture, content_type="image/png")
            return Reply(status=status, body=dumps(reply))
        return await self.respond(request, ["graph." + rest.strip("/"), "graph"], produce, form=form)

    async def svc_files(self, request, rest):
        name = rest.strip("/").split("/")[-1]

        async def produce(fault):
            if name == "updatelist.txt":
                return Reply(body=dumps(self.ctx.options.update_list), content_type="text/plain;charset=UTF-8")
            path = rest.strip("/")
            if path.startswith("research/") and name.endswith(".html"):
                page = self.ctx.content.research_page_html(name[:-len(".html")])
                if page is not None:
                    return Reply(body=page, content_type="text/html;charset=UTF-8")
            if path.startswith("research/") and name.endswith(".pdf"):
                item = self.ctx.content.research_item(name[:-len(".pdf")])
                if item is not None:
                    return Reply(body=media.research_pdf(item["id"] + " daily research"), content_type="application/pdf")
            if path.startswith("kestrin/report/") and name.endswith(".html"):
                return Reply(body=compare_report_page(self.ctx.market, name[:-len(".html")]),
                             content_type="text/html;charset=UTF-8")
            reply = self._media_file(request, path, name)
            if reply is not None:
                return reply
            if path.startswith("news/") and re.fullmatch(r"N\d{12}\.html", name):
                return Reply(body=outside_page("新聞 " + name[:-len(".html")]), content_type="text/html;charset=UTF-8")
            if rest.strip("/").startswith("pages/") and name in OUTSIDE_PAGES:
                return Reply(body=outside_page(OUTSIDE_PAGES[name]), content_type="text/html;charset=UTF-8")
            if name == self.ctx.options.setup_name:
                data = b"QUORVEX-SIM SETUP PLACEHOLDER\n" * 64
                return Reply(body=data, content_type="application/octet-stream")
            return Reply(status=404, body="not found\n", content_type="text/plain")
        return await self.respond(request, ["updatelist" if name == "updatelist.txt" else "files", "files"], produce)

    def _media_file(self, request, path, name):
        """The information pages' pictures, player pages and hosted videos, or None."""
        stem = name.rpartition(".")[0]
        safe = re.fullmatch(r"[A-Za-z0-9_-]{1,64}", stem or "") is not None
        if path.startswith("media/") and name.endswith(".png") and safe:
            return Reply(body=media.chart_picture(stem), content_type="image/png")
        if re.fullmatch(r"thumbs/vi/[A-Za-z0-9_-]{1,64}/hqdefault\.jpg", path):
            return Reply(body=media.thumbnail_picture(path.split("/")[2]), content_type="image/png")
        if path in ("resources/hlsplay.html", "resources/videoplay.html"):
            kind = "hls" if name == "hlsplay.html" else "video"
            return Reply(body=media.player_page(kind, request.query_string), content_type="text/html;charset=UTF-8")
        if path.startswith("media/") and name.endswith(".m3u8") and safe:
            base = self.ctx.endpoints.get("https", "") + self.ctx.mounts.services["files"]
            return Reply(body=media.playlist(stem, base), content_type="application/vnd.apple.mpegurl")
        if path.startswith("media/") and name.endswith(".mp4") and safe:
            return Reply(body=media.video_file(), content_type="video/mp4")
        return None

    async def svc_course(self, request, rest):
        """A lecturer's course list: a small HTML page of the seeded lecturer's courses."""
        lecturer = request.query.get("lecturer_id", "")

        async def produce(fault):
            if rest.strip("/") != "lecturer/courseList.do" or not lecturer:
                return Reply(status=404, body="not found\n", content_type="text/plain")
            return Reply(body=course_page(lecturer), content_type="text/html;charset=UTF-8")
        return await self.respond(request, ["course"], produce)

    # ----- control API -----
    async def control(self, request, what):
        ctx = self.ctx
        method = request.method
        try:
            body = await request.json() if method in ("POST", "PUT") and request.can_read_body else {}
        except ValueError:
            return web.json_response({"error": "the body must be JSON"}, status=400)
        try:
            if what == "health":
                return web.json_response({"ok": True, "endpoints": ctx.endpoints})
            if what == "state":
                return web.json_response({"seed": ctx.market.seed, "clock": ctx.clock.describe(),
                                          "mounts": ctx.mounts.describe(), "destinations": ctx.destinations.source,
                                          "connections": ctx.broker.describe(), "faults": ctx.faults.list(),
                                          "graph": ctx.graph.describe(),
                                          "endpoints": ctx.endpoints})
            if what == "log":
                if method == "DELETE":
                    ctx.log.clear()
                    return web.json_response({"cleared": True})
                since = int(request.query.get("since", "0"))
                return web.json_response(ctx.log.entries(since, request.query.get("kind")))
            if what == "fault":
                if method == "DELETE":
                    fid = request.query.get("id")
                    return web.json_response({"cleared": ctx.faults.clear(int(fid) if fid else None)})
                if method == "POST":
                    specs = body if isinstance(body, list) else [body]
                    return web.json_response([ctx.faults.add(s) for s in specs])
                return web.json_response(ctx.faults.list())
            if what == "stream" and method == "POST":
                hit = await ctx.broker.act(body.get("endpoint"), body.get("action", "drop"),
                                           body.get("destination"), body.get("message"))
                return web.json_response({"connections": hit})
            if what == "subscriptions":
                return web.json_response(ctx.broker.count(request.query.get("endpoint")))
            if what == "broker/restart" and method == "POST":
                dropped = await ctx.broker.restart(int(body.get("down_ms", 0)))
                return web.json_response({"dropped": dropped})
            if what == "publish" and method == "POST":
                payload = body.get("body", "")
                if not isinstance(payload, str):
                    payload = dumps(payload)
                count = await ctx.broker.publish(body["destination"], payload, body.get("endpoint"),
                                                 bool(body.get("retain")))
                return web.json_response({"delivered": count})
            if what == "kickout" and method == "POST":
                code = int(body.get("code", member.KICKED_OUT))
                sessions = ctx.accounts.kick(body.get("account"), code)
                streams = 0
                if body.get("streams"):
                    streams = await ctx.broker.act(body.get("endpoint"), "kickout", None,
                                                   body.get("message", member.MESSAGES[member.KICKED_OUT]))
                return web.json_response({"sessions": sessions, "streams": streams})
            if what == "sms":
                return web.json_response(ctx.accounts.sent_messages(request.query.get("mobile")))
            if what == "mail":
                return web.json_response(ctx.accounts.sent_mail())
            if what == "clock":
                if method == "POST":
                    start = twclock.parse_clock(body["time"]) if body.get("time") else None
                    ctx.clock.set(start, body.get("rate"))
                return web.json_response(ctx.clock.describe())
            if what == "tokens/age" and method == "POST":
                ctx.tokens.age(body["seconds"])
                return web.json_response({"aged": body["seconds"]})
            if what == "tokens/revoke" and method == "POST":
                return web.json_response({"revoked": ctx.tokens.revoke(body.get("service"))})
            if what == "trading/pieces" and method == "POST":
                ctx.trading.set_pieces(str(body["symbol"]), body["lots"])
                return web.json_response({"set": True})
            if what == "trading/orders":
                listed = ctx.trading.orders_of(request.query.get("account", ""))
                # What the account traded while it was brought up to date is told as ever.
                await ctx.account_stream.flush()
                if listed is None:
                    return web.json_response({"error": "unknown account"}, status=404)
                return web.json_response(listed)
            if what == "trading":
                return web.json_response(ctx.trading.describe())
            if what == "trading/order" and method == "POST":
                # An order of another client of the member: its replies are no reply to ours.
                params = {k: str(v) for k, v in body.items() if k != "account"}
                try:
                    placed = ctx.trading.place_for(str(body["account"]), params)
                except member.ServiceError as exc:
                    return web.json_response({"result": exc.code, "message": exc.message}, status=409)
                finally:
                    await ctx.account_stream.flush()
                return web.json_response(placed)
            if what == "pump" and method == "POST":
                ctx.trading.poll()
                await ctx.account_stream.flush()
                await ctx.broker.pump()
                return web.json_response({"pumped": True})
            if what == "seeds":
                return web.json_response(seeds.describe(ctx.market))
            if what.startswith("company/"):
                inst = ctx.market.get(what[len("company/"):])
                if inst is None or inst.kind != "stock":
                    return web.json_response({"error": "unknown stock"}, status=404)
                today = ctx.market.market_day(ctx.clock.now())
                return web.json_response(company.of(ctx.market, inst).describe(today))
            if what == "signals":
                return web.json_response(self.signal_listing(request.query))
            if what.startswith("quote/"):
                inst = ctx.market.get(what[len("quote/"):])
                if inst is None:
                    return web.json_response({"error": "unknown symbol"}, status=404)
                q = ctx.market.quote(inst)
                return web.json_response({k: (v.isoformat() if hasattr(v, "isoformat") else v)
                                          for k, v in q.items() if k != "session"})
        except (KeyError, ValueError, TypeError) as exc:
            return web.json_response({"error": str(exc)}, status=400)
        return web.json_response({"error": "unknown control request"}, status=404)


    def signal_listing(self, query):
        """The signals published so far today (kind: one of signals.SIGNAL_KINDS or "warning"; all
        kinds without it), of one stock or of all."""
        found = signals.of(self.ctx.market)
        now = self.ctx.clock.now()
        kinds = [query["kind"]] if query.get("kind") else list(signals.SIGNAL_KINDS) + ["warning"]
        symbol = query.get("symbol")
        out = {}
        for kind in kinds:
            rows = found.market_list(kind, now) if not symbol else \
                found.published(self.ctx.market.get(symbol), found.today(now), kind, now) \
                if self.ctx.market.get(symbol) else []
            out[kind] = [s.item(with_type=kind == "warning") for s in rows]
        return out


# The outside pages the client's settings page links to: the editions' social-network pages and the
# blog, as small stand-ins.
def compare_report_page(market, codes):
    """The Kestrin service's report of a comparison: the stocks of the codes, one a row."""
    rows = "".join("<li>%s %s</li>" % (html.escape(i.symbol), html.escape(i.name))
                   for i in (market.get(c) for c in codes.split(",")) if i is not None)
    return ("<!DOCTYPE html><html lang=\"zh-Hant\"><head><meta charset=\"utf-8\"><title>個股比較報告</title></head>"
            "<body><h1>個股比較報告</h1><ol id=\"stocks\">%s</ol></body></html>" % rows)


OUTSIDE_PAGES = {"social-%d.html" % n: "Quorvex 社群專頁（版本 %d）" % n for n in (0, 1, 2, 3, 4, 6)}
OUTSIDE_PAGES["blog.html"] = "Quorvex 投資部落格"
# The help page of the intraday chart's overlay picker.
OUTSIDE_PAGES["overlays.html"] = "走勢圖指標說明"
# The help page of the Tav induction tab.
OUTSIDE_PAGES["tavinduction.html"] = "多空轉折說明"
# The manual of the Tav strategy page.
OUTSIDE_PAGES["powertav.html"] = "波段強勢說明"
# The manuals of the Kestrin gene and tactic pages, and the lesson of the Kestrin river tab.
OUTSIDE_PAGES["gene.html"] = "基因選股說明"
OUTSIDE_PAGES["filter.html"] = "戰術選股說明"
OUTSIDE_PAGES["river.html"] = "河流圖教學"
# The help page of the Tav swing-band tab.
OUTSIDE_PAGES["waveband.html"] = "波段說明"


def outside_page(title):
    return ("<!DOCTYPE html><html lang=\"zh-Hant\"><head><meta charset=\"utf-8\"><title>%s</title></head>"
            "<body style=\"background:#101218;color:#e6e8ee;font-family:sans-serif\"><h1>%s</h1>"
            "<p>最新消息與活動將於此公布。</p></body></html>" % (title, title))


def build_app(ctx):
    sim = Simulator(ctx)
    app = web.Application(client_max_size=4 << 20)
    app.router.add_route("*", "/{tail:.*}", sim.dispatch)

    async def close(_):
        sim.close()
    app.on_cleanup.append(close)
    return app
