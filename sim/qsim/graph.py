"""The social network's Graph API as the friend fetcher uses it: the user's own profile ("me"), the friend
list page by page ("me/friends") and feed posts ("me/feed"). Requests carry `access_token`; the one token
the simulator accepts is its --graph-token option."""
ME = {"id": "100001", "name": "Demo User", "birthday": "01/02/1990"}
FRIENDS = [
    {"id": "100%03d" % n, "name": name, "birthday": "%02d/%02d/19%02d" % (n % 12 + 1, n % 28 + 1, 70 + n)}
    for n, name in enumerate(["Chen Wei", "Lin Mei", "Wang Hao", "Huang Yu", "Chang Ting", "Liu Jun", "Tsai An"], 2)
]
PAGE = 3


def picture(base, person_id):
    return {"data": {"url": "%s%s/picture" % (base, person_id), "is_silhouette": False}}


def error(message, status=400, code=100):
    return status, {"error": {"message": message, "type": "OAuthException", "code": code}}


class Graph:
    def __init__(self, token):
        self.token = token
        self.posts = []

    def handle(self, method, path, base, url, form):
        """(status, reply object) of one request; `base` is the service's URL, `url` the request's."""
        if form.get("access_token", "") != self.token or not self.token:
            return error("Invalid OAuth access token.", 401, 190)
        if path == "me" and method == "GET":
            me = dict(ME, picture=picture(base, ME["id"]))
            fields = form.get("fields")
            if fields:
                me = {k: v for k, v in me.items() if k in fields.split(",")}
            return 200, me
        if path == "me/friends" and method == "GET":
            start = int(form.get("after", "0") or 0)
            rows = [dict(f, picture=picture(base, f["id"])) for f in FRIENDS[start:start + PAGE]]
            reply = {"data": rows, "summary": {"total_count": len(FRIENDS)}}
            if start + PAGE < len(FRIENDS):
                reply["paging"] = {"next": str(url.update_query({"after": str(start + PAGE)}))}
            return 200, reply
        if path == "me/feed" and method == "POST":
            if not form.get("link") and not form.get("name"):
                return error("A post needs a link or a name.")
            post = {k: form[k] for k in ("link", "picture", "name", "caption", "description", "to") if k in form}
            self.posts.append(post)
            return 200, {"id": "%s_%d" % (form.get("to") or ME["id"], len(self.posts))}
        return error("Unknown path components: /%s" % path, 404, 2500)

    def describe(self):
        return {"posts": [dict(post) for post in self.posts]}
