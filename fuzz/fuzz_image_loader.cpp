// Feeds arbitrary bytes to the image loader as a picture file (see
// image_input.h). A crash, a sanitizer report, a block beyond the memory
// limit or a broken result is a finding.
#include "image_input.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    pq::fuzz::CheckedLoad(pq::fuzz::WrittenPicture(data, size));
    return 0;
}
