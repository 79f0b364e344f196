# SPDX-License-Identifier: GPL-3.0-or-later
"""Finishes the browser site after the program is linked: the icons compressed, the program's
WebAssembly gzipped beside itself (the page unpacks it, so a plain static server sends it small),
and index.html and service-worker.js written with the site's version, a hash of every file, so
that the big files go by versioned addresses and the offline cache is the version's own.
    site_pack.py SITE_FOLDER SOURCE_FOLDER"""

import gzip
import hashlib
import os
import shutil
import struct
import subprocess
import sys
import zlib

# What the service worker keeps for offline starts, besides the two versioned files.
PLAIN_FILES = ['./', 'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png']
VERSIONED_FILES = ['tutor.js', 'tutor.wasm.gz', 'code-check.js', 'server_outbox.js']


def squeeze_png(data):
    """The same PNG with its image data deflated at the highest level; other chunks kept."""
    assert data[:8] == b'\x89PNG\r\n\x1a\n', 'not a PNG'
    at, chunks, image = 8, [], b''
    while at < len(data):
        length, kind = struct.unpack('>I4s', data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        at += 12 + length
        if kind == b'IDAT':
            image += body
        else:
            chunks.append((kind, body))
    pixels = zlib.decompress(image)

    def chunk(kind, body):
        return (struct.pack('>I', len(body)) + kind + body +
                struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff))

    out = data[:8]
    for kind, body in chunks:
        if kind == b'IEND':
            out += chunk(b'IDAT', zlib.compress(pixels, 9))
        out += chunk(kind, body)
    return out


def gzipped(path):
    """The file gzipped as small as we can: by zopfli where it is installed (a twentieth
    smaller), else by zlib at its highest level. Either gives the same bytes for the same file,
    so the site's version follows the program only."""
    if shutil.which('zopfli'):
        return subprocess.run(['zopfli', '--gzip', '-c', path], check=True,
                              capture_output=True).stdout
    return gzip.compress(read(path), 9, mtime=0)


def read(path):
    with open(path, 'rb') as file:
        return file.read()


def write_if_changed(path, data):
    if os.path.exists(path) and read(path) == data:
        return
    with open(path, 'wb') as file:
        file.write(data)


def main():
    site, source = sys.argv[1], sys.argv[2]
    for name in ('icon-192.png', 'icon-512.png'):
        path = os.path.join(site, name)
        write_if_changed(path, squeeze_png(read(path)))
    write_if_changed(os.path.join(site, 'tutor.wasm.gz'), gzipped(os.path.join(site, 'tutor.wasm')))

    templates = {name: read(os.path.join(source, name)).decode('utf-8')
                 for name in ('index.html', 'service-worker.js')}
    digest = hashlib.sha256()
    for name in sorted(set(VERSIONED_FILES + PLAIN_FILES[1:])):
        digest.update(name.encode() + b'\0' + read(os.path.join(site, name)))
    for name in sorted(templates):
        digest.update(name.encode() + b'\0' + templates[name].encode())
    version = digest.hexdigest()[:16]
    for name, text in templates.items():
        write_if_changed(os.path.join(site, name), text.replace('@SITE_VERSION@', version)
                         .encode('utf-8'))
    print('site version ' + version)


if __name__ == '__main__':
    main()
