#!/usr/bin/env python3
"""Hostile article pages on loopback for bench/hostile/run.

    hostile_site.py [--port N]     prints "port N" once it listens

/www.artisite.example/a/ac1  a page body that never ends
/www.artisite.example/a/ac2  a gzip page that inflates to 1 GiB of zeros
/www.artisite.example/a/ac3  a well-formed article page of about 50 MB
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


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    bomb = b""
    big = b""

    def do_GET(self):
        kind = self.path[len(HOST):] if self.path.startswith(HOST) else ""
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
        body = self.bomb if kind == "2" else self.big if kind == "3" else b"not found"
        self.send_response(200 if kind in ("2", "3") else 404)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        if kind == "2":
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
    args = parser.parse_args()
    Handler.bomb = gzip_bomb(1 << 30)
    Handler.big = big_page(50 << 20)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print("port", server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
