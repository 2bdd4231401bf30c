/*
 * Turns images into the bytes of an animated GIF and passes them to a callback. The constructor
 * emits the header, each AddFrame call emits one complete frame, and Finish emits the closing
 * byte, so the calls must come in that order. Within a frame, Quantise makes palette indices and
 * LzwEncode compresses them, using CodeTable as its dictionary and BitWriter to pack codes of
 * varying width. Quantise builds an exact palette and hands over to MedianCut at the 257th
 * distinct colour. Only the count of reduced frames changes from one frame to the next.
 */
#include "gif.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace zelrender {

namespace {

// Axis 0 is red, 1 green and 2 blue, by shifts of 16, 8 and 0: 0xFF8000 gives 255, 128 and 0.
int Channel(std::uint32_t rgb, int axis) { return static_cast<int>((rgb >> (16 - 8 * axis)) & 0xFFu); }

struct Entry {
    std::uint32_t rgb;
    std::uint32_t count;
};

// A half-open range [begin, end) of the shared entries vector. A split reorders entries only
// inside its own range, so the other boxes stay valid.
struct Box {
    std::size_t begin, end; // entries of the box
    std::uint64_t pixels = 0;
    // The bounds start inverted, so the first colour added sets both of them.
    std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};

    int LongestAxis() const {
        int axis = 0;
        for (int a = 1; a < 3; ++a)
            if (hi[a] - lo[a] > hi[axis] - lo[axis]) axis = a;
        return axis;
    }
    int Range() const {
        const int a = LongestAxis();
        return hi[a] - lo[a];
    }
};

Box MakeBox(const std::vector<Entry> &entries, std::size_t begin, std::size_t end) {
    Box b{begin, end};
    for (std::size_t i = begin; i < end; ++i) {
        b.pixels += entries[i].count;
        for (int a = 0; a < 3; ++a) {
            const int v = Channel(entries[i].rgb, a);
            b.lo[a] = std::min(b.lo[a], v);
            b.hi[a] = std::max(b.hi[a], v);
        }
    }
    return b;
}

void MedianCut(const QImage &img, IndexedImage &out) {
    std::unordered_map<std::uint32_t, std::uint32_t> counts;
    counts.reserve(4096);
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) ++counts[line[x] & 0xFFFFFFu];
    }
    std::vector<Entry> entries;
    entries.reserve(counts.size());
    for (const auto &[rgb, n] : counts) entries.push_back({rgb, n});
    // A fixed order, so the same frame always gets the same palette.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.rgb < b.rgb; });

    std::vector<Box> boxes{MakeBox(entries, 0, entries.size())};
    while (boxes.size() < 256) {
        std::size_t best = boxes.size();
        std::uint64_t bestScore = 0;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box &b = boxes[i];
            if (b.end - b.begin < 2) continue;
            // A box of 100 pixels with range 9 scores 1000 and is split before one of 300 pixels
            // with range 2, which scores 900. On a tie the earlier box stays chosen.
            const std::uint64_t score = b.pixels * static_cast<std::uint64_t>(b.Range() + 1);
            if (best == boxes.size() || score > bestScore) {
                best = i;
                bestScore = score;
            }
        }
        if (best == boxes.size()) break;
        // This must be a copy: boxes[best] is overwritten below while b.end is still needed, and
        // push_back may move the vector's storage.
        const Box b = boxes[best];
        const int axis = b.LongestAxis();
        const auto first = entries.begin() + static_cast<std::ptrdiff_t>(b.begin);
        const auto last = entries.begin() + static_cast<std::ptrdiff_t>(b.end);
        std::sort(first, last, [axis](const Entry &p, const Entry &q) {
            const int a = Channel(p.rgb, axis), c = Channel(q.rgb, axis);
            return a != c ? a < c : p.rgb < q.rgb;
        });
        // Colours go to the lower half while they hold at most half the pixels. With counts 5, 3,
        // 2 the first gives 5 * 2 <= 10 and is taken, the second gives 8 * 2 > 10 and stops the
        // walk. The bound b.end - 1 leaves at least one colour for the upper half.
        std::uint64_t acc = 0;
        std::size_t split = b.begin;
        while (split < b.end - 1 && (acc + entries[split].count) * 2 <= b.pixels) acc += entries[split++].count;
        // A first colour with more than half the pixels, such as counts 7, 2, 1, stops the walk at
        // once; it then forms the lower box alone, so that neither box is empty.
        if (split == b.begin) split = b.begin + 1;
        boxes[best] = MakeBox(entries, b.begin, split);
        boxes.push_back(MakeBox(entries, split, b.end));
    }

    std::unordered_map<std::uint32_t, std::uint8_t> index;
    index.reserve(entries.size());
    out.palette.clear();
    for (const Box &b : boxes) {
        std::array<std::uint64_t, 3> sum{};
        for (std::size_t i = b.begin; i < b.end; ++i) {
            for (int a = 0; a < 3; ++a) sum[a] += static_cast<std::uint64_t>(Channel(entries[i].rgb, a)) * entries[i].count;
            // The palette's size is the slot this box's mean is about to take. With at most 256
            // boxes it is 255 at most and fits the byte.
            index[entries[i].rgb] = static_cast<std::uint8_t>(out.palette.size());
        }
        const std::uint64_t n = std::max<std::uint64_t>(b.pixels, 1);
        // Adding n / 2 rounds to the nearest value: a sum of 5 over 2 pixels gives 3, not 2.
        out.palette.push_back(qRgb(static_cast<int>((sum[0] + n / 2) / n), static_cast<int>((sum[1] + n / 2) / n),
                                   static_cast<int>((sum[2] + n / 2) / n)));
    }
    std::size_t k = 0;
    // Starts again from the first pixel, overwriting the indices Quantise stored before it ran out
    // of palette entries. Quantise has already sized out.pixels.
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) out.pixels[k++] = index[line[x] & 0xFFFFFFu];
    }
    out.exact = false;
}

