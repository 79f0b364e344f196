# SPDX-License-Identifier: GPL-3.0-or-later
"""The lessons' site in headless Chromium: a private static server, fresh browsers, keys typed
into the page, the canvas read back, and tutorsim's pictures of the same runs to compare with."""

import functools
import gzip
import http.server
import io
import os
import shutil
import struct
import subprocess
import tempfile
import threading
import time
import zlib

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.keys import Keys

CHROMIUM = os.environ.get('TUTOR_CHROMIUM', '/usr/bin/chromium')
CHROMEDRIVER = os.environ.get('TUTOR_CHROMEDRIVER', '/usr/bin/chromedriver')
WIDTH, HEIGHT = 320, 200


class BrowserMissing(Exception):
    """Chromium or its driver cannot start on this machine."""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json'}

    def log_message(self, *args):
        pass


class GzipHandler(QuietHandler):
    """As a server with compression switched on: the text types and the program's WebAssembly
    gzipped on the way when the browser accepts it; what is packed already is sent as it is."""

    COMPRESSED_TYPES = ('text/', 'application/javascript', 'application/wasm',
                        'application/manifest+json', 'image/svg+xml')

    def send_head(self):
        path = self.translate_path(self.path)
        kind = self.guess_type(path)
        if (not os.path.isfile(path) or 'gzip' not in self.headers.get('Accept-Encoding', '') or
                not kind.startswith(self.COMPRESSED_TYPES) or path.endswith('.gz')):
            return super().send_head()
        with open(path, 'rb') as file:
            body = gzip.compress(file.read(), 6)
        self.send_response(200)
        self.send_header('Content-Type', kind)
        self.send_header('Content-Encoding', 'gzip')
        self.send_header('Content-Length', str(len(body)))
        self.send_header('Last-Modified', self.date_time_string(int(os.stat(path).st_mtime)))
        self.end_headers()
        return io.BytesIO(body)


class SiteServer:
    """Serves a copy of the site on a free port of 127.0.0.1; can go offline and back. Counts
    the bytes it sends, headers and all."""

    def __init__(self, site, handler=QuietHandler):
        self.folder = tempfile.mkdtemp(prefix='tutor-site-')
        shutil.copytree(site, self.folder, dirs_exist_ok=True)
        server = self

        class Counting(handler):
            def setup(self):
                super().setup()
                sent = self.wfile

                class Counter:
                    def write(self, data):
                        server.bytes_sent += len(data)
                        return sent.write(data)

                    def __getattr__(self, name):
                        return getattr(sent, name)
                self.wfile = Counter()

        self.bytes_sent = 0
        counting = functools.partial(Counting, directory=self.folder)
        self.server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), counting)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return 'http://127.0.0.1:%d/' % self.port

    def path(self, name):
        return os.path.join(self.folder, name)

    def date_back(self, days):
        """Every file's modification time that many days back, as a site copied long ago."""
        when = time.time() - days * 86400
        for name in os.listdir(self.folder):
            os.utime(self.path(name), (when, when))

    def stop(self):
        self.server.shutdown()
        self.server.server_close()

    def remove(self):
        shutil.rmtree(self.folder, ignore_errors=True)


def browser_flags(profile):
    flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
             '--disable-background-networking', '--disable-component-update', '--disable-sync',
             '--user-data-dir=' + profile, '--window-size=1000,800',
             '--autoplay-policy=no-user-gesture-required']
    if os.geteuid() == 0:
        flags.append('--no-sandbox')  # Chromium's sandbox refuses to run as root
    return flags


class Browser:
    """One Chromium with a profile of its own (its own storage), removed at close."""

    def __init__(self, profile=None):
        self.own_profile = profile is None
        self.profile = profile or tempfile.mkdtemp(prefix='tutor-chromium-')
        options = Options()
        options.binary_location = CHROMIUM
        for flag in browser_flags(self.profile):
            options.add_argument(flag)
        try:
            self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        except (WebDriverException, OSError) as error:
            raise BrowserMissing('Chromium cannot start here: %s' % str(error).strip()) from error
        self.driver.set_script_timeout(30)

    def close(self):
        self.driver.quit()
        if self.own_profile:
            shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    """A tab showing the site. Keys go in as the keyboard's; the canvas comes back as RGB."""

    def __init__(self, driver, handle=None):
        self.driver = driver
        self.handle = handle or driver.current_window_handle

    def focus(self):
        self.driver.switch_to.window(self.handle)

    def open(self, url):
        self.focus()
        self.let_go()
        self.driver.get(url)
        self.wait_for_key_wait()

    def let_go(self):
        """Leaving the page asks first in the middle of a lesson; a test's leaving never asks."""
        self.driver.execute_script(
            'try { Module.tutorPage.closeRule = "end"; } catch (e) {}')

    def script(self, code, *args):
        self.focus()
        return self.driver.execute_script(code, *args)

    def wait_until(self, code, timeout=30, what='the page'):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.script('try { return !!(%s); } catch (e) { return false; }' % code):
                return
            time.sleep(0.05)
        raise AssertionError('%s: timed out waiting for %s' % (what, code))

    def wait_for_key_wait(self, timeout=60):
        """Until the program has read every key and sits waiting for the next."""
        self.wait_until('Module.tutorPage && Module.tutorPage.idle && '
                        'Module._tutor_page_keys_waiting() === 0', timeout, 'the program')

    def type(self, script):
        """Types keys in tutorsim's notation into the page, then waits until all are read."""
        self.type_without_waiting(script)
        self.wait_for_key_wait()

    def type_without_waiting(self, script):
        self.focus()
        canvas = self.driver.find_element('id', 'screen')
        for key in parse_keys(script):
            canvas.send_keys(key)

    def data_file(self, name):
        """A file of the data folder as the page holds it, '' when there is none."""
        return self.script('try { return FS.readFile("/data/" + arguments[0], '
                           '{ encoding: "utf8" }); } catch (e) { return ""; }', name)

    def score_file(self):
        return self.data_file('Scores.DAT')

    def history_file(self):
        return self.data_file('history.csv')

    def canvas_rgb(self):
        """The canvas's pixels as bytes of red, green, blue, row by row."""
        data = self.script('''
            const canvas = document.getElementById('screen');
            const pixels = canvas.getContext('2d').getImageData(0, 0, 320, 200).data;
            let text = '';
            for (let i = 0; i < pixels.length; i += 4) {
              text += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
            }
            return btoa(text);''')
        import base64
        return base64.b64decode(data)


