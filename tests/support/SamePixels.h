#pragma once
// Two pictures compared pixel for pixel (as the screen shows them: alpha left out); on failure
// the first pixel where they differ.
#include <QImage>
#include <gtest/gtest.h>

#include <ios>

namespace testing_support {

inline ::testing::AssertionResult samePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes differ";
    const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i)
            if (x.pixel(i, j) != y.pixel(i, j))
                return ::testing::AssertionFailure() << "pixel " << i << "," << j << ": " << std::hex << x.pixel(i, j)
                                                     << " against " << y.pixel(i, j);
    return ::testing::AssertionSuccess();
}

} // namespace testing_support
