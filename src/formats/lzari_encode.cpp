#include "formats/lzari.h"

#include <vector>

#include "formats/lzari_model.h"

namespace cardferry {

namespace {

using namespace lzari;

// The binary search trees of the reference encoder: one tree per first byte, each keyed by the
// max_match bytes that start at a ring position. Node `none` (one past the ring) is the empty
// link; the roots sit above it, one per byte value.
class MatchFinder {
  public:
    static constexpr int none = ring_size;

    MatchFinder()
        : text_(ring_size + max_match - 1, 0),
          lson_(ring_size + 1, none),
          rson_(ring_size + 257, none),
          dad_(ring_size + 1, none) {}

    // A byte of the ring, or of its first max_match - 1 bytes mirrored past its end so that a
    // key never wraps.
    std::uint8_t& byte(int i) { return text_[at(i)]; }

    int match_length = 0;
    int match_position = 0;  // distance back from the inserted position, 1 to ring_size - 1

    // Adds position r to its tree and leaves the longest match found on the way down (the
    // nearest one among equals) in match_length and match_position. A match of max_match bytes
    // means r's key equals the node's: r takes the node's place and the node leaves the tree.
    void insert(int r) {
        int cmp = 1;
        const std::uint8_t* key = &text_[at(r)];
        int p = root(key[0]);
        rson(r) = none;
        lson(r) = none;
        match_length = 0;
        for (;;) {
            if (cmp >= 0) {
                if (rson(p) == none) {
                    rson(p) = r;
                    dad(r) = p;
                    return;
                }
                p = rson(p);
            } else {
                if (lson(p) == none) {
                    lson(p) = r;
                    dad(r) = p;
                    return;
                }
                p = lson(p);
            }
            int i = 1;
            for (; i < max_match; ++i) {
                cmp = key[i] - text_[at(p + i)];
                if (cmp != 0) break;
            }
            if (i > threshold) {
                const int distance = (r - p) & ring_mask;
                if (i > match_length) {
                    match_position = distance;
                    match_length = i;
                    if (match_length >= max_match) break;
                } else if (i == match_length && distance < match_position) {
                    match_position = distance;
                }
            }
        }
        dad(r) = dad(p);
        lson(r) = lson(p);
        rson(r) = rson(p);
        dad(lson(p)) = r;
        dad(rson(p)) = r;
        if (rson(dad(p)) == p) {
            rson(dad(p)) = r;
        } else {
            lson(dad(p)) = r;
        }
        dad(p) = none;
    }

    // Takes position p out of its tree, if it is in one.
    void remove(int p) {
        if (dad(p) == none) return;
        int q;
        if (rson(p) == none) {
            q = lson(p);
        } else if (lson(p) == none) {
            q = rson(p);
        } else {
            q = lson(p);
            if (rson(q) != none) {
                // The rightmost node of the left subtree takes p's place. Each step goes one
                // level down, so the walk ends within the ring's size.
                do {
                    q = rson(q);
                } while (rson(q) != none);
                rson(dad(q)) = lson(q);
                dad(lson(q)) = dad(q);
                lson(q) = lson(p);
                dad(lson(p)) = q;
            }
            rson(q) = rson(p);
            dad(rson(p)) = q;
        }
        dad(q) = dad(p);
        if (rson(dad(p)) == p) {
            rson(dad(p)) = q;
        } else {
            lson(dad(p)) = q;
        }
        dad(p) = none;
    }

  private:
    static std::size_t at(int i) { return static_cast<std::size_t>(i); }
    static int root(std::uint8_t first) { return ring_size + 1 + first; }
    int& lson(int i) { return lson_[at(i)]; }
    int& rson(int i) { return rson_[at(i)]; }
    int& dad(int i) { return dad_[at(i)]; }

    std::vector<std::uint8_t> text_;
    std::vector<int> lson_;
    std::vector<int> rson_;
    std::vector<int> dad_;
};

// Packs bits into bytes, most significant bit first.
class BitWriter {
  public:
    explicit BitWriter(Bytes& out) : out_(out) {}

    void bit(bool b) {
        if (b) buffer_ |= mask_;
        mask_ >>= 1;
        if (mask_ == 0) {
            out_.push_back(buffer_);
            buffer_ = 0;
            mask_ = 0x80;
        }
    }

  private:
    Bytes& out_;
    std::uint8_t buffer_ = 0;
    std::uint8_t mask_ = 0x80;
};

class ArithmeticEncoder {
  public:
    explicit ArithmeticEncoder(Bytes& out) : bits_(out) {}

    void character(int ch) {
        const int sym = model_.symbol_of(ch);
        interval_.narrow(model_.cum(sym - 1), model_.cum(sym), model_.total());
        renormalise();
        model_.update(sym);
    }

    void position(int p) {
        interval_.narrow(position_cum(p), position_cum(p + 1), position_cum(0));
        renormalise();
    }

    // Sends enough bits to tell the final interval apart, then pads the last byte with zeros.
    void finish() {
        ++pending_;
        output(interval_.low >= q1);
        for (int i = 0; i < 7; ++i)
            bits_.bit(false);
    }

  private:
    // A bit, then the opposite bits held back while the interval straddled the middle.
    void output(bool b) {
        bits_.bit(b);
        for (; pending_ > 0; --pending_)
            bits_.bit(!b);
    }

    void renormalise() {
        std::uint32_t& low = interval_.low;
        std::uint32_t& high = interval_.high;
        for (;;) {
            if (high <= q2) {
                output(false);
            } else if (low >= q2) {
                output(true);
                low -= q2;
                high -= q2;
            } else if (low >= q1 && high <= q3) {
                ++pending_;
                low -= q1;
                high -= q1;
            } else {
                break;
            }
            low += low;
            high += high;
        }
    }

    BitWriter bits_;
    CharModel model_;
    Interval interval_;
    std::size_t pending_ = 0;
};

}  // namespace

Bytes lzari_encode(const Bytes& input) {
    Bytes out;
    if (input.empty()) return out;
    ArithmeticEncoder coder(out);
    MatchFinder finder;

    std::size_t next = 0;  // the next input byte to take into the ring
    int s = 0;             // the oldest position, dropped when a byte comes in
    int r = ring_start;    // the position being coded
    for (int i = s; i < r; ++i)
        finder.byte(i) = ring_fill;
    int len = 0;  // bytes ahead of r still to be coded
    while (len < max_match && next < input.size()) {
        finder.byte(r + len) = input[next++];
        ++len;
    }
    for (int i = 1; i <= max_match; ++i)
        finder.insert(r - i);
    finder.insert(r);

    // Every round codes at least one byte of the input, so the input's length bounds the loop.
    do {
        if (finder.match_length > len) finder.match_length = len;
        int coded = finder.match_length;
        if (coded <= threshold) {
            coded = 1;
            coder.character(finder.byte(r));
        } else {
            coder.character(first_match_char - min_match + coded);
            coder.position(finder.match_position - 1);
        }
        int i = 0;
        for (; i < coded && next < input.size(); ++i) {
            const std::uint8_t c = input[next++];
            finder.remove(s);
            finder.byte(s) = c;
            if (s < max_match - 1) finder.byte(s + ring_size) = c;
            s = (s + 1) & ring_mask;
            r = (r + 1) & ring_mask;
            finder.insert(r);
        }
        for (; i < coded; ++i) {
            finder.remove(s);
            s = (s + 1) & ring_mask;
            r = (r + 1) & ring_mask;
            if (--len > 0) finder.insert(r);
        }
    } while (len > 0);
    coder.finish();
    return out;
}

}  // namespace cardferry
