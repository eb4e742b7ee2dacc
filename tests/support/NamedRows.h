#pragma once
// Table rows that carry their own name: it names the test case and is what a failure prints.
#include <concepts>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace testing_support {

struct NamedRow {
    const char *name;
};

template <class T>
    requires std::derived_from<T, NamedRow>
void PrintTo(const T &row, std::ostream *os)
{
    *os << row.name;
}

struct RowName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P> &info) const
    {
        return info.param.name;
    }
};

} // namespace testing_support
