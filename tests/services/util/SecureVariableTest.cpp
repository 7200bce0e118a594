// A masked value gives back exactly what it was given, bit for bit, for every type it takes.
#include "services/util/SecureVariable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using larkspur::fennel::util::SecureVariable;

// Compares bytes because == would call 0.0 and -0.0 equal and a NaN different from itself.
template <class T>
bool SameBits(T a, T b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Needs at least one value, as front() serves as the other value to switch to and back from.
template <class T>
void ExpectExact(const std::vector<T>& values) {
    // Taken by value, which also works for the proxy elements of std::vector<bool>.
    for (T v : values) {
        SCOPED_TRACE(v);
        SecureVariable<T> secure(v);
        EXPECT_TRUE(SameBits(secure.Get(), v));
        secure.Set(values.front());
        secure.Set(v);  // masks are renewed: still the same value
        T back = secure;
        EXPECT_TRUE(SameBits(back, v));
        SecureVariable<T> copy = secure;
        // Changing the copy must leave the source alone, so the two cannot share storage.
        copy = values.front();
        EXPECT_TRUE(SameBits(secure.Get(), v));
        EXPECT_TRUE(SameBits(copy.Get(), values.front()));
    }
}

TEST(SecureVariableTest, GetGivesTheLastValueExactlyForEveryType) {
    ExpectExact<bool>({true, false});
    ExpectExact<int>({0, -1, 7, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()});
    ExpectExact<std::int64_t>({0, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()});
    // Signed zero, the smallest denormal and NaN are the values that arithmetic masking or a float
    // conversion would most easily alter.
    ExpectExact<float>({0.0f, -0.0f, 0.1f, std::numeric_limits<float>::denorm_min(),
                        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()});
    ExpectExact<double>({0.0, -0.0, 1e300, std::numeric_limits<double>::quiet_NaN()});
    static_assert(SecureVariable<std::int64_t>::ValueSize == 8 && SecureVariable<bool>::ValueSize == 1);
}

TEST(SecureVariableTest, ItReadsLikeThePlainValueInExpressions) {
    SecureVariable<int> gold = 10;
    gold = gold + 5;
    EXPECT_EQ(gold, 15);
    // Without an initial value it reads as zero.
    SecureVariable<double> rate;
    EXPECT_EQ(rate.Get(), 0.0);
}

}  // namespace
