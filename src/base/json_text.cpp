/*
 * Turns UTF-8 text into a quoted JSON string of ASCII bytes only. json_string handles plain bytes
 * itself and hands those from 0x80 up to next_code_point, which decodes a sequence and moves the
 * shared index on; append_escape then writes the result. Each path moves the index by at least one
 * byte, so malformed input cannot stall the loop.
 */
#include "base/json_text.h"

#include <cstdint>
#include <cstdio>

namespace cardferry {

namespace {

constexpr std::uint32_t replacement = 0xFFFD;

// JSON takes exactly four hex digits, so `unit` must not exceed 0xFFFF; the caller splits larger
// code points.
void append_escape(std::string& out, std::uint32_t unit) {
    char text[8];
    std::snprintf(text, sizeof text, "\\u%04x", static_cast<unsigned>(unit));
    out += text;
}

// The code point of the UTF-8 sequence at `at`, which it moves past; U+FFFD for a byte that
// starts no well-formed sequence (an overlong form, a surrogate, past U+10FFFF, cut short), of
// which only that one byte is taken.
std::uint32_t next_code_point(const std::string& text, std::size_t& at) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    std::uint32_t point = 0, least = 0;
    // 0xC0 and 0xC1 could only begin overlong forms, and 0x80 to 0xBF only continue a sequence, so
    // none of them is a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, point = lead & 0x1Fu, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, point = lead & 0x0Fu, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, point = lead & 0x07u, least = 0x10000;
    } else {
        ++at;
        return replacement;
    }
    // Must come before the loop, which reads the following bytes without a check of its own.
    if (at + length > text.size()) {
        ++at;
        return replacement;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) {
            ++at;
            return replacement;
        }
        point = (point << 6) | (byte(at + i) & 0x3Fu);
    }
    // `least` catches overlong forms: E0 80 80 decodes to 0, below 0x800.
    if (point < least || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
        ++at;
        return replacement;
    }
    at += length;
    return point;
}

}  // namespace

std::string json_string(const std::string& utf8) {
    std::string out = "\"";
    for (std::size_t at = 0; at < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[at]);
        if (c >= 0x80) {
            const std::uint32_t point = next_code_point(utf8, at);
            // Beyond 0xFFFF a surrogate pair is needed: U+1F600 less 0x10000 is 0xF600, whose
            // upper bits 0x3D and lower ten bits 0x200 give d83d and de00.
            if (point >= 0x10000) {
                append_escape(out, 0xD800 + ((point - 0x10000) >> 10));
                append_escape(out, 0xDC00 + ((point - 0x10000) & 0x3FFu));
            } else {
                append_escape(out, point);
            }
            continue;
        }
        ++at;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    append_escape(out, c);
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

}  // namespace cardferry
