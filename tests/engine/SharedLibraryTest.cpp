// A library opened by name on first need: the first name that opens, its functions, and why not.
#include <gtest/gtest.h>

#include "engine/platform/SharedLibrary.h"

using engine::SharedLibrary;

// A name that fails to open is passed over and leaves no error behind once a later one opens.
TEST(SharedLibraryTest, TheFirstNameThatOpensServesItsFunctions) {
    SharedLibrary m({"libno-such-library.so.9", "libm.so.6"});
    double (*cosine)(double) = nullptr;
    m.Find(cosine, "cos");
    ASSERT_TRUE(m.ok()) << m.error();
    ASSERT_NE(cosine, nullptr);
    // The call shows that the address found fits the type of the pointer.
    EXPECT_DOUBLE_EQ(cosine(0), 1);
}

TEST(SharedLibraryTest, AMissingLibraryOrFunctionSaysWhichWithTheFirstOneMissing) {
    SharedLibrary none({"libno-such-library.so.9"});
    void (*fn)() = nullptr;
    none.Find(fn, "anything");
    EXPECT_FALSE(none.ok());
    // A failed search leaves the pointer null, so callers can test it before calling.
    EXPECT_EQ(fn, nullptr);
    EXPECT_TRUE(none.error().starts_with("cannot be loaded: ")) << none.error();
    EXPECT_NE(none.error().find("libno-such-library.so.9"), std::string::npos) << none.error();

    SharedLibrary m({"libm.so.6"});
    double (*cosine)(double) = nullptr;
    m.Find(fn, "no_such_function_one");
    m.Find(cosine, "cos");
    // A second miss does not replace the first in the error text, and the successful search in
    // between does not clear it.
    m.Find(fn, "no_such_function_two");
    EXPECT_FALSE(m.ok());
    EXPECT_EQ(m.error(), "has no no_such_function_one");
    EXPECT_NE(cosine, nullptr) << "the others are still found";
}
