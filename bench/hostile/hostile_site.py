#!/usr/bin/env python3
"""Hostile article pages on loopback for bench/hostile/run.

    hostile_site.py [--port N] [--near-mib M]     prints "port N" once it listens

/www.artisite.example/a/ac1  a page body that never ends
/www.artisite.example/a/ac2  a gzip page that inflates to 1 GiB of zeros
/www.artisite.example/a/ac3  a well-formed article page of about 50 MB
/www.artisite.example/a/ac4  a gzip page of M MiB (default 120) of UTF-8 HTML without an article record
/www.artisite.example/a/ac5  a gzip article page of M MiB whose record holds nearly all of it
"""
import argparse
import http.server
import json
import sys
import zlib

HOST = "/www.artisite.example/a/ac"


def gzip_bomb(size):
    """Gzip of `size` zero bytes, made piece by piece so the zeros are never held whole."""
    packer = zlib.compressobj(9, zlib.DEFLATED, 31)
    zeros = bytes(1 << 20)
    out = [packer.compress(zeros) for _ in range(size >> 20)]
    out.append(packer.flush())
    return b"".join(out)


def big_page(size):
    tag = '<p>示例文字</p><img src="http://127.0.0.1/p/{}.jpg">'
    parts, total, n = [], 0, 0
    while total < size:
        piece = tag.format(n)
        parts.append(piece)
        total += len(piece.encode())
        n += 1
    record = json.dumps({"id": 3, "parts": [{"title": "big", "content": "".join(parts)}]}, ensure_ascii=False)
    return ("<html><body><script>window.articleInfo = " + record + ";</script></body></html>").encode()


def near_limit_page(size, record):
    """Gzip of about `size` bytes of valid UTF-8 HTML: paragraphs of mixed text with a picture in
    each, inside an article record when asked (the content then holds nearly all of the page)."""
    packer = zlib.compressobj(6, zlib.DEFLATED, 31)
    head = "<html><body>"
    if record:
        head += '<script>window.articleInfo = {"id":5,"parts":[{"title":"near","content":"'
    tail = ('"}]};</script>' if record else "") + "</body></html>"
    quote = '\\"' if record else '"'
    out = [packer.compress(head.encode())]
    total, n = len(head), 0
    text = "示例文字，一段足够长的正文。Some ASCII words as well, to mix the widths. " * 12
    while total + 2048 < size:
        batch = "".join("<p>{0}</p><img src={2}http://127.0.0.1/p/{1}.jpg{2}>".format(text, n + i, quote)
                        for i in range(256)).encode()
        n += 256
        total += len(batch)
        out.append(packer.compress(batch))
    out.append(packer.compress(tail.encode()))
    out.append(packer.flush())
    return b"".join(out), n


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    bomb = b""
    big = b""
    near = {}

    def do_GET(self):
        # A query only tells rounds apart (extraction_bench types a new address each round).
        path = self.path.split("?", 1)[0]
        kind = path[len(HOST):] if path.startswith(HOST) else ""
        if kind == "1":
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Connection", "close")
            self.end_headers()
            filler = b"<p>" + b"x" * 65530 + b"</p>"
            try:
                while True:
                    self.wfile.write(filler)
            except OSError:
                return
        body = self.bomb if kind == "2" else self.big if kind == "3" else self.near.get(kind, b"not found")
        found = kind in ("2", "3") or kind in self.near
        self.send_response(200 if found else 404)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        if kind == "2" or kind in self.near:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Connection", "close")
        self.end_headers()
        try:
            self.wfile.write(body)
        except OSError:
            pass

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--near-mib", type=int, default=120)
    args = parser.parse_args()
    Handler.bomb = gzip_bomb(1 << 30)
    Handler.big = big_page(50 << 20)
    for kind, record in (("4", False), ("5", True)):
        Handler.near[kind], pictures = near_limit_page(args.near_mib << 20, record)
        print("page", kind, len(Handler.near[kind]), "bytes gzip,", pictures, "pictures", file=sys.stderr)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
