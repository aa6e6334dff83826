#include "formats/cbs_cipher.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/test_files.h"

namespace cardferry {
namespace {
namespace CARDFERRY_TEST_FILE {

TEST(CbsCipher, HoldsTheFormatsInitialState) {
    SKIP_WITHOUT_FIXTURES();
    // The table as published beside the fixtures: 16 lines of 16 hexadecimal bytes.
    std::ifstream in(test::fixture("../formats/cbs-rc4-initial-state.txt"));
    ASSERT_TRUE(in) << "the published table is missing";
    std::array<std::uint8_t, 256> published{};
    for (std::uint8_t& b : published) {
        std::string hex;
        ASSERT_TRUE(in >> hex);
        b = static_cast<std::uint8_t>(std::stoul(hex, nullptr, 16));
    }
    EXPECT_EQ(cbs_rc4_initial_state, published);
}

TEST(CbsCipher, XorsTheKeystreamOfTheFixedState) {
    // The keystream is what zeros encipher to; its bytes, including those past the first 256
    // where i wraps around, as python computed them from the published table.
    Bytes zeros(260, 0);
    cbs_crypt(zeros);
    const Bytes first = {0xCF, 0x46, 0x18, 0x61, 0x5B, 0xF1, 0xAD, 0xD0,
                         0xC7, 0x19, 0x3D, 0x9C, 0x6D, 0x58, 0x59, 0xBE};
    EXPECT_EQ(Bytes(zeros.begin(), zeros.begin() + 16), first);
    EXPECT_EQ(Bytes(zeros.begin() + 256, zeros.end()), (Bytes{0x40, 0x5E, 0x79, 0xC8}));
}

TEST(CbsCipher, DeciphersWhatItEnciphersFromAFreshStateEachTime) {
    Bytes data(1000);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i * 7);
    Bytes once = data;
    cbs_crypt(once);
    EXPECT_NE(once, data);
    Bytes again = data;
    cbs_crypt(again);
    EXPECT_EQ(again, once);  // no state carried over from the call before
    cbs_crypt(once);
    EXPECT_EQ(once, data);
}

}  // namespace CARDFERRY_TEST_FILE
}  // namespace
}  // namespace cardferry
