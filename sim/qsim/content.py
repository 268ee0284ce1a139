"""The member service's watch-list groups, media content and daily research: the transactions
NRV_O_23 to NRV_O_27 (groups), NRV_O_16 and NRV_O_12 (media categories and pages), NRV_O_74, NRV_O_75,
NRV_O_77 and NRV_O_66 (course group, research lists and pages, a research page's address). Groups
live per account until the process ends; media and research are made from the seed and the clock."""
import datetime
import html
import json
import math
import re
import threading

from . import calendar
from .member import MISSING_PARAMETER, ServiceError, _need

BAD_GROUPS = 920        # "jsonData" is not an array of groups
UNKNOWN_GROUP = 921     # no group with that id
UNKNOWN_CATEGORY = 922  # no media category with that id
UNKNOWN_MEMBER = 913

MESSAGES = {BAD_GROUPS: "群組資料格式錯誤", UNKNOWN_GROUP: "查無此群組", UNKNOWN_CATEGORY: "查無此分類"}

# Every account starts with these groups.
# A member's groups before any save: a full watch list first, as a member keeps one.
DEFAULT_GROUPS = (("自選股", ("2330", "2317", "2303", "2382", "2244", "3079", "2002", "2370", "1562", "1221", "2856",
                             "2220", "2699", "1260", "1339", "2450", "1365", "2882", "2420", "4114")),
                  ("觀察名單", ("2382", "0050")), ("存股", ()))

CATEGORIES = (("1", "盤前解析", "1"), ("2", "名師講堂", "0"), ("3", "產業趨勢", "1"), ("4", "影音教學", "0"))
ITEMS_PER_CATEGORY = 45
LECTURERS = ("林老師", "陳分析師", "王經理", "張顧問")
TOPICS = ("半導體", "航運", "金融", "AI伺服器", "電動車", "高股息", "生技", "綠能")
VIDEO_CATEGORIES = ("2", "4")
COURSE_GROUP = "CG2025"
RESEARCH_DAYS = 90
RESEARCH_TYPES = {1: "盤前", 2: "盤中", 3: "盤後"}   # type 4 names the research by its id
_MARKUP = re.compile(r"<[^>]*>")
# The stocks each research item mentions, in turn: the stock page's daily report tab searches them.
RESEARCH_STOCKS = ("2330,2317", "2330,2454", "2317,2303", "2330,6118", "2454,2882")


class ContentError(ServiceError):
    def __init__(self, code):
        super().__init__(code, MESSAGES.get(code))


