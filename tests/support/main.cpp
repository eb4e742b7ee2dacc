// One QApplication for the whole run of a test program, with the program's font and scale.
// A test program ends as the program does (platform/Process.h): once the application object is
// gone, without the libraries' teardown at exit. Qt Multimedia's teardown there can abort in
// libpulse, and leaks the loader of a sound that was still loading when its effect went.
#include "kit/Layout.h"
#include "platform/HighDpi.h"
#include "platform/Process.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

int runTests(int argc, char **argv)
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

} // namespace

int main(int argc, char **argv)
{
    platform::endProcess(runTests(argc, argv));
}
