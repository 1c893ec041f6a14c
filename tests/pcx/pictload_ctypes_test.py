"""libpictload.so called from Python through ctypes, against Pillow.

Usage: pictload_ctypes_test.py BIN_DIR VANTR_PCXENC

The first call, made before any test, sees the decoder's state as loaded. Pictures are written by the project's encoder, decoded by RETURNPCX
and by Pillow, and both are compared with the indices they were made from.
"""

import ctypes
import os
import random
import subprocess
import sys
import tempfile
import unittest

from PIL import Image

BIN_DIR = sys.argv[1]
ENCODER = sys.argv[2]
del sys.argv[1:3]

memory = ctypes.CDLL(os.path.join(BIN_DIR, "libglobalmem.so"))
memory.GlobalLock.restype = ctypes.c_void_p
memory.GlobalLock.argtypes = [ctypes.c_void_p]
memory.GlobalUnlock.argtypes = [ctypes.c_void_p]
memory.GlobalSize.restype = ctypes.c_uint32
memory.GlobalSize.argtypes = [ctypes.c_void_p]
memory.GlobalFree.restype = ctypes.c_void_p
memory.GlobalFree.argtypes = [ctypes.c_void_p]
decoder = ctypes.CDLL(os.path.join(BIN_DIR, "libpictload.so"))
decoder.RETURNPCX.restype = ctypes.c_int16
decoder.RETURNPCX.argtypes = [ctypes.c_char_p, ctypes.c_void_p, ctypes.POINTER(ctypes.c_void_p),
                              ctypes.POINTER(ctypes.c_uint16), ctypes.POINTER(ctypes.c_uint16)]


def return_pcx(path):
    """Calls RETURNPCX; returns (result, palette, pixels or None, width, height)."""
    name = path.encode()
    palette = (ctypes.c_uint8 * 768)()
    block = ctypes.c_void_p(0xDEAD)
    width = ctypes.c_uint16(0xBEEF)
    height = ctypes.c_uint16(0xBEEF)
    result = decoder.RETURNPCX(bytes([len(name)]) + name, palette, ctypes.byref(block),
                               ctypes.byref(width), ctypes.byref(height))
    pixels = None
    if block.value:
        address = memory.GlobalLock(block)
        pixels = ctypes.string_at(address, memory.GlobalSize(block))
        memory.GlobalUnlock(block)
        assert memory.GlobalFree(block) is None
    return result, bytes(palette), pixels, width.value, height.value


def bottom_up(indices, width, height):
    return b"".join(indices[y * width:(y + 1) * width] for y in reversed(range(height)))


FIRST_CALL = None


def setUpModule():
    # Made before any test decodes a picture, while the state is as loaded.
    global FIRST_CALL
    FIRST_CALL = return_pcx("/nonexistent/picture.pcx")


class FreshState(unittest.TestCase):
    def test_a_failed_open_before_any_picture_gives_zeros(self):
        result, palette, pixels, width, height = FIRST_CALL
        self.assertEqual((result, pixels, width, height), (1, None, 0, 0))
        self.assertEqual(palette, bytes(768))


class AgreesWithPillow(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.folder.cleanup()

    def encode_raw(self, indices, width, height, palette):
        base = os.path.join(self.folder.name, "raw")
        with open(base + ".idx", "wb") as f:
            f.write(indices)
        with open(base + ".pal", "wb") as f:
            f.write(palette)
        subprocess.run([ENCODER, "--raw", str(width), str(height), base + ".idx", base + ".pal", base + ".pcx"],
                       check=True)
        return base + ".pcx"

    def test_raw_pictures(self):
        rng = random.Random(7)
        shapes = [("1x1", 1, 1, 0.0), ("odd width", 33, 5, 0.5), ("long runs", 640, 12, 0.95),
                  ("noise", 257, 64, 0.0), ("widest row", 2050, 3, 0.3)]
        for name, width, height, repeat in shapes:
            with self.subTest(name):
                values = []
                for _ in range(width * height):
                    values.append(values[-1] if values and rng.random() < repeat else rng.randrange(256))
                indices = bytes(values)
                palette = bytes(rng.randrange(256) for _ in range(768))
                path = self.encode_raw(indices, width, height, palette)

                result, got_palette, pixels, got_width, got_height = return_pcx(path)
                self.assertEqual((result, got_width, got_height), (0, width, height))
                self.assertEqual(got_palette, palette)
                self.assertEqual(pixels, bottom_up(indices, width, height))

                with Image.open(path) as image:
                    self.assertEqual((image.mode, image.size), ("P", (width, height)))
                    self.assertEqual(image.tobytes(), indices)
                    self.assertEqual(bytes(image.getpalette()[:768]), palette)

    def test_png_pictures_keep_their_colours(self):
        rng = random.Random(3)
        paletted = Image.new("P", (13, 6))
        paletted.putpalette([rng.randrange(256) for _ in range(48)])
        paletted.putdata([rng.randrange(16) for _ in range(13 * 6)])
        few_colours = Image.new("RGB", (21, 4))
        few_colours.putdata([(rng.randrange(4) * 80, 7, rng.randrange(3) * 100) for _ in range(21 * 4)])
        grey = Image.new("L", (9, 9))
        grey.putdata([rng.randrange(256) for _ in range(81)])
        for name, image, options in [("paletted, 4 bits", paletted, {"bits": 4}), ("RGB, 12 colours", few_colours, {}),
                                     ("grey", grey, {})]:
            with self.subTest(name):
                source = os.path.join(self.folder.name, "in.png")
                target = os.path.join(self.folder.name, "out.pcx")
                image.save(source, **options)
                subprocess.run([ENCODER, source, target], check=True)
                result, palette, pixels, width, height = return_pcx(target)
                self.assertEqual((result, width, height), (0,) + image.size)
                top_down = bottom_up(pixels, width, height)
                colours = [tuple(palette[3 * i:3 * i + 3]) for i in top_down]
                self.assertEqual(colours, list(image.convert("RGB").getdata()))
                if image.mode == "P":
                    self.assertEqual(top_down, image.tobytes())

    def test_pngs_that_would_need_quantising_are_refused(self):
        rng = random.Random(5)
        many = Image.new("RGB", (20, 20))
        many.putdata([(i, rng.randrange(256), 0) for i in range(400)])
        translucent = Image.new("RGBA", (3, 3), (10, 20, 30, 128))
        for name, image in [("more than 256 colours", many), ("translucent", translucent)]:
            with self.subTest(name):
                source = os.path.join(self.folder.name, "in.png")
                target = os.path.join(self.folder.name, "out.pcx")
                image.save(source)
                run = subprocess.run([ENCODER, source, target], capture_output=True, text=True)
                self.assertEqual(run.returncode, 1)
                self.assertIn("in.png", run.stderr)
                self.assertFalse(os.path.exists(target))


if __name__ == "__main__":
    unittest.main()
