// One QApplication for the whole run of a test program, with the program's font and scale.
#include "kit/Layout.h"
#include "platform/HighDpi.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Started as the program starts, so that a test can see the scale the program gets.
    platform::useWholeScaleFactors();
    QApplication app(argc, argv);
    QApplication::setFont(kit::layout::chineseFont(13));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
