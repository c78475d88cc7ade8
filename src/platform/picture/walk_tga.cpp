#include "platform/picture/walk.h"
#include "platform/picture/tga_header.h"

namespace pq::walk {

// TGA: the pixel data after the header, the ID field and the colour map.
// Stored as it is, its whole rows count. Run-length coded, its packets are
// counted up to the picture's last pixel as the reader decodes them: a run
// fills its pixels once its one value is there, a raw packet as many as it
// holds whole values.
void WalkTga(FileBytes& file, FileLayout& layout) {
    const std::optional<TgaHeader> h = ParseTgaHeader(file.read(0, 18));
    if (!h) return;
    if (OwnTgaForm(*h)) {
        layout.tga = h;  // our reader decodes by it
        const int kind = h->imageType & ~8;
        layout.form.samples = kind == 1   ? SampleLayout::Palette
                              : kind == 2 ? SampleLayout::Rgb
                              : h->pixelBits == 16 ? SampleLayout::GreyAlpha
                                                   : SampleLayout::Grey;
        layout.form.depth = kind == 2 ? h->pixelBits : 8;
        const int colourBits = kind == 1 ? h->mapEntryBits : h->pixelBits;
        if ((h->descriptor & 0x0F) != 0 && (colourBits == 16 || colourBits == 32)) layout.form.alpha = AlphaKind::Channel;
    }
    const qint64 pixelBytes = h->pixelBytes();
    if (!h->runCoded()) {
        CountRows(layout, h->width, h->height, h->width * pixelBytes, file.size() - h->dataOffset());
        return;
    }
    const qint64 needed = qint64(h->width) * h->height;
    qint64 pixels = 0;   // filled by the packets read whole
    qint64 packet = 0;   // pixels of the packet being read
    qint64 values = 0;   // bytes of its values still to come
    bool run = false;
    file.scan(h->dataOffset(), file.size(), [&](const char* data, qint64 count, qint64) {
        for (qint64 i = 0; i < count && pixels < needed;) {
            if (values > 0) {
                const qint64 n = std::min(values, count - i);
                i += n;
                values -= n;
                if (values == 0) pixels += packet;
                continue;
            }
            const quint8 first = quint8(data[i++]);
            packet = TgaPacketPixels(first);
            run = TgaPacketIsRun(first);
            values = (run ? 1 : packet) * pixelBytes;
        }
        return pixels < needed;
    });
    if (values > 0 && !run) pixels += packet - (values + pixelBytes - 1) / pixelBytes;
    CountValues(layout, h->width, h->height, std::min(pixels, needed));
}

}  // namespace pq::walk
