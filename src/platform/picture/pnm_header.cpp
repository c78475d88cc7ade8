/*
 * Runs the shared header parser over bytes held in memory.
 */
#include "platform/picture/pnm_header.h"

namespace pq {

// The quint8 cast keeps byte 0xFF (255) apart from -1, the end.
std::optional<PnmHeader> ParsePnmHeader(const QByteArray& head) {
    qsizetype at = 0;
    return ParsePnmHeaderFrom([&]() -> int { return at < head.size() ? quint8(head[at++]) : -1; });
}

}  // namespace pq
