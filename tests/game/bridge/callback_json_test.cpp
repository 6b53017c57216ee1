/*
 * Pins down how a host callback's JSON text turns into data, first for the decimal parser alone
 * and then for the payload parser, which also gives "param" as a number. Both work from tables or
 * literal payloads and touch no world or host. A refused payload is checked by its exact reason,
 * so rewording a reason in the parser breaks these cases.
 */
#include "game/bridge/callback_json.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

TEST(ParseDecimalInt32, AcceptsOnlyPlainDecimalIntegers) {
  struct Case {
    std::string text;
    std::optional<std::int32_t> value;
  };
  // Both ends of the 32-bit range pass, and one past the top, 2147483648, gives nullopt instead of
  // wrapping. A leading zero is not octal: "0101" is 101. The last text holds a NUL between two
  // digits; its explicit length of 3 keeps that NUL, and the literal is split so that \0 and 1 are
  // not read as one octal escape.
  const Case cases[] = {
      {"101", 101},         {"0", 0},           {"100010", 100010},     {"0101", 101},
      {"-1", -1},           {"2147483647", 2147483647},                 {"-2147483648", INT32_MIN},
      {"2147483648", {}},   {"", {}},           {" 101", {}},           {"101 ", {}},
      {"+101", {}},         {"101.0", {}},      {"1e2", {}},            {"0x65", {}},
      {"abc", {}},          {"-", {}},          {"10a", {}},            {std::string("1\0" "1", 3), {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseDecimalInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseCallBackJson, ReadsTheThreeTextFields) {
  std::string reason;
  auto data = ParseCallBackJson(R"({"type":"RewardVideo","param":"101","msg":"done","extra":1})", reason);
  ASSERT_TRUE(data) << reason;
  EXPECT_EQ(data->type, "RewardVideo");
  EXPECT_EQ(data->param, "101");
  EXPECT_EQ(data->msg, "done");
  EXPECT_EQ(data->placement, 101);
}

TEST(ParseCallBackJson, RefusesBadPayloadsWithAReason) {
  struct Case {
    std::string payload;
    std::string reason;
  };
  // A field of the wrong type gets the same reason as an absent one, as with the unquoted 101. The
  // last payload is all spaces, which is not JSON either, so its reason shows that the length is
  // checked before parsing.
  const Case cases[] = {
      {"", "not JSON"},
      {"not json", "not JSON"},
      {R"({"type":"a","param":"101","msg":"")", "not JSON"},
      {R"({"type":"a","param":"101","msg":""} trailing)", "not JSON"},
      {R"(["type","param","msg"])", "not a JSON object"},
      {R"("101")", "not a JSON object"},
      {"null", "not a JSON object"},
      {R"({"param":"101","msg":""})", "no text field \"type\""},
      {R"({"type":"a","msg":""})", "no text field \"param\""},
      {R"({"type":"a","param":"101"})", "no text field \"msg\""},
      {R"({"type":"a","param":101,"msg":""})", "no text field \"param\""},
      {R"({"type":null,"param":"101","msg":""})", "no text field \"type\""},
      {R"({"type":"a","param":"","msg":""})", "\"param\" is not a decimal number"},
      {R"({"type":"a","param":"1.5","msg":""})", "\"param\" is not a decimal number"},
      {R"({"type":"a","param":"99999999999","msg":""})", "\"param\" is not a decimal number"},
      {R"({"type":"a","param":" 17","msg":""})", "\"param\" is not a decimal number"},
      {std::string(kMaxCallbackPayload + 1, ' '), "payload too long"},
  };
  for (const Case& c : cases) {
    std::string reason;
    EXPECT_FALSE(ParseCallBackJson(c.payload, reason)) << c.payload.substr(0, 80);
    EXPECT_EQ(reason, c.reason) << c.payload.substr(0, 80);
  }
}

TEST(ParseCallBackJson, SurvivesDeepNesting) {
  std::string reason;
  // The brackets balance, so this is valid JSON with an array on top, refused for its type.
  const std::string deep = std::string(20000, '[') + std::string(20000, ']');
  EXPECT_FALSE(ParseCallBackJson(deep, reason));
  EXPECT_EQ(reason, "not a JSON object");
}

}  // namespace
}  // namespace game
