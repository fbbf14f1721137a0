/*
 * Holds backend::JsonText to the behaviour of nlohmann::json, which serves as the reference for
 * both directions. Parsing must accept and reject the same texts and build the same tree, and
 * dumping must give the same bytes. No expected results are written down: a new case is just
 * another entry in ParseInputs() or DumpInputs(), and the library supplies the answer.
 */
#include "json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Equal values are not enough: the library tells unsigned from signed numbers, and so must we.
void ExpectSameTree(const json& actual, const json& expected, const std::string& where) {
  // Comparing values alone would let a signed 1 pass for an unsigned 1, since the library treats
  // them as equal.
  ASSERT_EQ(actual.type(), expected.type()) << where;
  if (actual.is_object()) {
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (const auto& [key, value] : expected.items()) {
      ASSERT_TRUE(actual.contains(key)) << where << "." << key;
      ExpectSameTree(actual.at(key), value, where + "." + key);
    }
  } else if (actual.is_array()) {
    ASSERT_EQ(actual.size(), expected.size()) << where;
    for (std::size_t i = 0; i < actual.size(); ++i) ExpectSameTree(actual[i], expected[i], where + "[" + std::to_string(i) + "]");
  } else if (!actual.is_discarded()) {
    // Discarded values are left out because they don't compare equal even to each other; the type
    // check above has already matched them.
    EXPECT_EQ(actual, expected) << where;
  }
}

// Nested(2) gives "[[1]]".
std::string Nested(int depth) { return std::string(depth, '[') + "1" + std::string(depth, ']'); }

// A long plain string with one byte put at `at`, to cross the eight-byte steps of the scan.
std::string LongWith(char byte, std::size_t at) {
  std::string text(40, 'v');
  text[at] = byte;
  return text;
}

std::vector<std::string> ParseInputs() {
  std::vector<std::string> inputs = {
      R"({"CustomId":"abc","CreateAccount":true})",
      R"({"Data":{"Key0":"0000000000000001xxxx","Key1":null},"Permission":"Public"})",
      R"(  { "a" : [ 1 , -2 , 0 , -0 , true , false , null , [] , {} ] }  )",
      "{\n\t\"a\"\r\n:\"b\"}",
      R"({"a":1,"a":2})",
      R"({"n":123456789012345678,"m":-123456789012345678})",
      R"({"n":1234567890123456789})",
      R"({"n":18446744073709551615})",
      R"({"n":18446744073709551616})",
      R"({"n":-9223372036854775808})",
      R"({"n":1.5,"e":1e5,"E":2E-3,"big":1e400})",
      R"({"n":01})",
      R"({"n":-})",
      R"({"n":--1})",
      R"({"n":1.})",
      R"({"n":+1})",
      R"({"s":"tab\there","q":"say \"hi\"","u":"\u00e9\ud83d\ude00"})",
      R"({"lone":"\ud83d"})",
      "{\"utf8\":\"h\xc3\xa9llo\"}",
      "{\"bad\":\"\xff\xfe\"}",
      "{\"overlong\":\"\xc0\xaf\"}",
      "{\"control\":\"a\x01z\"}",
      "{\"del\":\"a\x7fz\"}",
      "{\"k\xc3\xa9y\":1}",
      "\xef\xbb\xbf{\"bom\":1}",
      R"([1,])",
      R"({"a":1,})",
      R"({"a" 1})",
      R"({a:1})",
      R"({"a":tru})",
      R"({"a":truex})",
      R"({"a":nul})",
      R"({} x)",
      R"({}{})",
      R"("just a string")",
      R"(42)",
      "",
      "   ",
      "{",
      "[\"unterminated",
      Nested(63),
      Nested(64),
      Nested(65),
      Nested(500),
  };
  // Offsets 7 and 8, and 15 and 16, lie on either side of an eight-byte step counted from the
  // start of the value; 0 and 39 are its first and last bytes.
  for (std::size_t at : {0u, 7u, 8u, 15u, 16u, 39u}) {
    // The byte goes in raw, so many of these texts are invalid. A backslash at 39, for example,
    // escapes the closing quote and leaves the string unterminated.
    for (char byte : {'"', '\\', '\n', '\x7f', '\x80'}) inputs.push_back("{\"v\":\"" + LongWith(byte, at) + "\"}");
  }
  return inputs;
}

TEST(JsonTextTest, ParsesEveryInputExactlyAsTheLibrary) {
  for (const std::string& input : ParseInputs()) {
    SCOPED_TRACE(input.substr(0, 80));
    // With exceptions off, a text the library rejects comes back as a discarded value, which the
    // next check compares.
    const json expected = json::parse(input, nullptr, false);
    const json actual = backend::JsonText::Parse(input);
    ASSERT_EQ(actual.is_discarded(), expected.is_discarded());
    ExpectSameTree(actual, expected, "$");
  }
}

std::vector<json> DumpInputs() {
  // Strings with control bytes pass their length, as in std::string("a\0b", 3); without it the
  // text would end at the nul.
  std::vector<json> values = {
      json::object(),
      json::array(),
      {{"code", 200}, {"status", "OK"}, {"data", {{"DataVersion", 7}, {"Data", json::object()}}}},
      {{"neg", -5}, {"unsigned", 18446744073709551615ULL}, {"min", INT64_MIN}, {"zero", 0}},
      {{"float", 1.5}, {"whole", 2.0}, {"tiny", 1e-300}, {"third", 1.0 / 3}},
      {{"t", true}, {"f", false}, {"n", nullptr}},
      {{"quote", "say \"hi\""}, {"backslash", "a\\b"}, {"controls", std::string("\x01\b\f\n\r\t\x1f", 7)}},
      {{"nul", std::string("a\0b", 3)}, {"del", "a\x7f"}},
      {{"utf8", "h\xc3\xa9llo \xf0\x9f\x98\x80"}, {"invalid", "ok \xff\xfe then \xc3"}},
      {{"k\xc3\xa9y", 1}, {"bad\xffkey", 2}, {"", 3}},
      {{"list", {1, "two", {{"three", 3}}, json::array(), nullptr}}},
      std::string(5000, 'x'),
  };
  for (std::size_t at : {0u, 7u, 8u, 15u, 16u, 39u}) {
    for (char byte : {'"', '\\', '\n', '\x7f', '\x80'}) values.push_back({{"v", LongWith(byte, at)}});
  }
  return values;
}

TEST(JsonTextTest, DumpsEveryValueExactlyAsTheLibrary) {
  for (const json& value : DumpInputs()) {
    // An indent of -1 gives compact output, and the replace handler puts U+FFFD in place of
    // invalid UTF-8, where the default would throw on inputs such as "bad\xffkey".
    const std::string expected = value.dump(-1, ' ', false, json::error_handler_t::replace);
    EXPECT_EQ(backend::JsonText::Dump(value), expected);
  }
}

}  // namespace
