#ifndef VANTR_PICTLOAD_H
#define VANTR_PICTLOAD_H
/*
 * libpictload.so: decodes a 256-colour PCX picture (8 bits a pixel, one plane,
 * run-length encoded, palette at the end) into a bottom-up block of palette
 * indices in global memory. The library keeps one static decoding state, so
 * calls must come one at a time.
 *
 * This header is valid C as well as C++.
 */

#include <stdint.h>

#include "platform/kernel/GlobalMemory.h"

#ifdef __cplusplus
extern "C" {
#endif

#define PICTLOAD_EXPORT __attribute__((visibility("default")))

/*
 * Decodes the PCX file named by `fileName`, a length-prefixed string (its first
 * byte the length, then up to 255 characters, no terminator); the whole name
 * names the file, which is opened for reading only.
 *
 * Every call writes all four outputs: the 768-byte palette (red, green, blue
 * for each of 256 entries, exactly as the last 768 bytes of the file), the
 * handle of a new movable, zero-initialised block of width x height bytes
 * (rows bottom-up, exactly width bytes each; 0 when there is no picture), and
 * the width and height from the header. The caller owns the block and frees it
 * with GlobalFree; it is returned unlocked.
 *
 * Returns 1 when the file cannot be opened (missing, not a regular file, no
 * permission); the block is then 0 and the palette, width and height repeat
 * the values of the last call that read a header and palette (zero before the
 * first). Returns 0 otherwise. A file shorter than its header and palette
 * (769 bytes) is not read at all and, like a width of 0 or above 2050 or a
 * height of 0, yields no block. Pixel data that ends early leaves the rows
 * never reached as index 0. When memory for the block runs out the block is 0.
 */
PICTLOAD_EXPORT int16_t RETURNPCX(const uint8_t* fileName, uint8_t* rgbPalette, HGLOBAL* pixelBlock, uint16_t* width,
                                  uint16_t* height);

/* The library's exit procedure: there is nothing to clean up; returns 1. */
PICTLOAD_EXPORT int16_t WEP(int16_t exitType);

#ifdef __cplusplus
}
#endif

#endif
