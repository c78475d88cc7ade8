// The independent decoders that run apart from the program's code: giflib,
// gdk-pixbuf's loaders and stb_image, each asked in turn for the picture of
// one file. A process of its own, started by independent_decoders.h and
// kept for the requests that follow, so that another library's crash, hang
// or hunger for memory on a hostile file ends this process only (what it
// had not answered counts as refused) and never the test or the fuzzer;
// built without the fuzzer's coverage, so that its paths steer nothing.
//
// A request is one line on standard input: the format's name (gif, bmp,
// ico, tga, pnm, png, xbm, icns), the sides of the picture wanted (0 0:
// any of up to kMostSent pixels), the bytes of a GIF up to its first
// picture's end (0: all of them), the file's path, apart by tabs. The
// answer, on standard output, is one record a decoder asked, in turn, each
// written once that decoder has finished: its name (16 bytes, padded with
// zeros), then five 32-bit words in the machine's order: 1 where it gave a
// picture (0 where it refused), 1 where it told no fault on the way, the
// width, the height, 1 where its pixels follow (a picture of the sides
// wanted); then those pixels row by row as 32-bit 0xAARRGGBB words, put
// over white; and after the last record a name of "end".
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gif_lib.h>
#include <stb/stb_image.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// No picture larger than the loader's largest side allows on both (and
// less than the memory bound below holds four times).
constexpr uint64_t kMostPixels = uint64_t(8000) * 8000;
// The most pixels sent of a picture of any sides.
constexpr uint64_t kMostSent = uint64_t(1) << 20;

struct Wanted {
    uint32_t width = 0, height = 0;
    // Whether a picture of these sides is to be sent (and so decoded).
    bool Takes(uint64_t w, uint64_t h) const {
        return width == 0 && height == 0 ? w * h <= kMostSent : w == width && h == height;
    }
};

struct Answer {
    bool picture = false;
    bool whole = false;
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

uint32_t OverWhite(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const auto over = [a](uint32_t v) { return (v * a + 255 * (255 - a) + 127) / 255; };
    return 0xFF000000u | over(r) << 16 | over(g) << 8 | over(b);
}

void Tell(const char* name, const Answer& answer, Wanted wanted) {
    char padded[16] = {};
    std::strncpy(padded, name, sizeof padded - 1);
    const bool send = answer.picture && !answer.pixels.empty() && wanted.Takes(answer.width, answer.height);
    const uint32_t words[5] = {answer.picture ? 1u : 0u, answer.whole ? 1u : 0u, answer.width, answer.height,
                               send ? 1u : 0u};
    std::fwrite(padded, 1, sizeof padded, stdout);
    std::fwrite(words, sizeof words[0], 5, stdout);
    if (send) std::fwrite(answer.pixels.data(), sizeof(uint32_t), answer.pixels.size(), stdout);
    std::fflush(stdout);
}

// giflib's first picture of the file drawn on its screen: the screen white
// where the picture is of a colour table of its own or has a transparent
// index, otherwise the screen's background colour (as the program shows
// it); a transparent index white; an index past its table black. Only
// the picture's place is compared with it.
Answer Giflib(const std::string& path, Wanted wanted) {
    Answer answer;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (gif == nullptr) return answer;
    GraphicsControlBlock control{};
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    bool done = false, ok = true;
    while (!done && ok) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) break;
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) break;
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
                DGifExtensionToGCB(block[0], block + 1, &control);
            while (block != nullptr)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) {
                    ok = false;
                    break;
                }
        } else if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) == GIF_ERROR) break;
            const GifImageDesc& desc = gif->Image;
            const ColorMapObject* colours = desc.ColorMap != nullptr ? desc.ColorMap : gif->SColorMap;
            const uint64_t w = uint64_t(std::max(0, gif->SWidth)), h = uint64_t(std::max(0, gif->SHeight));
            if (desc.Width <= 0 || desc.Height <= 0 || w * h == 0 || w * h > kMostPixels ||
                uint64_t(desc.Width) * uint64_t(desc.Height) > kMostPixels)
                break;
            const auto colour = [&](int index) -> uint32_t {
                if (colours == nullptr || index < 0 || index >= colours->ColorCount) return 0xFF000000u;
                const GifColorType& c = colours->Colors[index];
                return 0xFF000000u | uint32_t(c.Red) << 16 | uint32_t(c.Green) << 8 | c.Blue;
            };
            const uint32_t screen = control.TransparentColor >= 0 || desc.ColorMap != nullptr || gif->SColorMap == nullptr
                                        ? 0xFFFFFFFFu
                                        : colour(gif->SBackGroundColor);
            answer.width = uint32_t(w);
            answer.height = uint32_t(h);
            if (!wanted.Takes(w, h)) {
                // Of sides not wanted: told, not decoded.
                answer.picture = true;
                done = true;
                break;
            }
            answer.pixels.assign(size_t(w * h), screen);
            std::vector<GifPixelType> line(size_t(desc.Width));
            const auto row = [&](int y) {
                if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) return false;
                const int64_t sy = int64_t(desc.Top) + y;
                if (sy < 0 || uint64_t(sy) >= h) return true;
                for (int x = 0; x < desc.Width; ++x) {
                    const int64_t sx = int64_t(desc.Left) + x;
                    if (sx < 0 || uint64_t(sx) >= w) continue;
                    answer.pixels[size_t(uint64_t(sy) * w + uint64_t(sx))] =
                        line[size_t(x)] == control.TransparentColor ? 0xFFFFFFFFu : colour(line[size_t(x)]);
                }
                return true;
            };
            bool read = true;
            if (desc.Interlace) {
                constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
                for (int pass = 0; pass < 4 && read; ++pass)
                    for (int y = kStart[pass]; y < desc.Height && read; y += kStep[pass]) read = row(y);
            } else {
                for (int y = 0; y < desc.Height && read; ++y) read = row(y);
            }
            answer.picture = answer.whole = read;
            done = true;
        } else {
            break;  // the trailer, or a record of no known kind, before any picture
        }
    }
    if (!answer.picture) answer = Answer{};
    DGifCloseFile(gif, &error);
    return answer;
}