class MemberContent:
    def __init__(self, ctx, accounts):
        self.ctx = ctx
        self.accounts = accounts
        self._lock = threading.Lock()
        self._groups = {}       # account -> [group dict]
        self._next_id = 1000
        self.handlers = {
            "NRV_O_23": self.group_list, "NRV_O_24": self.group_stocks, "NRV_O_25": self.stock_groups,
            "NRV_O_26": self.group_by_id, "NRV_O_27": self.save_groups,
            "NRV_O_16": self.media_categories, "NRV_O_12": self.media_list,
            "NRV_O_74": self.course_groups, "NRV_O_75": self.research_list, "NRV_O_77": self.research_page,
            "NRV_O_66": self.research_url,
        }

    # ----- watch-list groups -----
    def _new_id(self):
        self._next_id += 1
        return str(self._next_id)

    def _groups_of(self, account):
        """The account's groups (made on first use); the caller holds the lock."""
        groups = self._groups.get(account)
        if groups is None:
            groups = [{"id": self._new_id(), "name": name, "stocks": list(stocks)} for name, stocks in DEFAULT_GROUPS]
            self._groups[account] = groups
        return groups

    @staticmethod
    def _group_json(group, sort, with_stocks=True):
        out = {"id": group["id"], "name": group["name"], "sort": str(sort)}
        if with_stocks:
            out["stockList"] = [{"stock_no": s, "sort": str(i + 1)} for i, s in enumerate(group["stocks"])]
        return out

    def _member(self, p):
        _need(p, "memberToken")
        return self.accounts.by_token(p["memberToken"])

    def group_list(self, p):
        entry = self._member(p)
        with self._lock:
            groups = self._groups_of(entry["account"])
            return {"groupList": [self._group_json(g, i + 1, False) for i, g in enumerate(groups)]}

    def group_stocks(self, p):
        entry = self._member(p)
        _need(p, "groupId")
        with self._lock:
            for group in self._groups_of(entry["account"]):
                if group["id"] == p["groupId"]:
                    return {"stockList": self._group_json(group, 0)["stockList"]}
        raise ContentError(UNKNOWN_GROUP)

    def stock_groups(self, p):
        entry = self._member(p)
        account = entry["account"]
        if p.get("memberId"):
            # Another member's groups, named by the member id.
            owner = self.accounts.find_member(p["memberId"])
            if owner is None:
                raise ServiceError(UNKNOWN_MEMBER)
            account = owner["account"]
        with self._lock:
            return {"groupList": [self._group_json(g, i + 1) for i, g in enumerate(self._groups_of(account))]}

    def group_by_id(self, p):
        entry = self._member(p)
        _need(p, "groupId")
        with self._lock:
            for i, group in enumerate(self._groups_of(entry["account"])):
                if group["id"] == p["groupId"]:
                    return {"group": self._group_json(group, i + 1)}
        raise ContentError(UNKNOWN_GROUP)

    def save_groups(self, p):
        """The array replaces every group of the member; groups keep the id of the group of the same
        name, new names get new ids."""
        entry = self._member(p)
        _need(p, "jsonData")
        try:
            sent = json.loads(p["jsonData"])
        except ValueError:
            raise ContentError(BAD_GROUPS)
        if not isinstance(sent, list) or not all(isinstance(g, dict) and isinstance(g.get("name"), str) for g in sent):
            raise ContentError(BAD_GROUPS)
        with self._lock:
            old = {g["name"]: g["id"] for g in self._groups_of(entry["account"])}
            groups = []
            for g in sorted(enumerate(sent), key=lambda pair: (_number(pair[1].get("sort")), pair[0])):
                g = g[1]
                entries = g.get("stockList") or []
                if not isinstance(entries, list) or not all(isinstance(s, dict) for s in entries):
                    raise ContentError(BAD_GROUPS)
                ordered = sorted(enumerate(entries), key=lambda pair: (_number(pair[1].get("sort")), pair[0]))
                stocks = [str(s.get("stock_no") or s.get("stockNo") or s.get("symbol") or "") for _, s in ordered]
                groups.append({"id": old.get(g["name"]) or self._new_id(), "name": g["name"],
                               "stocks": [s for s in stocks if s]})
            self._groups[entry["account"]] = groups
        return {}

    # ----- media -----
    def media_categories(self, p):
        _need(p, "productId")
        return {"categoryList": [{"id": i, "name": n, "commonFlag": f} for i, n, f in CATEGORIES]}

    def _media_item(self, category, n):
        """Item n of a category (0 the newest): paragraphs broken by CR LF as the service sends them,
        a chart in the text of every third item, pictures of its own on every other one, the video
        site's link on the video categories and, on some videos, a hosted video of the file server."""
        topic = TOPICS[(int(category) * 7 + n) % len(TOPICS)]
        item_id = "M%s%03d" % (category, n)
        base = self._files_base()
        stocks = ",".join(("2330", "2317", "2303", "2382", "2244", "2002")[n % 3:n % 3 + 1 + n % 4])
        start = self.ctx.clock.now().replace(hour=8, minute=0, second=0, microsecond=0) - datetime.timedelta(hours=6 * n)
        paragraphs = ["本集討論%s族群近期走勢與操作策略。" % topic,
                      "一、%s族群近五日成交量放大，法人連續買超，短線留意量價配合。" % topic,
                      "二、大盤季線支撐仍在，操作上以拉回布局為主，跌破前低則嚴設停損。"]
        if n % 3 == 0:
            paragraphs.append('<img src="%smedia/%s-c.png">' % (base, item_id))
            paragraphs.append("上圖為%s族群指數近四十日走勢。" % topic)
        video = category in VIDEO_CATEGORIES
        original = ""
        if category == "4" and n % 5 == 1:
            original = "%smedia/%s.m3u8" % (base, item_id)
        elif category == "4" and n % 5 == 2:
            original = "%smedia/%s.mp4" % (base, item_id)
        return {"id": item_id, "categoryId": category,
                "title": "%s觀察 第%d集" % (topic, ITEMS_PER_CATEGORY - n),
                "content": "\r\n".join(paragraphs),
                "lecturer": LECTURERS[n % len(LECTURERS)], "headshotImage": "", "videoThumbnail": "",
                "image": "%smedia/%s-0.png" % (base, item_id) if n % 2 == 0 else "",
                "image1": "%smedia/%s-1.png" % (base, item_id) if n % 4 == 0 else "",
                "mediaLink": "https://youtu.be/sim%s%03d" % (category, n) if video else "",
                "originalLink": original,
                "startTime": start.strftime("%Y-%m-%d %H:%M:%S"), "stocks": stocks,
                "type": str(1 + n % 3), "mediaType": str(n % 2), "point": str(10 * (n % 5)),
                "isPermission": "1" if category != "2" or n % 2 == 0 else "0"}

    def media_list(self, p):
        _need(p, "productId", "categoryId", "page", "pageSize")
        if p["categoryId"] not in {c[0] for c in CATEGORIES}:
            raise ContentError(UNKNOWN_CATEGORY)
        page, size = _positive(p["page"]), _positive(p["pageSize"])
        items = [self._media_item(p["categoryId"], n) for n in range(ITEMS_PER_CATEGORY)]
        keyword = p.get("searchKeyword", "")
        if keyword:
            # The service searches what readers see: a picture's address (with this process's port in
            # it) is markup, not text.
            items = [i for i in items if keyword in i["title"] or keyword in _MARKUP.sub("", i["content"])]
        total = max(1, math.ceil(len(items) / size))
        return {"totalPage": str(total), "mediaList": items[(page - 1) * size:page * size]}

    # ----- daily research -----
    def _research(self):
        """The research items, newest first: one a trading day, the latest on the current market day.
        Every fourth (from the second) carries no link: its page's address is asked for by its id."""
        day = self.ctx.market.market_day(self.ctx.clock.now())
        items = []
        for n in range(RESEARCH_DAYS):
            topic = TOPICS[day.toordinal() % len(TOPICS)]
            research_id = "R" + day.strftime("%Y%m%d")
            items.append({"id": research_id, "researchTime": day.strftime("%Y-%m-%d") + " 08:00",
                          "title": "%s 每日研究：%s" % (day.strftime("%m/%d"), topic),
                          "link": "" if n % 4 == 1 else self._page_url(research_id), "image": "",
                          "tags": "盤前,%s" % topic, "stocks": RESEARCH_STOCKS[n % len(RESEARCH_STOCKS)]})
            day = calendar.previous_trading_day(day)
        return items

    def _files_base(self):
        return self.ctx.endpoints.get("https", "") + self.ctx.mounts.services["files"]

    def _page_url(self, research_id):
        return self._files_base() + "research/%s.html" % research_id

    def course_groups(self, p):
        self._member(p)
        return {"groupCourseList": [{"id": COURSE_GROUP, "name": "每日研究"}]}

    def research_list(self, p):
        self._member(p)
        _need(p, "groupCourseId")
        return {"researchList": self._research()[:10]}

    def research_page(self, p):
        self._member(p)
        _need(p, "groupCourseId", "page", "pageSize")
        page, size = _positive(p["page"]), _positive(p["pageSize"])
        items = self._research()
        keyword = p.get("searchKeyword", "")
        if keyword:
            items = [i for i in items if keyword in i["title"] or keyword in i["tags"]
                     or keyword in i["stocks"].split(",")]
        total = max(1, math.ceil(len(items) / size))
        return {"isEnd": "true" if page >= total else "false", "totalPage": str(total),
                "researchList": items[(page - 1) * size:page * size]}

    def research_url(self, p):
        self._member(p)
        _need(p, "type")
        kind = _positive(p["type"])
        if kind == 4:
            _need(p, "researchId")
            return {"url": self._page_url(p["researchId"])}
        latest = self._research()[0]["id"]
        return {"url": self._page_url("%s-%d" % (latest, kind))}

    def research_item(self, research_id):
        """The research item of an id (a page's id may carry "-<type>"), or None."""
        base = research_id.partition("-")[0]
        return {i["id"]: i for i in self._research()}.get(base)

    def research_page_html(self, research_id):
        """The HTML of a research page, or None for an id that names no research. It links the
        report's PDF file."""
        item = self.research_item(research_id)
        if item is None:
            return None
        kind = research_id.partition("-")[2]
        heading = RESEARCH_TYPES.get(int(kind), "") if kind.isdigit() else ""
        pdf = html.escape(item["id"], quote=True) + ".pdf"
        return ("<!DOCTYPE html><html lang=\"zh-Hant\"><head><meta charset=\"utf-8\"><title>%s</title></head>"
                "<body style=\"background:#101218;color:#e6e8ee;font-family:sans-serif;padding:16px\">"
                "<h1>%s%s</h1><p>%s</p><p>相關個股：%s</p><p><a style=\"color:#f0b429\" href=\"%s\">下載完整報告（PDF）</a></p>"
                "</body></html>"
                % (html.escape(item["title"]), heading, html.escape(item["title"]), html.escape(item["tags"]),
                   html.escape(item["stocks"]), pdf))


def _number(text):
    try:
        return int(str(text))
    except (TypeError, ValueError):
        return 0


def _positive(text):
    """A page number or size: a positive integer, else the parameter is missing."""
    try:
        value = int(str(text))
    except ValueError:
        value = 0
    if value < 1:
        raise ServiceError(MISSING_PARAMETER, "參數格式錯誤")
    return value
