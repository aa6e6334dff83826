#include "port/registry_text.h"

#include <cstdint>

#include "base/ascii_lower.h"
#include "base/bad.h"

namespace cardferry {

namespace {

// Every way the text can be refused, in one place.
constexpr const char* too_large = "the file is larger than a registry file of wine can be";
constexpr const char* not_registry = "the file is not a registry file of wine";
constexpr const char* unclosed_name = "a key's name is not closed";
constexpr const char* unclosed_string = "a quoted string is not closed";
constexpr const char* damaged_value = "a value line is damaged";
constexpr const char* broken_character = "a quoted string holds half of a UTF-16 character";

constexpr std::string_view header = "WINE REGISTRY Version 2";

bool is_hex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

unsigned hex_value(char c) {
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
    return static_cast<unsigned>(c - 'A' + 10);
}

void append_utf8(std::uint32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// One line of the text, read from its start; every byte is taken through peek and next, which
// know the line's end.
class RegistryLine {
  public:
    explicit RegistryLine(std::string_view line) : line_(line) {}

    bool at_end() const { return at_ >= line_.size(); }
    char peek() const { return line_[at_]; }
    char next() { return line_[at_++]; }
    bool rest_is_blank() const { return line_.find_first_not_of(" \t", at_) == std::string::npos; }

    // The text up to the unescaped `end` (taken too), unescaped as wine writes it. Units of
    // UTF-16 given as numbers are put together into characters.
    std::string until(char end, const char* unclosed) {
        std::string out;
        std::uint32_t high = 0;  // the first half of a character, waiting for its second
        for (;;) {
            if (at_end()) throw Bad(unclosed);
            char c = next();
            if (c == end && c != '\\') break;
            std::uint32_t unit = static_cast<unsigned char>(c);
            bool numbered = false;
            if (c == '\\') {
                if (at_end()) throw Bad(unclosed);
                c = next();
                numbered = true;
                unit = escaped(c);
            }
            if (high != 0) {
                if (!numbered || unit < 0xDC00 || unit > 0xDFFF) throw Bad(broken_character);
                append_utf8(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), out);
                high = 0;
                continue;
            }
            if (!numbered) {
                out += c;  // a byte as it stands (wine writes only ASCII, but UTF-8 passes)
            } else if (unit >= 0xD800 && unit <= 0xDBFF) {
                high = unit;
            } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                throw Bad(broken_character);
            } else {
                append_utf8(unit, out);
            }
        }
        if (high != 0) throw Bad(broken_character);
        return out;
    }

  private:
    // The unit an escape stands for, `c` being the letter after the backslash; the digits of a
    // number are taken from the line.
    std::uint32_t escaped(char c) {
        switch (c) {
            case 'a':
                return 0x07;
            case 'b':
                return 0x08;
            case 'e':
                return 0x1B;
            case 'f':
                return 0x0C;
            case 'n':
                return 0x0A;
            case 'r':
                return 0x0D;
            case 't':
                return 0x09;
            case 'v':
                return 0x0B;
            case 'x': {
                std::uint32_t unit = 0;
                for (int digits = 0; digits < 4 && !at_end() && is_hex(peek()); ++digits)
                    unit = unit * 16 + hex_value(next());
                return unit;
            }
            default:
                break;
        }
        if (c >= '0' && c <= '7') {
            std::uint32_t unit = static_cast<std::uint32_t>(c - '0');
            for (int digits = 1; digits < 3 && !at_end() && peek() >= '0' && peek() <= '7';
                 ++digits)
                unit = unit * 8 + static_cast<std::uint32_t>(next() - '0');
            return unit;
        }
        return static_cast<unsigned char>(c);  // \\, \" and any other letter stand for themselves
    }

    std::string_view line_;
    std::size_t at_ = 0;
};

std::string_view without_line_end(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

}  // namespace

std::optional<std::string> registry_text_string(std::string_view text, std::string_view key,
                                                std::string_view name) {
    if (text.size() > max_registry_text_size) throw Bad(too_large);
    const std::string wanted_key = ascii_lower(std::string(key));
    const std::string wanted_name = ascii_lower(std::string(name));
    bool first = true;
    bool in_key = false;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = without_line_end(text.substr(start, end - start));
        start = end + 1;
        if (first) {
            if (raw != header) throw Bad(not_registry);
            first = false;
            continue;
        }
        if (raw.empty()) continue;
        RegistryLine line(raw);
        if (raw[0] == '[') {
            line.next();
            const std::string section = line.until(']', unclosed_name);
            // A key's own section comes once; after it, the rest of the file is of no use.
            if (in_key) return std::nullopt;
            in_key = ascii_lower(section) == wanted_key;
            continue;
        }
        if (!in_key || raw[0] != '"') continue;  // comments (;), options (#time=), @= defaults
        line.next();
        const std::string value_name = line.until('"', unclosed_string);
        if (ascii_lower(value_name) != wanted_name) continue;
        if (line.at_end() || line.next() != '=') throw Bad(damaged_value);
        if (line.at_end() || line.peek() != '"') return std::nullopt;  // str(2):, hex:, dword:...
        line.next();
        std::string value = line.until('"', unclosed_string);
        if (!line.rest_is_blank()) throw Bad(damaged_value);
        return value;
    }
    if (first) throw Bad(not_registry);
    return std::nullopt;
}

}  // namespace cardferry