// gdk-pixbuf's loader of `type` fed the file's bytes: its picture (an
// animation's first), put over white.
Answer Pixbuf(const char* type, const std::vector<unsigned char>& bytes) {
    Answer answer;
    GError* error = nullptr;
    if (bytes.empty()) return answer;
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type(type, &error);
    if (loader == nullptr) {
        g_clear_error(&error);
        return answer;
    }
    bool fault = !gdk_pixbuf_loader_write(loader, bytes.data(), bytes.size(), &error);
    g_clear_error(&error);
    fault = !gdk_pixbuf_loader_close(loader, &error) || fault;
    g_clear_error(&error);
    GdkPixbuf* pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
    if (pixbuf != nullptr && gdk_pixbuf_get_bits_per_sample(pixbuf) == 8 &&
        gdk_pixbuf_get_colorspace(pixbuf) == GDK_COLORSPACE_RGB) {
        const int w = gdk_pixbuf_get_width(pixbuf), h = gdk_pixbuf_get_height(pixbuf);
        const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
        const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
        if (w > 0 && h > 0 && uint64_t(w) * uint64_t(h) <= kMostPixels && channels >= (alpha ? 4 : 3)) {
            const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
            answer.picture = true;
            answer.whole = !fault;
            answer.width = uint32_t(w);
            answer.height = uint32_t(h);
            answer.pixels.resize(size_t(w) * size_t(h));
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const guchar* p = data + size_t(y) * size_t(stride) + size_t(x) * size_t(channels);
                    answer.pixels[size_t(y) * size_t(w) + size_t(x)] = OverWhite(p[0], p[1], p[2], alpha ? p[3] : 255);
                }
        }
    }
    g_object_unref(loader);
    return answer;
}

