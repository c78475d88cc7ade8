// Feeds arbitrary bytes to the image loader as a picture file (see
// image_input.h) and loads it twice: new memory filled with 0x00 for the
// first load, with 0xA5 for the second. A reader that shows memory it never
// wrote gives two different pictures of one file, which the address
// sanitizer does not see; the two fills stay apart after the loader puts
// the picture over white. A difference between the two loads (a picture
// and none, another reason, damage told once, other pixels) is a finding,
// as is a crash or a broken result.
//
// Built without the address sanitizer: its allocator maps blocks above
// 32 kB afresh, zero, so a fill of ours could reach small pictures only.
// glibc fills every block malloc hands out, mapped ones too, with the
// perturb byte ^ 0xFF (calloc's stay zero), and the loader's memory is
// glibc's here; but for the small blocks of its per-thread caches, which
// it hands out again unfilled: run with GLIBC_TUNABLES=
// glibc.malloc.tcache_count=0 (as CI does), so that every block is filled.
#include "image_input.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    pq::fuzz::CheckedTwoFillLoads(pq::fuzz::WrittenPicture(data, size), "one file");
    return 0;
}
