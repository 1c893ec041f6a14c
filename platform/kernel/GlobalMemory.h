#ifndef VANTR_PLATFORM_GLOBAL_MEMORY_H
#define VANTR_PLATFORM_GLOBAL_MEMORY_H
/*
 * Global memory: movable blocks named by handles. The functions have C linkage
 * and live in the shared library libglobalmem.so, which the program and
 * libpictload.so both link, so that a block allocated in the decoder is freed by
 * the program (and a C program or Python through ctypes can do the same).
 *
 * A handle is an opaque pointer-sized value; 0 is no block. A block is movable:
 * its address is valid only between GlobalLock and the matching GlobalUnlock.
 * Every function accepts any handle value: an unknown handle gives the failure
 * result (0 / NULL) and changes nothing.
 *
 * This header is valid C as well as C++.
 */

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct GlobalBlock__* HGLOBAL;

enum { GMEM_FIXED = 0x0000, GMEM_MOVEABLE = 0x0002, GMEM_ZEROINIT = 0x0040, GHND = GMEM_MOVEABLE | GMEM_ZEROINIT };

/* Allocates a block of `bytes` bytes (0 allowed); returns 0 when memory is out. */
HGLOBAL GlobalAlloc(uint32_t flags, uint32_t bytes);
/* Locks the block and returns its address, or NULL for an unknown handle. */
void* GlobalLock(HGLOBAL block);
/* Undoes one lock. Returns nonzero while the block stays locked. */
int32_t GlobalUnlock(HGLOBAL block);
/* Frees the block; returns 0 on success, the handle itself when it is unknown. */
HGLOBAL GlobalFree(HGLOBAL block);
/* The size of the block in bytes, 0 for an unknown handle. */
uint32_t GlobalSize(HGLOBAL block);
/* Makes as much memory free as it can; returns the largest block it could allocate. */
uint32_t GlobalCompact(uint32_t minFree);
/* Copies `bytes` bytes; the regions may lie anywhere in the blocks (no 64 KB limit). */
void hmemcpy(void* target, const void* source, long bytes);

/* Test hook: the next `count` allocations fail (0 ends a pending failure). */
void GlobalFailAllocations(uint32_t count);
/* The number of blocks allocated and not yet freed. */
uint32_t GlobalLiveBlocks(void);

#ifdef __cplusplus
}
#endif

#endif
