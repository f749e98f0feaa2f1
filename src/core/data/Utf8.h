#pragma once

namespace orv {

// The length a QString of this UTF-8 text would have (UTF-16 units): every byte that starts a
// character, and one more for each character beyond the Basic Multilingual Plane. Counts without
// converting, for text that goes from one UTF-8 library to another.
inline int utf16Length(const char* data, int size)
{
    int length = 0;
    for (int i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(data[i]);
        length += (byte & 0xC0) != 0x80;
        length += byte >= 0xF0;
    }
    return length;
}

} // namespace orv
