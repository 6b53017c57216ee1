#include "engine/gl/gl_api.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace engine::gl {
namespace {

// A stand-in for the driver's lookup: a distinct address for every name it is asked for, except
// the names listed as missing. The addresses are never called.
std::set<std::string>& MissingNames() {
  static std::set<std::string> names;
  return names;
}

void* FakeAddress(const char* name) {
  static std::vector<std::string> seen;
  static char addresses[256];
  std::size_t index = 0;
  while (index < seen.size() && seen[index] != name) ++index;
  if (index == seen.size()) seen.emplace_back(name);
  return &addresses[index];
}

void* FakeLookup(const char* name) { return MissingNames().count(name) ? nullptr : FakeAddress(name); }

TEST(GlFunctionsTest, EveryCallReachesTheFunctionOfItsOwnName) {
  MissingNames().clear();
  std::string why;
  ASSERT_TRUE(LoadGlFunctions(FakeLookup, why)) << why;
  // Expands each gl* name as the renderer's code does: a redirect to the wrong slot (two
  // functions of the same signature, say glDeleteBuffers and glDeleteTextures) fails here.
#define LONGSHOT_CHECK_REDIRECT(upper, name) \
  EXPECT_EQ(reinterpret_cast<void*>(gl##name), FakeAddress("gl" #name)) << "gl" #name;
  LONGSHOT_GL_FUNCTIONS(LONGSHOT_CHECK_REDIRECT)
#undef LONGSHOT_CHECK_REDIRECT
}

TEST(GlFunctionsTest, AMissingFunctionFailsTheLoadNamingItAndKeepsTheTable) {
  MissingNames().clear();
  std::string why;
  ASSERT_TRUE(LoadGlFunctions(FakeLookup, why)) << why;

  const std::vector<std::vector<std::string>> cases = {
      {"glBlitFramebuffer"},
      {"glActiveTexture", "glViewport"},   // the first and last of the list
      {"glClearBufferfv", "glGenVertexArrays", "glUniformMatrix3fv"},
  };
  for (const std::vector<std::string>& missing : cases) {
    MissingNames() = {missing.begin(), missing.end()};
    why.clear();
    EXPECT_FALSE(LoadGlFunctions(FakeLookup, why));
    EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    for (const std::string& name : missing) EXPECT_NE(why.find(name), std::string::npos) << why;
    std::size_t named = 0;
    for (std::size_t at = why.find("gl"); at != std::string::npos; at = why.find("gl", at + 1)) ++named;
    EXPECT_EQ(named, missing.size()) << "names only the missing functions: " << why;
    // The calls still reach the functions loaded before, never a null slot.
    EXPECT_EQ(reinterpret_cast<void*>(glBlitFramebuffer), FakeAddress("glBlitFramebuffer"));
    EXPECT_EQ(reinterpret_cast<void*>(glViewport), FakeAddress("glViewport"));
  }
}

}  // namespace
}  // namespace engine::gl
