"""Times Pillow's PCX decoder in this process, for the decoder benchmark.

Takes the number of timed loops, then the paths. For each path, prints one
line: the nanoseconds of processor time one decode takes (the best mean of the
timed loops) and the 64-bit FNV-1a digest of the block.
A decode opens the file, decodes it and makes a contiguous 8-bit block with the
rows bottom-up, the form the project's decoder hands out.
"""

import sys
import time

from PIL import Image


def decode(path):
    with Image.open(path) as image:
        image.load()
        image.getpalette()
        return image.transpose(Image.Transpose.FLIP_TOP_BOTTOM).tobytes()


def digest(block):
    value = 0xCBF29CE484222325
    for byte in block:
        value = ((value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return value


def time_decode(path, loops):
    best = None
    for _ in range(loops):
        count = 0
        start = time.process_time_ns()
        elapsed = 0
        while count < 3 or elapsed < 200_000_000:
            decode(path)
            count += 1
            elapsed = time.process_time_ns() - start
        mean = elapsed / count
        best = mean if best is None else min(best, mean)
    return best


loops = int(sys.argv[1])
for path in sys.argv[2:]:
    block = decode(path)
    print(f"{time_decode(path, loops):.1f} {digest(block)}", flush=True)