NAMED_KEYS = {'enter': Keys.ENTER, 'esc': Keys.ESCAPE, 'bs': Keys.BACKSPACE,
              'del': Keys.DELETE, 'tab': Keys.TAB, 'up': Keys.ARROW_UP,
              'down': Keys.ARROW_DOWN, 'left': Keys.ARROW_LEFT, 'right': Keys.ARROW_RIGHT,
              'home': Keys.HOME, 'end': Keys.END, 'pgup': Keys.PAGE_UP, 'pgdn': Keys.PAGE_DOWN}
NAMED_KEYS.update({'f%d' % n: getattr(Keys, 'F%d' % n) for n in range(1, 13)})


def parse_keys(script):
    """tutorsim's key notation: characters, {name} keys, {{ for a brace."""
    keys = []
    at = 0
    while at < len(script):
        if script.startswith('{{', at):
            keys.append('{')
            at += 2
        elif script[at] == '{':
            end = script.index('}', at)
            keys.append(NAMED_KEYS[script[at + 1:end].lower()])
            at = end + 1
        else:
            keys.append(script[at])
            at += 1
    return keys


def decode_screen_png(data):
    """tutorsim's screen picture (2-bit palette PNG, rows unfiltered) as RGB bytes."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    at, chunks, idat = 8, {}, b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b'IDAT':
            idat += body
        else:
            chunks[kind] = body
        at += 12 + length
    width, height, depth, colour_type = struct.unpack('>IIBB', chunks[b'IHDR'][:10])
    assert (width, height, depth, colour_type) == (WIDTH, HEIGHT, 2, 3), 'unexpected PNG form'
    palette = chunks[b'PLTE']
    raw = zlib.decompress(idat)
    row_bytes = width // 4
    out = bytearray()
    for y in range(height):
        row = raw[y * (row_bytes + 1):(y + 1) * (row_bytes + 1)]
        assert row[0] == 0, 'filtered row'
        for byte in row[1:]:
            for shift in (6, 4, 2, 0):
                index = (byte >> shift) & 3
                out += palette[3 * index:3 * index + 3]
    return bytes(out)


def tutorsim_screen(tutorsim, keys, random_values=(), program=None, folder=None, date=None):
    """The screen tutorsim ends on after the keys (on that MM-DD-YYYY date), as RGB bytes."""
    work = tempfile.mkdtemp(prefix='tutorsim-')
    try:
        command = [tutorsim, '--keys', keys, '--dir', folder or work,
                   '--screen-png', os.path.join(work, 'screen.png')]
        if random_values:
            command += ['--random', ','.join(str(v) for v in random_values)]
        if program:
            command += ['--program', program]
        if date:
            command += ['--date', date]
        subprocess.run(command, check=True, capture_output=True, timeout=120)
        with open(os.path.join(work, 'screen.png'), 'rb') as picture:
            return decode_screen_png(picture.read())
    finally:
        shutil.rmtree(work, ignore_errors=True)


def tutorsim_printout(tutorsim, keys, random_values, date):
    """The raw stream of every print job of tutorsim's run after the keys, on that date."""
    work = tempfile.mkdtemp(prefix='tutorsim-')
    try:
        stream = os.path.join(work, 'printer.prn')
        command = [tutorsim, '--keys', keys, '--dir', work, '--printer', stream, '--date', date,
                   '--random', ','.join(str(v) for v in random_values)]
        subprocess.run(command, check=True, capture_output=True, timeout=120)
        with open(stream, 'rb') as printed:
            return printed.read()
    finally:
        shutil.rmtree(work, ignore_errors=True)


def tutorsim_speech(tutorsim, keys, random_values):
    """The texts tutorsim's headless voice says in the run, in order."""
    work = tempfile.mkdtemp(prefix='tutorsim-')
    try:
        transcript = os.path.join(work, 'speech.txt')
        subprocess.run([tutorsim, '--keys', keys, '--dir', work, '--speech', transcript,
                        '--random', ','.join(str(v) for v in random_values)],
                       check=True, capture_output=True, timeout=120)
        with open(transcript, encoding='utf-8') as lines:
            return [line.rstrip('\n').split(' ', 2)[2] for line in lines
                    if line.split(' ', 2)[1:2] == ['say']]
    finally:
        shutil.rmtree(work, ignore_errors=True)


def differing_pixels(first, second):
    """How many pixels differ, and the first one's position."""
    count, where = 0, None
    for i in range(0, min(len(first), len(second)), 3):
        if first[i:i + 3] != second[i:i + 3]:
            count += 1
            if where is None:
                where = ((i // 3) % WIDTH, (i // 3) // WIDTH)
    return count, where


def page_address(server, **query):
    text = '&'.join('%s=%s' % item for item in query.items())
    return server.url + ('?' + text if text else '')
