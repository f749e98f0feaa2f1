#pragma once

// Where a picture holds ink, as one flag per pixel, to ask whether two drawings touch or where they
// differ.

#include <QImage>
#include <QRect>

#include <vector>

namespace orv::test {

class InkMask {
public:
    InkMask() = default;
    // Pixels darker than `threshold` (grey 0–255) are ink.
    explicit InkMask(const QImage& picture, int threshold = 128)
        : m_width(picture.width()), m_height(picture.height()), m_bits(size_t(m_width) * m_height, 0)
    {
        const QImage image = picture.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < m_height; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < m_width; ++x)
                m_bits[size_t(y) * m_width + x] = qGray(row[x]) < threshold ? 1 : 0;
        }
    }

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool at(int x, int y) const
    {
        return x >= 0 && y >= 0 && x < m_width && y < m_height && m_bits[size_t(y) * m_width + x];
    }

    // The ink grown by `radius` pixels on every side.
    InkMask grown(int radius) const
    {
        InkMask wide = *this;
        for (int step = 0; step < radius; ++step) {
            const InkMask before = wide;
            for (int y = 0; y < m_height; ++y) {
                for (int x = 0; x < m_width; ++x) {
                    if (before.at(x, y))
                        continue;
                    wide.m_bits[size_t(y) * m_width + x] = before.at(x - 1, y) || before.at(x + 1, y)
                                                               || before.at(x, y - 1) || before.at(x, y + 1)
                                                               || before.at(x - 1, y - 1) || before.at(x + 1, y + 1)
                                                               || before.at(x - 1, y + 1) || before.at(x + 1, y - 1);
                }
            }
        }
        return wide;
    }

    // Ink of this mask within `area` that lies on ink of `other` (within `otherArea`, the whole picture when
    // null): how many pixels, and the box around them.
    int overlap(const InkMask& other, const QRect& area, const QRect& otherArea = QRect(), QRect* where = nullptr) const
    {
        int count = 0;
        const QRect within = area.intersected(QRect(0, 0, m_width, m_height));
        for (int y = within.top(); y <= within.bottom(); ++y) {
            for (int x = within.left(); x <= within.right(); ++x) {
                if (at(x, y) && other.at(x, y) && (otherArea.isNull() || otherArea.contains(x, y))) {
                    ++count;
                    if (where)
                        *where |= QRect(x, y, 1, 1);
                }
            }
        }
        return count;
    }

    // Ink pixels of this mask farther than `radius` from any ink of `other`.
    int strayFrom(const InkMask& other, int radius) const
    {
        const InkMask near = other.grown(radius);
        int count = 0;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x)
                count += at(x, y) && !near.at(x, y) ? 1 : 0;
        }
        return count;
    }

    int count() const
    {
        int total = 0;
        for (const auto bit : m_bits)
            total += bit;
        return total;
    }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_bits;
};

}  // namespace orv::test
