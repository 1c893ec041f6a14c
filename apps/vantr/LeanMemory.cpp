#include "apps/vantr/LeanMemory.h"

#include <malloc.h>

#include "platform/kernel/IdleTasks.h"

void KeepMemoryLean() {
  (void)mallopt(M_ARENA_MAX, 1);
  (void)mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // After the tasks that wait for the face (the sound probe, the bus) have
  // run, so that what they free goes back as well.
  win::RunWhenIdle([] { win::RunWhenIdle([] { (void)malloc_trim(0); }); });
}
