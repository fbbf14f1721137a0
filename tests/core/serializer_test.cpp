/*
 * Checks how C++ records turn into compact JSON text and back, and how failures are reported. The
 * sample records name their members in a Fields template that takes a visitor, so one list serves
 * both writing and reading. Tables of values check the number formats, and the later tests run
 * whole records in both directions and compare error messages. Populated supplies the filled
 * record for the writing, round-trip and null tests, so changing it also changes the text expected
 * in CompactTextInDeclarationOrder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/serialization/serializer.h"

namespace sample {
// Without explicit values Red is 0, Green 1 and Blue 2. The name table below is indexed by these
// values, and the reading tests use the numbers directly.
enum class Colour { Red, Green, Blue };
}

template <>
struct vorn::serialization::EnumNames<sample::Colour> {
  static constexpr std::string_view typeName = "Colour";
  static constexpr std::array<std::string_view, 3> names{"Red", "Green", "Blue"};
};

namespace sample {

struct Inner {
  int A = 0;
  std::string B;
  bool operator==(const Inner&) const = default;
  template <class V>
  void Fields(V& v) {
    v("A", A);
    v("B", B);
  }
};

// Count and Name start at 7 and "default" instead of zero and empty, so a test can tell a member
// that was left alone from one that was reset.
struct Sample {
  int Count = 7;
  double Amount = 0.0;
  float Ratio = 0.0f;
  bool Flag = false;
  std::string Name = "default";
  std::optional<std::string> Note;
  Colour Hue = Colour::Red;
  std::vector<int> Numbers;
  std::vector<Inner> Items;
  std::map<std::string, double> Totals;
  std::map<Colour, int> ByColour;
  std::optional<Inner> Maybe;
  std::vector<std::vector<Inner>> Grid;

  // The order of these calls is the order of the written text, and the string is the JSON key.
  template <class V>
  void Fields(V& v) {
    v("Count", Count);
    v("Amount", Amount);
    v("Ratio", Ratio);
    v("Flag", Flag);
    v("Name", Name);
    v("Note", Note);
    v("Hue", Hue);
    v("Numbers", Numbers);
    v("Items", Items);
    v("Totals", Totals);
    v("ByColour", ByColour);
    v("Maybe", Maybe);
    v("Grid", Grid);
  }
};

// A derived record declares its base's members first, as the save envelope will.
struct Base {
  double version = 0.0;
  template <class V>
  void Fields(V& v) {
    v("version", version);
  }
};
// Fields here hides the one in Base, so without the qualified call version would be missing from
// the text.
struct Derived : Base {
  int Level = 0;
  template <class V>
  void Fields(V& v) {
    Base::Fields(v);
    v("Level", Level);
  }
};

}  // namespace sample

namespace {

using sample::Colour;
using sample::Inner;
using sample::Sample;
using vorn::serialization::FormatDouble;
using vorn::serialization::FormatFloat;
using vorn::serialization::SerializationError;
using vorn::serialization::Serializer;

struct DoubleCase {
  double value;
  const char* text;
};

class DoubleFormat : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DoubleFormat, WritesGeneralFormatWithFifteenDigits) {
  EXPECT_EQ(FormatDouble(GetParam().value), GetParam().text);
}

// Several rows sit at the switch points: 999999999999999.0 has 15 digits and stays plain while
// 1e15 gets an exponent, and 0.0001 stays plain while 0.00001 becomes 1E-05. Plain whole values
// gain ".0", and 12345678901234567 is rounded to 15 digits, ending in 346.
INSTANTIATE_TEST_SUITE_P(
    Serializer, DoubleFormat,
    ::testing::Values(DoubleCase{0.0, "0.0"}, DoubleCase{3.0, "3.0"}, DoubleCase{0.1, "0.1"},
                      DoubleCase{1.0 / 3.0, "0.333333333333333"}, DoubleCase{2.0 / 3.0, "0.666666666666667"},
                      DoubleCase{1e20, "1E+20"}, DoubleCase{1.5e20, "1.5E+20"}, DoubleCase{1.5e-7, "1.5E-07"},
                      DoubleCase{-2.5, "-2.5"}, DoubleCase{-1e20, "-1E+20"}, DoubleCase{-3.0, "-3.0"},
                      DoubleCase{10240.0, "10240.0"}, DoubleCase{123456789012.0, "123456789012.0"},
                      DoubleCase{999999999999999.0, "999999999999999.0"}, DoubleCase{1e15, "1E+15"},
                      DoubleCase{12345678901234567.0, "1.23456789012346E+16"}, DoubleCase{0.0001, "0.0001"},
                      DoubleCase{0.00001, "1E-05"}, DoubleCase{1e300, "1E+300"}, DoubleCase{1.25e-300, "1.25E-300"}));

struct FloatCase {
  float value;
  const char* text;
};

class FloatFormat : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatFormat, WritesFewestDigitsThatReadBack) { EXPECT_EQ(FormatFloat(GetParam().value), GetParam().text); }

// The digit count varies with the value: 0.1f needs one digit, but a third needs eight,
// 0.33333334, to read back as the same float. 3.4028235e38 is the largest finite float.
INSTANTIATE_TEST_SUITE_P(Serializer, FloatFormat,
                         ::testing::Values(FloatCase{0.1f, "0.1"}, FloatCase{3.0f, "3.0"}, FloatCase{0.0f, "0.0"},
                                           FloatCase{1.0f / 3.0f, "0.33333334"}, FloatCase{-0.05f, "-0.05"},
                                           FloatCase{16777216.0f, "16777216.0"}, FloatCase{1e20f, "1E+20"},
                                           FloatCase{3.4028235e38f, "3.4028235E+38"}, FloatCase{1.5e-7f, "1.5E-07"}));

struct FloatHolder {
  float F = 0.0f;
  template <class V>
  void Fields(V& v) {
    v("F", F);
  }
};

// Random bit patterns reach tiny, huge and negative floats that a short table would miss. The
// fixed seed makes a failure repeatable. The comparison is by value, so 0.0 and -0.0 count as
// equal.
TEST(SerializerNumbers, FloatsReadBackExactlyThroughTheRecordReader) {
  using Holder = FloatHolder;
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> bits;
  for (int i = 0; i < 20000; ++i) {
    Holder h;
    const std::uint32_t pattern = bits(random);
    std::memcpy(&h.F, &pattern, sizeof h.F);
    // JSON has no form for infinities and NaN, and a NaN would not even equal itself in the
    // comparison below.
    if (!std::isfinite(h.F)) continue;
    const auto back = Serializer::Deserialize<Holder>(Serializer::Serialize(h));
    ASSERT_EQ(back.F, h.F) << Serializer::Serialize(h);
  }
}

// Note and Maybe stay empty, so the written text shows null for them; tests that need values there
// set them afterwards. The empty middle row of Grid covers a list with nothing inside.
Sample Populated() {
  Sample s;
  s.Count = -12;
  s.Amount = 1.5e20;
  s.Ratio = 0.25f;
  s.Flag = true;
  s.Name = "Tab\there \"quoted\"";
  s.Hue = Colour::Blue;
  s.Numbers = {1, 2, 3};
  s.Items = {{1, "one"}, {2, "two"}};
  s.Totals = {{"gold", 3.0}};
  s.ByColour = {{Colour::Green, 4}};
  s.Grid = {{{5, "a"}}, {}, {{6, "b"}, {7, "c"}}};
  return s;
}

TEST(SerializerWrite, CompactTextInDeclarationOrder) {
  EXPECT_EQ(Serializer::Serialize(Populated()),
            R"({"Count":-12,"Amount":1.5E+20,"Ratio":0.25,"Flag":true,"Name":"Tab\there \"quoted\"","Note":null,)"
            R"("Hue":"Blue","Numbers":[1,2,3],"Items":[{"A":1,"B":"one"},{"A":2,"B":"two"}],"Totals":{"gold":3.0},)"
            R"("ByColour":{"Green":4},"Maybe":null,"Grid":[[{"A":5,"B":"a"}],[],[{"A":6,"B":"b"},{"A":7,"B":"c"}]]})");
}

TEST(SerializerWrite, BaseMembersComeFirst) {
  sample::Derived d;
  d.version = 2.0;
  d.Level = 4;
  EXPECT_EQ(Serializer::Serialize(d), R"({"version":2.0,"Level":4})");
}

TEST(SerializerRoundTrip, EveryMemberKindSurvives) {
  Sample original = Populated();
  original.Note = "a note";
  original.Maybe = Inner{9, "nine"};
  const Sample back = Serializer::DeepCopy(original);
  EXPECT_EQ(back.Count, original.Count);
  EXPECT_EQ(back.Amount, original.Amount);
  EXPECT_EQ(back.Ratio, original.Ratio);
  EXPECT_EQ(back.Name, original.Name);
  EXPECT_EQ(back.Note, original.Note);
  EXPECT_EQ(back.Hue, original.Hue);
  EXPECT_EQ(back.Items, original.Items);
  EXPECT_EQ(back.Totals, original.Totals);
  EXPECT_EQ(back.ByColour, original.ByColour);
  EXPECT_EQ(back.Maybe, original.Maybe);
  EXPECT_EQ(back.Grid, original.Grid);
  EXPECT_TRUE(Serializer::SameText(back, original));
}

// A number is matched with the enumerator's value, also when it arrives as the text of a map key:
// "1" becomes Green.
TEST(SerializerRead, EnumsByNameOrNumber) {
  EXPECT_EQ(Serializer::Deserialize<Sample>(R"({"Hue":"Green"})").Hue, Colour::Green);
  EXPECT_EQ(Serializer::Deserialize<Sample>(R"({"Hue":2})").Hue, Colour::Blue);
  const auto keyed = Serializer::Deserialize<Sample>(R"({"ByColour":{"Blue":1,"1":2}})");
  EXPECT_EQ(keyed.ByColour, (std::map<Colour, int>{{Colour::Green, 2}, {Colour::Blue, 1}}));
}

// An unknown key is skipped together with its nested value. A member whose key is missing stays as
// constructed, so Count is still 7.
TEST(SerializerRead, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  const auto s = Serializer::Deserialize<Sample>(R"({"Surprise":{"deep":[1,2]},"Flag":true})");
  EXPECT_EQ(s.Count, 7);
  EXPECT_EQ(s.Name, "default");
  EXPECT_TRUE(s.Flag);
}

TEST(SerializerRead, MembersInAnyOrderAndWholeDoublesForInts) {
  const auto s = Serializer::Deserialize<Sample>(R"({"Amount":5,"Count":3.0,"Ratio":2})");
  EXPECT_EQ(s.Count, 3);
  EXPECT_EQ(s.Amount, 5.0);
  EXPECT_EQ(s.Ratio, 2.0f);
}

// Null is not the same as a missing key: it empties the optionals and turns Name into an empty
// text, not back into "default".
TEST(SerializerRead, NullMeansAbsent) {
  Sample withValues = Populated();
  withValues.Note = "x";
  withValues.Maybe = Inner{1, "y"};
  Serializer::DeserializeInto(R"({"Note":null,"Maybe":null,"Name":null})", withValues);
  EXPECT_FALSE(withValues.Note.has_value());
  EXPECT_FALSE(withValues.Maybe.has_value());
  EXPECT_EQ(withValues.Name, "");
}

struct ErrorCase {
  const char* json;
  const char* message;
};

class SerializerErrors : public ::testing::TestWithParam<ErrorCase> {};

// Messages are compared whole, so a change of wording in the serializer needs the same change in
// the table below.
TEST_P(SerializerErrors, NameTheRecordTheMemberAndWhatWasFound) {
  try {
    Serializer::Deserialize<Sample>(GetParam().json);
    FAIL() << "no error for " << GetParam().json;
  } catch (const SerializationError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// Indexes in paths start at zero, so Items[1].A belongs to the second item, and map entries show
// their key in quotes. 5000000000 is too large for a 32-bit int, 1e300 for a float, and 3 is one
// past Blue. The last row fails at the top level, so its message has no path.
INSTANTIATE_TEST_SUITE_P(
    Serializer, SerializerErrors,
    ::testing::Values(
        ErrorCase{R"({"Count":"abc"})", R"(Sample: Count: expected a whole number, found "abc")"},
        ErrorCase{R"({"Count":3.5})", "Sample: Count: expected a whole number, found 3.5"},
        ErrorCase{R"({"Count":5000000000})", "Sample: Count: number out of range, found 5000000000"},
        ErrorCase{R"({"Amount":true})", "Sample: Amount: expected a number, found true"},
        ErrorCase{R"({"Ratio":1e300})", "Sample: Ratio: number out of range, found 1e+300"},
        ErrorCase{R"({"Flag":1})", "Sample: Flag: expected true or false, found 1"},
        ErrorCase{R"({"Name":12})", "Sample: Name: expected a text, found 12"},
        ErrorCase{R"({"Hue":"Purple"})", R"(Sample: Hue: unknown Colour name, found "Purple")"},
        ErrorCase{R"({"Hue":3})", "Sample: Hue: no Colour has this number, found 3"},
        ErrorCase{R"({"Hue":[0]})", "Sample: Hue: expected a Colour name or number, found an array"},
        ErrorCase{R"({"Numbers":{}})", "Sample: Numbers: expected an array, found an empty object"},
        ErrorCase{R"({"Items":[{"A":1},{"A":"x"}]})", R"(Sample: Items[1].A: expected a whole number, found "x")"},
        ErrorCase{R"({"Grid":[[],[{"B":2}]]})", "Sample: Grid[1][0].B: expected a text, found 2"},
        ErrorCase{R"({"Totals":{"gold":"lots"}})", R"(Sample: Totals["gold"]: expected a number, found "lots")"},
        ErrorCase{R"({"ByColour":{"Pink":1}})", R"(Sample: ByColour["Pink"]: unknown Colour key, found "Pink")"},
        ErrorCase{R"({"Maybe":5})", "Sample: Maybe: expected an object, found 5"},
        ErrorCase{"[1,2]", "Sample: expected an object, found an array"}));

TEST(SerializerErrors, InvalidJsonNamesTheContextAndThePlace) {
  try {
    Serializer::Deserialize<Sample>("{\"Count\": 1,\n \"Name\": }", "assets/data/Example.json");
    FAIL();
  } catch (const SerializationError& error) {
    const std::string message = error.what();
    EXPECT_TRUE(message.starts_with("assets/data/Example.json: invalid JSON: parse error at line 2")) << message;
  }
  EXPECT_THROW(Serializer::Deserialize<Sample>(""), SerializationError);
}

// Each bad value is put back to a good one before the next case, so the error comes from the
// member under test.
TEST(SerializerErrors, ValuesJsonCannotHoldAreRefusedWhenWriting) {
  Sample s;
  s.Items = {{1, "a"}};
  s.Amount = std::numeric_limits<double>::infinity();
  EXPECT_THROW(
      {
        try {
          Serializer::Serialize(s);
        } catch (const SerializationError& error) {
          EXPECT_EQ(error.path(), "Amount");
          // EXPECT_THROW sees the exception only when it leaves the block, so it is thrown again
          // after the path check.
          throw;
        }
      },
      SerializationError);
  s.Amount = 0.0;
  s.Hue = static_cast<Colour>(9);
  EXPECT_THROW(Serializer::Serialize(s), SerializationError);
  s.Hue = Colour::Red;
  s.Ratio = std::numeric_limits<float>::quiet_NaN();
  EXPECT_THROW(Serializer::Serialize(s), SerializationError);
}

}  // namespace
