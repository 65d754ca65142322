#!/usr/bin/env python3
"""Writes a PNG file again with its image data deflated at zlib's best level
(the atlas packer's own deflate is quicker but weaker): the same pixels, the
same chunks, about a third smaller. The browser build ships its PNGs so.
   pngpack.py IN.png OUT.png"""
import struct
import sys
import zlib


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: pngpack.py IN.png OUT.png')
    data = open(sys.argv[1], 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{sys.argv[1]}: not a PNG file')
    chunks, pos = [], 8
    while pos + 12 <= len(data):
        size = struct.unpack('>I', data[pos:pos + 4])[0]
        chunks.append((data[pos + 4:pos + 8], data[pos + 8:pos + 8 + size]))
        pos += 12 + size
    image = b''.join(body for kind, body in chunks if kind == b'IDAT')
    packed = zlib.compress(zlib.decompress(image), 9)
    out = bytearray(data[:8])
    wrote = False
    for kind, body in chunks:
        if kind == b'IDAT':
            if wrote:
                continue
            kind, body, wrote = b'IDAT', packed, True
        out += struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    open(sys.argv[2], 'wb').write(bytes(out))


if __name__ == '__main__':
    main()