// Bits into bytes, least significant bit first.
class BitWriter {
public:
    // Fewer than 8 bits wait between calls, so a 12-bit code makes 19 at most and fits acc_.
    // Put(256, 9) on an empty writer appends 0x00 and keeps a single 1 bit.
    void Put(int code, int bits) {
        acc_ |= static_cast<std::uint32_t>(code) << count_;
        count_ += bits;
        while (count_ >= 8) {
            out_.append(static_cast<char>(acc_ & 0xFFu));
            acc_ >>= 8;
            count_ -= 8;
        }
    }
    QByteArray Take() {
        if (count_ > 0) out_.append(static_cast<char>(acc_ & 0xFFu));
        acc_ = 0;
        count_ = 0;
        return std::move(out_);
    }

private:
    QByteArray out_;
    std::uint32_t acc_ = 0;
    int count_ = 0;
};

// The string table: (prefix code, next index) -> code, open addressing.
class CodeTable {
public:
    CodeTable() { Clear(); }
    // Clearing the keys is enough, since a code is read only after its key has matched.
    void Clear() { keys_.fill(-1); }
    // The probe ends at the key or at an empty slot. There is always an empty one: at most 3838
    // codes (258..4095) are inserted before LzwEncode clears the table.
    int Find(int key) const {
        for (std::size_t h = Hash(key);; h = (h + 1) & kMask) {
            if (keys_[h] == key) return codes_[h];
            if (keys_[h] < 0) return -1;
        }
    }
    // The key must not be present yet; LzwEncode inserts only after Find has returned -1.
    void Insert(int key, int code) {
        std::size_t h = Hash(key);
        while (keys_[h] >= 0) h = (h + 1) & kMask;
        keys_[h] = key;
        codes_[h] = static_cast<std::int16_t>(code);
    }

private:
    static constexpr std::size_t kSize = 16384, kMask = kSize - 1; // four times the 4096 codes
    // Shifting the 32-bit product by 18 leaves 14 bits, exactly 0..16383, so the shift has to
    // change together with kSize.
    static std::size_t Hash(int key) { return (static_cast<std::uint32_t>(key) * 2654435761u) >> 18; }
    std::array<int, kSize> keys_;
    std::array<std::int16_t, kSize> codes_{};
};

void PutU16(QByteArray &b, int v) {
    b.append(static_cast<char>(v & 0xFF));
    b.append(static_cast<char>((v >> 8) & 0xFF));
}

} // namespace

IndexedImage Quantise(const QImage &image) {
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    IndexedImage out;
    out.pixels.resize(static_cast<std::size_t>(img.width()) * static_cast<std::size_t>(img.height()));
    std::unordered_map<std::uint32_t, std::uint8_t> index;
    index.reserve(512);
    std::size_t k = 0;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        std::uint32_t last = 0;
        int lastIndex = -1;
        for (int x = 0; x < img.width(); ++x) {
            const std::uint32_t c = line[x] & 0xFFFFFFu;
            // Runs of one colour skip the map lookup. The -1 forces a lookup for the first pixel
            // of a row, as the initial 0 in last is also the value of black.
            if (c != last || lastIndex < 0) {
                auto it = index.find(c);
                if (it == index.end()) {
                    if (out.palette.size() == 256) {
                        MedianCut(img, out);
                        return out;
                    }
                    it = index.emplace(c, static_cast<std::uint8_t>(out.palette.size())).first;
                    out.palette.push_back(c | 0xFF000000u);
                }
                last = c;
                lastIndex = it->second;
            }
            out.pixels[k++] = static_cast<std::uint8_t>(lastIndex);
        }
    }
    return out;
}