// stb_image's picture of the bytes (an animation's first), put over white.
// It tells no fault of data that ends early (it reads zeros past the end),
// so it never counts as having read a file whole.
Answer Stb(const std::vector<unsigned char>& bytes, Wanted wanted) {
    Answer answer;
    int w = 0, h = 0, channels = 0;
    if (bytes.size() > size_t(INT32_MAX)) return answer;
    if (stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels) == 0 || w <= 0 || h <= 0 ||
        uint64_t(w) * uint64_t(h) > kMostPixels)
        return answer;
    if (!wanted.Takes(uint64_t(w), uint64_t(h))) {
        // Of sides not wanted: told, not decoded.
        answer.picture = true;
        answer.width = uint32_t(w);
        answer.height = uint32_t(h);
        return answer;
    }
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (data == nullptr) return answer;
    answer.picture = true;
    answer.width = uint32_t(w);
    answer.height = uint32_t(h);
    answer.pixels.resize(size_t(w) * size_t(h));
    for (size_t k = 0; k < answer.pixels.size(); ++k)
        answer.pixels[k] = OverWhite(data[4 * k], data[4 * k + 1], data[4 * k + 2], data[4 * k + 3]);
    stbi_image_free(data);
    return answer;
}

}  // namespace

int main() {
#if !defined(__SANITIZE_ADDRESS__)
#if defined(__has_feature)
#if !__has_feature(address_sanitizer)
#define PQ_BOUND_MEMORY 1
#endif
#else
#define PQ_BOUND_MEMORY 1
#endif
#endif
#ifdef PQ_BOUND_MEMORY
    // A hostile file's picture is bounded above; a library's own tables on
    // top of it by this (an allocation past it fails: that decoder refuses).
    const rlimit memory{rlim_t(3) << 30, rlim_t(3) << 30};
    setrlimit(RLIMIT_AS, &memory);
    // A decoder that shows memory it never wrote (gdk-pixbuf's icon loader
    // does, for an index past a short palette) shows the same bytes as
    // under the address sanitizer, whose fill of new blocks is 0xBE: the
    // same picture in every build.
    mallopt(M_PERTURB, 0x41);
#endif
    std::string request;
    while (std::getline(std::cin, request)) {
        std::string format, path;
        Wanted wanted;
        char name[16] = {};
        int at = 0;
        unsigned long first = 0;
        if (std::sscanf(request.c_str(), "%15s %u %u %lu %n", name, &wanted.width, &wanted.height, &first, &at) != 4)
            break;
        format = name;
        path = request.substr(size_t(at));
        std::ifstream file(path, std::ios::binary);
        const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        // gdk-pixbuf's GIF loader draws every picture of an animation on a
        // screen of its own: it is given the first picture alone, the
        // trailer after it (what follows it is never shown).
        std::vector<unsigned char> firstPicture;
        if (format == "gif" && first > 0 && first <= bytes.size()) {
            firstPicture.assign(bytes.begin(), bytes.begin() + long(first));
            firstPicture.push_back(0x3B);
        }
        const bool stbReads = format == "gif" || format == "bmp" || format == "tga" || format == "pnm" || format == "png";
        if (format == "gif") Tell("giflib", Giflib(path, wanted), wanted);
        // gdk-pixbuf's PNG loader is libpng, as Qt's PNG reader is: not asked.
        if (format != "png") {
            Answer pixbuf = Pixbuf(format.c_str(), firstPicture.empty() ? bytes : firstPicture);
            // Its GIF loader tells no fault of codes that end before the
            // picture's last pixel (it leaves the rest clear), nor its PNM,
            // XBM and BMP loaders of samples, bits or rows that end early,
            // nor its ICNS loader of runs that end before a channel's last
            // pixel (an it32 cut in its last run reads as a whole picture).
            if (format == "gif" || format == "pnm" || format == "xbm" || format == "bmp" || format == "icns")
                pixbuf.whole = false;
            Tell("gdk-pixbuf", pixbuf, wanted);
        }
        if (stbReads) Tell("stb_image", Stb(bytes, wanted), wanted);
        Tell("end", Answer{}, wanted);
    }
    return 0;
}
