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

#include <malloc.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The perturb bytes of new memory of 0x00 and of 0xA5.
constexpr std::array<int, 2> kPerturb = {0x00 ^ 0xFF, 0xA5 ^ 0xFF};

void Differ(const char* what) {
    std::fprintf(stderr, "The two loads under two fills of new memory differ: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const QString path = pq::fuzz::WrittenPicture(data, size);
    std::array<pq::PictureLoad, 2> loads;
    for (size_t k = 0; k < loads.size(); ++k) {
        mallopt(M_PERTURB, kPerturb[k]);
        loads[k] = pq::fuzz::CheckedLoad(path);
        mallopt(M_PERTURB, 0);
    }
    const auto& [first, second] = loads;
    if (bool(first.picture) != bool(second.picture)) Differ("one gives a picture, the other none");
    if (first.error != second.error) Differ("their reasons");
    if (first.damaged != second.damaged) Differ("damage told");
    if (first.picture && first.picture->image() != second.picture->image()) Differ("their pixels");
    return 0;
}
