#!/usr/bin/env python3
"""Writes a 16-bit PCM WAV file as IMA ADPCM (WAV format 0x11, a quarter of
the size): the browser build ships its sounds so. The game's WAV reader
decodes both (src/platform/audio/ImaAdpcm.cpp).
   adpcm.py IN.wav OUT.wav"""
import struct
import sys

INDEX = [-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8]
STEP = [7, 8, 9, 10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28, 31, 34, 37, 41, 45, 50, 55, 60, 66, 73, 80,
        88, 97, 107, 118, 130, 143, 157, 173, 190, 209, 230, 253, 279, 307, 337, 371, 408, 449, 494, 544, 598,
        658, 724, 796, 876, 963, 1060, 1166, 1282, 1411, 1552, 1707, 1878, 2066, 2272, 2499, 2749, 3024, 3327,
        3660, 4026, 4428, 4871, 5358, 5894, 6484, 7132, 7845, 8630, 9493, 10442, 11487, 12635, 13899, 15289,
        16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767]
BLOCK = 256  # bytes per channel and block


class Channel:
    def __init__(self):
        self.predictor = 0
        self.index = 0

    def decode(self, nibble):
        step = STEP[self.index]
        diff = step >> 3
        if nibble & 1: diff += step >> 2
        if nibble & 2: diff += step >> 1
        if nibble & 4: diff += step
        self.predictor = max(-32768, min(32767, self.predictor - diff if nibble & 8 else self.predictor + diff))
        self.index = max(0, min(88, self.index + INDEX[nibble]))

    def encode(self, sample):
        diff = sample - self.predictor
        nibble = 8 if diff < 0 else 0
        diff = abs(diff)
        step = STEP[self.index]
        for bit in (4, 2, 1):
            if diff >= step:
                nibble |= bit
                diff -= step
            step >>= 1
        self.decode(nibble)  # the decoder's own state, so both stay in step
        return nibble


def read_pcm(path):
    data = open(path, 'rb').read()
    if data[:4] != b'RIFF' or data[8:12] != b'WAVE':
        sys.exit(f'{path}: not a RIFF WAVE file')
    pos, fmt, pcm = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack('<I', data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b'fmt ':
            fmt = struct.unpack('<HHIIHH', body[:16])
        elif tag == b'data':
            pcm = body
        pos += 8 + size + (size & 1)
    if not fmt or pcm is None or fmt[0] != 1 or fmt[5] != 16 or fmt[1] not in (1, 2):
        sys.exit(f'{path}: not 16-bit PCM, mono or stereo')
    return fmt[1], fmt[2], struct.unpack(f'<{len(pcm) // 2}h', pcm[:len(pcm) // 2 * 2])


def encode(channels, samples):
    frames = len(samples) // channels
    per_block = (BLOCK - 4) * 2 + 1  # frames a block holds
    state = [Channel() for _ in range(channels)]
    out = bytearray()
    for start in range(0, frames, per_block):
        count = min(per_block, frames - start)
        chans = [[samples[(start + i) * channels + c] for i in range(count)] for c in range(channels)]
        for c in range(channels):
            state[c].predictor = chans[c][0]
            out += struct.pack('<hBB', chans[c][0], state[c].index, 0)
        rest = count - 1
        groups = (rest + 7) // 8
        for c in range(channels):  # pad the last group with the last sample
            chans[c] += [chans[c][-1]] * (groups * 8 - rest)
        for g in range(groups):
            for c in range(channels):
                run = chans[c][1 + 8 * g:9 + 8 * g]
                for k in range(4):
                    lo = state[c].encode(run[2 * k])
                    hi = state[c].encode(run[2 * k + 1])
                    out.append(lo | (hi << 4))
    return frames, bytes(out)


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: adpcm.py IN.wav OUT.wav')
    channels, rate, samples = read_pcm(sys.argv[1])
    frames, data = encode(channels, samples)
    align = BLOCK * channels
    per_block = (BLOCK - 4) * 2 + 1
    fmt = struct.pack('<HHIIHHHH', 0x11, channels, rate, rate * align // per_block, align, 4, 2, per_block)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'fact' + struct.pack('<II', 4, frames)
    body += b'data' + struct.pack('<I', len(data)) + data + (b'\0' if len(data) & 1 else b'')
    with open(sys.argv[2], 'wb') as f:
        f.write(b'RIFF' + struct.pack('<I', len(body)) + body)


if __name__ == '__main__':
    main()
