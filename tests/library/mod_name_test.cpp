#include <gtest/gtest.h>

#include "library/mod_name.h"

namespace loadout {
namespace {

TEST(ModNameRefusal, AcceptsPlainNames) {
  for (const char* name : {"mymod", "My Mod", " spaced ", "mod-1.2_final", "[clan] (v2)", "ü"}) {
    EXPECT_EQ(ModNameRefusal(name), "") << name;
  }
}

TEST(ModNameRefusal, RefusesNamesThatAreNoPlainFolderName) {
  const char* const refused[] = {
      "",    ".",   "..",  "..\\..\\x", "a/b", "a\\b", "C:",   "x & y",     "100%", "bang!",
      "a^b", "a|b", "a<b", "a>b",       "a*",  "a?",   "a\"b", "tab\there", "nl\n", "del\x7f"};
  for (const char* name : refused) {
    const std::string reason = ModNameRefusal(name);
    EXPECT_FALSE(reason.empty()) << name;
    if (*name != '\0') {
      EXPECT_NE(reason.find(name), std::string::npos) << "names the value";
    }
  }
  EXPECT_NE(ModNameRefusal("x & y").find("\"&\""), std::string::npos);
  EXPECT_NE(ModNameRefusal("").find("empty"), std::string::npos);
}

}  // namespace
}  // namespace loadout
