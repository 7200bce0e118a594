#!/usr/bin/env python3
"""A local HTTP server for the download tests: files of a folder, a 404, a hang and a bad redirect.

usage: web_server.py FOLDER   (prints the port it listens on, on 127.0.0.1, then serves until killed)
  /files/NAME   FOLDER/NAME with Last-Modified: Wed, 01 Jan 2020 00:00:00 GMT (GET and HEAD)
  /missing      404
  /hang         answers nothing for a minute
  /to-file      302 to file:///etc/hostname
"""
import http.server
import os
import sys
import threading
import time

LAST_MODIFIED = "Wed, 01 Jan 2020 00:00:00 GMT"


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def answer(self, with_body):
        if self.path.startswith("/files/"):
            name = os.path.basename(self.path[len("/files/"):])
            path = os.path.join(self.server.folder, name)
            if not os.path.isfile(path):
                self.send_error(404)
                return
            with open(path, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Last-Modified", LAST_MODIFIED)
            self.end_headers()
            if with_body:
                self.wfile.write(body)
        elif self.path == "/hang":
            time.sleep(60)
        elif self.path == "/to-file":
            self.send_response(302)
            self.send_header("Location", "file:///etc/hostname")
            self.send_header("Content-Length", "0")
            self.end_headers()
        else:
            self.send_error(404)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)


def end_with_parent():
    # A test that dies without stopping us would otherwise keep ctest waiting on our output.
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.5)
    os._exit(0)


def main():
    threading.Thread(target=end_with_parent, daemon=True).start()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.folder = sys.argv[1]
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
