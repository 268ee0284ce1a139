"""The social network's Graph API as the friend fetcher uses it: the user's own profile ("me"), the friend
list page by page ("me/friends"), feed posts ("me/feed") and profile pictures ("<id>/picture"). Requests
carry the access token as "Authorization: Bearer <token>" (a token in the URL is refused, so that a client
that leaks it there fails); the one token the simulator accepts is its --graph-token option. Pictures need
no token."""
import re

from qsim.transport import png_picture

PICTURE = re.compile(r"^(\d+)/picture$")
PICTURE_MAX = 512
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

    def picture(self, path, form):
        """The PNG of a person's picture, or None when the path is not a known person's picture."""
        match = PICTURE.match(path)
        if not match or match.group(1) not in {ME["id"]} | {f["id"] for f in FRIENDS}:
            return None
        side = lambda name: max(1, min(PICTURE_MAX, int(form.get(name, "50") or 50)))
        return png_picture(side("width"), side("height"))

    def handle(self, method, path, base, url, form, token):
        """(status, reply object) of one request; `base` is the service's URL, `url` the request's,
        `token` the bearer token of its Authorization header."""
        if "access_token" in url.query:
            return error("An access token in the URL is not accepted.", 400, 190)
        if token != self.token or not self.token:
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
