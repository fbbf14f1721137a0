#include "sha256.h"

#include <gtest/gtest.h>

namespace {

struct KnownDigest {
  std::string input;
  const char* hex;
};

// Test vectors from FIPS 180-4's examples and the NIST byte-oriented set.
const KnownDigest kKnown[] = {
    {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
    {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
    {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
};

TEST(Sha256Test, MatchesKnownDigests) {
  for (const KnownDigest& row : kKnown) {
    EXPECT_EQ(backend::Sha256::Hex(backend::Sha256::Of(row.input)), row.hex) << row.input.size() << " bytes";
  }
}

// Feeding the input in pieces must give the same digest for every split around the block edges.
TEST(Sha256Test, PiecewiseEqualsWhole) {
  for (std::size_t size : {55u, 56u, 63u, 64u, 65u, 119u, 120u, 128u, 200u}) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i * 31 + 7);
    const auto whole = backend::Sha256::Of(text);
    for (std::size_t split = 0; split <= size; split += 9) {
      backend::Sha256 hasher;
      hasher.Update(text.data(), split);
      hasher.Update(text.data() + split, size - split);
      EXPECT_EQ(hasher.Finish(), whole) << size << " split at " << split;
    }
  }
}

}  // namespace