// The prefix is the code of the longest known string ending at the current pixel, and is written
// only when the next pixel makes an unknown one. Pixels 1, 1, 1 give 256, 1, 258, 257.
QByteArray LzwEncode(const std::vector<std::uint8_t> &pixels) {
    constexpr int kClear = 256, kEnd = 257, kFirst = 258, kMaxCode = 4095;
    BitWriter out;
    CodeTable table;
    int codeSize = 9, next = kFirst;
    out.Put(kClear, codeSize);
    if (pixels.empty()) {
        out.Put(kEnd, codeSize);
        return out.Take();
    }
    int prefix = pixels[0];
    for (std::size_t i = 1; i < pixels.size(); ++i) {
        const int key = (prefix << 8) | pixels[i];
        const int code = table.Find(key);
        if (code >= 0) {
            prefix = code;
            continue;
        }
        out.Put(prefix, codeSize);
        // The decoder widens its codes when its table reaches the next power of two; it
        // adds each entry one code later than here, which the >= accounts for.
        const int added = next++;
        table.Insert(key, added);
        if (added >= (1 << codeSize) && codeSize < 12) ++codeSize;
        // The table is full: the clear code still goes out at 12 bits, and only then does the
        // width fall back to 9.
        if (added == kMaxCode) {
            out.Put(kClear, codeSize);
            table.Clear();
            codeSize = 9;
            next = kFirst;
        }
        prefix = pixels[i];
    }
    out.Put(prefix, codeSize);
    // The decoder counts one more entry for that last code and may widen before the end code.
    if (next >= (1 << codeSize) && codeSize < 12) ++codeSize;
    out.Put(kEnd, codeSize);
    return out.Take();
}

GifEncoder::GifEncoder(int width, int height, bool loop, Output write)
    : width_(width), height_(height), write_(std::move(write)) {
    QByteArray head("GIF89a");
    PutU16(head, width_);
    PutU16(head, height_);
    head.append(static_cast<char>(0x70)); // no global colour table, 8 bits of colour resolution
    head.append('\0');                    // background index
    head.append('\0');                    // square pixels
    if (loop) {
        head.append("\x21\xFF\x0B", 3);
        head.append("NETSCAPE2.0");
        // The length is given because the zero bytes would otherwise end the string early.
        head.append("\x03\x01\x00\x00\x00", 5); // repeat for ever
    }
    write_(head);
}

// The frame must measure width_ by height_: the descriptor states those sides, while the data
// holds as many pixels as the image has.
void GifEncoder::AddFrame(const QImage &frame, int delayCs) {
    const IndexedImage indexed = Quantise(frame);
    if (!indexed.exact) ++reduced_;
    QByteArray b;
    b.append("\x21\xF9\x04", 3);
    b.append(static_cast<char>(0x04)); // leave the frame in place, no transparency
    PutU16(b, std::clamp(delayCs, 0, 65535));
    b.append('\0');
    b.append('\0');
    b.append(static_cast<char>(0x2C));
    PutU16(b, 0);
    PutU16(b, 0);
    PutU16(b, width_);
    PutU16(b, height_);
    // The table always has 256 entries, padded with black, to match the 8-bit codes LzwEncode
    // assumes.
    b.append(static_cast<char>(0x80 | 0x07)); // a local colour table of 256 entries
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < static_cast<int>(indexed.palette.size()) ? indexed.palette[static_cast<std::size_t>(i)] : 0;
        b.append(static_cast<char>(qRed(c)));
        b.append(static_cast<char>(qGreen(c)));
        b.append(static_cast<char>(qBlue(c)));
    }
    b.append(static_cast<char>(8)); // LZW minimum code size
    const QByteArray data = LzwEncode(indexed.pixels);
    // Each sub-block starts with its length in one byte, so 600 bytes become blocks of 255, 255
    // and 90. The zero after the loop ends the list.
    for (qsizetype pos = 0; pos < data.size(); pos += 255) {
        const qsizetype n = std::min<qsizetype>(255, data.size() - pos);
        b.append(static_cast<char>(n));
        b.append(data.constData() + pos, n);
    }
    b.append('\0');
    write_(b);
}

void GifEncoder::Finish() { write_(QByteArray(1, static_cast<char>(0x3B))); }

} // namespace zelrender
